// The period journal list "月間支出一覧": the journal entries of the store
// chosen in the purchase journal over one calendar month or one
// cash-purchase closing period ending in it (closing day SimeBi(1): 1..30 a
// period, 0 or 31 the calendar month), filtered, with running columns that
// run on across the period's two months, the totals line and the print.
//
// Opens on today's month. 前の月 / 次の月 step the month keeping the
// filters. The closing-day box (1..31, 0 counts as 31) changes SimeBi(1)
// in memory only; it shows in the caption and the rows at the next rebuild
// (再計算, a filter, an option or a month step). A typed day outside 0..31
// is refused with the range allowed and the box keeps its day.
#pragma once

#include "JournalListForm.h"
#include "JournalPeriod.h"
#include "SpinBar.h"

#include <optional>

class frmGHJ2 : public JournalListForm, public ShownMonth {
    Q_OBJECT
public:
    explicit frmGHJ2(QWidget* parent = nullptr);

    QPushButton* Command1 = nullptr; // 前の月
    QPushButton* Command2 = nullptr; // 次の月
    QLabel* Label2 = nullptr;        // the period
    QGroupBox* Frame4 = nullptr;     // 締め日
    std::array<TextBox*, 1> Text4{};
    std::array<SpinBar*, 1> VScroll3{};

    void Hyouji() override;
    void hyouji2();
    void Command1_Click();
    void Command2_Click();
    void Text4_Change(int Index);
    void VScroll3_Change(int Index);

protected:
    void Form_Load() override;
    void listRows() override { hyouji2(); }
    QString printHeading() const override;

private:
    void stepMonth(int step); // the month before (-1) or after (+1)
    // Shows a day in the closing-day box; its Change takes that day.
    void showDay(int Index, int day);
    int m_typing = 0;
    std::optional<int> m_showing; // the day the window is putting into the box
};
