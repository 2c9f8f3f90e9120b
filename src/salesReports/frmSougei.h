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

#include "Controls.h"
#include "DateChoice.h"
#include "FlexGrid.h"
#include "Form.h"
#include "PayEngine.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

class frmSougei : public Form {
    Q_OBJECT
public:
    explicit frmSougei(QWidget* parent = nullptr);
    ~frmSougei() override;

    ComboBox* Combo1 = nullptr; // stores
    DateChoice* Dates = nullptr;
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    TextBox* txd = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    SpinBar* VSd = nullptr;
    QLabel* Label6 = nullptr;             // weekday
    std::array<QLabel*, 2> Label7{};      // 0 "曜日", 1 the note
    FlexGrid* Grid1 = nullptr;
    QPushButton* Command4 = nullptr;      // 戻る
    QPushButton* Command7 = nullptr;      // 送迎表印刷

    void Combo1_Click();
    void Command4_Click();
    void Command7_Click();

    // The print copy of the grid: rows 1.. of Grid1, four texts each.
    const std::vector<QStringList>& InsatuText() const { return m_rows; }
    int InsatuGyou() const { return int(m_rows.size()); }
    int monthReads() const { return m_reads; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void selTenpo();
    void Hyouji();
    void hyouji2();
    void hyouji3();
    void dateChanged();

    std::unique_ptr<DayBuffer> m_month;
    int m_monthYear = 0, m_monthMonth = 0; // the month in m_month; 0 = none
    std::vector<QStringList> m_rows;
    int m_tenpo = -1;
    int m_reads = 0;
    bool m_loading = false;
};
