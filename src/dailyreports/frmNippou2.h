// The sales daily report of one store and day: the takings, payouts, bank
// movements, credit sales, register and head-office money, visitors and
// hours, with the derived figures of NippouBoxes. The month of the shown
// date lives in NippouData (the month before in the window's own copy); a
// day step only carries the screen into memory, and the month file is
// written after the save question ("データを保存しますか") when the month,
// the year or the store changes and when the window closes, asked only
// while the month held (the day shown as the window holds it) differs from
// its file as read or last saved (KeptParts, day by day: a day step compares
// the day it leaves; asking writes nothing): a figure typed and typed back
// asks nothing. Every other day entered follows what the shown day and the
// month values reach at once (SalesMonth), and what a day shown takes from
// its attendance is a change. Each save also books the movements of the day shown, of
// every day whose journal entries changed since the month was last read or
// saved, and of every day an earlier save left waiting, into the store's
// journal month: a day's lines as they stand in place of what the report
// booked there before, the clerk's own entries untouched. A day whose lines
// could not be booked (the journal month unreadable, the journal day full)
// waits, kept so in the month file, for the next save of the month; the
// clerk is told once, with the way to book it at once.
//
// Without a usable store (none registered, the preferred one outside the
// list, or a name the data folder cannot take) the window opens with every
// control but the store list and "戻る" disabled, and reads and writes
// nothing. A failed write of the month or journal file keeps the changes
// unsaved and cancels the step that asked.
//
// The day lives in a SalesDay: the window shows it and hands over only what
// the clerk typed or picked; what it saves, prints and books is what the
// model holds. A typed number (a box, a month box, a line's amount) is taken
// at Enter or when the box is left, read with the one reading of typed
// numbers and checked against its field; a text that is no number, or a
// number beyond the field, is refused with a message and the box shows again
// what it held.
//
// The entry grids Grid2 (payouts), Grid3 (deposits), Grid4 (withdrawals)
// and Grid5 (credit sales) hold at most 51 lines each; the row under the
// 51st takes no input. A line names its supplier, bank account or customer
// by ID: back from the credit-customer register or the journal (whose
// editors change those lists) every line shows its entry's name as the
// list now holds it, and a line whose entry is gone keeps its ID, shows no
// name and is told to the clerk.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "FlexGrid.h"
#include "Form.h"
#include "KeptChoice.h"
#include "MonthFiles.h"
#include "NippouBoxes.h"
#include "Paths.h"
#include "SalesDay.h"
#include "SalesMonth.h"
#include "SharedState.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

class Printer;
struct SiwakeEntry;
struct NippouBefore;
class QGridLayout;
class QVBoxLayout;

class frmNippou2 : public Form {
    Q_OBJECT
public:
    explicit frmNippou2(QWidget* parent = nullptr);
    ~frmNippou2() override;

    // Frame.
    std::array<ComboBox*, 3> Combo1{}; // 0 stores, 1 weather, 2 managers
    DateChoice* date = nullptr;
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    TextBox* txd = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    SpinBar* VSd = nullptr;
    QLabel* Label6 = nullptr; // weekday

    // Boxes.
    std::array<TextBox*, 39> txt{};
    std::array<Label*, 39> Label10{}; // none for box 23
    TextBox* Text1 = nullptr;          // month's fixed costs
    TextBox* Text2 = nullptr;          // average hourly wage
    Label* lblRuikei = nullptr;
    Label* lblCred = nullptr;
    QLabel* Label11 = nullptr;

    // Entry grids and their editors.
    FlexGrid* Grid2 = nullptr;
    FlexGrid* Grid3 = nullptr;
    FlexGrid* Grid4 = nullptr;
    FlexGrid* Grid5 = nullptr;
    ComboBox* Combo2 = nullptr;
    ComboBox* Combo3 = nullptr;
    ComboBox* Combo4 = nullptr;
    ComboBox* Combo5 = nullptr;
    TextBox* Text25 = nullptr;
    TextBox* Text26 = nullptr;
    TextBox* Text3 = nullptr;
    TextBox* Text4 = nullptr;
    CheckBox* Check1 = nullptr;

    QPushButton* Command1 = nullptr;               // 戻る
    std::array<QPushButton*, 4> Command2{};        // 削除: 0 Grid4, 1 Grid2, 2 Grid3, 3 Grid5
    QPushButton* Command3 = nullptr;               // 売掛用お客様登録
    QPushButton* Command4 = nullptr;               // 伝票入力
    QPushButton* Command5 = nullptr;               // 日報印刷
    QPushButton* Command6 = nullptr;               // 日払い金データ吸収

    SalesDay sales;
    NippouBoxes& boxes = sales.boxes;

    // Events.
    void Combo1_Click(int Index);
    void Label10_Click(int Index);
    void txt_LostFocus(int Index);
    void txt_KeyDown(int Index, int KeyCode);
    void Command6_Click();
    void gridClick(int g);      // Grid2_Click .. Grid5_Click (g = 0..3)
    bool editableCell(int g, int r, int c) const;
    void pickerClick(int g);    // Combo2_Click .. Combo5_Click
    void amountChange(int g);   // Text25_Change, Text26_Change, Text3_Change, Text4_Change
    void Check1_Click();
    void Command2_Click(int Index);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command1_Click();
    // Clicks a grid cell as the user would (current cell, then Click).
    void clickCell(int g, int row, int col);

    // Procedures.
    void kakunin();
    void preHozon();
    bool hozon();
    // The journal month read afresh with the lines of the days a save books
    // (daysToBook) booked into it (bookNippouDay: what changed in each day's
    // lines since the last save, the clerk's entries left), ready to be written with
    // the month: whether it is written (not over a journal file that cannot
    // be read), which days wait to be booked by a later save (their lines
    // not booked: the journal could not be read, or the day was full), and
    // what the clerk is told once the month is saved (in one message: the
    // days waiting and how to book them, the lines his own entries stand for).
    struct JournalBooking {
        bool write = false;
        std::vector<std::pair<int, bool>> waiting; // day, waits
        QString note;
    };
    JournalBooking Hozon2();
    // The days of the shown month a save books: each day whose journal
    // entries (nippouSiwake) differ from those of the day as the month was
    // last read or saved, and each day left waiting by an earlier save
    // (NippouDay.SiwakeMati). A day only shown, or saved with its lines as
    // they were, books nothing, whatever its journal day holds.
    std::vector<int> daysToBook() const;
    // The other days of the month following the shown day and the month
    // values (followSalesMonth), the shown day taken into the month first.
    void followOtherDays();
    // What a booking of day d knows besides its journal day: the save, or
    // the save of a day that waited, with the day's lines as the month was
    // last read or saved (their identities kept through the edits since).
    NippouBefore bookedBefore(int d) const;
    // The balance carried into the day shown (carriedBalance).
    double carriedIntoShownDay() const;
    bool kesi();

    // Whether the month held (the day shown gathered) differs from its file
    // as read or last saved: what the save question asks about.
    bool changed();

    // State.
    qint32 CancelFlag = 0;
    qint32 LoadFlag = 0;
    qint32 HyoujiFlag = 0;
    QString HyoujiTenpo;
    std::unique_ptr<Arr<NippouDay, 31>> ZengetuData;
    std::unique_ptr<Arr<NippouDay, 31>> SavedData; // the shown month as last read or saved
    qint32 ZengetuYear = 0;
    qint32 ZengetuMonth = 0;
    qint32 NippouNissu = 0;
    qint16 HyoujiYear = 0, HyoujiMonth = 0, HyoujiDay = 0;
    std::vector<qint32> UrikakeIdx;
    int TugiIdx = 0;

    // The printed report of the shown day on `printer` (after gathering).
    void printReport(Printer& p);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    bool storeShown() const { return m_store >= 0; }
    // The window's controls, group by group (creation order is tab order).
    void buildLayout();
    void buildHead(QWidget* content, QVBoxLayout* top); // store, weather, manager, date
    QWidget* buildBoxCell(int i, QWidget* parent);      // box i: display label over its text field
    // Box i with its caption (and mark) in a group's grid.
    void addBox(QGridLayout* l, int row, int col, int i, const QString& caption, const QString& mark = {});
    FlexGrid* buildEntryGrid(QWidget* parent, int twips);
    QPushButton* buildDeleteButton(size_t idx, QWidget* parent); // Command2(idx)
    void buildPayoutGroup(QWidget* content, QGridLayout* frames);  // 出金
    void buildSalesGroup(QWidget* content, QGridLayout* frames);   // 売上
    void buildSummaryGroup(QWidget* content, QGridLayout* frames); // 集計
    void buildBalanceGroup(QWidget* content, QGridLayout* frames); // 収支
    void layOutWindow(QWidget* content); // the buttons and the scroll area
    void buildGridEditors();             // the entry grids' cell editors
    void wireEvents();
    void Hyouji();
    // Shows the day of the date chosen (its month read first when another);
    // `keepShown`: nothing differed, and the day as shown is what its file
    // holds too.
    void hyouji2(bool keepShown = false);
    void hyouji3();
    void selTenpo();
    bool storeUsable(int idx) const;
    void enableStore(bool on);
    void fillPickers();
    void fillCustomers();
    bool dateChanging(const YMD& to);
    void dateChanged();
    void boxChanged(int i);
    void showGrid(int g);
    QString amountText(int g, int row) const;
    void showLine(int g, int row);
    QString lineName(int g, qint32 id) const;
    // Around the credit-customer register and the journal (which may change
    // the lists the lines name): the lines' entries kept by their IDs, then
    // shown again by them, the clerk told of any gone.
    std::array<std::vector<KeptChoice>, 4> linesChosen() const;
    void showLinesAgain(const std::array<std::vector<KeptChoice>, 4>& chosen);
    bool exemptTicked(int row) const;
    void showAmount(int g, int row);
    void typedBox(int i);
    void typedMonthValue(TextBox* box, bool fixedCosts);
    void appendEntryRow(int g);
    void loadMonth();
    NippouDay& shownDay();
    // The journal entries a day of the report books (nippouSiwake, as saved).
    std::vector<SiwakeEntry> dayEntries(const NippouDay& day) const;
    const StoreFolder& monthFolder() const { return m_folder; }

    std::array<FlexGrid*, 4> m_grid{};
    std::array<ComboBox*, 4> m_picker{};
    std::array<TextBox*, 4> m_amount{};
    std::array<int, 4> m_editRow{{0, 0, 0, 0}};    // the row the grid's editor was opened on
    // The month held against its file, day by day (the day shown and the
    // month values as the window holds them, gathered into a copy as a save
    // gathers them: asking writes nothing), and the days other than the one
    // shown as far as what they followed changed them (their boxes).
    KeptParts::Writers monthParts();
    KeptParts m_parts{monthParts()};
    FollowedDays m_followed;
    int m_store = -1;      // store list position of the shown store (-1: none)
    StoreFolder m_folder;  // its folder (none: no store shown)
    int YomikomiFlag = 0;
    int m_loadingEditor = 0;
    int m_syncing = 0;
    int m_restoringStore = 0;
    int CurRow = 0, CurCol = 0;
    int m_editorGrid = -1;  // grid of the open editor
};
