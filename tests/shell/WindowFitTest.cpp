// Windows with a month of data in them on the smallest screen the program
// supports (1366 x 768, frames as a window system draws them): each whole
// frame on the screen, the buttons of the sales daily report in view without
// scrolling, the captions of the sales trend graphs clear of the graphs and
// of each other and their axis labels clear of the plot frame, and every
// heading and figure of the daily reports, the sales list, the purchase
// journal, the payslip window and the payslip list's bank panel whole in its
// column, at the font it is painted in.
#include "FitMeasure.h"
#include "FlexGrid.h"
#include "GraphCanvas.h"
#include "MonthFiles.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SampleData.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "RosterFiles.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmNippou.h"
#include "frmNippou2.h"
#include "frmSiire.h"
#include "frmUitiran.h"
#include "frmUriage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>

namespace {

class WindowFit : public ::testing::Test {
protected:
    TempDrive drive;
    DesktopScreen desktop;

    void SetUp() override
    {
        useSampleStore();
        auto& g = G();
        g.YusenTenpo = 0;
        ASSERT_EQ(yomiMisena(rootFile(QStringLiteral("misena.dat"))), ReadStatus::Ok);
        writeOrderItems();
        writeBankAccount();
        writeReports();
        writeJournal();
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    }

    static void writeOrderItems()
    {
        auto& g = G();
        clearFrt();
        const char* names[3] = {"シャンパン・ドンペリニヨン", "フルーツ盛り合わせ", "ボトル"};
        for (int k = 0; k < 3; ++k) {
            g.FrtData[static_cast<size_t>(k)].Name = QString::fromUtf8(names[k]);
            g.FrtData[static_cast<size_t>(k)].Id = k + 1;
        }
        g.FrtCount = 3;
        ASSERT_TRUE(hozonFrt(storeFile(0, QStringLiteral("frt.dat")).value()));
    }
    // The third employee (no fines) is paid by transfer to a bank account
    // with a holder's name in half-width katakana.
    static void writeBankAccount()
    {
        auto& g = G();
        MeiboRec& m = g.MeiboData[2];
        m.SiharaiHouhou = 0;
        m.Ginkou[0] = QStringLiteral("みずほ銀行");
        m.Ginkou[1] = QStringLiteral("新宿西口支店");
        m.Ginkou[2] = QStringLiteral("普通");
        m.CardText[57] = QStringLiteral("1234567 ﾀｶﾊｼﾐｸ");
        ASSERT_TRUE(hozonMeibo(storeFile(0, QStringLiteral("meibo.dat")).value()));
    }
    // April 2026: days 1 to 15 with ten attendees each, their figures and
    // orders, fines, a try-out and the takings of a busy night.
    static void writeReports()
    {
        auto& g = G();
        clearNippouData();
        for (int day = 1; day <= 15; ++day) {
            NippouDay& d = g.NippouData[static_cast<size_t>(day)];
            d.Ninzu = 10;
            for (int i = 0; i < 10; ++i) {
                const auto j = static_cast<size_t>(i);
                d.SyukkinId[j] = g.MeiboData[j].Id;
                d.KinmuNaiyou[j] = QStringLiteral("(早)19:30～ 1:45");
                d.Jikan[j] = 10.75;
                d.Honsimei[j] = 12;
                d.Entyou[j] = 13;
                d.Jyonai[j] = 14;
                d.Douhan[j] = 1;
                d.Hibarai[j] = 12500;
                for (int k = 0; k < 3; ++k) d.OrderSu[j][static_cast<size_t>(k)] = 12;
            }
            for (int k = 0; k < 3; ++k) d.OrderId[static_cast<size_t>(k)] = k + 1;
            d.Tikoku.Count = 1;
            d.Tikoku.Id[0] = g.MeiboData[0].Id;
            d.Tikoku.Value[0] = 30000;
            d.SonotaBakkin.Count = 1;
            d.SonotaBakkin.Id[0] = g.MeiboData[1].Id;
            d.SonotaBakkin.Naiyou[0] = QStringLiteral("遅刻・早退");
            d.SonotaBakkin.Bakkin[0] = 10000;
            d.Taiken.Count = 1;
            d.Taiken.Sougaku[0] = 100000;
            d.Taiken.Zeinuki[0] = 90000;
            for (size_t e = 0; e <= 40; ++e) d.Kingaku[e] = 1234567 + 1000.0 * static_cast<double>(e);
        }
        ASSERT_TRUE(hozonNippou(monthFile(storeFolder(0).value(), QString(), 2026, 4, QStringLiteral(".dat"))));
    }
    // The journal shows the calendar's today: every day of this month to
    // today, a payment of 1,254,540 to each supplier, booked under an
    // account item.
    static void writeJournal()
    {
        auto& g = G();
        const QDate today = QDate::currentDate();
        clearSiwakeData();
        for (int day = 1; day <= today.day(); ++day) {
            SiwakeDay& d = g.SiwakeData[static_cast<size_t>(day)];
            for (int i = 0; i < std::min<int>(g.SiireCount, 5); ++i) {
                const auto k = static_cast<size_t>(d.Kensu++);
                d.Kingaku[k] = 1254540;
                d.ToKubun[k] = 1;
                d.ToId[k] = g.SiireId[static_cast<size_t>(i)];
                d.FromKubun[k] = 2;
                d.FromId[k] = g.TenpoId[0];
                d.KamokuId[k] = 1 + (i * 4) % 16;
            }
        }
        ASSERT_TRUE(
            hozonSiwake(monthFile(storeFolder(0).value(), QString(), today.year(), today.month(), QStringLiteral("u.dat"))));
    }
};

} // namespace

TEST_F(WindowFit, SalesReportButtonsShowWithoutScrolling)
{
    frmNippou2 f;
    ASSERT_TRUE(f.showModeless());
    expectFrameOnScreen(&f);
    const QRect window = f.rect();
    const QList<QScrollBar*> bars = f.findChildren<QScrollBar*>();
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(f.Command1), static_cast<QAbstractButton*>(f.Command4),
                               static_cast<QAbstractButton*>(f.Command5), static_cast<QAbstractButton*>(f.Command6)}) {
        SCOPED_TRACE(b->text().toStdString());
        const QRect r(b->mapTo(&f, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.contains(r)) << where(b).toStdString();
        EXPECT_EQ(b->visibleRegion().boundingRect(), b->rect()) << where(b).toStdString();
        for (const QScrollBar* bar : bars) {
            if (!bar->isVisibleTo(&f) || bar->window() != &f) continue;
            const QRect barRect(bar->mapTo(&f, QPoint(0, 0)), bar->size());
            EXPECT_FALSE(barRect.intersects(r)) << "under a scroll bar at " << where(bar).toStdString();
        }
    }
}

TEST_F(WindowFit, TrendGraphCaptionsStandClear)
{
    frmUriage f;
    ASSERT_TRUE(f.showModeless());
    expectFrameOnScreen(&f);
    QList<QRect> graphs;
    for (const GraphCanvas* p : f.Picture1) graphs << QRect(p->mapTo(&f, QPoint(0, 0)), p->size());
    QList<const QLabel*> captions;
    for (const QLabel* l : f.findChildren<QLabel*>())
        if (l->isVisibleTo(&f) && !l->text().isEmpty()) captions << l;
    ASSERT_GE(captions.size(), 4 + 3 + 4 + 3 + 4); // titles, totals, averages and their captions
    for (const QLabel* l : captions) {
        SCOPED_TRACE(l->text().toStdString());
        const QRect r(l->mapTo(&f, QPoint(0, 0)), l->size());
        // The caption's text has room in its own rectangle...
        const QRect text = l->fontMetrics().boundingRect(l->text());
        EXPECT_LE(text.width(), r.width());
        EXPECT_LE(l->fontMetrics().height(), r.height());
        // ...which no graph and no other caption covers.
        for (const QRect& g : graphs) EXPECT_FALSE(g.intersects(r)) << where(l).toStdString();
        for (const QLabel* o : captions) {
            if (o == l) continue;
            EXPECT_FALSE(QRect(o->mapTo(&f, QPoint(0, 0)), o->size()).intersects(r))
                << where(l).toStdString() << " and \"" << o->text().toStdString() << "\" at "
                << where(o).toStdString();
        }
    }
}

// The value-axis labels of every graph (a month of sales above a million a
// day) lie inside the graph's box, left of the plot frame.
TEST_F(WindowFit, TrendGraphAxisLabelsStandClearOfTheFrame)
{
    frmUriage f;
    ASSERT_TRUE(f.showModeless());
    for (const GraphCanvas* p : f.Picture1) {
        const double frameLeft = p->toTwips(0, 0).x();
        int labels = 0;
        for (const GraphCanvas::Op& op : p->displayList()) {
            if (op.kind != GraphCanvas::Op::Text) continue;
            ++labels;
            SCOPED_TRACE(op.text.toStdString());
            EXPECT_GE(op.bounds.left(), 0);
            EXPECT_LT(op.bounds.right(), frameLeft);
            EXPECT_GE(op.bounds.top(), 0);
            EXPECT_LE(op.bounds.bottom(), pixelsToTwipsY(p->height()));
        }
        EXPECT_EQ(labels, 3);
    }
}

TEST_F(WindowFit, HeadingsAndFiguresFitTheirColumns)
{
    {
        SCOPED_TRACE("frmMeisai2");
        frmMeisai2 f;
        ASSERT_TRUE(f.showModeless());
        const QString name = G().MeiboData[0].TennaiMei;
        for (int i = 0; i < f.Combo2->count(); ++i)
            if (f.Combo2->List(i) == name) f.Combo2->setListIndex(i);
        ASSERT_EQ(f.Combo2->Text(), name);
        ASSERT_EQ(f.Grid2->TextMatrix(0, 4), QStringLiteral("本指名延長"));
        ASSERT_EQ(f.Grid2->TextMatrix(0, 9), QStringLiteral("シャンパン・ドンペリニヨン"));
        ASSERT_EQ(f.Grid3->TextMatrix(0, 6), QStringLiteral("オーダーポイント"));
        ASSERT_FALSE(f.Grid4->TextMatrix(3, 1).isEmpty());
        expectFrameOnScreen(&f);
        expectTextsFit(&f);
        closeDropping(&f);
    }
    {
        SCOPED_TRACE("frmMItiran");
        frmMItiran f;
        ASSERT_TRUE(f.showModeless());
        f.Command6_Click();
        int account = 0;
        for (int r = 1; r < f.Grid4->Rows(); ++r)
            if (f.Grid4->TextMatrix(r, 2) == QStringLiteral("普通1234567 ﾀｶﾊｼﾐｸ")) account = r;
        ASSERT_GT(account, 0) << f.Grid4->Rows() << " rows";
        expectFrameOnScreen(&f);
        expectTextsFit(f.Grid4);
        // The panel shows every column without scrolling sideways, inside
        // the window.
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.rect().contains(f.Picture1->geometry())) << where(f.Picture1).toStdString();
        EXPECT_FALSE(f.Grid4->horizontalScrollBar()->isVisibleTo(&f));
    }
    {
        SCOPED_TRACE("frmNippou");
        frmNippou f;
        ASSERT_TRUE(f.showModeless());
        ASSERT_EQ(f.Grid1->TextMatrix(0, 3), QStringLiteral("労働時間"));
        ASSERT_EQ(f.Grid1->TextMatrix(1, 3), QStringLiteral("10.75"));
        expectFrameOnScreen(&f);
        expectTextsFit(&f);
        // The totals stand under their columns.
        for (int c = 0; c < f.Grid1->Cols(); ++c) EXPECT_EQ(f.Grid6->ColWidth(c), f.Grid1->ColWidth(c)) << c;
    }
    {
        SCOPED_TRACE("frmUitiran");
        frmUitiran f;
        ASSERT_TRUE(f.showModeless());
        ASSERT_EQ(f.Grid1->TextMatrix(0, 15), QStringLiteral("キャスト時数"));
        expectFrameOnScreen(&f);
        expectTextsFit(&f);
        // The rows under the days stand under their columns.
        EXPECT_EQ(f.Grid2->ColWidth(0), f.Grid1->ColWidth(0) + f.Grid1->ColWidth(1));
        for (int c = 2; c < f.Grid1->Cols(); ++c) EXPECT_EQ(f.Grid2->ColWidth(c - 1), f.Grid1->ColWidth(c)) << c;
        // Every column in view without scrolling sideways (the scroll bars
        // follow their ranges from the event loop).
        QCoreApplication::processEvents();
        EXPECT_FALSE(f.Grid1->horizontalScrollBar()->isVisibleTo(&f));
        EXPECT_FALSE(f.Grid2->horizontalScrollBar()->isVisibleTo(&f));
    }
    {
        SCOPED_TRACE("frmSiire");
        frmSiire f;
        ASSERT_TRUE(f.showModeless());
        ASSERT_GE(f.Grid2->TextMatrix(1, 1).size(), 10); // "\\1,254,540" or more
        expectFrameOnScreen(&f);
        expectTextsFit(&f);
    }
}
