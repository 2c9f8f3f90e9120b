// The attendance daily report (出勤日報) of one store and one night: the
// attendees with their work time, hours, nominations, companion visits, day
// payments and order counts, the four fine lists, the try-out entries, the
// weather and the manager in charge.
//
// The shown day lives in its model (Day, AttendanceDay.h): the grids show
// it, the cell editors pass back what the clerk typed, each number read with
// the one reading of typed numbers against the range of the field it is
// stored in (a text that is no number, or a number beyond the field, is
// refused with a message and the cell keeps its value). A number editor
// takes its text at Enter, Tab, when the focus leaves it and before the day
// is gathered, saved or printed. Totals, the try-out amounts, the gather and
// the print come from the model.
//
// The month of the shown date lives in NippouData; moving between days of
// the month only gathers the day into it. The month file is written only
// on Yes to "データを保存しますか", asked before the month, the year or the
// store changes and on closing, and only while the month held (the day
// shown gathered into it) differs from its file as read or last saved
// (KeptParts, day by day: a day step compares the day it leaves): a figure
// typed and typed back asks nothing. A failed write
// keeps the edits and cancels the move that asked.
//
// A row whose employee is no longer in the roster shows "(ID n)" and keeps
// its values. Rows beyond the day record's room (201 attendees, 51 entries
// per fine list, 51 try-outs) are refused.
#pragma once

#include "AttendanceDay.h"
#include "Controls.h"
#include "DateChoice.h"
#include "FieldRange.h"
#include "FlexGrid.h"
#include "Form.h"
#include "MonthFiles.h"
#include "SpinBar.h"

#include <QFrame>
#include <QHash>
#include <QPushButton>
#include <array>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

class Printer;
class QHBoxLayout;
class QVBoxLayout;

class frmNippou : public Form {
    Q_OBJECT
public:
    explicit frmNippou(QWidget* parent = nullptr);
    ~frmNippou() override;

    // Controls (named as the office knows them).
    std::array<ComboBox*, 3> Combo1{}; // 0 stores, 1 weather, 2 managers
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    TextBox* txd = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    SpinBar* VSd = nullptr;
    QLabel* Label6 = nullptr; // weekday
    DateChoice* Dates = nullptr;

    FlexGrid* Grid1 = nullptr; // attendees
    FlexGrid* Grid2 = nullptr; // 遅刻
    FlexGrid* Grid3 = nullptr; // 当日欠勤
    FlexGrid* Grid4 = nullptr; // 無断欠勤
    FlexGrid* Grid5 = nullptr; // その他
    FlexGrid* Grid6 = nullptr; // totals of Grid1
    FlexGrid* Grid7 = nullptr; // 体験入店
    FlexGrid* Grid8 = nullptr; // bulk-input list

    std::array<TextBox*, 7> Text24{}; // Grid1 columns 2..8
    std::array<ComboBox*, 5> Combo2{}; // name pickers of Grid1..Grid5
    TextBox* Text5 = nullptr;  // Grid1 order-item columns
    TextBox* Text25 = nullptr; // Grid2 value
    TextBox* Text26 = nullptr; // Grid3 value
    TextBox* Text27 = nullptr; // Grid4 value
    TextBox* Text28 = nullptr; // Grid5 content
    TextBox* Text29 = nullptr; // Grid5 fine
    TextBox* Text1 = nullptr;  // Grid7 税抜き額
    TextBox* Text2 = nullptr;  // Grid7 総額
    TextBox* Text3 = nullptr;  // 税抜き体験入店費合計 (shown only)
    TextBox* Text4 = nullptr;  // Grid8 time box

    QPushButton* Command1 = nullptr;           // 戻る
    std::array<QPushButton*, 6> Command2{};    // delete buttons of Grid1..Grid5, Grid7
    QPushButton* Command3 = nullptr;           // 日報印刷
    QPushButton* Command4 = nullptr;           // 出勤者一括入力
    QFrame* Picture1 = nullptr;                // bulk-input panel
    QPushButton* Command5 = nullptr;           // キャンセル
    QPushButton* Command6 = nullptr;           // 追加
    QPushButton* Command7 = nullptr;           // 上書き追加

    // Event procedures.
    void Combo1_Click(int Index);
    void Combo2_Click(int Index);
    void Combo2_KeyDown(int Index, int KeyCode);
    void Command1_Click();
    void Command2_Click(int Index);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Grid1_Click();
    // Paints attendee row r as the current row (the row chosen; 0 none).
    void markRow(int r);
    void Grid2_Click();
    void Grid3_Click();
    void Grid4_Click();
    void Grid5_Click();
    void Grid6_Click();
    void Grid7_Click();
    void Grid8_Click();
    void Text24_Change(int Index);
    void Text24_KeyDown(int Index, int KeyCode);
    void Text5_Change();
    void Text5_KeyDown(int KeyCode);
    void Text25_Change();
    void Text26_Change();
    void Text27_Change();
    void Text28_Change();
    void Text29_Change();
    void TextFine_KeyDown(FlexGrid* grid, TextBox* box, int KeyCode);
    void Text1_Change();
    void Text2_Change();
    void Text4_Change();
    void Text4_KeyDown(int KeyCode);
    void Picture1_MouseDown(double x, double y);
    void Picture1_MouseUp(double x, double y);

    // State the tests look at: whether the month held (the day shown
    // gathered into it) differs from its file as read or last saved.
    bool changed();
    const attendance::AttendanceDay& day() const { return Day; }
    // Gathers the shown day into the month buffer (what the editors hold
    // taken first).
    void preHozon();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // Building the window, part by part (creation order is tab order).
    void buildHeadBar(QVBoxLayout* top);         // store, date, weather, manager, buttons
    void buildAttendeeColumn(QHBoxLayout* mid);  // attendees and their totals
    void buildListsColumn(QHBoxLayout* mid);     // the fine lists and the try-outs
    void buildCellEditors();                     // the editors laid over the grids' cells
    void buildBulkPanel();                       // the bulk-input panel
    void wireEvents();
    void useGridRules();
    // Store, date and month.
    bool storeLoaded() const;
    void selTenpo();
    void IDSkn();
    void lstIre();
    // Shows the day of the date chosen (its month read first when another);
    // `keepShown`: nothing differed, and the day as shown is what its file
    // holds too, unless its plan is pulled in.
    void hyouji2(bool keepShown = false);
    bool kakunin();
    bool hozon();
    // The month file of the store and month loaded (none without a store).
    std::optional<QString> monthPath() const;
    // The day shown, as the month's part (KeptParts) it is.
    static int shownDayIndex();
    bool dateChanging(const YMD& to);
    void dateChanged();
    // Layout, showing, totals.
    void Hyouji();
    void hyouji3();
    void pullIn();
    void goukei();
    void showAttendee(int r);
    void showListRow(attendance::List l, int r);
    void fitAttendeeColumn(int c);
    void fitColumns();
    void fitCell(FlexGrid* grid, int col, QWidget* editor);
    bool kesi();
    void sumTaiken();
    // Editing helpers.
    void openEditor(FlexGrid* grid, QWidget* editor);
    void fillEditor(TextBox* box, const QString& text);
    void fillKeep(TextBox* box, const QString& cellText);
    // The cell's figure with its sign; an editor over 0 opens empty.
    void fillFigure(TextBox* box, const QString& cellText, double value);
    void fillPicker(int index, FlexGrid* grid);
    void fineGridClick(int index);
    void setQuietly(TextBox* box, const QString& text);
    static const FieldRange& fineField(attendance::List l);
    bool editRow(attendance::List l, TextBox* box, bool something);
    void edited(attendance::List l, TextBox* box);
    void fineValueChanged(attendance::List l, TextBox* box);
    void addEntryRow(FlexGrid* grid, bool numbered);
    void appendRow(attendance::List l);
    void taikenChanged(bool fromTotal);
    void refuseRow(FlexGrid* grid);
    void bulkAdd(bool overwrite);
    // Print: the report section by section.
    void printReport(Printer& p);
    struct PrintPage; // where the printing has got to, and how it prints
    void printPageHeader(Printer& p); // date, weather, manager
    void printAttendeeTable(PrintPage& pg, const attendance::AttendeeTable& table);
    void printOrderTable(PrintPage& pg, const attendance::AttendeeTable& table); // オーダーバック
    void printFineTables(PrintPage& pg);

    // Grids by list.
    FlexGrid* listGrid(int index) const;
    attendance::List listOf(const FlexGrid* grid) const;
    QString nameOf(qint32 id) const;
    QString cellText(attendance::List l, int r, int c) const;

    attendance::AttendanceDay Day;           // the day shown
    std::vector<attendance::BulkRow> Bulk;   // the bulk-input list (Grid8's rows)
    // The cell the open editor serves (grid row and column).
    FlexGrid* EditGrid = nullptr;
    int EditRow = 0, EditCol = 0;
    int BulkEditRow = 0, BulkEditCol = 0; // the cell of the bulk list's time box

    // The month held against its file, day by day (the day shown gathered
    // as a save gathers it). A day other than the one shown never changes
    // but by a read.
    KeptParts m_parts{nippouMonthParts([this] { preHozon(); })};
    bool m_pulledIn = false; // the day shown last took in its plan
    qint32 CancelFlag = 0;
    qint32 HyoujiFlag = 0;
    qint32 LoadFlag = 0;
    qint16 TenpoFlag = 0;
    qint16 MarkRow = 0;
    qint16 PickerFlag = 0;
    qint16 SaveRow = 0, SaveCol = 0;
    qint16 ShownYear = 0, ShownMonth = 0, ShownDay = 0;
    QString YomiTenpo;
    QHash<qint32, int> MeiboIdx; // roster index by employee ID (the entry it names, firstRosterEntries)
    std::vector<qint32> ListIds;              // current employees, in picker order
    std::unordered_set<qint32> currentIds;
    int m_loadedStore = -1;
    int m_loadedYear = 0, m_loadedMonth = 0;
    bool m_refusing = false; // an editor is being set back after a refusal
    bool m_filling = false;  // an editor is being filled from its cell
    qint16 DragFlag = 0;
    double DragLeft = 0, DragTop = 0, DragX = 0, DragY = 0;
};
