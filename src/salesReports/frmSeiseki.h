// The rankings window (個人成績表): for one store and one month the five
// rankings of the roster, points, companion visits, main nominations and
// in-house nominations over the work period and pay over the salary
// period, each in a grid with its print (frmSeisekiRanks.h computes them).
//
// Every store, year or month change reloads the store's files and both
// months and ranks again. The year and month boxes (YearMonthBoxes) take a
// year 1000..9999 and a month 1..12; a step past December or January
// carries into the next or previous year.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "FlexGrid.h"
#include "Form.h"
#include "PayEngine.h"
#include "SpinBar.h"
#include "frmSeisekiRanks.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>
#include <vector>

class frmSeiseki : public Form {
    Q_OBJECT
public:
    explicit frmSeiseki(QWidget* parent = nullptr);
    ~frmSeiseki() override;

    ComboBox* Combo1 = nullptr;
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    QLabel* Label3 = nullptr;
    // Grid1 points, Grid2 companion visits, Grid3 main nominations,
    // Grid4 in-house nominations, Grid5 pay; Grids[k] is Grid(k+1).
    std::array<FlexGrid*, 5> Grids{};
    // The print buttons of the five grids (Command1, 2, 4, 5, 6).
    std::array<QPushButton*, 5> Prints{};
    QPushButton* Command3 = nullptr; // 戻る

    void Combo1_Click();
    // Prints ranking k (0..4).
    void printRanking(int k);
    void Command3_Click() { Unload(); }

    int tenpo() const { return m_tenpo; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LDnippo();
    void Hyouji();
    void hyouji2();
    void monthChosen();

    DateChoice* m_date = nullptr;
    int m_tenpo = -1;
    int m_zenYear = 0, m_zenMonth = 0;
    std::unique_ptr<DayBuffer> m_zen, m_kon;
    // The rows each grid lists, as its print takes them.
    std::array<std::vector<SeisekiPrintRow>, 5> m_printRows;
};
