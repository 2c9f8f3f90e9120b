// A paid month keeps the insurances its payslip was saved with: a later
// change of the roster's insurance (typed in a later month's payslip, or on
// the employee card) reaches the months not yet saved and leaves the saved
// month's payslip, its papers, the payslip list with its CSV and bank list
// and the income-tax list as they were. A month saved before the
// insurances were kept with it reads the roster as it always did.
#include "../payengine/PayFixture.h"

#include "CommonDialogDouble.h"
#include "ItiranOutputs.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmZei2.h"
#include "frmpers.h"

#include <QApplication>

namespace {

class SavedMonthKeeps : public PayTest {
protected:
    // 玲奈, paid by the month, by transfer: 8 hours a day on 10 to 14
    // December 2026 and 6 on 10 January 2027; her insurances 5,000 + 9,000
    // + 0 + 5,000.
    void SetUp() override
    {
        PayTest::SetUp();
        setMonth(2027, 1, 31);
        auto& g = G();
        g.HantukiFlag = 0;
        g.TodayY = 2027;
        g.TodayM = 1;
        g.YusenTenpo = 0;
        g.InsatuFlag.fill(1);
        MeiboRec& r = addPerson(1, 0);
        r.TennaiMei = QStringLiteral("玲奈");
        r.CardText[1] = QStringLiteral("佐藤玲奈");
        r.CardText[57] = QStringLiteral("7654321 ｻﾄｳ");
        r.Ginkou = {QStringLiteral("みずほ"), QStringLiteral("新宿"), QStringLiteral("普通")};
        r.Hoken = {5000, 9000, 0, 5000};
        for (int d = 10; d <= 14; ++d) attend(dayOf(2026, 12, d), 1, 8, 1);
        attend(dayOf(10), 1, 6);
        reload();
        g.YomiYear = g.YomiMonth = 0;
    }

    static void press(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    // The payslip window, on January (this month), moved by Up or Down in
    // the month box as many times as asked.
    static std::unique_ptr<frmMeisai2> payslip(int monthsOn = 0)
    {
        G().YomiYear = G().YomiMonth = 0;
        auto w = std::make_unique<frmMeisai2>();
        EXPECT_TRUE(w->showModeless());
        makeActive(w.get());
        w->txm->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < std::abs(monthsOn); ++i) pressAtFocus(monthsOn < 0 ? Qt::Key_Down : Qt::Key_Up);
        return w;
    }
    static void close(frmMeisai2& w)
    {
        MsgBoxScript none;
        press(w.Command5);
        EXPECT_FALSE(w.isLoaded());
    }
    static QStringList texts(const CommonDialogDouble& dialogs)
    {
        QStringList s;
        for (const auto& p : dialogs.printers)
            for (const PrintOp& op : p->texts()) s << op.text;
        return s;
    }

    // Everything December shows of her: the payslip on screen and its two
    // papers, her line of the payslip list, its CSV and its bank list, her
    // line of the income-tax list of December.
    QStringList december()
    {
        QStringList s;
        {
            auto w = payslip(-1);
            EXPECT_EQ(G().SelMonth, 12);
            for (FlexGrid* g : {w->Grid2, w->Grid3, w->Grid4, w->Grid5})
                for (int r = 1; r <= 3; ++r)
                    for (int c = 1; c < g->Cols(); ++c) s << g->TextMatrix(r, c);
            for (QLabel* l : {w->Label12, w->Label11, w->Label13}) s << l->text();
            for (TextBox* t : w->Text8) s << t->Text();
            s << w->Text7->Text();
            CommonDialogDouble dialogs;
            w->pri12();
            w->pri12x();
            s << texts(dialogs);
            close(*w);
        }
        {
            frmMItiran f;
            EXPECT_TRUE(f.showModeless());
            f.setYearMonth(2026, 12);
            for (int c = 0; c < f.Grid1->Cols(); ++c) s << f.Grid1->TextMatrix(1, c);
            s << itiranCsvText(f.list());
            CommonDialogDouble dialogs;
            MsgBoxScript names;
            names.expect(QStringLiteral("従業員名を印刷しますか？"), Msg::Yes, QStringLiteral("名前印刷確認"));
            f.Command7_Click(); // 銀行別集計印刷
            s << texts(dialogs);
            f.Command4_Click();
        }
        {
            frmZei2 z;
            EXPECT_TRUE(z.showModeless());
            makeActive(&z);
            for (TextBox* box : {z.txy[0], z.txy[1]}) {
                box->setFocus(Qt::TabFocusReason);
                retype(box, QStringLiteral("2026"));
            }
            z.txm[0]->setFocus(Qt::TabFocusReason);
            retype(z.txm[0], QStringLiteral("12"));
            press(z.Command1); // 再計算
            for (int c = 0; c < z.Grid1->Cols(); ++c) s << z.Grid1->TextMatrix(1, c);
            z.Command4_Click();
        }
        return s;
    }
};

// The card's pension box typed, then 戻る and はい to the roster question.
void pensionOnTheCard(QWidget* m)
{
    auto* card = qobject_cast<frmpers*>(m);
    ASSERT_NE(card, nullptr);
    makeActive(card);
    card->Text7[1]->setFocus(Qt::TabFocusReason);
    retype(card->Text7[1], QStringLiteral("9500"));
    card->Command9->setFocus(Qt::TabFocusReason);
    spaceAtFocus();
}

} // namespace

TEST_F(SavedMonthKeeps, ALaterChangeOfTheRosterLeavesAPaidMonthAsItWas)
{
    // December paid: its payslip saved (deductions 19,000).
    {
        auto w = payslip(-1);
        ASSERT_EQ(G().SelMonth, 12);
        ASSERT_EQ(w->Combo2->Text(), QStringLiteral("玲奈"));
        EXPECT_EQ(w->Label11->text(), QStringLiteral("19,000"));
        press(w->Command3);
        close(*w);
    }
    const QStringList paid = december();
    ASSERT_TRUE(paid.contains(QStringLiteral("19,000")));

    // January: 健康保険 5,000 → 5,500 typed and saved; then the pension
    // 9,000 → 9,500 on the employee card opened from it.
    {
        auto w = payslip();
        ASSERT_EQ(G().SelMonth, 1);
        {
            MsgBoxScript s;
            s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
            w->Text8[0]->setFocus(Qt::TabFocusReason);
            retype(w->Text8[0], QStringLiteral("5500"));
        }
        EXPECT_EQ(w->Label11->text(), QStringLiteral("19,500"));
        press(w->Command3);
        {
            MsgBoxScript s;
            s.expect(QStringLiteral("名簿のデータの変更を保存しますか"), Msg::Yes, QStringLiteral("確認"));
            whenModalShown(pensionOnTheCard);
            press(w->Command4);
        }
        makeActive(w.get());
        // January saved keeps what it was saved with; the roster holds both changes.
        EXPECT_EQ(w->Text8[1]->Text(), QStringLiteral("9000"));
        EXPECT_EQ(w->Label11->text(), QStringLiteral("19,500"));
        close(*w);
    }
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().MeiboData[0].Hoken[0], 5500);
    EXPECT_EQ(G().MeiboData[0].Hoken[1], 9500);

    // December as it was paid, everywhere.
    EXPECT_EQ(december(), paid);

    // February, not saved, takes the roster as it stands.
    {
        auto w = payslip(1);
        ASSERT_EQ(G().SelMonth, 2);
        EXPECT_EQ(w->Text8[0]->Text(), QStringLiteral("5500"));
        EXPECT_EQ(w->Text8[1]->Text(), QStringLiteral("9500"));
        EXPECT_EQ(w->Label11->text(), QStringLiteral("20,000"));
        close(*w);
    }

    // December as an earlier version saved it, without its insurances: it
    // deducts the roster's as it always did.
    const QString file = monthFile(storeFolder(0).value(), "", 2026, 12, ".dat2");
    const QByteArray bytes = readBytes(file);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 15);
    // Her insurances, what her tax was worked out with and what she was paid
    // under: the file's last blocks.
    EXPECT_EQ(lines[lines.size() - 15], QByteArray("4\r"));
    EXPECT_EQ(lines[lines.size() - 10], QByteArray("3\r"));
    EXPECT_EQ(lines[lines.size() - 6], QByteArray("4\r"));
    qsizetype block = 0;
    for (qsizetype i = lines.size() - 15; i < lines.size() - 1; ++i) block += lines[i].size() + 1;
    writeBytes(file, bytes.left(bytes.size() - block));
    {
        auto w = payslip(-1);
        EXPECT_EQ(w->Text8[0]->Text(), QStringLiteral("5500"));
        EXPECT_EQ(w->Label11->text(), QStringLiteral("20,000"));
        close(*w);
    }
}
