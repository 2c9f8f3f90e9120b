// The list editor of the business's own bank accounts (kouza.dat).
#pragma once

#include "ListEditorFrame.h"

#include <memory>

// An account is a name and an ID with no detail fields, so the frame's list handling serves as it
// is; the overrides supply the file, the texts, the rename dialog and the delete question.
class frmiinGK : public ListEditorFrame {
    Q_OBJECT
public:
    explicit frmiinGK(QWidget* parent = nullptr);
    ~frmiinGK() override;

protected:
    void hajime() override;
    void modosi() override;
    bool hozon() override;
    std::vector<ListFileWrite> listFiles() const override;
    EditedList& list() override { return *m_list; }
    QString saveQuestion() const override { return QStringLiteral("銀行口座に変更があります。保存しますか？"); }
    void openRenameDialog() override;
    bool confirmDeleteFirst(const QString& name) override;

private:
    std::unique_ptr<EditedList> m_list;
};
