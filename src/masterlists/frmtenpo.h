// The store register: the store list (misena.dat) with each store's address
// in three levels, street, telephone, fax and postal code, and the store's
// data folder in the data root (created on insert, renamed with the store,
// never deleted). The address boxes offer the shared address list
// (Sitem.dat), and an address typed that the list lacks is added to it.
//
// Store names are checked before they become folder names (StoreFolders.h).
// After every refill of the list the detail boxes are empty and disabled
// until a store is chosen again (the new one after an insert, the one
// renamed after a rename, the one that took the deleted one's place after
// a delete), so an edit always goes to the store shown.
#pragma once

#include "ListEditorFrame.h"

#include <array>
#include <memory>

class ComboBox;
class TextBox;
class QLabel;

class frmtenpo : public ListEditorFrame {
    Q_OBJECT
public:
    explicit frmtenpo(QWidget* parent = nullptr);
    ~frmtenpo() override;

    std::array<ComboBox*, 3> Combo2{}; // address levels 1..3
    std::array<TextBox*, 4> Text2{};   // street, TEL, Fax, postal code
    std::array<QLabel*, 4> Label1{};

    void Combo2_Change(int index);
    void Combo2_Click(int index);
    void Combo2_LostFocus(int index);
    void Text2_Change(int index);

protected:
    void hajime() override;
    void modosi() override;
    void lstIre() override;
    bool hozon() override;
    std::vector<ListFileWrite> listFiles() const override;
    EditedList& list() override { return *m_list; }
    QString saveQuestion() const override { return QStringLiteral("店舗名簿に変更があります。保存しますか？"); }
    void openRenameDialog() override;

    bool acceptNewName(const QString& name) override;
    void entryInserted(int at) override;
    bool confirmDeleteFirst(const QString& name) override;
    bool confirmRenameFirst() override;
    void applyRename(int idx, const QString& newName) override;
    void entryChosen(int idx) override;

private:
    void Hyouji();
    void setDetailsEnabled(bool on);
    void storeLevel(int level, const QString& text);
    // Empties a level's choice list and keeps its text.
    void clearChoices(int level);
    void fillChoices(int level);

    std::unique_ptr<EditedList> m_list;
    int m_shown = -1;
    int m_clearing = 0; // 1 while lstIre empties the boxes
    int m_quiet = 0;    // >0 while choice lists are rebuilt
    // The address-list positions of the levels last picked, matched or
    // added (slots 0..2, LookupLists::fileTyped).
    std::array<qint32, 4> m_pos{};
};
