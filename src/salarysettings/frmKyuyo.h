// The salary settings window of a store (Hkyuyo.dat): pay mode, options,
// amounts, check boxes, part-time B wages, special and guaranteed hourly
// wages, and the eight point-rate tables with their in-cell editors and
// their add and delete buttons, on thirteen tab pages.
//
// Every control writes its setting into the shared settings at once, unless
// the window is filling its controls (HyoujiChu). An amount box shows its
// setting as it is (0 as an empty box) and filling it stores nothing back.
// The file is written only through the save question at a store change or
// at closing, asked only while the settings differ from the file as loaded
// or last saved (KeptAsSaved): a figure typed and typed back, a box ticked
// and unticked asks nothing. With no store loaded
// nothing can be edited.
#pragma once

#include "Controls.h"
#include "FieldRange.h"
#include "FlexGrid.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "TabStrip.h"

#include <QGroupBox>
#include <QPushButton>
#include <QStackedWidget>
#include <array>
#include <initializer_list>
#include <vector>
#include <optional>

class QVBoxLayout;

class frmKyuyo : public Form {
    Q_OBJECT
public:
    explicit frmKyuyo(QWidget* parent = nullptr);

    // Frame.
    ComboBox* Combo1 = nullptr; // stores
    ComboBox* Combo2 = nullptr; // nomination-back basis
    TextBox* Text30 = nullptr;  // base nomination fee
    QGroupBox* Frame7 = nullptr; // strip "指名バック"
    QPushButton* Command3 = nullptr; // 戻る
    TabStrip* TabStrip1 = nullptr;
    QStackedWidget* pages = nullptr;
    std::array<QWidget*, 13> Picture1{};

    // Page "基本給". Option groups by number (Option[k][i] is Option k, element i).
    std::array<std::vector<OptionButton*>, 11> Option{};
    std::array<TextBox*, 26> Text1{}; // elements 0..9 and 16..25
    std::array<CheckBox*, 18> Check{}; // Check1..Check17
    TextBox* Text5 = nullptr;  // common fee per day
    QGroupBox* Frame1 = nullptr; // "契約日数"
    std::array<QLabel*, 2> Label8{}; // "半期" / "全期" of the companion frame
    QLabel* Label11 = nullptr;  // first count at the higher back
    QLabel* Label12_10 = nullptr; // "給料の"
    QLabel* Label13_12 = nullptr; // "％" of the common fee
    QLabel* Label22 = nullptr;  // "円×出勤日数"
    QLabel* Label13_0 = nullptr; // "円/1日"
    QWidget* penaltyAmounts = nullptr; // the lateness and absence amounts

    // Part-time B pages.
    TextBox* Text28 = nullptr; // hourly wage
    TextBox* Text29 = nullptr; // hourly: back per nomination
    TextBox* Text9 = nullptr;  // daily wage
    TextBox* Text8 = nullptr;  // daily: back per nomination

    // Special and guaranteed hourly wages. txTJ[s][i] is txTJ(s+1)(i).
    std::array<std::array<TextBox*, 4>, 6> txTJ{};
    std::array<TextBox*, 36> txtHJ{};

    // Rate-table pages, index k = table.
    std::array<FlexGrid*, 8> grdSet{};
    // In-cell editors by grid column 0..8.
    std::array<TextBox*, 8> Text2{}, Text3{}, Text10{}, Text4{}, Text11{}, Text6{}, Text12{}, Text7{}, Text13{};
    // Add row.
    std::array<TextBox*, 8> txtJG{}, txtJK{}, txtBK{}, txtBK2{}, txtJU{}, txtJR{}, txtAR{}, txtBR{}, txtCR{};
    std::array<QPushButton*, 8> Command1{}; // 追加
    std::array<QPushButton*, 8> Command2{}; // 削除
    std::array<TextBox*, 8> txtKBK{}, txtKBK2{}; // fixed-hourly back rates (never shown)

    // Event procedures.
    void Combo1_Click();
    void Combo2_Click();
    void Command3_Click() { Unload(); }
    void TabStrip1_Click();
    void Option_Click(int group, int Index);
    void Check_Click(int n);
    void Text1_Change(int Index);
    void Text5_Change();
    void Text8_Change();
    void Text9_Change();
    void Text28_Change();
    void Text29_Change();
    void Text30_Change();
    void txTJ_Change(int scheme, int Index); // scheme 1..6
    void txtHJ_Change(int Index);
    void txtKBK_Change(int Index);
    void txtKBK2_Change(int Index);
    void grdSet_Click(int k);
    void grdSet_Scroll(int k);
    void useRateGridRule(int k);
    // The in-cell editors, by grid column 0..8 (0 is Text2, the upper limit).
    void cellEditor_Change(int k, int gridCol);
    void cellEditor_LostFocus(int k, int gridCol);
    void cellEditor_KeyDown(int k, int gridCol, int keyCode);
    void addBox_KeyDown(int k, int box, int keyCode); // box 0..8: txtJG .. txtCR
    void Command1_Click(int k);
    void Command2_Click(int k);
    void Hyouji();

    // Table column shown in grid column `gridCol`.
    static int tableColumn(int gridCol);

    // Whether the settings differ from the file as loaded or last saved (a
    // limit typed and not yet placed aside).
    bool changed() const;

    // Window state.
    qint32 HyoujiChu = 0;
    std::array<qint32, 11> SentakuGyou{};
    double SinJyougen = 0;
    std::array<double, 8> IdouGyou{};
    qint32 JyougenHenkou = 0;
    qint32 EnterKakutei = 0;
    std::optional<QString> KyuyoPath; // the file of the store loaded; none without one

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // The editor of grid column `gridCol` of table k.
    TextBox* cellEditor(int k, int gridCol) const;
    bool storeLoaded() const { return m_loadedStore >= 0; }
    bool hozon();
    bool saveQuestion(); // true: go on
    bool commitPendingLimit(); // true when a row moved
    void showRateGrid(int k);
    void hideEditors(int k);
    void clearSelections();
    void armDelete(int k); // 削除 of table k armed while a row is chosen
    void moveEditor(int k, int gridRow, int gridCol);
    std::vector<QByteArray> settingsBytes() const; // what a save would write now
    KeptAsSaved m_asSaved{[this] { return settingsBytes(); }};
    void takeLong(TextBox* box, qint32& field);
    void takeShort(TextBox* box, qint16& field);
    void applyCommonFeeState();
    void applyTransportState();
    void buildBasicPage(QWidget* page);
    // The page "基本給" by its columns of frames, left to right:
    // pay mode, point averaging, companions, contract days;
    void buildBasicLeftColumn(QWidget* page, QVBoxLayout* column);
    // perfect attendance, common fee, digits, resignation penalty, tax reserve;
    void buildBasicMiddleColumn(QWidget* page, QVBoxLayout* column);
    // nomination and order back, fines, other options.
    void buildBasicRightColumn(QWidget* page, QVBoxLayout* column);
    // Option group g of the page (Option[g]), its buttons in the order given.
    void makeOptionGroup(int g, QWidget* parent, std::initializer_list<const char*> caps);
    CheckBox* makeCheck(int n, const char* cap, QWidget* parent); // Check[n]
    void buildRatePage(QWidget* page, int k);
    void buildSpecialPage(QWidget* page);
    void buildGuaranteedPage(QWidget* page);

    int m_loadedStore = -1;
    int m_pendingTable = -1; // table of the typed upper limit
    bool m_restoring = false;
};
