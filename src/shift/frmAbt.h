// The part-timer table of one day of the shift plan (the day column its
// opener gives it, 1..RetuSu; day() is the one shown when it closes): every
// plan row against 28 half-hour slots from 17:00 to 07:00, a "◎" in each
// slot the person is in, the head count per slot and its bar graph. A left-button press and
// release marks the rectangle between the two cells, any other button
// clears it. Leaving the day ("前の日", "次の日", "戻る" or the close box)
// writes the marks back into the start and end times of that day, but only
// for rows whose marks the user changed (the shift table tells a change by
// what the plan holds against its files). The marks, the head counts and what
// is written back are the day's DaySlots (ShiftPlan.h); the grid shows them.
#pragma once

#include "FlexGrid.h"
#include "Form.h"
#include "GraphCanvas.h"
#include "ShiftPlan.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

class ShiftLookups;

class frmAbt : public Form {
    Q_OBJECT
public:
    frmAbt(ShiftPlan& plan, const ShiftLookups& look, int day, QWidget* parent = nullptr);
    ~frmAbt() override;

    FlexGrid* Grid1 = nullptr;
    QPushButton* Command1 = nullptr; // 前の日
    QPushButton* Command2 = nullptr; // 次の日
    QPushButton* Command3 = nullptr; // 戻る
    GraphCanvas* Picture1 = nullptr;
    QLabel* Label1 = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Grid1_MouseDown(int button);
    void Grid1_MouseUp(int button);
    // The marking of a press on (r1, c1) released on (r2, c2) with `button`
    // (1 left); a press in row 0 or column 0 marks nothing.
    void markCells(int r1, int c1, int r2, int c2, int button);

    void Hyouji();
    void keisan();
    void hozon();

    // The day column shown (前の日 and 次の日 step it).
    int day() const { return m_day; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void Graph();
    // The slots as wide as the widest of them (the columns grow to their
    // headings and counts).
    void evenSlotWidths();

    ShiftPlan& m_plan;
    const ShiftLookups& m_look;
    int m_day;
    DaySlots m_slots;               // the day shown, as marked (grid row g is its row g - 2)
    std::array<int, 29> m_values{}; // the 28 head counts of the last count
    int m_max = 0;                  // the highest of them (the top of the graph)
    int m_downRow = -1, m_downCol = -1;
};
