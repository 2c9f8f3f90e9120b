// The order items of a store (frt.dat): name, ID, points, price, fixed back
// and back mode of each item, in list order. Add before the selected item
// (or at the end), delete, rename, the four moves; saving writes frt.dat and
// the ID counters. At most 100 items; a new item starts at back mode 0.
// With no store loaded nothing can be edited or saved. A change is what
// differs from frt.dat as loaded or last saved (KeptAsSaved: every field, in
// list order, as the save would write it), not a flag set on the way: a move
// and the move back, or a price changed and changed back, leaves nothing to
// ask. A typed number
// outside its box's range (points 0..1000, price -100000..100000, fixed
// back 0..100000) is refused with the range allowed and the box keeps its
// number; an item's stored numbers are shown and kept as they are. With no
// item chosen (the window opened, an item deleted) the detail frame and the
// back modes name no item and take nothing. An item added is chosen, the
// clerk on its back mode as chosen; an item renamed stays chosen, the clerk
// back on 変更. A save that
// changes the items' places first keeps the store's older payslip months
// under their items (OlderPayslipMonths.h), in the same save.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "RootListFiles.h"
#include "SpinBar.h"

#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <memory>
#include <optional>

class FrtList;

class frmFRT : public Form {
    Q_OBJECT
public:
    explicit frmFRT(QWidget* parent = nullptr);
    ~frmFRT() override;

    ComboBox* Combo1 = nullptr; // stores
    ListBox* List1 = nullptr;   // items
    std::array<QPushButton*, 4> Command4{}; // ∧ ∨ ≫ ≪
    std::array<QPushButton*, 4> cmdname{};  // 1 削除, 2 変更, 3 新規追加
    TextBox* Text4 = nullptr;   // name of a new item
    QGroupBox* Frame1 = nullptr; // "<name>の詳細設定"
    QGroupBox* Frame3 = nullptr; // "オーダーバック設定"
    std::array<OptionButton*, 3> Option1{}; // back mode
    TextBox* Text1 = nullptr;   // points
    TextBox* Text2 = nullptr;   // price
    TextBox* Text3 = nullptr;   // fixed back
    SpinBar* VS1 = nullptr;
    SpinBar* VS2 = nullptr;
    SpinBar* VS3 = nullptr;
    QPushButton* Command6 = nullptr; // メイン画面に戻る
    QWidget* editArea = nullptr;

    void Combo1_Click();
    void List1_Click();
    void Text1_Change() { numberBoxChange(0); }
    void Text2_Change() { numberBoxChange(1); }
    void Text3_Change() { numberBoxChange(2); }
    void VS_Change(int which); // 0 VS1, 1 VS2, 2 VS3
    void Option1_Click(int Index);
    void Text4_Change();
    void cmdname_Click(int Index);
    void Command4_Click(int Index);
    void Command6_Click() { Unload(); }

    std::optional<QString> HozonPath; // the file of the store loaded; none without one
    // Whether the items of the store loaded differ from its file (as loaded
    // or last saved): what the store change and the closing ask about.
    bool changed() const;
    qint16 CancelFlag = 0;
    qint16 HyoujiChu = 0;
    qint16 SelRow = -1; // -1: none

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void lstIre();
    void Hyouji();
    // No item shown: the detail frame and the back modes empty and locked.
    void showNoItem();
    bool hozon();
    void kakunin();
    void commonEnding();
    void enableItemButtons(bool on);
    void numberBoxChange(int which);
    // Shows a number in box `which`; its Change takes the value, not the text.
    void showNumber(int which, const QString& text, double value);
    bool storeLoaded() const { return m_loadedStore >= 0; }

    // frt.dat of the store loaded with its writer (none without a store).
    std::vector<ListFileWrite> itemFiles() const;

    std::unique_ptr<FrtList> m_list;
    KeptAsSaved m_asSaved{[this] { return bytesOfFiles(itemFiles()); }};
    int m_loadedStore = -1;
    bool m_restoring = false;
    bool m_boxSetsSpin = false;
    std::optional<double> m_showing; // the number the window is putting into a box
};
