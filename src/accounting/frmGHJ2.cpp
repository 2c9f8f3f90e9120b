/*
 * Lists a store's journal entries for one closing period and lets the clerk step the month and
 * change the closing day. The caption (Hyouji) and the rows (hyouji2) both take their days from
 * SimeBi(1) and the shown month, so these must be set before a rebuild. The day box and the spin
 * bar drive each other: Text4_Change passes a day to the bar, and VScroll3_Change stores it in
 * SimeBi(1) and writes it to the box unless the box began the change.
 */
#include "frmGHJ2.h"

#include "FieldRange.h"
#include "Months.h"
#include "OwnMonthRead.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "WorkPeriod.h"

#include <QDate>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

frmGHJ2::frmGHJ2(QWidget* parent) : JournalListForm(false, parent)
{
    Command1 = new QPushButton(QStringLiteral("前の月"), this);
    Command2 = new QPushButton(QStringLiteral("次の月"), this);
    auto* period = new Label(QString(), this);
    period->setFitText(true);
    Label2 = period;
    Label2->setMinimumWidth(160);
    Frame4 = new QGroupBox(QStringLiteral("締め日"), this);
    Text4[0] = new TextBox(Frame4);
    Text4[0]->setNumberField(kClosingDayField);
    Text4[0]->setAlignment(Qt::AlignRight);
    Text4[0]->setFixedWidth(56);
    Text4[0]->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Reaches one value beyond each end of 1..31, so that VScroll3_Change can notice a step past
    // an end and wrap it.
    VScroll3[0] = new SpinBar(0, 32, Frame4);
    VScroll3[0]->setFixedSize(18, 26);
    VScroll3[0]->stepsFrom(Text4[0]); // Up and Down in the box step the day

    auto* frame4 = new QHBoxLayout(Frame4);
    frame4->addWidget(Text4[0]);
    frame4->addWidget(VScroll3[0]);
    frame4->addWidget(new QLabel(QStringLiteral("日"), Frame4));
    frame4->addSpacing(12);
    Command4->setParent(Frame4);
    frame4->addWidget(Command4);
    auto* months = new QVBoxLayout;
    months->addWidget(Label2);
    months->addWidget(Command1);
    months->addWidget(Command2);
    layOut(Frame4, months);

    Text4[0]->onChange = [this] { Text4_Change(0); };
    VScroll3[0]->onChange = [this] { VScroll3_Change(0); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmGHJ2::Form_Load()
{
    if (!loadFilters()) return;
    showDay(0, G().SimeBi[1]);
    const QDate today = QDate::currentDate();
    setMonth(today.year(), today.month());
    YomikomiTyu = 0;
    preHyouji();
}

void frmGHJ2::Hyouji()
{
    layoutGrids();
    const auto days = workPeriodDays(G().SimeBi[1], HyoujiYear, HyoujiMonth);
    if (!days.empty()) Label2->setText(periodSpanCaption(days));
}

void frmGHJ2::hyouji2()
{
    const auto& g = G();
    JournalListBuilder b(currentFilter(), storeName(), g.ZeiHasuu);
    // The period's days, month by month; the running columns run on.
    const std::vector<PeriodDay> days = workPeriodDays(g.SimeBi[1], HyoujiYear, HyoujiMonth);
    auto buffer = std::make_unique<SiwakeMonth>();
    // No month matches -1, so the first day always causes a read. After that the journal is read
    // again only when the month changes: two reads in all for a period from 21 May to 20 June.
    int bufY = -1, bufM = -1;
    for (const PeriodDay& d : days) {
        if (d.year != bufY || d.month != bufM) {
            readJournalMonth(g.TenpoIdx, d.year, d.month, *buffer);
            bufY = d.year;
            bufM = d.month;
        }
        const QString date = Str(d.month) + QStringLiteral("/") + Str(d.day);
        b.addDay((*buffer)[size_t(d.day)], d.year, d.month, d.day, date, date);
    }
    showRows(b);
}

void frmGHJ2::Command1_Click() { stepMonth(-1); }

void frmGHJ2::Command2_Click() { stepMonth(1); }

void frmGHJ2::stepMonth(int step)
{
    const auto [y, m] = steppedMonth(HyoujiYear, HyoujiMonth, step);
    if (y == HyoujiYear && m == HyoujiMonth) return; // the years end here
    setMonth(y, m);
    Hyouji();
    hyouji2();
}

void frmGHJ2::showDay(int Index, int day)
{
    // Setting the text runs Text4_Change, which has to find the day in m_showing. The earlier
    // value is put back afterwards, so a nested call does not clear it for the outer one.
    const std::optional<int> was = std::exchange(m_showing, day);
    Text4[size_t(Index)]->setText(QString::number(day));
    m_showing = was;
}

void frmGHJ2::Text4_Change(int Index)
{
    TextBox* t = Text4[size_t(Index)];
    double v = 0;
    if (m_showing) {
        // A day the window shows itself (the closing day the journal holds,
        // the bar's) is taken as it is, never read back from the box; one
        // outside 0..31 is shown as it is.
        v = *m_showing;
        // Returning here leaves the bar alone, and with it SimeBi(1).
        if (!fitsField(v, kClosingDayField)) return;
    } else {
        // A typed one outside 0..31, or no number, is refused and the box
        // gets its day back (TextBox::takeNumber).
        const std::optional<double> typed = t->takeNumber();
        if (!typed) return;
        v = *typed;
    }
    // While this is above 0 the bar's handler does not write to the box. A typed 0 thus stays in
    // the box although the bar goes round to 31 and SimeBi(1) becomes 31.
    ++m_typing;
    VScroll3[size_t(Index)]->setValue(CInt(v));
    --m_typing;
}

void frmGHJ2::VScroll3_Change(int Index)
{
    SpinBar* s = VScroll3[size_t(Index)];
    // Stops at a value outside the ring, so that 0 or 32 is not stored as the closing day.
    if (wrapRing(*s, 1, 31)) return;
    if (Index == 0) G().SimeBi[1] = qint16(s->Value());
    if (m_typing == 0) showDay(Index, s->Value());
}

// Names the shown month, not the span of days: with closing day 20, a June list that begins in May
// is still headed as June.
QString frmGHJ2::printHeading() const
{
    return yearMonthCaption(HyoujiYear, HyoujiMonth) + QStringLiteral("　種別") + Combo1[4]->Text() +
           QStringLiteral("；") + Combo1[1]->Text() + QStringLiteral("から") + Combo1[0]->Text() + QStringLiteral("へ") +
           Combo1[2]->Text() + QStringLiteral("の") + Combo1[3]->Text();
}
