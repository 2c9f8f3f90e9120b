// The journal keeps whole yen as its cells show them. A day read from a file
// whose amounts hold fractions (a payout of 500.5 the sales report booked
// and a payment of 1,234.5 typed by an earlier version, shown 501 and 1235)
// adds up everywhere: the journal window's rows, day and period totals, both
// journal lists with their running columns, tax and print, the cash book
// with its print and the profit-and-loss sheet's credit suppliers. A
// fraction typed into an amount or a tax is refused like in every
// whole-number box; full-width digits are taken.
#include "CommonDialogDouble.h"
#include "Fonts.h"
#include "JournalList.h"
#include "JournalTestUtil.h"
#include "JournalTotals.h"
#include "KeyPresses.h"
#include "NippouSiwake.h"
#include "ProfitLoss.h"
#include "Runtime.h"
#include "TypedNumber.h"
#include "frmGHJ2.h"
#include "frmKG.h"
#include "frmYHJ.h"
#include "sonneki.h"

#include <QApplication>
#include <cmath>
#include <map>

namespace {

// The figure a cell, label or paper shows ("\1,235", "¥1,235", "-\501").
double shown(const QString& text)
{
    return shownFigure(QString(text).replace(QChar(0xA5), QLatin1Char('\\')));
}

// The figures of a paper's rows by the right edge they end at: y -> edge -> figure.
std::map<long, std::map<long, double>> paperFigures(const RecordingPrinter& p)
{
    std::map<long, std::map<long, double>> r;
    for (const PrintOp& o : p.texts())
        if (o.text.startsWith(QChar(0xA5)) || o.text.startsWith(QStringLiteral("-¥")))
            r[std::lround(o.y)][std::lround(o.x + o.width)] = shown(o.text);
    return r;
}

class JournalWholeYen : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        auto& g = G();
        suppliers({{"酒屋", 501}});
        g.SiireKubun[0] = 0; // 買い掛け, due in the month it closes
        g.SiireSimebi[0] = 31;
        g.SiireTuki[0] = 0;
        ASSERT_TRUE(hozonSiire(rootFile("siire.dat")));
        // 10 %, the tax rounded down (the amount without tax up).
        g.ZeiCount = 1;
        g.ZeiYear[0] = 2000;
        g.ZeiMonth[0] = 1;
        g.ZeiDay[0] = 1;
        g.ZeiRate[0] = 10;
        g.ZeiHasuu = 0;
        g.TenpoIdx = 0;
        g.SimeBi[1] = 31;
        g.SelYear = qint16(today.year());
        g.SelMonth = qint16(today.month());
        g.SelDay = qint16(today.day());
        g.KesanTuki = 3;
        g.KesanBi = 31;
        // Two payments of the store to 酒屋: the sales report's payout line
        // booked when it saved, then one typed by an earlier version.
        writeMonth(0, today.year(), today.month(), [&](auto& m) {
            SiwakeDay& d = m[size_t(today.day())];
            NippouDay report;
            report.Siharai.Count = 1;
            report.Siharai.Id[0] = 501;
            report.Siharai.Kingaku[0] = 500.5;
            EXPECT_EQ(bookNippouDay(d, nippouSiwake(report, sharedSiireKinds(), 0)).booked, 1);
            entry(d, 1234.5, 1, 501, 2, 0);
        });
    }

    // A journal list's lines: every line's amount is its tax-exclusive
    // amount and tax, each running column steps by its line, and each total
    // is the sum of its lines.
    static void expectListAddsUp(const FlexGrid* list, const FlexGrid* totals)
    {
        double sum[7] = {};
        for (int r = 1; r < list->Rows(); ++r) {
            const auto at = [&](int c) { return shown(list->TextMatrix(r, c)); };
            EXPECT_EQ(at(5), at(1) + at(3)) << "row " << r;
            for (int c : {1, 3, 5}) {
                sum[c] += at(c);
                EXPECT_EQ(at(c + 1), sum[c]) << "row " << r << " column " << c + 1;
            }
        }
        for (int c : {1, 3, 5}) EXPECT_EQ(shown(totals->TextMatrix(1, c)), sum[c]) << "column " << c;
    }

    // The printed list: the same lines, running columns and totals.
    static void expectPrintedListAddsUp(const RecordingPrinter& p)
    {
        const auto figures = paperFigures(p);
        ASSERT_EQ(figures.size(), 3u); // two rows and the totals
        double sum[7] = {};
        auto it = figures.begin();
        for (int r = 0; r < 2; ++r, ++it) {
            const auto& row = it->second;
            ASSERT_EQ(row.size(), 6u);
            for (int c : {1, 3, 5}) {
                sum[c] += row.at(290 * c + 200);
                EXPECT_EQ(row.at(290 * (c + 1) + 200), sum[c]) << "printed row " << r << " column " << c + 1;
            }
        }
        const auto& total = it->second;
        EXPECT_EQ(total, (std::map<long, double>{{780, sum[1]}, {1360, sum[3]}, {1940, sum[5]}}));
        EXPECT_EQ(sum[5], 1736);
    }
};

} // namespace

TEST_F(JournalWholeYen, TheJournalWindowsRowsAndTotalsAddAsTheyShow)
{
    MsgBoxScript none;
    auto f = open();
    // 501 at 10 %: 455.45.. up to 456, tax 45; 1235: 1122.72.. up to 1123, tax 112.
    EXPECT_EQ(row(f->Grid1, 1).mid(4, 3), (QStringList{"501", "45", "456"}));
    EXPECT_EQ(row(f->Grid1, 2).mid(4, 3), (QStringList{"1235", "112", "1123"}));
    double gaku = 0, zeinuki = 0;
    for (int r = 1; r <= 2; ++r) {
        EXPECT_EQ(shown(f->Grid1->TextMatrix(r, 4)),
                  shown(f->Grid1->TextMatrix(r, 5)) + shown(f->Grid1->TextMatrix(r, 6)));
        gaku += shown(f->Grid1->TextMatrix(r, 4));
        zeinuki += shown(f->Grid1->TextMatrix(r, 6));
    }
    EXPECT_EQ(gaku, 1736);
    EXPECT_EQ(f->Label4->text(), shownText(journalMoney(gaku)));
    EXPECT_EQ(f->Label10->text(), shownText(journalMoney(gaku)));
    EXPECT_EQ(f->Label8->text(), shownText(journalMoney(zeinuki)));
    EXPECT_EQ(row(f->Grid2, 1), (QStringList{"酒屋", journalMoney(gaku), journalMoney(zeinuki)}));
    EXPECT_EQ(row(f->Grid3, 1), (QStringList{"A", journalMoney(gaku), journalMoney(zeinuki)}));

    // Showing the day, moving through it and closing without an edit
    // leaves the file as it was.
    const QByteArray before = readBytes(monthPath(0, today.year(), today.month()));
    f->clickCell(2, 4);
    EXPECT_EQ(f->Text24->Text(), "1234.5"); // the editor opens on what the entry keeps
    f->clickCell(2, 10);
    EXPECT_FALSE(f->changed());
    EXPECT_TRUE(f->Unload());
    EXPECT_EQ(readBytes(monthPath(0, today.year(), today.month())), before);
}

TEST_F(JournalWholeYen, BothJournalListsAndTheirPapersAddAsTheyShow)
{
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    const QStringList first = {"\\456", "\\456", "\\45", "\\45", "\\501", "\\501"};
    const QStringList second = {"\\1,123", "\\1,579", "\\112", "\\157", "\\1,235", "\\1,736"};
    const QStringList totals = {"\\1,579", "", "\\157", "", "\\1,736"};
    {
        SCOPED_TRACE("period list");
        frmGHJ2 f;
        ASSERT_TRUE(f.showModeless());
        ASSERT_EQ(f.Grid1->Rows(), 3);
        EXPECT_EQ(row(f.Grid1, 1).mid(1, 6), first);
        EXPECT_EQ(row(f.Grid1, 2).mid(1, 6), second);
        EXPECT_EQ(row(f.Grid2, 1).mid(1, 5), totals);
        expectListAddsUp(f.Grid1, f.Grid2);
        f.Command5_Click();
        ASSERT_NE(dialogs.lastPrinter(), nullptr);
        expectPrintedListAddsUp(*dialogs.lastPrinter());
    }
    SCOPED_TRACE("date-range list");
    frmYHJ f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(row(f.Grid1, 1).mid(1, 6), first);
    EXPECT_EQ(row(f.Grid1, 2).mid(1, 6), second);
    EXPECT_EQ(row(f.Grid2, 1).mid(1, 5), totals);
    expectListAddsUp(f.Grid1, f.Grid2);
    f.Command5_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    expectPrintedListAddsUp(*dialogs.lastPrinter());
}

TEST_F(JournalWholeYen, TheCashBookAndItsPaperAddAsTheyShow)
{
    MsgBoxScript none;
    CommonDialogDouble dialogs;
    frmKG f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.Grid1->Rows(), 3); // the store's two payments
    EXPECT_EQ(row(f.Grid1, 1).mid(3, 3), (QStringList{"\\501", "\\501", "-\\501"}));
    EXPECT_EQ(row(f.Grid1, 2).mid(3, 3), (QStringList{"\\1,235", "\\1,736", "-\\1,736"}));
    double out = 0;
    const double opening = shown(f.Text1->Text());
    for (int r = 1; r < f.Grid1->Rows(); ++r) {
        out += shown(f.Grid1->TextMatrix(r, 3));
        EXPECT_EQ(shown(f.Grid1->TextMatrix(r, 4)), out) << "row " << r;
        EXPECT_EQ(shown(f.Grid1->TextMatrix(r, 5)), opening - out) << "row " << r;
    }
    EXPECT_EQ(shown(f.Grid2->TextMatrix(1, 4)), out);
    EXPECT_EQ(shown(f.Grid2->TextMatrix(1, 5)), -out);
    EXPECT_EQ(f.GetumatuZan, opening - out); // the month-end balance carried on

    f.Command5_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    const auto figures = paperFigures(*dialogs.lastPrinter());
    ASSERT_EQ(figures.size(), 3u);
    double printed = 0;
    auto it = figures.begin();
    for (int r = 0; r < 2; ++r, ++it) {
        printed += it->second.at(920);
        EXPECT_EQ(it->second.at(1160), printed) << "printed row " << r;
        EXPECT_EQ(it->second.at(1400), opening - printed) << "printed row " << r;
    }
    EXPECT_EQ(it->second, (std::map<long, double>{{680, 0}, {1160, printed}, {1400, -printed}}));
    EXPECT_EQ(printed, 1736);
}

TEST_F(JournalWholeYen, TheProfitAndLossSheetTakesTheJournalAsItShows)
{
    const auto due = plCreditSuppliers(storeFolder(0).value(), today.year(), today.month());
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].sum, 1235 + 501);
    MsgBoxScript none;
    sonneki f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.List1->List(0), "酒屋 ;\\ 1736");
    EXPECT_EQ(f.SiireGoukei, 1736);
    EXPECT_EQ(f.txt12[9]->Text(), "1736");
    EXPECT_EQ(f.txt[8]->Text(), "1736");
}

// "1234.5" typed key by key into an amount cell and into a tax cell is
// refused at Enter with one message: the box, the cell, the entry, the
// totals and the changed flag stay as they were. Full-width digits are
// taken.
TEST_F(JournalWholeYen, ATypedFractionIsRefusedAndFullWidthDigitsAreTaken)
{
    auto f = open();
    makeActive(f.get());
    const QString total = f->Label4->text();
    const struct {
        const char* what;
        int row, col;
        TextBox* box;
        QString held; // what the editor shows when it opens
    } cells[] = {
        {"the amount of the entry row", 3, 4, f->Text24, ""},
        {"an amount read with a fraction", 2, 4, f->Text24, "1234.5"},
        {"a tax from the rate", 2, 5, f->Text2, "112"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.what);
        const QStringList rowBefore = row(f->Grid1, c.row);
        MsgBoxScript script;
        script.expect(notWholeMessage(kJournalYenField), Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        clickCell(f->Grid1, c.row, c.col);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(c.box->Text(), c.held);
        typeAtFocus(QStringLiteral("1234.5"));
        pressAtFocus(Qt::Key_Return);
        script.verify();
        EXPECT_EQ(c.box->Text(), c.held);
        EXPECT_EQ(row(f->Grid1, c.row), rowBefore);
        EXPECT_EQ(f->Grid1->Rows(), 4);
        EXPECT_EQ(f->journal.entries(), 2);
        EXPECT_EQ(f->journal.day().Kingaku[1], 1234.5);
        EXPECT_EQ(f->journal.day().Zei[1], 0);
        EXPECT_EQ(f->Label4->text(), total);
        EXPECT_FALSE(f->changed());
    }

    MsgBoxScript none;
    clickCell(f->Grid1, 3, 4);
    typeAtFocus(QStringLiteral("１２３４"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f->Grid1->TextMatrix(3, 4), "1234");
    EXPECT_EQ(f->journal.day().Kingaku[2], 1234);
    EXPECT_EQ(f->Grid1->Rows(), 5); // a new entry row
    EXPECT_EQ(f->Label4->text(), shownText(journalMoney(1235 + 501 + 1234)));
    clickCell(f->Grid1, 2, 5);
    typeAtFocus(QStringLiteral("１２"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(row(f->Grid1, 2).mid(4, 3), (QStringList{"1235", "12", "1223"}));
    EXPECT_EQ(f->journal.day().Zei[1], 12);
    EXPECT_TRUE(f->changed());
}

// A fraction kept from a file is what the cell's editor opens on; taking
// the cell without typing (Enter, or another cell clicked) keeps it as it
// is, asks nothing and changes nothing.
TEST_F(JournalWholeYen, AKeptFractionTakenUntouchedStaysAsItIs)
{
    auto f = open();
    makeActive(f.get());
    const QString total = f->Label4->text();
    MsgBoxScript none;
    for (const int key : {int(Qt::Key_Return), 0}) {
        SCOPED_TRACE(key);
        clickCell(f->Grid1, 2, 4);
        ASSERT_EQ(QApplication::focusWidget(), f->Text24);
        EXPECT_EQ(f->Text24->Text(), "1234.5");
        if (key) pressAtFocus(Qt::Key(key));
        else clickCell(f->Grid1, 1, 2);
        EXPECT_EQ(f->journal.day().Kingaku[1], 1234.5);
        EXPECT_EQ(f->Grid1->TextMatrix(2, 4), "1235");
        EXPECT_EQ(f->Label4->text(), total);
        EXPECT_FALSE(f->changed());
    }
}
