// frmMItiran: the payslip list (給料明細一覧) of one store and month.
//
// One row per roster employee with pay in the salary period: a confirmed
// payslip of the month is listed as saved, everybody else is computed by the
// one pay computation (PayEngine). Below the list the column totals, with the
// pay filter "手渡し" the denomination table, and on demand the movable
// bank-transfer panel (a net of 0 or below is no transfer: such employees
// are left out of it and of the transfer list, and counted on it). The
// buttons print the list, write it as CSV and print the bank-transfer
// list; an output that would hold nobody says so before any of its dialogs
// (NothingToOutput.h), the batch payslips before their choosers. The window writes nothing but the store's roster,
// and only while a payment method changed in the list differs from the file
// (a method changed and changed back writes nothing): back to the file it
// came from on a store change and on closing (writeRosterBack). A roster
// that could not be read is never written back; one that cannot be written
// asks whether to go on without the change (No keeps the store, the window
// and the change).
#pragma once

#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "ItiranRows.h"
#include "PayEngine.h"
#include "PictureBox.h"
#include "RosterEdits.h"
#include "SpinBar.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>
#include <memory>
#include <vector>

class DateChoice;

class frmMItiran : public Form {
    Q_OBJECT
public:
    explicit frmMItiran(QWidget* parent = nullptr);
    ~frmMItiran() override;

    // Controls
    ComboBox* Combo1 = nullptr; // store
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    QLabel* Label3 = nullptr;   // period caption
    QGroupBox* Frame1 = nullptr;
    std::array<OptionButton*, 3> Option1{}; // 全て, 振込み, 手渡し
    QWidget* Frame2 = nullptr;
    std::array<OptionButton*, 3> Option2{}; // 前期, 後期, 全期
    FlexGrid* Grid1 = nullptr;  // the list
    FlexGrid* Grid2 = nullptr;  // totals
    FlexGrid* Grid3 = nullptr;  // denominations
    ComboBox* Combo2 = nullptr; // payment-method editor
    PictureBox* Picture1 = nullptr; // bank-transfer panel
    FlexGrid* Grid4 = nullptr;
    QLabel* notPaidNote = nullptr; // transfer employees left out of the panel: net 0 or below
    QPushButton* Command1 = nullptr;  // 明細の一括印刷1
    QPushButton* Command9 = nullptr;  // 明細の一括印刷2
    QPushButton* Command2 = nullptr;  // 一覧表印刷
    QPushButton* Command3 = nullptr;  // CSVファイル変換
    QPushButton* Command8 = nullptr;  // オーダー一覧表印刷
    QPushButton* Command18 = nullptr; // オーダー一覧表CSV
    QPushButton* Command6 = nullptr;  // 振り込み銀行別集計
    QPushButton* Command7 = nullptr;  // 銀行別集計印刷
    QPushButton* Command5 = nullptr;  // × (hide the panel)
    QPushButton* Command4 = nullptr;  // 戻る

    // Events
    void Combo1_Click();
    void Option1_Click(int Index);
    void Option2_Click(int Index);
    void Grid1_Click();
    bool methodCell(int r, int c) const;
    void Grid1_Scroll();
    void Combo2_Click();
    void Combo2_LostFocus();
    void Command1_Click();
    void Command9_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command18_Click();
    void Picture1_MouseDown(double x, double y);
    void Picture1_MouseUp(double x, double y);

    // The date shown (SelYear / SelMonth follow it).
    void setYearMonth(int year, int month);

    // The list as the last build left it (the outputs read it).
    const ItiranList& list() const { return m_list; }
    bool storeLoaded() const { return m_store >= 0; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // The payment-method box's item of a payment method, and its text.
    static int methodItem(qint16 siharaiHouhou);
    static QString methodText(int item);
    void selTenpo();
    void Hyouji();
    void hyouji2();
    void writeRow(const ItiranLine& line);
    void KinSyu();
    void GKHyouji();
    void periodCaption();
    void fitGrids();
    bool saveRoster(); // false: not written and the user keeps the change
    void dateChanged();
    void clearList();

    DateChoice* m_date = nullptr;
    ItiranList m_list;
    std::vector<int> m_gyouIdx;          // roster index of Grid1 row r at r - 1 (-1: try-out row)
    std::vector<double> m_gyouSasihiki;  // net pay by Grid1 row
    std::vector<FurikomiRow> m_furikomi; // the bank-transfer panel's lines, printed as the transfer list
    std::unique_ptr<DayBuffer> m_zengetu; // the previous month's days
    int m_store = -1;                    // the loaded store
    std::optional<QString> m_meiboPath;  // ItiranMeiboPath; none without a store
    bool m_meiboWritable = false;        // the roster read did not fail on an existing file
    RosterEdits m_rosterEdits;           // the persons whose payment method was changed in the list
    bool m_keisanTyu = false;            // ItiranKeisanTyu
    bool m_loadTyu = false;              // ItiranLoadTyu
    bool m_tenpoModosi = false;          // the store box is being set back
    int m_editRow = 0;                   // Grid1 row under the method editor
    bool m_dragging = false;
    double m_dragX = 0, m_dragY = 0;
    QPoint m_dragPos;
};
