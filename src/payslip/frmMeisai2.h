// frmMeisai2 "給料明細書": the personal payslip of one employee of one store
// for one pay period.
//
// The window loads a store (closing days, roster, salary settings, order
// items, order-back table) and a month (the previous and the shown month's
// daily reports, the month's confirmed payslips), shows one person at a time
// and keeps the month's payslips in MeisaiData until they are written to
// <YM>.dat2 by 保存 or by Yes to the save question. The question is asked
// only while the month's payslips (the one shown where a move to another
// person puts it) differ from the file as read, or last saved, with the
// payslips shown before anything was changed as they were shown
// (KeptParts, payslip by payslip: a move to another person compares the
// payslip left): a payslip only looked at, or a correction typed and typed
// back, asks nothing.
//
// Every figure comes from PayEngine: a display puts the engine's results
// (or a confirmed payslip) into the window's sheet (PayslipSheet, with no
// widget in it), which the window writes into its grids and captions; a
// correction on screen hands the figure the clerk typed to the sheet, whose
// recalculation (keisan0 .. keisan3, each for both pay modes) runs the pay
// computation's own per-half pass over the full figures. The window holds
// no pay rule and reads no figure back from a cell: only the editing boxes'
// and the insurance boxes' texts, which the clerk typed. The store's rules
// and roster go to the computation as values gathered from the shared state. A typed figure that is no value of its field
// is refused by its box (a number box: TextBox in Controls.h) with one
// message, before the window sees it; the box goes back to the figure it held
// before the edit and nothing is recomputed.
//
// Every figure shows whole: after each display and recalculation the grids'
// columns widen to their texts, the totals' columns beside Grid4 and Grid5
// widen to their figures (a figure still wider is set smaller); the tax and
// insurance boxes' figures and the free range's are set smaller when wider
// than their boxes.
//
// The shown payslip is the window's working record Rec with the sheet's
// figures and per-item, per-kind and per-fine tables (screenRecord, which
// every print draws from): preHozon copies it into
// the person's own record of MeisaiData, found by ID, or appends one; it
// never writes another person's record. After a free-range computation the
// screen is a what-if: nothing is gathered from it. A person without a
// confirmed payslip who is shown with no days, no pay and no correction is
// not gathered either: there is nothing to confirm.
//
// A month is shown, worked out, printed and saved under the pay cycle and
// period it is paid under (m_cycle, pay::paidCycle): its payslips' own once
// one is saved, whatever the salary settings and the closing day say
// today; a month not yet saved under today's. A payslip saved keeps them.
//
// A correction on screen (a typed cell, a wage set by a check box) lasts
// until the person is shown again; 再読み込み asks before it throws one
// away. A paid payslip (saved in the month's file) is worked out again from
// the daily reports and today's settings and card only when the clerk asks
// (再読み込み, another pay class, a wage box unticked, 皆勤手当対象), asked
// first with what it replaces (mayWorkOutAgain); いいえ leaves it and the
// box he changed as they were. 個人情報変更 changes the card alone for a
// paid payslip, which stays on screen as paid, with whatever the clerk
// typed on it; a payslip not yet paid follows the card (worked out again
// when the card changed her roster record, what the pay reads), the figures
// the clerk typed on it, its check boxes and a class he chose kept in place
// (followCard). Across the card the person shown is kept by her ID
// (KeptChoice): the person box is filled again from the roster as the card
// left it (a person added moves every place in the box), her entry chosen
// again, so what is typed next is filed under her ID. The recalculation
// after a correction reads the person as her payslip was shown
// (m_slipPerson); on a confirmed payslip it keeps its saved transport.
//
// The insurances a payslip shows and deducts are its own: a confirmed
// payslip's as it was saved with them, else the person's roster insurances
// as they stand (pay::slipInsurances); a recalculation of the person shown
// keeps them. An insurance typed is the payslip's and the roster's (the
// months not yet saved take it); the first one typed tells the clerk, once,
// that the months already saved keep theirs. What its income tax is worked
// out with (the taxation, 扶養申告 and 扶養家族) is the payslip's the same
// way (pay::slipTaxBasis): the tax boxes show it, a change there is the
// payslip's and the roster's, and a saved payslip keeps it.
//
// Displays never write the roster; the user's edits of the insurance and
// tax boxes do (in memory, RosterEdits), and they are what the save
// question asks about beside the month's payslips: the roster goes back to
// meibo.dat only with a save the clerk makes (保存, or Yes to the save
// question), together with the month's payslips, while it differs from the
// file and its read was not damaged; No puts the persons changed back as
// the file holds them and writes nothing. A save writes the month's file
// only when it keeps a payslip of the person shown or the month differs
// from its file; a 保存 that keeps no payslip of what is shown says so, with
// what it kept (the roster's changes) and wrote no month file for.
//
// Guards (HyoujiTyuu, KeisanTyu, HenkouTyu) are counters raised by a scoped
// Guard, so a nested display cannot reset them.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "FlexGrid.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "RosterEdits.h"
#include "PayEngine.h"
#include "PayslipSheet.h"
#include "SpinBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <utility>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KeptChoice;
enum class CompactLayout;
enum class DetailedPeriod;

class frmMeisai2 : public Form {
    Q_OBJECT
public:
    explicit frmMeisai2(QWidget* parent = nullptr);
    ~frmMeisai2() override;

    // The compact print (パターン1印刷, frmMeisai2Print.cpp): Command2_Click
    // opens the item chooser and, for a store paid by halves, the period
    // chooser, then runs pri1 (whole split month), pri2, pri3 (a half) or
    // pri12 (a store paid by the whole month). A print gathers with
    // preHozon() after its printer dialog and prints screenRecord(): the
    // shown payslip, or after a free range the range's figures (which are
    // never stored in MeisaiData).
    void pri1();
    void pri2();
    void pri3();
    void pri12();

    // The detailed print (パターン2印刷, frmMeisai2Print.cpp): Command8_Click
    // opens the detailed item chooser and, for a store paid by halves, the
    // period chooser, then prints one statement of the period (pri1x whole
    // split month, pri2x, pri3x a half, pri12x a store paid by the month)
    // from the gathered screen, like the compact print.
    void pri1x();
    void pri2x();
    void pri3x();
    void pri12x();

    // ---- controls
    ComboBox* Combo1 = nullptr; // store
    ComboBox* Combo2 = nullptr; // person, last roster entry first
    ComboBox* Combo3 = nullptr; // pay class
    ComboBox* Combo4 = nullptr; // person in charge (editable)
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    QPushButton* Command1 = nullptr; // 再読み込み
    QPushButton* Command2 = nullptr; // パターン1印刷
    QPushButton* Command3 = nullptr; // 保存
    QPushButton* Command4 = nullptr; // 個人情報変更
    QPushButton* Command5 = nullptr; // 戻る
    QPushButton* Command6 = nullptr; // ▲
    QPushButton* Command7 = nullptr; // ▼
    QPushButton* Command8 = nullptr; // パターン2印刷
    QPushButton* Command9 = nullptr; // 期間給与計算
    FlexGrid* Grid1 = nullptr;       // day rows
    FlexGrid* Grid2 = nullptr;       // work sums
    FlexGrid* Grid3 = nullptr;       // attendance and points
    FlexGrid* Grid4 = nullptr;       // pay items
    FlexGrid* Grid5 = nullptr;       // deductions
    TextBox* Text4 = nullptr;        // editor of Grid4
    TextBox* Text5 = nullptr;        // editor of Grid5
    TextBox* Text6 = nullptr;        // editor of Grid2
    CheckBox* Check1 = nullptr;      // 初月給料保障の対象にする
    CheckBox* Check2 = nullptr;      // 退店届ペナルティーにする
    CheckBox* Check3 = nullptr;      // 皆勤手当対象にする
    CheckBox* Check4 = nullptr;      // 扶養申告あり
    std::array<OptionButton*, 2> Option1{}; // 通常課税, ホステス課税
    std::array<TextBox*, 4> Text8{};        // 健康保険, 年金, 年金基金, 労働保険
    TextBox* Text9 = nullptr;               // dependants
    TextBox* Text7 = nullptr;               // income tax
    std::array<QLabel*, 3> Label7{};        // 0 tax caption, 1 and 2 notes
    QLabel* Label8 = nullptr;               // period caption
    QLabel* Label10 = nullptr;              // 時給リスト / 日給リスト
    ListBox* List1 = nullptr;               // wage history
    std::array<QLabel*, 3> Label18{};       // transport 前期, 後期, 合計
    std::array<QLabel*, 2> Label15{};       // gross per half
    std::array<QLabel*, 2> Label16{};       // deductions per half
    std::array<QLabel*, 2> Label14{};       // net per half
    QLabel* Label12 = nullptr;              // gross
    QLabel* Label11 = nullptr;              // deductions
    QLabel* Label13 = nullptr;              // net
    QLabel* Label38 = nullptr;              // 扶養家族
    QLabel* Label41 = nullptr;              // 人
    QGroupBox* Frame4 = nullptr;            // 期間計算
    std::array<SpinBar*, 2> VSy2{}, VSm2{}, VSd2{};
    std::array<QLabel*, 2> lby{}, lbm{}, lbd{};
    QLabel* Label17 = nullptr;

    // ---- events
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Command1_Click(); // asks before throwing away a correction, then saiYomi
    virtual void Command2_Click();
    virtual void Command8_Click();
    void Command3_Click();
    void Command4_Click(); // the employee card; a changed record reloads as Command1_Click
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void VSy2_Change(int i);
    void VSm2_Change(int i);
    void VSd2_Change(int i);
    void Grid1_Click();
    void Grid2_Click();
    void Grid2_Scroll();
    void Grid4_Click();
    void Grid5_Click();
    void Text4_Change();
    void Text5_Change();
    void Text6_Change();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void Option1_Click(int index);
    void Text8_Change(int index);
    void Text9_Change();

    // ---- procedures
    void saiYomi(); // recomputes the shown person from the daily reports
    // The paid payslip of the person shown (saved in the month's file), none
    // for a payslip not yet saved.
    const MeisaiRec* paidSlip() const;
    // Whether the payslip shown may be worked out again from the daily
    // reports and today's settings and card (再読み込み, another pay class,
    // a wage box unticked, 皆勤手当対象): a paid payslip only when the clerk
    // says so, asked first with what it replaces (workOutAgainQuestion).
    bool mayWorkOutAgain();
    QString workOutAgainQuestion() const;
    void selTenpo();
    void lstIre();
    void hyouji2();
    void kakunin();
    void kesi();
    void Hyouji();
    void hyouji3();
    void hyouji4();
    void hyouji5();
    void hyouji6();
    void hyouji77();
    bool preHozon(); // false: refused (no room in MeisaiData)
    // Where the payslip shown goes in the month's payslips, for a move to
    // another person, a save and the comparison alike: the screen as a
    // record, in its person's own slot, else in the next free one
    // (MeisaiCount; -1: the month has no room). None while a range or
    // nobody is shown, or for a new payslip that holds nothing to confirm.
    struct ShownSlot {
        MeisaiRec rec;
        int slot = -1;
    };
    std::optional<ShownSlot> shownSlot();
    MeisaiRec screenRecord(); // the screen as a payslip record, stored nowhere
    bool hozon(bool shownToo = false); // false: the write failed; shownToo: 保存, the payslip shown kept as it is
    bool m_rosterSaved = false; // the last hozon wrote the roster
    bool m_monthSaved = false;  // the last hozon wrote the month's payslips
    // After 保存: no payslip kept of what is shown, said with what the save
    // kept of it (`rosterKept`: the roster's figures of the person written).
    void tellNothingKept(const QStringList& rosterKept);
    // The figures of the person shown that a save would write to the roster
    // (her changed insurances with their amounts, her taxation or dependants).
    QStringList shownRosterChanges() const;
    void GKesi();
    void GIre();
    // The recalculation stages (the sheet's), each ending with the next,
    // then the sheet written into the window: from the work figures, from
    // the pay items' inputs (the wage), from the pay items, the totals.
    void keisan0();
    void keisan();
    void keisan2();
    void keisan3();

    // ---- form state
    qint32 ZenYear = 0, ZenMonth = 0, TouNissu = 0, ZenNissu = 0;
    std::unique_ptr<DayBuffer> ZenNippou;
    qint32 TorikesiFlag = 0;
    qint32 SaiKeisan = 0;
    qint32 TukiKirikae = 0;
    int HyoujiTyuu = 0; // check-box display guard (counter)
    int KeisanTyu = 0;  // tax-box guard (counter)
    int HenkouTyu = 0;  // editor fill guard (counter)
    int KeepingPerson = 0; // the person box filled again after the card (counter)
    std::pair<int, int> m_editCell{0, 0}; // row and column of the cell the open editor edits
    qint32 LoadTyu = 0;
    qint16 SaiYomiTyu = 0;
    qint16 HitoKirikae = 0;
    qint16 KojinIdx = 0;
    qint16 SentakuIdx = 0;
    qint16 TenpoListIdx = -1;
    std::optional<QString> MeiboPath; // meibo.dat of the store loaded; none without one
    DateChoice* m_date = nullptr; // the month shown (txy, VSy, txm, VSm)

    // What the month shown is paid under, its pay cycle and period: its own
    // once a payslip of it is saved, else the store's today (pay::paidCycle),
    // taken as the month is read. Every display, recalculation, print and
    // save of the month's payslips works by it.
    pay::PayCycle m_cycle;
    int m_savedCount = 0; // the payslips the month's file holds (records 0..m_savedCount-1)
    qint32 HozonZumi = 0;  // the person has a confirmed payslip this month
    qint32 MeisaiIdx = 0;  // the person's slot (found, or MeisaiCount for a new one)
    MeisaiRec Rec;         // the working record of the shown payslip
    PayslipSheet sheet;    // the figures shown and their recalculation
    std::array<pay::KindAmounts, 2>& BakkinBetu = sheet.bakkinBetu; // BakkinBetuZenki / Kouki
    qint16 KaikinTaisyou = 0;
    qint32 NissuZenki = 0, NissuKouki = 0;
    float KazeiGaku = 0, ZeiGaku = 0;
    std::optional<QDate> SyogetuMade;
    Arr2<float, 1, 6> Syogetu{};     // first-month figures the chain reads
    QDate KikanKaisi, KikanSyuryo;   // the free range

    // The person shown (roster index, -1 none) and whether the screen shows
    // a free range (nothing is gathered from it).
    int shownMeibo = -1;
    bool rangeShown = false;
    bool meiboDamaged = false; // meibo.dat could not be read
    bool corrected = false;     // the shown payslip was corrected on screen
    bool savedTransport = false; // the screen shows a confirmed payslip: its transport stays

    // Whether the month's payslips differ from the file as read or last
    // saved (the one shown as a move to another person would leave it), or
    // the persons this window changed in the roster differ from meibo.dat:
    // what the save question asks about. Whether the roster differs: what a
    // save writes beside the payslips.
    bool changed();
    bool payslipsChanged(); // the month's payslips alone
    bool rosterChanged() const { return m_rosterEdits.differs(); }
    // The insurances of the payslip shown (health, pension, pension fund,
    // labour): its own as saved, else the roster's, or as typed.
    const pay::Insurances& shownInsurances() const { return m_hoken; }
    // What the first insurance typed in the window tells the clerk, once.
    static QString savedMonthsKeepNote();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    struct Guard {
        explicit Guard(int& c) : n(c) { ++n; }
        ~Guard() { --n; }
        int& n;
    };
    bool keepKaikin = false; // a reload started by Check3 keeps its value
    bool keepBoxes = false;  // a payslip worked out again after the card keeps its check boxes
    int m_shownClass = -1;   // the pay class the payslip shown was shown with
    // The person shown as her payslip was worked out with (a copy of her
    // roster record taken as it was shown): the recalculation after a
    // correction reads her from here, so a card changed since reaches a
    // paid payslip only when the clerk works it out again.
    MeiboRec m_slipPerson;
    void takeSlipPerson();
    const MeiboRec* slipPerson() const { return person() ? &m_slipPerson : nullptr; }
    // After the card changed the person of a payslip not yet paid: worked
    // out again with the card's changes, what the clerk typed on it kept
    // (`before`: her record as the payslip had her).
    void followCard(const MeiboRec& before);
    std::array<QLabel*, 4> totalHeads{}; // 交通費, 総支給額, 控除額計, 差引支給額

    void buildControls();
    // The parts of buildControls, in the order the controls are created.
    void buildHead();             // store, person, class, month and buttons; the wage check boxes
    void buildGrids();            // Grid1..Grid5 and their editing boxes
    void buildTotalsBlock();      // transport, gross, deductions and net beside Grid4 and Grid5
    void buildWageListAndRange(); // the wage list and the free range (期間計算)
    void buildInsuranceAndTax();  // the insurance boxes, the tax choices and boxes, the notes
    void connectEvents();
    void monthChosen();
    void compactPrint(CompactLayout layout);
    void detailedPrint(DetailedPeriod period);
    int personIdx() const;   // roster index of Combo2's entry, -1 none
    bool personOk() const { return shownMeibo >= 0 && !rowsEmpty(); }
    bool rowsEmpty() const;
    MeiboRec* person();
    const MeiboRec* person() const;
    // Whether a person's payslip is shown; else the clerk is told that no
    // store is chosen (the one text of it) or that there is no one's payslip
    // to `act` (保存, 印刷), and nothing is done.
    bool someoneShown(const QString& act);
    QString shownStoreName() const; // the store loaded, empty none
    PayRequest request() const;
    // The loaded store's pay rules (its salary settings, order items and
    // order-back table in the shared state).
    static pay::Rules rules();
    // A payslip shown afresh (a month, a store, not a recalculation): after
    // a month read, the month's payslips with it are what the file holds.
    void shownAfresh();
    std::optional<QString> payslipPath() const; // none without a store loaded
    // The month's payslips against their file, payslip by payslip
    // (KeptParts): the one shown, made from the window's sheet, where a
    // save puts it; nothing shared is written to ask. A payslip other than
    // the one shown changes only when a move or a print puts the shown one
    // into the month.
    KeptParts::Writers payslipParts();
    KeptParts m_parts{payslipParts()};
    // The place in the month's payslips of the person shown (hers, or where
    // hers would be added), -1 nobody; the place the comparison follows.
    int followedSlot() const;
    int m_shownSlot = -1;
    // After the person shown changed: the payslip left compared once, the
    // one shown next followed from now on.
    void followShownPayslip();
    bool m_monthRead = false;
    // The roster saved with its ID counters (the card's Yes, the figures
    // typed here set aside); false when that save failed. The persons this
    // window changed in place, as meibo.dat holds them (RosterEdits).
    bool saveRoster();
    RosterEdits m_rosterEdits;
    // A person's roster record about to change here (an insurance, the
    // dependants, the taxation): kept as the file holds it first.
    MeiboRec* personToChange();
    // The insurances of the payslip shown and what its income tax is worked
    // out with (the taxation, the declaration and the dependants), and the
    // roster index they belong to; retaken at the next showing when the
    // employee card changed her.
    pay::Insurances m_hoken{};
    pay::Insurances m_hokenShown{}; // as the payslip was shown, before anything was typed
    pay::TaxBasis m_tax{};
    int m_hokenOf = -1;
    bool m_retakeInsurances = false;
    void takeOwnFigures(int found);
    bool m_toldSavedKeep = false; // the clerk told that saved months keep their insurances
    void tellSavedMonthsKeep();
    // After the employee card: the person box from the roster as it now
    // stands and the person shown kept by her ID; her roster index, none
    // when she is gone (nobody shown, the clerk told).
    std::optional<int> keepPerson(const KeptChoice& kept);
    void layoutRange();
    void fillDayRows(const PayResult& r);
    void showResult(const PayResult& r, bool split);
    void showTax(double gross, double ins, qint32 days);
    double insurances() const;
    std::vector<int> editRows() const;
    bool editableCell(const FlexGrid* g, int r, int c) const;
    PayslipSheet::Basis basis(const Arr2<float, 1, 6>& firstMonth, const std::array<double, 2>& fixedHourlyPay) const;
    void paint();        // the sheet into the grids and captions, fitted
    void fitFigures();   // every figure whole in its cell, caption or box
    void afterRecalc();  // paint, the income tax
    void placeEditor(TextBox* box, FlexGrid* g, bool fine);
    void editorChanged(TextBox* box, FlexGrid* g, bool fineCol);
    void keepOnCell(TextBox* box, FlexGrid* g);
    void wageChecked(int kyuIdx, bool byClass);
    bool nothingToConfirm(const MeisaiRec& r) const;
    void showPerson(bool split);
    void showSaved(bool split); // hyouji4 (split) and hyouji6 (monthly)
    void personBoxes();
    void fitTotals();
    void updateTaxEnables();
    void showDependants(const pay::TaxBasis& t);
    void classCaptions();
};
