// A paid month keeps what its income tax was worked out with: a later
// change of the person's declaration (扶養家族 typed on a later month's
// payslip or on the employee card, 扶養者数 typed in the income-tax list,
// the taxation ticked on the card) reaches the months not yet saved and
// leaves the saved month's tax as it was, on the payslip shown again and in
// the income-tax list's month and totals (its papers and the payslip list
// with them). A month saved before the declaration was kept with it takes
// the roster's as it always did.
#include "../payengine/PayFixture.h"

#include "CommonDialogDouble.h"
#include "ItiranOutputs.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "Runtime.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmZei2.h"
#include "frmpers.h"

#include <QApplication>
#include <functional>
#include <optional>

namespace {

const QString kQuestion = QStringLiteral("後変更したデータを保存しますか");
const QString kRosterQuestion = QStringLiteral("名簿のデータの変更を保存しますか");

class SavedMonthKeepsItsTax : public PayTest {
protected:
    // すず, paid by the month, by transfer, 甲 declared with no dependant:
    // 10 hours a day on 1 to 10 December 2026 and on 11 to 20 January 2027;
    // her insurances 5,000 + 9,000 + 0 + 5,000.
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
        r.TennaiMei = QStringLiteral("すず");
        r.CardText[57] = QStringLiteral("7654321 ｽｽﾞ");
        r.Ginkou = {QStringLiteral("みずほ"), QStringLiteral("新宿"), QStringLiteral("普通")};
        r.Hoken = {5000, 9000, 0, 5000};
        r.FuyouSinkoku = 1;
        r.FuyouSu = 0;
        for (int d = 1; d <= 10; ++d) attend(dayOf(2026, 12, d), 1, 10);
        for (int d = 11; d <= 20; ++d) attend(dayOf(d), 1, 10);
        reload();
        g.YomiYear = g.YomiMonth = 0;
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
        EXPECT_EQ(w->Combo2->Text(), QStringLiteral("すず"));
        return w;
    }
    // 戻る, answering the save question when asked.
    static void close(frmMeisai2& w, std::optional<int> answer = std::nullopt)
    {
        MsgBoxScript s;
        if (answer) s.expect(kQuestion, *answer, QStringLiteral("確認"));
        press(w.Command5);
        EXPECT_FALSE(w.isLoaded());
    }
    static QStringList taxBoxes(const frmMeisai2& w)
    {
        return {w.Label7[0]->text(), w.Text7->Text(), QString::number(w.Option1[1]->Value()),
                QString::number(w.Check4->Value()), w.Text9->Text()};
    }
    static QStringList texts(const CommonDialogDouble& dialogs)
    {
        QStringList s;
        for (const auto& p : dialogs.printers)
            for (const PrintOp& op : p->texts()) s << op.text;
        return s;
    }

    // The income-tax list over a span: her line's 所得税額 and the totals'.
    struct TaxFigures {
        QString line, total;
        bool operator==(const TaxFigures&) const = default;
    };
    static TaxFigures taxList(int fromYear, int fromMonth, int toYear, int toMonth)
    {
        frmZei2 z;
        EXPECT_TRUE(z.showModeless());
        makeActive(&z);
        const std::pair<TextBox*, int> typed[] = {
            {z.txy[0], fromYear}, {z.txm[0], fromMonth}, {z.txy[1], toYear}, {z.txm[1], toMonth}};
        for (const auto& [box, v] : typed) {
            box->setFocus(Qt::TabFocusReason);
            retype(box, QString::number(v));
        }
        press(z.Command1); // 再計算
        TaxFigures f{z.Grid1->TextMatrix(1, 4), z.Grid2->TextMatrix(1, 4)};
        z.Command4_Click();
        return f;
    }

    // Everything December shows of her: the payslip shown again (its tax
    // boxes, grids and totals) and its two papers, her line of the payslip
    // list, its CSV and its bank list, her tax in the income-tax list of
    // December and its total.
    QStringList december()
    {
        QStringList s;
        {
            auto w = payslip(true);
            s << taxBoxes(*w);
            for (FlexGrid* g : {w->Grid2, w->Grid3, w->Grid4, w->Grid5})
                for (int r = 1; r <= 3; ++r)
                    for (int c = 1; c < g->Cols(); ++c) s << g->TextMatrix(r, c);
            for (QLabel* l : {w->Label12, w->Label11, w->Label13}) s << l->text();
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
        const TaxFigures t = taxList(2026, 12, 2026, 12);
        s << t.line << t.total;
        return s;
    }
    // January's tax on its payslip (not saved: the roster's declaration as
    // it stands), closed asking nothing.
    QString january()
    {
        auto w = payslip(false);
        const QString tax = w->Text7->Text();
        close(*w);
        return tax;
    }

    QString meibo() const { return storeFile(0, "meibo.dat").value(); }
    QString dat2(int y, int m) const { return monthFile(storeFolder(0).value(), "", y, m, ".dat2"); }
};

// The card opened from January's payslip, a step on it, then 戻る and はい
// to the roster's question; January closed unsaved.
void onTheCard(frmMeisai2& w, const std::function<void(frmpers&)>& step)
{
    {
        MsgBoxScript s;
        s.expect(kRosterQuestion, Msg::Yes, QStringLiteral("確認"));
        whenModalShown([&](QWidget* m) {
            auto* card = qobject_cast<frmpers*>(m);
            ASSERT_NE(card, nullptr);
            makeActive(card);
            step(*card);
            card->Command9->setFocus(Qt::TabFocusReason);
            spaceAtFocus(); // 戻る
        });
        w.Command4->setFocus(Qt::TabFocusReason);
        spaceAtFocus(); // 個人情報変更
    }
    makeActive(&w);
}

} // namespace

TEST_F(SavedMonthKeepsItsTax, ALaterChangeOfTheDeclarationLeavesAPaidMonthsTaxAsItWas)
{
    // December paid: its payslip saved, taxed by column 甲 with no dependant.
    {
        auto w = payslip(true);
        ASSERT_EQ(w->Label7[0]->text(), QStringLiteral("所得税額(甲)"));
        ASSERT_NE(w->Text7->Text(), QStringLiteral("0"));
        press(w->Command3); // 保存
        close(*w);
    }
    const QStringList paid = december();
    const QString janAsDeclared = january();
    const QByteArray meiboPaid = readBytes(meibo());

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"扶養家族 2 typed on January's payslip and saved",
         [this] {
             auto w = payslip(false);
             w->Text9->setFocus(Qt::TabFocusReason);
             retype(w->Text9, QStringLiteral("2"));
             press(w->Command3);
             close(*w);
         }},
        {"扶養家族 2 typed on the card",
         [this] {
             auto w = payslip(false);
             onTheCard(*w, [](frmpers& card) {
                 card.Text6->setFocus(Qt::TabFocusReason);
                 retype(card.Text6, QStringLiteral("2"));
             });
             close(*w, Msg::No); // January recomputed with the card's figure, not saved
         }},
        {"扶養者数 3 typed in the income-tax list",
         [] {
             frmZei2 z;
             ASSERT_TRUE(z.showModeless());
             makeActive(&z);
             clickCell(z.Grid1, 1, 6);
             ASSERT_EQ(QApplication::focusWidget(), z.Text24);
             retype(z.Text24, QStringLiteral("3"));
             press(z.Command4); // 戻る: the roster written back
             ASSERT_FALSE(z.isLoaded());
         }},
        {"ホステス式課税 ticked on the card",
         [this] {
             auto w = payslip(false);
             onTheCard(*w, [](frmpers& card) { press(card.Check3); });
             close(*w, Msg::No);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        writeBytes(meibo(), meiboPaid);
        QFile::remove(dat2(2027, 1));
        c.make();
        ASSERT_NE(readBytes(meibo()), meiboPaid);
        // December as it was paid, everywhere.
        EXPECT_EQ(december(), paid);
        // January follows the roster: its payslip and the list agree, and
        // the span's total is December's as paid and January's.
        const auto yen = [](QString t) { return Val(t.remove(',')); };
        const QString jan = january();
        EXPECT_NE(jan, janAsDeclared);
        const TaxFigures janList = taxList(2027, 1, 2027, 1);
        EXPECT_EQ(yen(janList.line), yen(jan));
        const TaxFigures both = taxList(2026, 12, 2027, 1);
        const TaxFigures dec = taxList(2026, 12, 2026, 12);
        EXPECT_EQ(yen(both.line), yen(dec.line) + yen(jan));
        EXPECT_EQ(both.line, both.total);
    }

    // December as an earlier version saved it, without its declaration
    // (and what it was paid under, the block after it): its tax follows the
    // roster as it always did.
    const QString file = dat2(2026, 12);
    const QByteArray bytes = readBytes(file);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GE(lines.size(), 10);
    EXPECT_EQ(lines[lines.size() - 10], QByteArray("3\r")); // what her tax was worked out with
    EXPECT_EQ(lines[lines.size() - 6], QByteArray("4\r"));  // what she was paid under, the file's last block
    qsizetype block = 0;
    for (qsizetype i = lines.size() - 10; i < lines.size() - 1; ++i) block += lines[i].size() + 1;
    writeBytes(file, bytes.left(bytes.size() - block));
    auto w = payslip(true);
    EXPECT_EQ(w->Label7[0]->text(), QStringLiteral("所得税額(ホステス)"));
    EXPECT_NE(taxBoxes(*w), paid.mid(0, 5));
    close(*w);
}
