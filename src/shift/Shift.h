// The monthly shift table of a store: which employee works which work kind
// on each day of the work period (or calendar month) shown.
//
// The plan lives in a ShiftPlan (load, save, rows by employee ID); the
// window draws it into Grid1 (names, "読" read-in column, day columns,
// totals rows and columns), edits it by clicks and double-clicks, merges in
// the roster's current employees, opens the employee card and the
// part-timer table (frmAbt), prints it (normal and A3) and exports the grid
// as CSV. Files are written only by the save ("保存", or Yes at the save
// question asked before a store change, a month change, the closing and the
// employee card). Back from the employee card the table is shown afresh
// (names, the roster merged) and the row the clerk had chosen is chosen
// again by its employee's ID (KeptChoice), never by its place.
//
// Until a store is loaded in this opening, everything that acts on a store
// (save, months, prints, CSV, new person, part-timer table) is disabled.
// The current kind button and the part-timer day last as long as the
// program, as the office expects of the table.
#pragma once

#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "PictureBox.h"
#include "RosterFiles.h"
#include "ShiftLookups.h"
#include "ShiftPlan.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <array>
#include <optional>
#include <string>
#include <vector>

class KeptChoice;
class QHBoxLayout;

class Shift : public Form {
    Q_OBJECT
public:
    explicit Shift(QWidget* parent = nullptr);
    ~Shift() override;

    ComboBox* Combo1 = nullptr;        // stores
    QPushButton* Command5 = nullptr;   // 前の月
    QPushButton* Command6 = nullptr;   // 次の月
    QPushButton* Command8 = nullptr;   // 保存
    QPushButton* Command3 = nullptr;   // 戻る
    QPushButton* Command10 = nullptr;  // 新規名簿登録者の追加
    QPushButton* Command9 = nullptr;   // タイムカード今月 (never shown)
    QPushButton* Command13 = nullptr;  // タイムカード前月 (never shown)
    QPushButton* Command16 = nullptr;  // 先月最終
    QPushButton* Command19 = nullptr;  // 時間出勤表
    QPushButton* Command7 = nullptr;   // 印刷
    QPushButton* Command11 = nullptr;  // A3印刷
    QPushButton* Command12 = nullptr;  // csvﾌｧｲﾙ作成
    QFrame* Picture2 = nullptr;        // progress panel
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    FlexGrid* Grid1 = nullptr;
    PictureBox* Picture1 = nullptr;    // last-month panel
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* Command15 = nullptr;  // 非表示
    FlexGrid* Grid2 = nullptr;
    QGroupBox* Frame1 = nullptr;       // 出勤種別
    std::array<QPushButton*, 14> Command2{};
    QPushButton* Command4 = nullptr;   // 消去
    QPushButton* Command1 = nullptr;   // 処理をひとつ戻す
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    std::array<QLabel*, 2> Label7{};

    // Event procedures.
    void Combo1_Click();
    void Command5_Click();
    void Command6_Click();
    void Command8_Click();
    void Command3_Click();
    void Command10_Click();
    void Command16_Click();
    void Command15_Click();
    void Command19_Click();
    void Command7_Click();
    void Command11_Click();
    void Command12_Click();
    void Command2_Click(int Index);
    void Command4_Click();
    void Command1_Click();
    void Grid1_Click();
    void Grid1_DblClick();
    void Picture1_MouseDown(double x, double y);
    void Picture1_MouseUp(double x, double y);

    // Procedures (also used by the tests).
    void HozonKakunin();
    bool hozonmae();
    void hyouji2();
    void hyouji3();
    // The roster merge: a plan row for each current employee the plan lacks,
    // with the days of the employee's weekday kinds. It shows the roster in
    // the plan, as every showing of it merges alike: no change the clerk
    // made (nothing asks to save it; 保存 keeps it).
    void sinIre();
    void goukei();
    // Makes (row, col) the current cell and runs the click, as a click on it.
    void clickCell(int row, int col);
    void dblClickCell(int row, int col);

    // Window state.
    ShiftPlan& plan() { return m_plan; }
    // Whether the plan shown differs from its files as read (the roster
    // merged) or last saved: what the plan's save question asks about.
    bool planChanged();
    int Torikesi = 0;
    int ZengetuNissu = 0;
    int SelGyou = 0;
    int SelRetu = -1;
    int SifGyou = 0;
    qint32 MaeKinmuId = 0;
    int HutoGyou = 0;
    int HutoRetu = 0;
    std::array<qint16, 3> SyukeiRetu{0, 1, 2};
    std::array<qint16, 6> SyukeiGyou{0, 1, 2, 3, 4, 0};
    std::vector<QString> GyouNamae;                  // per grid row

    int RetuSu() const { return m_plan.RetuSu(); }
    // Lasting for the program run: the current kind (-1 erase mode) and the
    // day column of the part-timer table (0 until a day column is chosen),
    // which the table is opened on and gives back as it closes.
    static qint32& SyubetuIdx();
    static qint16& AbtDay();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Resize() override;

private:
    // The constructor's parts, in the screen's order, then the events.
    QHBoxLayout* buildCommandBar();
    QHBoxLayout* buildKindsAndEditing();
    void buildLastMonthPanel();
    void buildProgressPanel();
    void connectEvents();
    void loadStore();
    void loadPeriod();         // hyouji3 + hyouji2 + roster merge
    void changeMonth(int step);
    void setMonthState();
    void rosterMerge();        // closing row off, sinIre, closing row on
    void enableStoreActions();
    int dayColumnWidth() const;
    void applyDayColumnWidths();
    void SifCellHyouji(int i, int j);
    // Whether the store has work kinds; says so when it has none.
    bool kindsDefined();
    void drawPlanRow(int i);
    QString caption() const;
    // Totals.
    void goukei2();
    void henkou();
    void henkouyoko();
    void goukei3(int t);
    void goukei4(int t);
    // The totals of plan row i (columns n+3..n+5) and of day column d (rows 2..6).
    void showRowTotals(int i);
    void showDayTotals(int d);
    KindSlotOf kindSlotOf() const;
    int nextCountedKind(int slot) const;
    // Editing.
    void setOrClearCell(int r, int d);
    void cycleCell(int r, int d);
    void paintCell(int gridRow, int d);
    void GyouHuto();
    void GyouHuto2();
    void GyouHuto3();
    void restoreRow(int h);
    void restoreColumn(int c, int skipRow);
    void resetSelection();
    // Roster and card.
    void yomikomi();
    void namaehyouji();
    void namaehyouji2();
    void openCard(qint32 personId);
    void keepRow(const KeptChoice& kept, int col);
    bool rosterKakunin();
    bool saveRoster();
    // What a save of the plan, of the roster would write now (none without
    // a store).
    std::vector<QByteArray> planBytes() const;
    std::vector<QByteArray> rosterBytes() const;
    // The image of what the plan's save writes from: its rows and holidays,
    // value for value (KeptAsSaved::Image); the roster's (meiboImage).
    void planImage(RecordImage& image) const;
    // The plan as it is now is what its files hold; the roster as it is now
    // what meibo.dat holds (none without a store's roster file).
    void keepPlan();
    std::optional<QString> rosterFile() const; // none without a store
    void keepRoster();
    // Part-timer table.
    void Arbt();
    // Prints.
    void printTable(bool a3);

    ShiftPlan m_plan;
    ShiftLookups m_look;
    KeptAsSaved m_planAsSaved{[this] { return planBytes(); }, [this](RecordImage& image) { planImage(image); }};
    KeptAsSaved m_rosterAsSaved{[this] { return rosterBytes(); },
                                [this](RecordImage& image) {
                                    if (rosterFile()) meiboImage(image);
                                }};
    bool m_storeLoaded = false;
    int m_tenpoNo = -1;
    bool m_tenpoModosi = false;
    bool m_loading = false;
    int DragFlag = 0;
    double DragX = 0, DragY = 0;
    int DragLeft = 0, DragTop = 0;
};
