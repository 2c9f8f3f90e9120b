// What the attendance report takes is what the payslip pays: a month typed
// into the report by the clerk's keys, and a month an earlier file holds
// with fractions in whole figures, shown alike on the report, the payslip,
// the payslip list and the order list, against figures worked out by hand.
#include "../payengine/PayFixture.h"

#include "CommonDialogDouble.h"
#include "ItiranOutputs.h"
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "Runtime.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmNippou.h"

#include <QApplication>
#include <QFile>
#include <map>

namespace {

const QString kPullIn = QStringLiteral("予定表のデータを日報に吸い上げますか？");
const QString kSave = QStringLiteral("データを保存しますか");

// The report's figure columns (hours .. day payment, the order item) and the
// payslip day grid's column of each.
constexpr int kReportCols[] = {3, 4, 5, 6, 7, 8, 9};
constexpr int kSlipCols[] = {2, 4, 5, 6, 7, 9, 10};

// A store paid by the calendar month (closing day 0), March 2027, with one
// order item (品5, a point each, no price) and two casts of hourly class 0
// (1500 yen an hour up to 30 points): ﾃｽﾄ1 (ID 1, roster index 0) and
// ﾃｽﾄ2 (ID 2, index 1).
class AttendanceToPay : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        setMonth(2027, 3, 0);
        auto& g = G();
        g.HantukiFlag = 0;
        g.TodayY = 2027;
        g.TodayM = 3;
        g.TodayD = 2;
        g.YusenTenpo = 0;
        addPerson(1, 0);
        addPerson(2, 0);
        addItem(5, 1, 0);
    }

    QString dayFile() const { return monthFile(storeFolder(0).value(), "", year, month, ".dat"); }

    // Roster index idx on the payslip window (its person box lists the
    // roster from the last entry).
    static void showPerson(frmMeisai2& w, int idx)
    {
        w.Combo2->setListIndex(G().MeiboCount - 1 - idx);
        ASSERT_EQ(w.Combo2->Text(), G().MeiboData[static_cast<std::size_t>(idx)].TennaiMei);
    }
    static double figure(const FlexGrid* g, int r, int c) { return shownFigure(g->TextMatrix(r, c)); }

    // The payslip window opened on the month as its files hold it.
    std::unique_ptr<frmMeisai2> openPayslip()
    {
        G().YomiYear = G().YomiMonth = 0;
        auto w = std::make_unique<frmMeisai2>();
        EXPECT_TRUE(w->showModeless());
        return w;
    }
    static void close(std::unique_ptr<frmMeisai2>& w)
    {
        closeDropping(w.get());
        w.reset();
    }
};

// A row of the report typed as the clerk types it: the name chosen in the
// row's picker by Alt+Down, Down and Enter, then each figure typed into its
// cell and taken by Enter (an empty text: the cell left alone).
void typeRow(frmNippou& f, int r, int name, const std::array<const char*, 7>& figures)
{
    clickCell(f.Grid1, r, 1);
    ASSERT_EQ(QApplication::focusWidget(), f.Combo2[0]);
    pressKey(f.Combo2[0], Qt::Key_Down, Qt::AltModifier);
    for (int i = 0; i <= name; ++i) pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Return);
    ASSERT_EQ(f.Grid1->TextMatrix(r, 1), G().MeiboData[static_cast<std::size_t>(name)].TennaiMei);
    for (std::size_t k = 0; k < figures.size(); ++k) {
        if (!*figures[k]) continue;
        clickCell(f.Grid1, r, kReportCols[k]);
        typeAtFocus(QString::fromUtf8(figures[k]));
        pressAtFocus(Qt::Key_Return);
        ASSERT_EQ(f.Grid1->TextMatrix(r, kReportCols[k]), QString::fromUtf8(figures[k]));
    }
}

} // namespace

// Two days of two casts typed into the report, hours and order counts with
// fractions (the payslip pays them as typed), a half nomination refused on
// the way. The payslip shows each day's figures as the report does and
// sums them as worked out here; the payslip list pays the same.
TEST_F(AttendanceToPay, AMonthTypedIntoTheReportIsWhatThePayslipPays)
{
    reload();
    // The figures typed: hours, 本指名, 本指延長, 場内指名, 同伴, 日払金, 品5.
    using Row = std::array<const char*, 7>;
    const std::map<int, std::vector<std::pair<int, Row>>> typed = {
        {2, {{0, Row{"7.5", "2", "1", "", "1", "5000", "0.5"}}, {1, Row{"6.25", "1", "", "", "", "3000", "1.5"}}}},
        {3, {{1, Row{"5", "", "", "2", "", "", "0.5"}}, {0, Row{"6.5", "1", "", "", "", "2000", "1.5"}}}},
    };
    // What each cast's row of each day shows on the report, by (day, roster index).
    std::map<std::pair<int, int>, QStringList> shownOnReport;
    {
        frmNippou f;
        {
            MsgBoxScript s;
            s.expect(kPullIn, Msg::No, "吸い上げ確認");
            ASSERT_TRUE(f.showModeless());
        }
        makeActive(&f);
        for (const auto& [day, rows] : typed) {
            if (day != G().SelDay) {
                MsgBoxScript s;
                s.expect(kPullIn, Msg::No, "吸い上げ確認");
                f.VSd->stepUp();
                s.verify();
                ASSERT_EQ(G().SelDay, day);
            }
            for (std::size_t r = 0; r < rows.size(); ++r) typeRow(f, int(r) + 1, rows[r].first, rows[r].second);
            // A half nomination is refused in its cell, the cell as it was.
            clickCell(f.Grid1, 1, 4);
            TextBox* box = QApplication::focusWidget() == f.Text24[2] ? f.Text24[2] : nullptr;
            ASSERT_TRUE(box);
            const QString before = f.Grid1->TextMatrix(1, 4);
            {
                MsgBoxScript s;
                s.expect(notWholeMessage(kNippouCountField), Msg::OK);
                typeAtFocus("0.5");
                pressAtFocus(Qt::Key_Return);
            }
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(f.Grid1->TextMatrix(1, 4), before);
            pressAtFocus(Qt::Key_Escape);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                QStringList cells;
                for (int c : kReportCols) cells << f.Grid1->TextMatrix(int(r) + 1, c);
                shownOnReport[{day, rows[r].first}] = cells;
            }
        }
        // Day 3's totals row: each column the sum of the day's rows.
        const QStringList totals{"11.5", "1", "", "2", "", "2000", "2"};
        for (qsizetype k = 0; k < totals.size(); ++k)
            EXPECT_EQ(shownFigure(f.Grid6->TextMatrix(1, kReportCols[k])), shownFigure(totals[k])) << k;
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, "確認");
        EXPECT_TRUE(f.Unload());
    }

    // By hand, for the month:
    //   ﾃｽﾄ1: 14 h (7.5 + 6.5), 本指名 3, 延長 1, 同伴 1, 日払 7000, 品5 2;
    //         points 3 x 2 + 1 + 1 x 3 + 2 = 12, so 1500 yen an hour:
    //         basic pay 21000, less the day payments 7000.
    //   ﾃｽﾄ2: 11.25 h (6.25 + 5), 本指名 1, 場内 2, 日払 3000, 品5 2;
    //         points 2 + 2 + 2 = 6: basic pay 16875, less 3000.
    struct Hand {
        double hours, hon, ext, jyo, dou, hib, item, basic;
    };
    const Hand hand[2] = {{14, 3, 1, 0, 1, 7000, 2, 21000}, {11.25, 1, 0, 2, 0, 3000, 2, 16875}};
    // The window opens on the last roster entry; the first is shown next (a
    // person shown again comes from the payslip gathered as the window left
    // it, without day rows).
    auto w = openPayslip();
    for (int idx : {1, 0}) {
        SCOPED_TRACE(idx);
        showPerson(*w, idx);
        for (const auto& [key, cells] : shownOnReport) {
            if (key.second != idx) continue;
            for (qsizetype k = 0; k < cells.size(); ++k)
                EXPECT_EQ(figure(w->Grid1, key.first, kSlipCols[k]), shownFigure(cells[k]))
                    << "day " << key.first << " column " << kReportCols[k];
        }
        const Hand& h = hand[idx];
        const double sums[] = {h.hours, 0, h.hon, h.ext, h.jyo, h.dou, 0, h.hib, h.item};
        for (int c = 1; c <= 9; ++c) EXPECT_EQ(figure(w->Grid2, 3, c), sums[c - 1]) << c;
        EXPECT_EQ(figure(w->Grid4, 3, 1), h.basic);
        EXPECT_EQ(figure(w->Grid5, 3, 5), h.hib);
        EXPECT_EQ(figure(w->Grid5, 3, 7), h.hib);
    }
    close(w);

    frmMItiran list;
    ASSERT_TRUE(list.showModeless());
    ASSERT_EQ(list.Grid1->Rows(), 4); // the two casts and the try-out row
    for (int idx = 0; idx < 2; ++idx) {
        EXPECT_EQ(list.Grid1->TextMatrix(idx + 1, 1), "; " + G().MeiboData[std::size_t(idx)].TennaiMei);
        EXPECT_EQ(figure(list.Grid1, idx + 1, 3), hand[idx].basic) << idx;
        EXPECT_EQ(figure(list.Grid1, idx + 1, 14), hand[idx].hib) << idx;
    }
    const OrderList orders = orderList(list.list());
    ASSERT_EQ(orders.counts.values.size(), 2u);
    for (int idx = 0; idx < 2; ++idx) {
        const Hand& h = hand[idx];
        // Days, hours, 本指名, 延長, 場内, 同伴 (the wage column between them aside).
        const std::pair<std::size_t, double> counts[] = {{0, 2},     {2, h.hours}, {3, h.hon},
                                                         {4, h.ext}, {5, h.jyo},   {6, h.dou}};
        for (const auto& [c, v] : counts) EXPECT_EQ(orders.counts.values[std::size_t(idx)][c], v) << idx << " " << c;
        EXPECT_EQ(orders.counts.values[std::size_t(idx)][kOrderCounts], h.item) << idx;
    }
}

// A month an earlier file wrote with fractions in whole figures. ﾃｽﾄ1:
// 本指名 2.5, 延長 0.5 and 日払金 5000.5 on the 2nd, 本指名 1 and 延長 0.5
// on the 3rd, 本指名 1.5 and 同伴 0.5 on the 4th; ﾃｽﾄ2: 場内 1.5 and 同伴 2.5 on the
// 2nd, 場内 1.5 on the 3rd. A count shows and pays as kept and a month adds
// the days exactly (本指名 5, 延長 0.5 + 0.5 = 1, 場内 1.5 + 1.5 = 3, where
// a sum rounded at each addition gave 4, 0 and 4; 同伴 2.5 and 0.5); a day
// payment is its whole yen, 5000. The report (cells, totals, print), the
// payslip (day rows, sums, deductions), the list and the order list show
// the same. A whole count typed over a sum with a fraction is taken.
// Reading changes nothing in the file.
TEST_F(AttendanceToPay, AnEarlierFilesFractionsShowAndPayAlikeEverywhere)
{
    attend(dayOf(2), 1, 5, 2.5, 0.5, 0, 0, 5000.5);
    attend(dayOf(2), 2, 5, 0, 0, 1.5, 2.5);
    attend(dayOf(3), 1, 5, 1, 0.5);
    attend(dayOf(3), 2, 5, 0, 0, 1.5);
    attend(dayOf(4), 1, 5, 1.5, 0, 0, 0.5);
    reload();
    const QByteArray file = [&] {
        QFile in(dayFile());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }();

    {
        frmNippou f;
        ASSERT_TRUE(f.showModeless());
        // The 2nd: 本指名, 延長, 場内, 同伴, 日払金 of each row and the totals.
        const QStringList rows[2] = {{"2.5", "0.5", "0", "0", "5000"}, {"0", "0", "1.5", "2.5", "0"}};
        const QStringList totals = {"2.5", "0.5", "1.5", "2.5", "5000"};
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 2; ++r) EXPECT_EQ(f.Grid1->TextMatrix(r + 1, 4 + c), rows[r][c]) << r << " " << c;
            EXPECT_EQ(shownFigure(f.Grid6->TextMatrix(1, 4 + c)), shownFigure(totals[c])) << c;
        }
        // Opened and left by Enter, the cell takes nothing.
        makeActive(&f);
        clickCell(f.Grid1, 1, 4);
        EXPECT_EQ(f.Text24[2]->selectedText(), "2.5");
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(f.Grid1->TextMatrix(1, 4), "2.5");
        {
            CommonDialogDouble dialogs;
            f.Command3_Click();
            const RecordingPrinter* p = dialogs.lastPrinter();
            ASSERT_TRUE(p);
            for (const char* t : {"2.5", "5000"}) EXPECT_NE(p->findText(t), nullptr) << t;
            for (const char* t : {"5000.5", "5001"}) EXPECT_EQ(p->findText(t), nullptr) << t;
        }
        f.VSd->stepUp();
        EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "0.5");
        f.VSd->stepUp();
        EXPECT_EQ(f.Grid1->TextMatrix(1, 4), "1.5");
        MsgBoxScript none;
        EXPECT_FALSE(f.changed());
        EXPECT_TRUE(f.Unload());
    }

    auto w = openPayslip();
    // Day rows 2..4 (本指名, 延長, 場内, 同伴, 日払い), then the month's sums
    // (the window opens on the last roster entry; one shown again comes
    // without day rows).
    struct Slip {
        int idx;
        QStringList days[3];
        QStringList sums;
    };
    const Slip slips[] = {
        {1, {{"", "", "1.5", "2.5", ""}, {"", "", "1.5", "", ""}, {"", "", "", "", ""}}, {"", "", "3", "2.5", ""}},
        {0, {{"2.5", "0.5", "", "", "5000"}, {"1", "0.5", "", "", ""}, {"1.5", "", "", "0.5", ""}}, {"5", "1", "", "0.5", "5000"}},
    };
    constexpr int kDayCols[] = {4, 5, 6, 7, 9};
    constexpr int kSumCols[] = {3, 4, 5, 6, 8};
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.idx);
        showPerson(*w, slip.idx);
        for (int d = 2; d <= 4; ++d)
            for (int c = 0; c < 5; ++c) EXPECT_EQ(w->Grid1->TextMatrix(d, kDayCols[c]), slip.days[d - 2][c]) << d << " " << c;
        for (int c = 0; c < 5; ++c) EXPECT_EQ(w->Grid2->TextMatrix(3, kSumCols[c]), slip.sums[c]) << c;
    }
    EXPECT_EQ(w->Grid5->TextMatrix(3, 5), "5000");
    EXPECT_EQ(figure(w->Grid3, 3, 4), 5 * 2 + 1); // nomination points: 2 a nomination, 1 an extension
    // 1 typed over the 0.5 companion visits is taken (their whole shows 1 too).
    makeActive(w.get());
    clickCell(w->Grid2, 3, 6);
    ASSERT_EQ(QApplication::focusWidget(), w->Text6);
    EXPECT_EQ(w->Text6->selectedText(), "0.5");
    typeAtFocus("1");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(w->Grid2->TextMatrix(3, 6), "1");
    EXPECT_EQ(w->sheet.value(PayslipSheet::Work, 3, 6), 1);
    close(w);

    frmMItiran list;
    ASSERT_TRUE(list.showModeless());
    EXPECT_EQ(list.Grid1->TextMatrix(1, 14), "5,000");
    const OrderList orders = orderList(list.list());
    const double counts[2][4] = {{5, 1, 0, 0.5}, {0, 0, 3, 2.5}}; // 本指名, 延長, 場内, 同伴
    for (int idx = 0; idx < 2; ++idx)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(orders.counts.values.at(std::size_t(idx)).at(3 + c), counts[idx][c]) << idx << " " << c;

    QFile in(dayFile());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), file);
}
