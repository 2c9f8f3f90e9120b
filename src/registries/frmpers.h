// The employee card: one record of the roster in memory (MeiboData), shown
// in every control and edited in place; paging over the whole roster, a new
// person (sinki), the photo, the zodiac sign, the pay class with the salary
// system and its wage panels, and the three dated wage histories.
//
// The card never reads or writes meibo.dat: each edit goes straight into
// MeiboData(PersIdx) (not while the card fills its controls, HyoujiTyu = 1);
// the window that opened it saves, and asks only when the roster differs
// from its file. Closing writes the three look-up lists (Sitem.dat,
// GKitem.dat, HMitem.dat). Opening, paging, 新規追加 and closing are the
// customer card's too (cardfields::CardList): a new person (sinki) takes her
// ID only once the card leaves her holding something to keep (paging,
// 新規追加 again, closing); one left as she was made is no person: the
// roster and the person counter stay as they were.
//
// Opening (the caller has loaded the store's roster, work kinds and salary
// settings): the roster window hands PersSinki / PersIdx; the shift table
// and the payslip hand PersCaller = 1 with PersId (kNewPerson = a new person),
// which names the roster entry the ID names (rosterIndexOf: the first).
// An ID that is not in the roster is refused with a message and the card
// does not open; so is a new person when the roster is full.
//
// Two parts of the card live in files of their own and wire their handlers
// to the controls below: the look-up combos (banks, addresses, pick-up
// area, weekday work kinds: frmpersLookups) and the editing rules of the
// text boxes, date groups and the remaining option groups (frmpersFields).
#pragma once

#include "CardButtons.h"
#include "Controls.h"
#include "Form.h"
#include "SpinBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>

class QGridLayout;
class QHBoxLayout;
class frmpersLookups;
class frmpersFields;
struct MeiboRec;
namespace cardfields {
enum class CardPage;
}

class frmpers : public Form, public cardfields::CardButtons {
    Q_OBJECT
public:
    explicit frmpers(QWidget* parent = nullptr);
    ~frmpers() override;

    // ---- head
    QLabel* Label8 = nullptr;                 // store name
    std::array<ComboBox*, 8> Combo1{};        // 0 zodiac, 1 manager, 2 commute, 3 era, 4 medium, 7 pay class
    // The paging, 新規追加 and 戻る: CardButtons.
    CheckBox* Check1 = nullptr;               // 退店済み
    QPushButton* Command1 = nullptr;          // 写真ファイル指定
    QLabel* Image1 = nullptr;                 // the photo

    // ---- texts (Text1 exists at 0 1 3 5 6 8 9 10 11 12 49 50 51 55 56 57)
    std::array<TextBox*, 58> Text1{};
    std::array<MemoBox*, 1> Text2{};          // notes
    TextBox* Text3 = nullptr;                 // mirror of Text1(55)
    TextBox* Text4 = nullptr;                 // receiving person (Combo1(1) lies over it)
    TextBox* Text5 = nullptr;                 // hourly wage to add
    TextBox* Text6 = nullptr;                 // dependants
    std::array<TextBox*, 4> Text7{};          // insurances
    TextBox* Text8 = nullptr;                 // dormitory fee
    TextBox* Text9 = nullptr;                 // first-month wage
    TextBox* Text10 = nullptr;                // monthly wage to add
    TextBox* Text11 = nullptr;                // daily wage to add
    TextBox* Text12 = nullptr;                // transport cost per day

    // ---- date groups 0..6: application, birthday, joining, daily panel,
    // hourly panel, monthly panel, end of the first-month period
    std::array<TextBox*, 7> txy{}, txm{}, txd{};
    std::array<SpinBar*, 7> VSy{}, VSm{}, VSd{};

    // ---- look-up combos
    std::array<ComboBox*, 3> Combo2{};        // address levels 1..3
    std::array<ComboBox*, 3> cmbGK{};         // bank, branch, account kind
    std::array<ComboBox*, 7> Combo3{};        // usual work kind, Sunday first
    ComboBox* Combo4 = nullptr;               // pick-up area
    std::array<QPushButton*, 7> Command8{};   // 取り消し per weekday
    std::array<QLabel*, 7> Label10{};         // 日曜日..土曜日
    QLabel* Label13 = nullptr;                // 方面
    std::array<QLabel*, 7> Label11{};         // 5 交通費, 6 円/1日

    // ---- option groups
    std::array<OptionButton*, 2> Option1{};   // 男 女
    std::array<OptionButton*, 5> Option2{};   // salary system
    std::array<OptionButton*, 2> Option3{};   // 振込み 手渡し
    std::array<OptionButton*, 3> Option4{};   // pick-up need
    std::array<OptionButton*, 2> Option5{};   // own order back
    std::array<OptionButton*, 2> Option7{};   // own nomination back
    std::array<OptionButton*, 2> Option11{}, Option12{}, Option13{}; // point averaging

    // ---- check boxes
    CheckBox* Check2 = nullptr;               // 扶養申告有り
    CheckBox* Check3 = nullptr;               // ホステス式課税
    CheckBox* Check4 = nullptr;               // hourly premium slides
    CheckBox* Check5 = nullptr;               // daily premium slides (shown only)

    // ---- frames
    QGroupBox* Frame1 = nullptr;              // 基本出勤パターン
    std::array<QGroupBox*, 4> Frame2{};       // 0 hourly panel, 1 給料設定, 2 monthly panel, 3 daily panel
    QGroupBox *Frame3 = nullptr, *Frame4 = nullptr, *Frame5 = nullptr, *Frame6 = nullptr;
    QGroupBox *Frame7 = nullptr, *Frame8 = nullptr, *Frame9 = nullptr, *Frame10 = nullptr;
    QGroupBox *Frame11 = nullptr, *Frame12 = nullptr, *Frame13 = nullptr;
    QLabel *Label5 = nullptr, *Label88 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr;
    QLabel* lblJikyu = nullptr;               // amount caption of the hourly panel
    QLabel* lblSyogetu = nullptr;             // amount caption of the first-month frame

    // ---- wage histories
    ListBox* List1 = nullptr;                 // hourly, newest first
    ListBox* List2 = nullptr;                 // monthly
    ListBox* List3 = nullptr;                 // daily
    QPushButton* Command11 = nullptr;         // hourly 追加
    QPushButton* Command10 = nullptr;         // hourly 削除
    QPushButton* Command13 = nullptr;         // monthly 追加
    QPushButton* Command12 = nullptr;         // monthly 削除
    QPushButton* Command7 = nullptr;          // daily 追加
    QPushButton* Command14 = nullptr;         // daily 削除

    // 1 while Hyouji or sinki fill the controls.
    qint32 HyoujiTyu = 0;
    // The photo file chosen last.
    QString SyasinFile;

    // ---- event procedures
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command1_Click();
    void Command8_Click(int Index);
    void Command9_Click();
    void Option1_Click(int Index);
    void Option11_Click(int Index);
    void Option12_Click(int Index);
    void Option13_Click(int Index);
    void Combo1_Click(int Index);
    void Combo1_LostFocus(int Index);
    void Option2_Click(int Index);
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Command11_Click();
    void Command10_Click();
    void Command13_Click();
    void Command12_Click();
    void Command7_Click();
    void Command14_Click();
    void List1_Click();
    void List2_Click();

    // ---- procedures
    void Hyouji();
    void Eto();
    // A new person's defaults into her record (cleared already, PersIdx)
    // and into every control.
    void sinki(MeiboRec& m);
    void Ls1Ire();
    void ls2Ire();
    void Ls3Ire();

    // Position of a manager ID in the manager list, the first manager
    // holding it (managerPosition); 0 when none does.
    qint32 kanriIdx(qint32 id) const;
    // Position of a work-kind ID in the store's kinds, the first kind
    // holding it (workKindPosition); -1 when none does.
    qint32 kinmuIdx(qint32 id) const;


protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // The card's controls, group by group (creation order is tab order).
    void buildControls();
    QGridLayout* buildHead();        // store, pay class, paging, code and shop name, photo
    QGridLayout* buildPersonGroup(); // name, dates, address, contact, commute, joining, notes
    // Date group j (see txy): year, month and day boxes with their spin bars.
    QHBoxLayout* buildDateGroup(int j, QWidget* p, const QString& yearCaption = QStringLiteral("年"));
    void buildWeekGroup();           // 基本出勤パターン
    void buildTaxGroup();            // 所得税設定 and the dormitory fee box
    void buildPickupGroup();         // 送迎
    void buildInsuranceGroup();      // 社会保険税額等
    void buildSalaryGroup();         // 給料設定 with its panels, back frames and payment
    void buildFirstMonthGroup(QGroupBox* sal); // 初月給与
    void buildHourlyPanel(QGroupBox* sal);
    void buildMonthlyPanel(QGroupBox* sal);
    void buildDailyPanel(QGroupBox* sal);
    void buildPayGroup(QGroupBox* sal);        // 支払方法 and the bank account
    // A frame of two choices with a help line under them.
    void buildTwoChoiceFrame(QGroupBox*& frame, QWidget* parent, const QString& title,
                             std::array<OptionButton*, 2>& opts, const QString& a, const QString& b,
                             QLabel*& help);
    void buildAveragingGroups();     // the three point-averaging frames
    void layOutCard(QGridLayout* head, QGridLayout* person); // columns and scroll area
    void wireEvents();
    void fillLists();
    void enableFrames();
    void showPosition();
    void page(cardfields::CardPage p);
    void showPicture(const QString& path);
    bool addWage(TextBox* box, const QString& emptyMessage, int panel);
    void deleteWage(ListBox* list, QPushButton* del, int panel);
    void setHourlyPanel(bool on);
    void setMonthlyPanel(bool on);
    void setDailyPanel(bool on);
    bool fixedAllowed() const;

    class Pages; // opening, paging, new entry and closing over MeiboData
    std::unique_ptr<Pages> m_pages;

    std::unique_ptr<frmpersLookups> m_lookups;
    std::unique_ptr<frmpersFields> m_fields;
};
