/*
 * Lists the journal entries of one store between two dates and words the heading for printing that
 * list. Loading sets the dates to the accounting year around the selected day. Building the list
 * walks the range year by year and month by month, reads each month into a temporary buffer and
 * feeds its days to one builder, whose rows are shown after the last month. The walk hands its
 * position to the month step through the Cur, First and Last members, so these must be set before
 * each call.
 */
#include "frmYHJ.h"

#include "Months.h"
#include "OwnMonthRead.h"
#include "Runtime.h"
#include "SharedRoutines.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

frmYHJ::frmYHJ(QWidget* parent) : JournalListForm(true, parent)
{
    m_printLeft = 60;
    m_printDateX = 70;
    Frame4 = new QGroupBox(QStringLiteral("計算期間"), this);
    auto* range = new QHBoxLayout(Frame4);
    for (int i = 0; i < 2; ++i) {
        DateChoice* d = new DateChoice(Frame4);
        d->setChoosesView();
        // Index 0 is the start of the range and 1 its end; the arrays below only point at the
        // parts each DateChoice made.
        Dates[size_t(i)] = d;
        txy[size_t(i)] = d->txy;
        txm[size_t(i)] = d->txm;
        txd[size_t(i)] = d->txd;
        VSy[size_t(i)] = d->VSy;
        VSm[size_t(i)] = d->VSm;
        VSd[size_t(i)] = d->VSd;
        d->weekdayLabel->hide();
        for (TextBox* t : {d->txy, d->txm, d->txd}) {
            t->setAlignment(Qt::AlignRight);
            t->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
        d->txy->setFixedWidth(52);
        d->txm->setFixedWidth(34);
        d->txd->setFixedWidth(34);
        for (SpinBar* s : {d->VSy, d->VSm, d->VSd}) s->setFixedSize(18, 26);
        range->addWidget(d->txy);
        range->addWidget(d->VSy);
        range->addWidget(new QLabel(QStringLiteral("年"), Frame4));
        range->addWidget(d->txm);
        range->addWidget(d->VSm);
        range->addWidget(new QLabel(QStringLiteral("月"), Frame4));
        range->addWidget(d->txd);
        range->addWidget(d->VSd);
        range->addWidget(new QLabel(i == 0 ? QStringLiteral("日～") : QStringLiteral("日"), Frame4));
    }
    range->addSpacing(12);
    Command4->setParent(Frame4);
    range->addWidget(Command4);

    layOut(Frame4, nullptr);
}

// Finds the year-long period holding the selected day. With a closing day of 3/31 and 2024/5/10
// selected, this year's closing has passed, so the end is 2025/3/31 and the start 2024/4/1; with
// 2024/2/10 selected it is 2023/4/1 to 2024/3/31.
std::pair<YMD, YMD> frmYHJ::defaultRange(int selYear, int selMonth, int selDay, int kesanTuki, int kesanBi)
{
    // The upper limit leaves room for an end one year later, 9999.
    const int y = std::clamp(selYear, 100, 9998);
    const QDate d(y, std::clamp(selMonth, 1, 12), 1);
    const QDate shown = d.addDays(std::clamp(selDay, 1, daysInMonth(d.year(), d.month())) - 1);
    const QDate f = QDate(y, std::clamp(kesanTuki, 1, 12), 1).addDays(std::clamp(kesanBi, 1, 31) - 1);
    const QDate g = f.addDays(1);
    const YMD end = f >= shown ? YMD{y, f.month(), f.day()} : YMD{y + 1, f.month(), f.day()};
    const YMD start = g > shown ? YMD{g.year() - 1, g.month(), g.day()} : YMD{g.year(), g.month(), g.day()};
    return {start, end};
}

void frmYHJ::Form_Load()
{
    if (!loadFilters()) return;
    const auto& g = G();
    const auto [start, end] = defaultRange(g.SelYear, g.SelMonth, g.SelDay, g.KesanTuki, g.KesanBi);
    Dates[1]->setDate(end.y, end.m, end.d);
    Dates[0]->setDate(start.y, start.m, start.d);
    for (DateChoice* d : Dates) d->showDigits();
    YomikomiTyu = 0;
    preHyouji();
}

void frmYHJ::Hyouji() { layoutGrids(); }

void frmYHJ::NHyouji()
{
    const auto& g = G();
    JournalListBuilder b(currentFilter(), storeName(), g.ZeiHasuu);
    const YMD s = Dates[0]->ymd(), e = Dates[1]->ymd();
    // Kept so that the printed heading names the range the rows were built from, even if the date
    // boxes change afterwards.
    m_built = {s, e};
    const int endYear = e.y;
    for (CurYear = s.y; CurYear <= endYear; ++CurYear) {
        // Only the first and last year are cut short: 2023/11/20 to 2024/2/5 walks months 11 to
        // 12, then 1 to 2, with November from day 20 and February up to day 5.
        FirstMonth = qint16(CurYear == s.y ? s.m : 1);
        LastMonth = qint16(CurYear == e.y ? e.m : 12);
        for (CurMonth = FirstMonth; CurMonth <= LastMonth; ++CurMonth) {
            FirstDay = qint16(CurYear == s.y && CurMonth == s.m ? s.d : 1);
            LastDay = qint16(CurYear == e.y && CurMonth == e.m ? e.d : daysInMonth(CurYear, CurMonth));
            // A start after the end within one month adds nothing; across months or years the
            // loops themselves do not run.
            if (FirstDay > LastDay) continue;
            hyouji2(b);
        }
    }
    showRows(b);
}

void frmYHJ::hyouji2(JournalListBuilder& b)
{
    // A fresh buffer for each month, so no entries of the month before can remain in it.
    auto buffer = std::make_unique<SiwakeMonth>();
    readJournalMonth(G().TenpoIdx, CurYear, CurMonth, *buffer);
    b.restartRunning();
    // The day number is itself the index into the month, so the bounds keep it within 1..31.
    for (int d = std::max<int>(FirstDay, 1); d <= std::min<int>(LastDay, 31); ++d) {
        const QString date = Str(CurYear) + QStringLiteral("/") + Str(CurMonth) + QStringLiteral("/") + Str(d);
        b.addDay((*buffer)[size_t(d)], CurYear, CurMonth, d, date, date.mid(3));
    }
}

QString frmYHJ::printHeading() const
{
    const auto date = [](const YMD& v) { return plainDateCaption(v.y, v.m, v.d); };
    return date(m_built.first) + QStringLiteral("～") + date(m_built.second) + QStringLiteral("　　種別") +
           Combo1[4]->Text() + QStringLiteral("；") + Combo1[1]->Text() + QStringLiteral("から") + Combo1[0]->Text() +
           QStringLiteral("へ") + Combo1[2]->Text() + QStringLiteral("の") + Combo1[3]->Text();
}
