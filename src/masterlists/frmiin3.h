// The sub-accounts of the account items (ty.dat), one account item at a
// time, and the register of credit customers: a sub-account inserted under
// the account item with ID 4 (receivables) gets a twin with the same name
// and ID under the item with ID 2 (sales); deleting either entry of a pair
// deletes the other. The window starts from the lists in memory (its
// openers have read them); with UrikakeMode 1 it opens on the item with
// ID 4, else on the first item.
//
// Inserts always append and need an account item chosen; names are unique
// among the rows shown. Moves work within the rows shown: a swap exchanges
// the two entries in the whole list, top and bottom move the entry before
// the first or after the last of the rows shown, the entries of every other
// item keeping their places; after a move the moved row stays chosen and
// the clerk on the button he pressed. After an insert the new row is chosen
// with the clerk on it; after a rename the row renamed stays chosen with
// the clerk on 変更; after a delete the row that took the deleted one's
// place is chosen with the clerk on the list (the frame's choosing,
// ListEditorFrame.h). After another item is chosen no row is remembered
// and the entry buttons are off until a row is chosen. A rename saves at
// once and renames both entries of a receivables pair.
#pragma once

#include "ListEditorFrame.h"

#include <QVector>
#include <memory>

class ComboBox;
class QLabel;

class frmiin3 : public ListEditorFrame {
    Q_OBJECT
public:
    explicit frmiin3(QWidget* parent = nullptr);
    ~frmiin3() override;

    ComboBox* Combo1 = nullptr; // account items
    QLabel* Label1 = nullptr;   // 勘定科目

    void Combo1_Click();
    // In place of the frame's handlers (the buttons are connected to these).
    void cmdname_Click(int index);
    void Command4_Click(int index);
    void Text1_Change();
    void Text1_KeyDown(int keyCode);

protected:
    void hajime() override;
    void modosi() override;
    void lstIre() override;
    bool hozon() override;
    std::vector<ListFileWrite> listFiles() const override;
    EditedList& list() override { return *m_list; }
    QString saveQuestion() const override { return QStringLiteral("補助科目名に変更があります。保存しますか？"); }
    void openRenameDialog() override;

private:
    void insertEntry();
    void deleteEntry();
    void renameEntry();
    void fillRows();  // the rows of the chosen item, the buttons left as they are
    // The other entry of a receivables pair (the same ID under the other of
    // the items 4 and 2); -1 when the entry has none.
    int pairOf(int at) const;
    // The ID of the chosen account item; false when none is chosen.
    bool chosenItem(qint32& id) const;
    void swapEntries(int a, int b);

    std::unique_ptr<EditedList> m_list;
    QVector<int> m_rows; // index in the sub-account list of each row shown
};
