// The cash book "月間支出一覧": for one account of the store chosen in the
// purchase journal (the store's cash, "本部" or an own bank account), every
// journal entry of the cash-purchase closing period ending in the shown
// month that paid money out of it or into it, with running totals and the
// running balance from the opening balance 先月残高, a totals line and the
// print.
//
// Balances carry from month to month through the store's <YM>v.dat, one row
// per account (CashBookAccount): when the user leaves an account-month pair
// (another account, 前の月 / 次の月, closing the window) the opening balance
// is stored into the previous month's file and the month-end balance of the
// account's whole listing into the shown month's, both files as one save
// (all or none, across a crash too; a file that holds its balance already
// is not written again, so a pair only looked at rewrites nothing); the
// next pair opens with
// the balance its previous month's file holds or, without one, the balance
// carried forward from earlier months. 先月残高 takes whole yen; a balance an
// earlier file holds with a fraction is shown and counted in whole yen and
// stored back as it is until the clerk types another. A save that fails, a
// full file or an unreadable one is told once and stores neither month;
// the clerk then chooses whether to go on without storing (No keeps the
// pair shown, so nothing typed is lost). A damaged balance file is written
// over only after its question; an unreadable one never.
#pragma once

#include "AtomicSave.h"
#include "CashBook.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "JournalPeriod.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

class frmKG : public Form, public ShownMonth {
    Q_OBJECT
public:
    explicit frmKG(QWidget* parent = nullptr);

    // Combo1(0) account, (2) account item, (3) sub-account, (4) kind.
    std::array<ComboBox*, 5> Combo1{};
    TextBox* Text1 = nullptr;  // 先月残高
    CheckBox* Check1 = nullptr; // 売掛金をはずす
    CheckBox* Check2 = nullptr; // 買掛金をはずす
    QLabel* MonthLabel = nullptr;    // the month shown
    QPushButton* Command1 = nullptr; // 前の月
    QPushButton* Command2 = nullptr; // 次の月
    QPushButton* Command3 = nullptr; // 戻る
    QPushButton* Command5 = nullptr; // 印刷
    FlexGrid* Grid1 = nullptr;
    FlexGrid* Grid2 = nullptr;

    std::vector<qint16> KaikeiKind; // per account position
    std::vector<qint32> KaikeiId;   // 0 store, 1 本部, a bank account's list index
    qint16 ZanKaikei = 0;
    std::optional<QString> ZenPath, HyoujiPath; // v.dat of the pair shown; none without a store
    // GetumatuZan: the month-end balance of the account's whole listing (the
    // one stored), whatever filter the rows are shown with.
    // Kurikosi: the opening balance as stored or typed (the rows count it in
    // whole yen, as 先月残高 shows it).
    double Kurikosi = 0, GetumatuZan = 0, NyukinKei = 0, SyukinKei = 0;
    qint16 UrikakeHazusu = 0, KaikakeHazusu = 0;
    qint16 YomikomiChu = 0;
    std::array<qint16, 6> FilterIdx{};
    std::vector<qint32> FilterTy;
    std::vector<CashBookRow> PriData;

    void preHyouji();
    // Stores the balances of the pair being left, both months' files as one
    // save (each only when it would hold anything new): how it ended (told
    // to the clerk), none when no pair is shown or both files hold the
    // balances already.
    std::optional<SaveOutcome> storeLeaving();
    // Leaves the pair shown: its balances stored, or, when every file stands
    // as before, the clerk's Yes to `question` (the pair stays on No).
    bool leavePair(const QString& question);
    // Builds the paths of the pair now chosen and loads its opening balance.
    void loadPair();
    void Hyouji();
    void hyouji2();

    void Combo1_Click(int Index);
    void Check1_Click();
    void Check2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Text1_Change();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void stepMonth(int delta);
    // The shown month set and named above the grid.
    void showMonth(int y, int m);
    QString storeName() const;
    CashBookFilter currentFilter() const;
    // The account at a position of the account list.
    CashBookAccount account(int pos) const;
    std::pair<int, int> m_pairShown, m_pairZen; // the months of HyoujiPath, ZenPath
    int m_comboGuard = 0;
    int m_inSubReset = 0;
    int m_showingBalance = 0; // the balance loaded is being put into 先月残高
};
