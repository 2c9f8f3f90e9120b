// A paid month keeps the pay cycle and the pay period it was paid under:
// after 給料基本設定 switched between 全期 and 半期 and the salary closing day
// changed, the month's payslip (its grids, its period, both papers with
// their period lines), the payslip list (its lines and caption, its CSV, its
// bank list, both batch papers) and the income-tax list show it as it was
// paid, and showing it writes nothing. A month not yet saved follows
// today's settings, and so does a month saved before the payslip kept
// them.
#include "../payengine/PayFixture.h"

#include "CommonDialogDouble.h"
#include "ItiranOutputs.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "WorkPeriod.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmPriMode.h"
#include "frmSentaku.h"
#include "frmSentaku2.h"
#include "frmZei2.h"

#include <QApplication>
#include <QTimer>

namespace {

class PaidMonthKeepsItsCycle : public PayTest {
protected:
    // すず, by transfer, 10 hours a day on 1 to 10 December 2026 and on 11
    // to 20 January 2027, a main nomination every other day; her insurances
    // 5,000 + 9,000.
    void SetUp() override
    {
        PayTest::SetUp();
        setMonth(2027, 1, 31);
        auto& g = G();
        g.TodayY = 2027;
        g.TodayM = 1;
        g.YusenTenpo = 0;
        g.InsatuFlag.fill(1);
        MeiboRec& r = addPerson(1, 0);
        r.TennaiMei = QStringLiteral("すず");
        r.CardText[1] = QStringLiteral("鈴木すず");
        r.CardText[57] = QStringLiteral("7654321 ｽｽﾞ");
        r.Ginkou = {QStringLiteral("みずほ"), QStringLiteral("新宿"), QStringLiteral("普通")};
        r.Hoken = {5000, 9000, 0, 0};
        for (int d = 1; d <= 10; ++d) attend(dayOf(2026, 12, d), 1, 10, d % 2);
        for (int d = 11; d <= 20; ++d) attend(dayOf(d), 1, 10, d % 2);
    }
    // The store's settings: paid in halves or once, the salary closing day.
    void settle(bool halves, int closing)
    {
        G().HantukiFlag = halves ? 1 : 0;
        G().SimeKyuyo = static_cast<qint16>(closing);
        reload();
        G().YomiYear = G().YomiMonth = 0;
    }

    static void press(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    // The payslip window on January, moved into December by Down in the
    // month box when asked.
    static std::unique_ptr<frmMeisai2> payslip(bool december)
    {
        G().YomiYear = G().YomiMonth = 0;
        auto w = std::make_unique<frmMeisai2>();
        EXPECT_TRUE(w->showModeless());
        makeActive(w.get());
        if (december) {
            w->txm->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Down);
        }
        EXPECT_EQ(G().SelMonth, december ? 12 : 1);
        return w;
    }
    // OK in the print-item chooser, then 全期印刷 in the period chooser when
    // the month is paid in halves; the button pressed.
    template <class Items>
    static void printWith(QWidget* button, bool halves)
    {
        whenModalShown([halves](QWidget* m) {
            auto* items = qobject_cast<Items*>(m);
            ASSERT_NE(items, nullptr) << m->metaObject()->className();
            if (halves) {
                whenModalShown([](QWidget* p) {
                    auto* period = qobject_cast<frmPriMode*>(p);
                    ASSERT_NE(period, nullptr);
                    period->Command1_Click(0);
                });
            } else {
                // A month paid once asks no period: one asked is answered
                // 全期印刷 and told.
                QTimer::singleShot(0, [] {
                    if (auto* period = qobject_cast<frmPriMode*>(QApplication::activeModalWidget())) {
                        ADD_FAILURE() << "a period asked of a month paid once";
                        period->Command1_Click(0);
                    }
                });
            }
            items->Command1_Click();
        });
        makeActive(button->window());
        press(button);
    }
    static QStringList texts(const CommonDialogDouble& dialogs)
    {
        QStringList s;
        for (const auto& p : dialogs.printers)
            for (const PrintOp& op : p->texts()) s << op.text;
        return s;
    }

    // Everything December shows, `halves` as it was paid.
    QStringList december(bool halves)
    {
        QStringList s;
        {
            auto w = payslip(true);
            s << w->Label8->text() << QString::number(w->Grid1->Rows()) << w->Grid1->TextMatrix(1, 0)
              << w->Grid1->TextMatrix(w->Grid1->Rows() - 1, 0);
            for (FlexGrid* g : {w->Grid2, w->Grid3, w->Grid4, w->Grid5})
                for (int r = 1; r <= 3; ++r)
                    for (int c = 1; c < g->Cols(); ++c) s << g->TextMatrix(r, c);
            for (QLabel* l : {w->Label15[0], w->Label15[1], w->Label12, w->Label11, w->Label13}) s << l->text();
            s << w->Text7->Text();
            CommonDialogDouble dialogs;
            printWith<frmSentaku>(w->Command2, halves);  // パターン1印刷
            printWith<frmSentaku2>(w->Command8, halves); // パターン2印刷
            s << texts(dialogs);
            MsgBoxScript none;
            makeActive(w.get());
            press(w->Command5);
            EXPECT_FALSE(w->isLoaded());
        }
        {
            frmMItiran f;
            EXPECT_TRUE(f.showModeless());
            makeActive(&f);
            f.setYearMonth(2026, 12);
            s << QString::number(f.Frame2->isVisibleTo(&f)) << f.Label3->text();
            for (int c = 0; c < f.Grid1->Cols(); ++c) s << f.Grid1->TextMatrix(1, c);
            s << itiranCsvText(f.list());
            CommonDialogDouble dialogs;
            {
                MsgBoxScript names;
                names.expect(QStringLiteral("従業員名を印刷しますか？"), Msg::Yes, QStringLiteral("名前印刷確認"));
                f.Command7_Click(); // 銀行別集計印刷
            }
            printWith<frmSentaku>(f.Command1, halves);  // 明細の一括印刷1
            printWith<frmSentaku2>(f.Command9, halves); // 明細の一括印刷2
            s << texts(dialogs);
            f.Command4_Click();
        }
        {
            frmZei2 z;
            EXPECT_TRUE(z.showModeless());
            makeActive(&z);
            const std::pair<TextBox*, int> typed[] = {
                {z.txy[0], 2026}, {z.txm[0], 12}, {z.txy[1], 2026}, {z.txm[1], 12}};
            for (const auto& [box, v] : typed) {
                box->setFocus(Qt::TabFocusReason);
                retype(box, QString::number(v));
            }
            press(z.Command1); // 再計算
            s << z.Grid1->TextMatrix(1, 2) << z.Grid1->TextMatrix(1, 4) << z.Grid2->TextMatrix(1, 4)
              << z.Label3->text();
            z.Command4_Click();
        }
        return s;
    }

    QString dat2(int y, int m) const { return monthFile(storeFolder(0).value(), "", y, m, ".dat2"); }
};

} // namespace

// December paid (保存 on its payslip) under one cycle and closing day, then
// both changed: every output of December reads as paid, its period line
// too, and nothing is written; January, not saved, follows the settings as
// they stand; December saved before the payslip kept them reads by today's
// settings, as it always did.
TEST_F(PaidMonthKeepsItsCycle, EveryOutputOfAPaidMonthReadsAsPaid)
{
    struct Case {
        const char* what;
        bool paidHalves;
        int paidClosing;
        bool nowHalves;
        int nowClosing;
        QString periodLine; // the detailed payslip's period as paid
    };
    const Case cases[] = {
        {"once a month to the month's end, then in halves to the 20th", false, 31, true, 20,
         QStringLiteral(" 2026年 12月 1日～ 2026年 12月 31日")},
        {"in halves to the 25th, then once a month to the month's end", true, 25, false, 31,
         QStringLiteral(" 2026年 11月 26日～ 2026年 12月 25日")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(dat2(2026, 12));
        settle(c.paidHalves, c.paidClosing);
        {
            auto w = payslip(true);
            ASSERT_NE(w->Label13->text(), QString());
            press(w->Command3); // 保存
            MsgBoxScript none;
            press(w->Command5);
        }
        const QByteArray paidFile = readBytes(dat2(2026, 12));
        const QStringList paid = december(c.paidHalves);
        ASSERT_TRUE(paid.contains(c.periodLine));
        ASSERT_NE(paid.filter(QStringLiteral("の所得一覧です")).value(0), QString());

        settle(c.nowHalves, c.nowClosing);
        EXPECT_EQ(december(c.paidHalves), paid);
        EXPECT_EQ(readBytes(dat2(2026, 12)), paidFile);

        // January, not saved: today's cycle and period.
        {
            auto w = payslip(false);
            EXPECT_EQ(w->m_cycle, (pay::PayCycle{c.nowHalves, c.nowClosing}));
            const auto days = workPeriodDays(c.nowClosing, 2027, 1);
            EXPECT_EQ(w->Label8->text(), closesInsideMonth(c.nowClosing)
                                             ? periodSpanCaption(days) + QStringLiteral("の給料明細です")
                                             : QStringLiteral(" 1月の給料明細"));
            closeDropping(w.get());
        }
        // December as saved before the payslip kept what it was paid under
        // (its last block gone): today's cycle and period.
        const QList<QByteArray> lines = paidFile.split('\n');
        ASSERT_EQ(lines[lines.size() - 6], QByteArray("4\r"));
        qsizetype block = 0;
        for (qsizetype i = lines.size() - 6; i < lines.size() - 1; ++i) block += lines[i].size() + 1;
        writeBytes(dat2(2026, 12), paidFile.left(paidFile.size() - block));
        {
            auto w = payslip(true);
            EXPECT_EQ(w->m_cycle, (pay::PayCycle{c.nowHalves, c.nowClosing}));
            closeDropping(w.get());
        }
    }
}
