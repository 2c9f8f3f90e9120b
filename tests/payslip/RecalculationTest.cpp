// The payslip's recalculation is the pay computation's own pass over the
// full figures: on a payslip whose hours, pay and fines have fractions, a
// correction of one cell leaves every other figure as the first display
// showed it, typing a figure's own value back changes nothing, and a saved
// payslip reopened and recalculated shows what was saved.
//
// The store: a regular on the hourly table at 1333 an hour (up to 30
// points), main-nomination back 20 % of 3000, companion allowance 1000,
// lateness 1000 per 30 minutes, tax reserve 10 %, transport 500 a day,
// health insurance 2000, dormitory 3000. March 2027: on the 3rd 7.333
// hours, 2 main nominations and 10 minutes late; on the 20th 8.333 hours
// and a companion visit. Basic 15.666 x 1333 = 20882.778 (shown 20883),
// fines 333.333 (shown 333).
#include "SlipFixture.h"

#include "PayslipSheet.h"

#include <QFile>

namespace {

using Sheet = PayslipSheet;

// The store above, over a pay test's fixture.
template <class Base>
class FractionalStore : public Base {
protected:
    void setUpStore()
    {
        auto& g = G();
        this->setTable(0, {{30, 1333, 20, 10, 5, 1333, 15, 8, 3}});
        g.KyuOpt[7] = 1;
        g.SimeiKakaku[0] = 3000;
        g.KyuKingaku[18] = 10;
        g.KyuKingaku[6] = 1000;
        g.KyuOpt[3] = 1; // lateness in minutes, priced here
        g.KyuKingaku[19] = 1000;
        g.KyuChk[12] = 1;
        MeiboRec& a = this->addPerson(1, 0);
        a.Hoken[0] = 2000;
        a.Ryouhi = 3000;
        a.Kubun[3] = 2;
        a.Koutuhi = 500;
        this->attend(this->dayOf(3), 1, 7.333, 2);
        this->fine(this->dayOf(3).Tikoku, 1, 10);
        this->attend(this->dayOf(20), 1, 8.333, 0, 0, 0, 1);
    }
};

class Recalculation : public FractionalStore<PayTest> {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        setUpStore();
        reload();
    }

    PayResult engine(bool split)
    {
        PayRequest rq = PayRequest::forPerson(0, year, month, prev.get(), shown.get());
        rq.halves = split ? 1 : 0;
        return PayEngine(PayStore::of(G())).compute(rq);
    }

    Sheet::Basis basis(const PayResult& r) const
    {
        Sheet::Basis b;
        b.rules = pay::Rules(G(), G());
        b.person = &G().MeiboData[0];
        b.payClass = 0;
        b.year = year;
        b.month = month;
        b.firstMonth = r.syogetu;
        b.walkedPay = {r.half[0].basicBeforePremium, r.half[1].basicBeforePremium};
        return b;
    }

    void computed(Sheet& s, bool split)
    {
        const PayResult r = engine(split);
        s.setBasis(basis(r));
        s.show(r, split);
    }

    // The texts of a grid's cells.
    static QStringList texts(const Sheet& s, Sheet::GridNo g)
    {
        QStringList t;
        for (int row = 1; row <= 3; ++row)
            for (int c = 1; c <= s.lastCol(g); ++c) t << s.text(g, row, c);
        return t;
    }
    // Every cell's text and the totals beside the grids.
    static QStringList texts(const Sheet& s)
    {
        QStringList t;
        for (int g = 0; g < 4; ++g) t << texts(s, Sheet::GridNo(g));
        for (int i = 0; i < 3; ++i)
            t << Sheet::text(s.transport(i)) << Sheet::text(s.gross(i)) << Sheet::text(s.deductions(i))
              << Sheet::text(s.net(i));
        return t;
    }

    // The figures a record keeps, in full.
    static void expectSameRecord(const MeisaiRec& a, const MeisaiRec& b)
    {
        for (size_t g = 0; g < 4; ++g)
            for (size_t p = 1; p <= 3; ++p)
                for (size_t i = 1; i <= 110; ++i)
                    EXPECT_EQ(a.Koumoku[g][p][i], b.Koumoku[g][p][i]) << "grid " << g << " row " << p << " col " << i;
        EXPECT_EQ(a.OrderBack, b.OrderBack);
        EXPECT_EQ(a.Bakkin, b.Bakkin);
        EXPECT_EQ(a.SimeiBackGaku, b.SimeiBackGaku);
        EXPECT_EQ(a.Koutuhi, b.Koutuhi);
    }
};

// Typing 0 over an extension count of 0 recalculates the whole payslip: it
// shows what the first display showed, and what the pay computation gives;
// an other deduction then changes the deductions and the net pay alone.
TEST_F(Recalculation, TheFirstDisplayAndARecalculationAgree)
{
    for (bool split : {false, true}) {
        SCOPED_TRACE(split);
        Sheet s;
        computed(s, split);
        const QStringList first = texts(s);
        const PayResult r = engine(split);
        const std::vector<int> rows = s.editRows();
        for (int row : rows) {
            s.correct(Sheet::Work, row, 4, 0);
            EXPECT_EQ(texts(s), first);
        }
        for (size_t h = 0; h < rows.size(); ++h) {
            const int row = rows[h];
            EXPECT_EQ(s.value(Sheet::Items, row, 1), r.half[h].basicPay);
            EXPECT_EQ(s.value(Sheet::Items, row, 8), r.half[h].gross);
            EXPECT_EQ(s.net(split ? int(h) : 2).v, split ? r.half[h].net : r.net);
        }
        EXPECT_EQ(s.text(Sheet::Items, 3, 1), "20883");
        EXPECT_EQ(s.net(2).v, r.net);

        const QStringList work = texts(s, Sheet::Work), points = texts(s, Sheet::Points), items = texts(s, Sheet::Items);
        s.correct(Sheet::Deductions, rows.back(), 3, 1000);
        EXPECT_EQ(s.net(2).v, r.net - 1000);
        EXPECT_EQ(texts(s, Sheet::Work), work);
        EXPECT_EQ(texts(s, Sheet::Points), points);
        EXPECT_EQ(texts(s, Sheet::Items), items);
        EXPECT_EQ(s.gross(2).v, r.gross);
    }
}

// Every editable cell given the figure it shows: the payslip keeps every
// figure in full, the fractions too.
TEST_F(Recalculation, TypingAFiguresOwnValueBackChangesNothing)
{
    for (bool split : {false, true}) {
        SCOPED_TRACE(split);
        Sheet s;
        computed(s, split);
        const MeisaiRec before = s.record(MeisaiRec{});
        const QStringList shown = texts(s);
        const struct {
            Sheet::GridNo grid;
            int from, to;
        } cells[] = {{Sheet::Work, 2, s.lastCol(Sheet::Work)}, {Sheet::Items, 1, 7}, {Sheet::Deductions, 1, 6}};
        for (int row : s.editRows())
            for (const auto& g : cells)
                for (int c = g.from; c <= g.to; ++c) {
                    SCOPED_TRACE(QString("grid %1 row %2 col %3").arg(g.grid).arg(row).arg(c).toStdString());
                    QString t = s.text(g.grid, row, c);
                    if (g.grid == Sheet::Items && c == 7) t = t.mid(1);
                    s.correct(g.grid, row, c, 12345); // a correction, then the figure back
                    s.correct(g.grid, row, c, Val(t));
                    expectSameRecord(s.record(MeisaiRec{}), before);
                    EXPECT_EQ(texts(s), shown);
                }
    }
}

// A payslip corrected, saved and shown again: recalculated, it shows what
// was saved, the corrections included; a further correction gives on it
// what it gives on the payslip before saving.
TEST_F(Recalculation, ASavedPayslipRecalculatedShowsWhatWasSaved)
{
    for (bool split : {false, true}) {
        SCOPED_TRACE(split);
        Sheet s;
        computed(s, split);
        const int row = s.editRows().back();
        s.correct(Sheet::Items, row, 4, 2500);      // 特別手当
        s.correct(Sheet::Deductions, row, 3, 1000); // その他控除
        const MeisaiRec rec = s.record(MeisaiRec{});

        Sheet saved;
        Sheet::Basis b = s.basis();
        b.keepTransport = true;
        saved.setBasis(b);
        saved.showSaved(rec, split, s.insurances());
        saved.correct(Sheet::Work, row, 4, 0);
        expectSameRecord(saved.record(MeisaiRec{}), rec);
        EXPECT_EQ(saved.net(2).v, s.net(2).v);

        s.correct(Sheet::Work, row, 3, 4);
        saved.correct(Sheet::Work, row, 3, 4);
        expectSameRecord(saved.record(MeisaiRec{}), s.record(MeisaiRec{}));
        EXPECT_EQ(saved.net(2).v, s.net(2).v);
    }
}

// The window: a payslip saved, shown again from the month's file and
// recalculated by a cell typed over with its own value saves what it saved.
class SavedWindow : public FractionalStore<SlipTest> {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        setUpStore();
    }
};

TEST_F(SavedWindow, ReopenedAndRecalculatedItSavesWhatItSaved)
{
    for (int halves : {0, 1}) {
        SCOPED_TRACE(halves);
        G().HantukiFlag = static_cast<qint16>(halves);
        QFile::remove(dat2());
        open();
        const int row = halves ? 2 : 3;
        type(w->Grid5, row, 3, QStringLiteral("1000"));
        w->Command3_Click();
        ASSERT_EQ(G().MeisaiCount, 1);
        const MeisaiRec first = G().MeisaiData[0];
        const QString net = w->Label13->text();
        G().YomiMonth = 0;
        w->hyouji2();
        w->hyouji3();
        type(w->Grid2, row, 4, QStringLiteral("0"));
        EXPECT_EQ(w->Label13->text(), net);
        EXPECT_EQ(cell(w->Grid4, row, 1), Format(G().MeisaiData[0].Koumoku[2][size_t(row)][1], kF));
        w->Command3_Click();
        G().YomiMonth = 0;
        w->hyouji2();
        const MeisaiRec& again = G().MeisaiData[0];
        for (size_t g = 0; g < 4; ++g)
            for (size_t p = 1; p <= 3; ++p)
                for (size_t i = 1; i <= 110; ++i)
                    EXPECT_EQ(again.Koumoku[g][p][i], first.Koumoku[g][p][i]) << g << " " << p << " " << i;
        EXPECT_EQ(again.Koutuhi, first.Koutuhi);
        EXPECT_EQ(again.Bakkin, first.Bakkin);
        closeDropping(w.get());
        EXPECT_FALSE(w->isLoaded());
        w.reset();
    }
}

} // namespace
