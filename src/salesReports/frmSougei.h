// The pick-up table (送迎表): for one store and one day the employees on the
// day's attendance report, grouped by pick-up area with their need for
// pick-up and their address (frmSougeiList.h), and its print. The area list
// is the one the main menu loaded (HMName, HMCount). The window reads the
// store list, the store's roster and its daily-report month into its own
// buffer; it writes nothing.
//
// Without a registered store the window says so and does not open; while no
// store is chosen the grid shows its heads only.
#pragma once

#include "FlexGrid.h"
#include "OwnMonthRead.h"
#include "StoreDayForm.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

class frmSougei : public StoreDayForm {
    Q_OBJECT
public:
    explicit frmSougei(QWidget* parent = nullptr);
    ~frmSougei() override;

    std::array<QLabel*, 2> Label7{};      // 0 "曜日", 1 the note
    FlexGrid* Grid1 = nullptr;
    QPushButton* Command4 = nullptr;      // 戻る
    QPushButton* Command7 = nullptr;      // 送迎表印刷

    void Command4_Click();
    void Command7_Click();

protected:
    StoreFiles storeFiles() const override { return {.roster = true}; }
    void forgetStore() override;
    QString storeTitle(const QString& storeName) const override;
    void Hyouji() override;
    void hyouji2() override;

private:
    void hyouji3();

    WorkMonths m_months; // the shown month (no month before)
    std::vector<QStringList> m_rows; // the print copy of the grid: rows 1.. of Grid1, four texts each
};
