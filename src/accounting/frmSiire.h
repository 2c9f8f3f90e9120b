// The purchase journal: the journal entries of one store and one day, kept
// month by month in the store's <YM>u.dat, with the consumption tax of each
// entry and the totals of the cash-purchase closing period up to the shown
// day.
//
// The first activation shows today's date of the preferred store; back
// from a window of its menus (which may change the lists it shows: the
// suppliers, bank accounts, account items, sub-accounts, closing days and
// tax options) it shows again the store the clerk had chosen, found by its
// ID (KeptChoice), and his day, with the lists as that window left them
// and the month read afresh. Without a store (empty
// list, or a preferred store outside it) the grid, the date and the buttons
// stay off until one is chosen. A day change within the month only carries
// the grid into memory; the month file is written after the save question,
// asked before a change of store, month or year, before a menu window opens
// and on closing, only while the month held differs from its file as read
// or last saved (KeptAsSaved; every day as the journal shows it, so a day
// only looked at, or an amount typed and typed back, asks nothing). A failed write keeps the changes and cancels the step that
// asked. Dates move only within the years 1000..9999.
//
// The shown day lives in a JournalDay: the grid shows it, the totals and
// the save come from it, and the window hands over only what the clerk
// picked or typed. Editing: a click lays the column's editor over the cell
// and loads it (loading is no edit). A typed amount or tax is taken at Enter
// or when its box is left, read with the one reading of typed numbers and
// checked against its field (kJournalYenField: whole yen); a text that is
// no number, a fraction, or a number beyond the field, is refused with a
// message and the cell keeps what it held. A typed amount drops the row's
// stored tax (the row's tax then follows the rate). Every figure and total
// adds the rows as they show them (a fraction an earlier file holds as its
// cell shows it). The day goes into the journal month as the model holds it
// (preHozon): amounts and stored taxes as kept, a tax from the rate as its
// row shows it. A day holds at most 401 entries.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "FlexGrid.h"
#include "Form.h"
#include "JournalDay.h"
#include "JournalNames.h"
#include "KeptAsSaved.h"
#include "KeptChoice.h"
#include "SharedState.h"

#include <QAction>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class frmSiire : public Form {
    Q_OBJECT
public:
    explicit frmSiire(QWidget* parent = nullptr);
    ~frmSiire() override;

    // Frame.
    ComboBox* Combo5 = nullptr; // stores
    DateChoice* Dates = nullptr;
    TextBox* txy = nullptr;
    SpinBar* VSy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSm = nullptr;
    TextBox* txd = nullptr;
    SpinBar* VSd = nullptr;
    QLabel* Label6 = nullptr; // weekday
    QPushButton* Command3 = nullptr; // 戻る
    QPushButton* Command7 = nullptr; // 選択データの削除
    QPushButton* Command1 = nullptr; // 日報会計の吸収
    FlexGrid* Grid1 = nullptr;
    QLabel* Label4 = nullptr;  // day total
    QGroupBox* Frame1 = nullptr;
    QLabel* Label10 = nullptr; // period total including tax
    QLabel* Label8 = nullptr;  // excluding tax
    FlexGrid* Grid2 = nullptr;
    FlexGrid* Grid3 = nullptr;
    FlexGrid* Grid4 = nullptr;
    FlexGrid* Grid5 = nullptr;

    // Cell editors of Grid1.
    CheckBox* Check1 = nullptr;  // 1 非課税
    ComboBox* Combo6 = nullptr;  // 2 kind
    ComboBox* Combo2 = nullptr;  // 3 from
    TextBox* Text24 = nullptr;   // 4 amount
    TextBox* Text2 = nullptr;    // 5 tax
    ComboBox* Combo1 = nullptr;  // 7 to
    ComboBox* Combo3 = nullptr;  // 8 account item
    ComboBox* Combo4 = nullptr;  // 9 sub-account
    TextBox* Text1 = nullptr;    // 10 note

    // Menus.
    QMenuBar* MenuBar = nullptr;
    QMenu *mnuF = nullptr, *mnuIpt = nullptr, *mnuset = nullptr, *mnutulu = nullptr;
    QAction* mnuFItem = nullptr;
    QAction *mnuTItem1 = nullptr, *mnuTItem2 = nullptr;
    std::array<QAction*, 2> mnuTItem5{};
    QAction *mnusime = nullptr, *mnutax = nullptr, *mnukesan = nullptr;
    QAction *mnucalc = nullptr, *mnukikan = nullptr, *mnusuitou = nullptr;

    // Window state.
    // The month file of the store and month shown (none without a store)
    // and what a save would write into it now, every day as shown.
    std::optional<QString> monthPath() const;
    std::vector<QByteArray> monthBytes();
    KeptAsSaved m_asSaved{[this] { return monthBytes(); }};
    qint32 CancelFlag = 0;
    qint32 LoadFlag = 0;
    qint32 HyoujiFlag = 0;
    qint16 SiwakeYear = 0, SiwakeMonth = 0;
    qint16 SaiyomiFlag = 0;
    qint32 ZengetuYear = 0, ZengetuMonth = 0;
    qint16 ZengetuNissu = 0;
    int CurRow = 0, CurCol = 0;
    qint32 YomikomiFlag = 0;
    // The shown day as edited.
    JournalDay journal;
    // The month before the shown one (days 0..31).
    const Arr<SiwakeDay, 31>& ZengetuSiwake() const { return *m_zengetu; }

    // Procedures.
    void Sounyu();
    void lstIre();
    void goukei();
    void preHozon();
    void kakunin();
    bool hozon();
    // Whether the month held (the day shown gathered) differs from its file
    // as read or last saved: what the save question asks about.
    bool changed();
    void Hyouji();
    void hyouji2();
    void hyouji3();
    bool kesi();

    // Events.
    void Combo5_Click();
    void Command3_Click();
    void Grid1_Click();
    void Grid1_Scroll();
    void Combo6_Click();
    void Combo2_Click();
    void Combo1_Click();
    void Combo3_Click();
    void Combo4_Click();
    void Check1_Click();
    void Text24_Change();
    void Text2_Change();
    void Text1_Change();
    void Editor_KeyDown(int col, int keyCode);
    void Command7_Click();
    void Command1_Click();
    void mnuFItem_Click();
    void mnuTItem1_Click();
    void mnuTItem2_Click();
    void mnuTItem5_Click(int Index);
    void mnusime_Click();
    void mnutax_Click();
    void mnukesan_Click();
    void mnucalc_Click();   // the period journal list
    void mnukikan_Click();  // the date-range journal list
    void mnusuitou_Click(); // the cash book

    // Opens the editor of a cell as a click on it does, its row chosen.
    void clickCell(int row, int col);

    // The modal windows of the menus (tests replace them). Key: the menu item.
    static std::function<bool(const QString& item)>& menuOpener();

    static constexpr int kLastPosition = 400; // positions 0..400 of a day

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // Building the window, part by part (creation order is tab order).
    void buildMenus();
    void buildHeadControls(QWidget* content); // store, date and the buttons
    void buildEntryGrid(QWidget* content);    // Grid1 and the day total
    void buildTotalsGroup(QWidget* content);  // Frame1: the closing period's totals
    void buildCellEditors();                  // the editors over Grid1's cells
    void layOutWindow(QWidget* content);
    void layOutTotalsGroup();
    void wireEvents();
    // The editor laid over column c (null for columns 0 and 6).
    QWidget* editorOf(int col) const;
    bool dateChanging(const YMD& to);
    void dateChanged();
    void setStoreControls(bool on);
    void openFromMenu(const QString& item, qint32 tourokuMode = -1);
    SiwakeDay& shownDay();
    int lastRow() const { return Grid1->Rows() - 1; }
    // The position a grid row stands for; false beyond position 400.
    bool rowHasPosition(int row) const { return row >= 1 && row - 1 <= kLastPosition; }
    bool refuseFullRow(int row);
    // Opens the editor of a cell, choosing no row (Enter's walk).
    void openCell(int row, int col);
    void showRows();
    void showRow(int row);
    static QString plainAmount(double v);
    void afterPick(int row, bool appended);
    void showEditor(QWidget* w, int row, int col);
    void fillCounterparts(ComboBox* c, std::vector<JournalCounterpart>& items, bool from, int row);
    void counterpartPicked(ComboBox* c, const std::vector<JournalCounterpart>& items, bool from);

    std::unique_ptr<Arr<SiwakeDay, 31>> m_zengetu;
    std::vector<JournalCounterpart> m_from, m_to;
    std::vector<int> m_ty;
    int m_store = -1;
    int m_storeGuard = 0;
    int m_editRow = 0, m_editCol = 0;
    std::vector<double> m_rowTax; // the tax each row shows (the last totals)
    // While a window of the menus is open: the store and day to come back to.
    struct Back {
        KeptChoice store;
        QDate day;
    };
    std::optional<Back> m_back;
};
