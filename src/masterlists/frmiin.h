// The list editor of the managers (TourokuMode 1, kanri.dat) and of the
// account items (TourokuMode 2, tekiyou.dat). The caller sets TourokuMode
// before it opens the window. When the account-item file is missing the
// default account items are written; when ty.dat is missing, the default
// sub-accounts too (each file only when that file itself is missing).
#pragma once

#include "ListEditorFrame.h"

#include <memory>

class frmiin : public ListEditorFrame {
    Q_OBJECT
public:
    explicit frmiin(QWidget* parent = nullptr);
    ~frmiin() override;

protected:
    void hajime() override;
    void modosi() override;
    bool hozon() override;
    std::vector<ListFileWrite> listFiles() const override;
    EditedList& list() override;
    QString saveQuestion() const override;
    void openRenameDialog() override;
    bool confirmDeleteFirst(const QString& name) override;
    // The account items the program books by their IDs (DefaultLists.h).
    QString deleteRefusal(int idx) const override;

private:
    bool accountItems() const { return m_mode == 2; }
    void makeDefaults();
    qint32 m_mode = 1;
    std::unique_ptr<EditedList> m_kanri, m_tekiyou;
};
