// The supplier list (siire.dat): the list-editor frame plus a detail panel
// for the supplier clicked: payment kind (credit or cash), closing day and
// payment month offset (both 0..31; editable for credit suppliers only) and
// the store the supplier serves (row 0 "全て" = all stores). A typed number
// outside 0..31 is refused with the range allowed and the box keeps its
// number; a stored one is shown and kept as it is. A stored or typed 0
// stands at its spin's place of 31: spun away and back, the box shows 0
// again and the supplier keeps 0, so nothing is asked.
//
// The panel edits only the supplier chosen: every refill of the list
// empties and disables it until an entry is chosen again (the new one after
// an insert, the one renamed after a rename, the one moved after a move,
// the one that took the deleted one's place after a delete). A supplier whose store
// is not in the store list shows no store chosen. A rename saves the whole
// list at once.
#pragma once

#include "ListEditorFrame.h"
#include "SpinBar.h"

#include <QGroupBox>
#include <array>
#include <map>
#include <memory>
#include <optional>

class OptionButton;

class frmiin2 : public ListEditorFrame {
    Q_OBJECT
public:
    explicit frmiin2(QWidget* parent = nullptr);
    ~frmiin2() override;

    QGroupBox* Frame1 = nullptr;
    std::array<OptionButton*, 2> Option1{}; // 0 買い掛け, 1 現金仕入れ
    std::array<TextBox*, 2> Text4{};        // 0 closing day, 1 month offset
    std::array<SpinBar*, 2> VScroll3{};
    std::array<QLabel*, 3> Label7{};        // 日締め, 月後, 支払い
    QLabel* Label1 = nullptr;               // 該当事業
    ListBox* List2 = nullptr;               // 全て, then the stores

    void Option1_Click(int Index);
    void Text4_Change(int Index);
    void VScroll3_Change(int Index);
    void List2_Click();

protected:
    void hajime() override;
    void modosi() override;
    void lstIre() override;
    bool hozon() override;
    std::vector<ListFileWrite> listFiles() const override;
    EditedList& list() override { return *m_list; }
    QString saveQuestion() const override { return QStringLiteral("仕入先名簿に変更があります。保存しますか？"); }
    void openRenameDialog() override;

    void entryInserted(int at) override;
    bool confirmDeleteFirst(const QString& name) override;
    bool confirmRenameFirst() override;
    void applyRename(int idx, const QString& newName) override;
    void entryChosen(int idx) override;

private:
    void IDSkn();
    void Hyouji();
    void clearPanel();
    // Shows a number in a box; its Change takes the value, not the text.
    void showNumber(int Index, const QString& text, int value);
    void setNumbersEnabled(bool on);
    bool current() const;

    std::unique_ptr<EditedList> m_list;
    std::map<qint32, int> m_storePos; // store ID -> index in the store list
    int m_cur = -1;    // the supplier the panel shows and edits; -1 while none is shown
    int m_display = 0; // 1 while the panel is filled or emptied (the store row it sets is no choice)
    int m_typing = 0;  // 1 while a number box moves its spin
    std::optional<int> m_showing; // the number the panel is putting into a box
    // What each box shows at its spin's place of 31: 0 while the box came
    // to hold 0 (0 and 31 share the place), else 31.
    std::array<int, 2> m_at31{31, 31};
};
