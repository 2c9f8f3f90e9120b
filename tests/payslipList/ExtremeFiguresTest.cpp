// The payslip list filled with the widest figures its fields hold (every
// amount of a confirmed payslip at 2,147,483,647 or -2,147,483,648, a fine
// above the pay, their sums beyond them): on the screen every heading and
// figure of its grids shows whole in its column, at the font it is painted
// in, under every filter and period; on paper no text of the list print, the
// bank-transfer list, the order list or the compact batch payslips runs
// across a rule or into another text.
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "CompactBatch.h"
#include "ItiranOutputs.h"
#include "MsgBoxScript.h"
#include "PrintRules.h"
#include "frmMItiran.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScrollBar>

namespace {

constexpr double kMax = 2147483647.0;
constexpr double kMin = -2147483648.0;

// The texts of a recorded print that overlap another text of the same line.
QStringList textsOverlappingOnALine(const RecordingPrinter& p)
{
    QStringList out;
    const std::vector<PrintOp> t = p.texts();
    for (std::size_t i = 0; i < t.size(); ++i)
        for (std::size_t j = i + 1; j < t.size(); ++j) {
            const PrintOp &a = t[i], &b = t[j];
            if (a.page != b.page || a.y != b.y || a.text.isEmpty() || b.text.isEmpty()) continue;
            if (a.x < b.x + b.width && b.x < a.x + a.width)
                out << QStringLiteral("%1: %2 (%3..%4) and %5 (%6..%7)")
                           .arg(a.page)
                           .arg(a.text)
                           .arg(a.x)
                           .arg(a.x + a.width)
                           .arg(b.text)
                           .arg(b.x)
                           .arg(b.x + b.width);
        }
    return out;
}

class ExtremeFigures : public ItiranTest {
protected:
    QFont m_font;

    void SetUp() override
    {
        ItiranTest::SetUp();
        auto& g = G();
        g.KyuOpt[4] = 0;
        addItem(60, 1, 1000, 100);
        addItem(70, 0, -200);
        // E paid by transfer and F in hand with every figure at its largest,
        // G in hand with every figure at its most negative but her basic
        // pay, her fines above it.
        MeiboRec& e = addPerson(5, 0);
        e.CardText[1] = QStringLiteral("最大値花子");
        e.Ginkou = g.MeiboData[0].Ginkou;
        e.CardText[57] = QStringLiteral("1234567890 ｻｲﾀﾞｲﾁﾊﾅｺ");
        e.Hoken = {kMax, kMax, kMax, kMax};
        addPerson(6, 0).SiharaiHouhou = 1;
        addPerson(7, 0).SiharaiHouhou = 1;
        clearMeisaiData();
        confirm(0, 5, kMax);
        confirm(1, 6, kMax);
        confirm(2, 7, kMin);
        g.MeisaiCount = 3;
        ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", year, month, ".dat2")));
        writeFiles();
        // The desktop's font is larger than the test program's own.
        m_font = QApplication::font();
        QFont desktop = m_font;
        desktop.setPointSizeF(11);
        QApplication::setFont(desktop);
    }
    void TearDown() override
    {
        QApplication::setFont(m_font);
        ItiranTest::TearDown();
    }

    // A confirmed payslip with every figure of every period at v; at the most
    // negative the basic pay is 1, the fines and the deduction total the
    // largest.
    static void confirm(int k, qint32 id, double v)
    {
        MeisaiRec& r = G().MeisaiData[static_cast<std::size_t>(k)];
        r.KojinId = id;
        const bool low = v < 0;
        for (std::size_t p = 1; p <= 3; ++p) {
            for (std::size_t a = 0; a <= 3; ++a)
                for (std::size_t i = 1; i <= 12; ++i) r.Koumoku[a][p][i] = v;
            r.Koumoku[3][p][7] = low ? kMax : 0;
            if (low) {
                r.Koumoku[2][p][1] = 1;
                r.Koumoku[2][p][7] = kMax;
            }
            for (std::size_t j = 0; j <= 100; ++j) r.OrderBack[p][j] = static_cast<float>(v);
            for (std::size_t j = 0; j <= 5; ++j) {
                r.Bakkin[p][j] = static_cast<float>(v);
                r.SimeiBackGaku[p][j] = static_cast<float>(v);
            }
        }
        r.Koutuhi = {static_cast<float>(v), static_cast<float>(v), static_cast<float>(v), 0};
    }

    static void expectTextsFit(const FlexGrid* grid, const char* name)
    {
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                EXPECT_TRUE(grid->textFits(r, c))
                    << name << ": \"" << grid->TextMatrix(r, c).toStdString() << "\" (" << r << "," << c << ") needs "
                    << grid->textWidthPx(r, c) << " px of " << grid->cellRect(r, c).width();
    }

    static void expectPrintClean(const RecordingPrinter& p, const char* what)
    {
        SCOPED_TRACE(what);
        EXPECT_GT(p.texts().size(), 0u);
        const QStringList crossing = textsCrossingRules(p), overlapping = textsOverlappingOnALine(p);
        EXPECT_TRUE(crossing.isEmpty()) << crossing.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_F(ExtremeFigures, EveryScreenFigureShowsWhole)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    f.Command6_Click();
    for (int filter = 0; filter < 3; ++filter)
        for (int period = 0; period < 3; ++period) {
            SCOPED_TRACE(QStringLiteral("filter %1 period %2").arg(filter).arg(period).toStdString());
            f.Option1[static_cast<std::size_t>(filter)]->setValue(true);
            f.Option2[static_cast<std::size_t>(period)]->setValue(true);
            QCoreApplication::processEvents();
            ASSERT_GE(f.Grid1->Rows(), 2);
            expectTextsFit(f.Grid1, "Grid1");
            expectTextsFit(f.Grid2, "Grid2");
            if (filter == 2) expectTextsFit(f.Grid3, "Grid3");
            expectTextsFit(f.Grid4, "Grid4");
            // The totals stay in view under the totals grid's scroll bar.
            EXPECT_TRUE(f.Grid2->viewport()->geometry().contains(f.Grid2->cellRect(1, 1)));
            // The window still fits the smallest screen: the list scrolls.
            EXPECT_LE(f.width(), 1366);
            EXPECT_LE(f.height(), 768);
            EXPECT_LE(f.minimumSizeHint().width(), 1366);
            EXPECT_LE(f.minimumSizeHint().height(), 768);
        }
    // The widest figures are there: G's whole month nets her transport,
    // twice her pay after the fines and twice her deductions.
    f.Option1[0]->setValue(true);
    f.Option2[2]->setValue(true);
    int g = 0;
    for (int r = 1; r < f.Grid1->Rows(); ++r)
        if (f.Grid1->TextMatrix(r, 1) == QStringLiteral("; ﾃｽﾄ7")) g = r;
    ASSERT_GT(g, 0);
    EXPECT_EQ(f.Grid1->TextMatrix(g, 20), QStringLiteral("-10,737,418,238"));
}

TEST_F(ExtremeFigures, NoPrintedTextCrossesARuleOrAnotherText)
{
    frmMItiran f;
    ASSERT_TRUE(f.showModeless());
    for (int period = 0; period < 3; ++period) {
        SCOPED_TRACE(period);
        f.Option2[static_cast<std::size_t>(period)]->setValue(true);
        RecordingPrinter list;
        printItiranList(list, f.list());
        expectPrintClean(list, "list");
        RecordingPrinter orders;
        printOrderList(orders, f.list());
        expectPrintClean(orders, "order list");
    }
    {
        // The bank-transfer list as the window prints it, with the names.
        ASSERT_GT(f.Grid4->Rows(), 1);
        CommonDialogDouble dialogs;
        MsgBoxScript script;
        script.expect(QStringLiteral("従業員名を印刷しますか？"), Msg::Yes, QStringLiteral("名前印刷確認"));
        f.Command7_Click();
        ASSERT_NE(dialogs.lastPrinter(), nullptr);
        EXPECT_TRUE(dialogs.lastPrinter()->findText(QStringLiteral(" 2027年 3月　テスト店")));
        expectPrintClean(*dialogs.lastPrinter(), "bank-transfer list");
    }

    PrintFlags all{};
    for (auto& flag : all) flag = 1;
    for (CompactLayout layout :
         {CompactLayout::Month, CompactLayout::FirstHalf, CompactLayout::SecondHalf, CompactLayout::Whole}) {
        SCOPED_TRACE(int(layout));
        RecordingPrinter slips;
        EXPECT_GE(drawCompactBatch(slips, layout, f.list(), all), 3);
        slips.EndDoc();
        expectPrintClean(slips, "compact batch");
    }
}

} // namespace
