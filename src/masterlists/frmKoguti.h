// The fiscal closing date of the store TenpoIdx (kesan.dat): a month and a
// day without a year, shown in two boxes with spin buttons and the weekday
// of that date in 1999 (a year without 29 February). KesanTuki and KesanBi
// follow every handled change; closing writes kesan.dat, but only while the
// window has a store of the store list to write to.
//
// The spins reach one step beyond the valid values (month 0..13, day 0..32)
// and their handlers wrap and carry: day 32 is the 1st of the next month,
// day 0 the last day of the previous month, a day the month lacks moves to
// the 1st of the next month (typed or stepped up) or down to the month's
// last day (month changed, stepped down). A typed month outside 1..12 or
// day outside 0..31 is refused with the range allowed: the box gets its
// number back and the date stays. Escape closes the window with the date as
// it found it, writing nothing.
#pragma once

#include "Controls.h"
#include "FieldRange.h"
#include "Form.h"
#include "SpinBar.h"

#include <QLabel>
#include <QPushButton>
#include <optional>
#include <utility>

class frmKoguti : public Form {
    Q_OBJECT
public:
    explicit frmKoguti(QWidget* parent = nullptr);

    TextBox* txm = nullptr;
    SpinBar* VSm = nullptr; // 0..13
    TextBox* txd = nullptr;
    SpinBar* VSd = nullptr; // 0..32
    QLabel* Label2 = nullptr; // 月
    QLabel* Label3 = nullptr; // 日
    QLabel* Label6 = nullptr; // weekday
    QPushButton* Command1 = nullptr; // OK

    void Command1_Click();
    void txm_Change();
    void txd_Change();
    void VSm_Change();
    void VSd_Change();

    // Whether the window has a store to write kesan.dat to.
    static bool storeChosen();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    // Escape: the date as the window found it, nothing written.
    void putBackOnEscape() override;

private:
    void hyouji3();
    void Youbi();
    bool hozon();
    void setSpins();
    std::optional<double> boxNumber(TextBox* box);
    // Shows a number in a box; its Change takes the value, not the text.
    void showNumber(TextBox* box, int value);

    qint32 m_m = 0, m_d = 0;  // working month and day
    int m_loading = 0;
    int m_txmFlag = 0, m_txdFlag = 0;
    int m_spinSet = 0;
    int m_wrappedDown = 0;
    int m_invalid = 0;
    bool m_dayHandled = false; // the day spin's handler ran (while loading)
    std::optional<int> m_showing; // the number the window is putting into a box
    std::pair<qint16, qint16> m_asOpened; // KesanTuki and KesanBi as the window opened
};
