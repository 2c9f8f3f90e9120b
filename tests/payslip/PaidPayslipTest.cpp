// A paid payslip stays as it was paid: through the employee card opened
// from it (個人情報変更), with what the clerk typed on it, and until he asks
// to work it out again (再読み込み and the other controls that work it out
// again from the daily reports), asked first. A payslip not yet paid
// follows the card, keeping what the clerk typed. The month's file and
// meibo.dat are read back after every answer.
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "RosterFiles.h"
#include "SlipFixture.h"
#include "frmpers.h"

#include <QApplication>
#include <functional>
#include <optional>

namespace {

const QString kQuestion = QStringLiteral("後変更したデータを保存しますか");
const QString kRosterQuestion = QStringLiteral("名簿のデータの変更を保存しますか");

class PaidPayslip : public SlipTest {
protected:
    // あや, paid once a month: 6 hours with a main nomination on the 3rd and
    // 4 hours on the 5th (基本給 15,000 from the rate table); her health
    // insurance 8,000.
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0;
        people();
        attend(dayOf(3), 1, 6, 1);
        attend(dayOf(5), 1, 4);
    }
    void people()
    {
        G().MeiboCount = 0;
        for (MeiboRec& r : G().MeiboData) clearValue(r);
        MeiboRec& a = addPerson(1, 0);
        a.TennaiMei = QStringLiteral("あや");
        a.Hoken[0] = 8000;
    }
    // The window opened afresh on her month, the files written as the
    // fixture holds them.
    void openAfresh()
    {
        if (w && w->isLoaded()) closeDropping(w.get());
        w.reset();
        open();
        makeActive(w.get());
        ASSERT_EQ(w->Combo2->Text(), QStringLiteral("あや"));
    }
    // The window opened again on the files as they stand.
    void reopen()
    {
        w.reset();
        G().YomiYear = G().YomiMonth = 0;
        w = std::make_unique<frmMeisai2>();
        ASSERT_TRUE(w->showModeless());
        makeActive(w.get());
    }
    void press(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    void typeInto(FlexGrid* g, int r, int c, const QString& text)
    {
        clickCell(g, r, c);
        typeAtFocus(text);
        pressAtFocus(Qt::Key_Return);
        ASSERT_EQ(cell(g, r, c), text);
    }
    void typeInsurance(const QString& text)
    {
        MsgBoxScript s;
        s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
        w->Text8[0]->setFocus(Qt::TabFocusReason);
        retype(w->Text8[0], text);
    }
    // 基本給 200,000 typed over the 15,000 her days give, 保存, 戻る: her
    // payslip paid.
    void payWithTypedBasicPay()
    {
        openAfresh();
        ASSERT_EQ(cell(w->Grid4, 3, 1), QStringLiteral("15000"));
        typeInto(w->Grid4, 3, 1, QStringLiteral("200000"));
        press(w->Command3); // 保存
        closeAsking(std::nullopt);
    }
    // 戻る, the save question answered when it comes (none expected: nothing).
    void closeAsking(std::optional<int> answer)
    {
        {
            MsgBoxScript s;
            if (answer) s.expect(kQuestion, *answer, QStringLiteral("確認"));
            press(w->Command5);
        }
        ASSERT_FALSE(w->isLoaded());
    }
    // 個人情報変更, a step on the card, 戻る, and the roster's question
    // answered.
    void onTheCard(const std::function<void(frmpers&)>& step, int rosterAnswer)
    {
        {
            MsgBoxScript s;
            s.expect(kRosterQuestion, rosterAnswer, QStringLiteral("確認"));
            whenModalShown([&](QWidget* m) {
                auto* card = qobject_cast<frmpers*>(m);
                ASSERT_NE(card, nullptr);
                makeActive(card);
                step(*card);
                card->Command9->setFocus(Qt::TabFocusReason);
                spaceAtFocus(); // 戻る
            });
            press(w->Command4); // 個人情報変更
        }
        makeActive(w.get());
    }
    // The fields of the card: one the pay reads (寮費), one it does not (店内名).
    struct Field {
        const char* what;
        std::function<void(frmpers&)> change;
        std::function<bool(const MeiboRec&)> changed;
    };
    static std::vector<Field> fields()
    {
        return {
            {"店内名",
             [](frmpers& c) {
                 c.Text1[55]->setFocus(Qt::TabFocusReason);
                 retype(c.Text1[55], QStringLiteral("あやか"), false);
             },
             [](const MeiboRec& m) { return m.TennaiMei == QStringLiteral("あやか"); }},
            {"寮費",
             [](frmpers& c) {
                 c.Text8->setFocus(Qt::TabFocusReason);
                 retype(c.Text8, QStringLiteral("20000"), false);
             },
             [](const MeiboRec& m) { return m.Ryouhi == 20000; }},
        };
    }

    QString meibo() const { return storeFile(0, "meibo.dat").value(); }
    // Her record as meibo.dat holds it.
    MeiboRec onDisk() const
    {
        auto& g = G();
        const qint32 count = g.MeiboCount;
        const auto roster = g.MeiboData;
        EXPECT_EQ(yomiMeibo(meibo()), ReadStatus::Ok);
        const MeiboRec m = g.MeiboData[0];
        g.MeiboCount = count;
        g.MeiboData = roster;
        return m;
    }
    // Her payslip as the month's file holds it; none when it holds none.
    std::optional<MeisaiRec> slipOnDisk() const
    {
        MonthState m;
        if (readMeisaiInto(dat2(), m) != ReadStatus::Ok || m.MeisaiCount < 1) return std::nullopt;
        return m.MeisaiData[0];
    }
};

} // namespace

// A paid payslip (基本給 typed over the days' figure), reopened and shown as
// paid; a field of the card changed from it, the roster's question answered
// はい or いいえ: back in the payslip it shows as paid and is no change, 戻る
// asks nothing, the month's file is as paid, and meibo.dat holds the card's
// change (はい) or none (いいえ); reopened, it still shows as paid.
TEST_F(PaidPayslip, TheCardLeavesAPaidPayslipAsPaid)
{
    for (const Field& f : fields())
        for (const int answer : {Msg::Yes, Msg::No}) {
            SCOPED_TRACE(std::string(f.what) + (answer == Msg::Yes ? ", はい" : ", いいえ"));
            people();
            QFile::remove(dat2());
            payWithTypedBasicPay();
            const QByteArray paidFile = readBytes(dat2());
            reopen();
            ASSERT_EQ(cell(w->Grid4, 3, 1), QStringLiteral("200000"));
            const QStringList paid = screen();
            const QByteArray meiboBefore = readBytes(meibo());

            onTheCard(f.change, answer);
            EXPECT_EQ(screen(), paid);
            EXPECT_FALSE(w->changed());
            EXPECT_EQ(f.changed(onDisk()), answer == Msg::Yes);
            if (answer == Msg::No) {
                EXPECT_EQ(readBytes(meibo()), meiboBefore);
            }
            closeAsking(std::nullopt);
            EXPECT_EQ(readBytes(dat2()), paidFile);

            reopen();
            EXPECT_EQ(screen(), paid);
            closeAsking(std::nullopt);
        }
}

// 健康保険 5,000 and その他控除 700 typed, not saved, on a paid payslip and on
// one not yet paid; 寮費 20,000 on the card, はい: both typed figures stay on
// screen; the paid payslip keeps its 寮費 as paid, the unpaid one takes the
// card's. The payslip's own question then asks: はい keeps the typed figures
// in the month's file (and the insurance in meibo.dat, beside the card's
// 寮費), いいえ leaves the month's file as it was and meibo.dat as the card
// wrote it.
TEST_F(PaidPayslip, WhatTheClerkTypedStaysThroughTheCard)
{
    for (const bool paid : {true, false})
        for (const int answer : {Msg::Yes, Msg::No}) {
            SCOPED_TRACE(std::string(paid ? "paid" : "not yet paid") +
                         (answer == Msg::Yes ? ", はい" : ", いいえ"));
            people();
            QFile::remove(dat2());
            if (paid) {
                openAfresh();
                press(w->Command3); // 保存
                closeAsking(std::nullopt);
                reopen();
            } else {
                openAfresh();
            }
            const QByteArray fileBefore = paid ? readBytes(dat2()) : QByteArray();
            const QString dormitory = cell(w->Grid5, 3, 2);
            typeInsurance(QStringLiteral("5000"));
            typeInto(w->Grid5, 3, 3, QStringLiteral("700"));

            onTheCard(fields()[1].change, Msg::Yes);
            EXPECT_EQ(w->Text8[0]->Text(), QStringLiteral("5000"));
            EXPECT_EQ(cell(w->Grid5, 3, 3), QStringLiteral("700"));
            EXPECT_EQ(cell(w->Grid5, 3, 2), paid ? dormitory : QStringLiteral("20000"));
            EXPECT_EQ(onDisk().Ryouhi, 20000);
            EXPECT_EQ(onDisk().Hoken[0], 8000);
            EXPECT_TRUE(w->changed());

            closeAsking(answer);
            const MeiboRec kept = onDisk();
            EXPECT_EQ(kept.Ryouhi, 20000);
            if (answer == Msg::No) {
                EXPECT_EQ(kept.Hoken[0], 8000);
                if (paid) {
                    EXPECT_EQ(readBytes(dat2()), fileBefore);
                } else {
                    EXPECT_FALSE(QFile::exists(dat2()));
                }
                continue;
            }
            EXPECT_EQ(kept.Hoken[0], 5000);
            const std::optional<MeisaiRec> slip = slipOnDisk();
            ASSERT_TRUE(slip);
            EXPECT_EQ(slip->Hoken[0], 5000);
            EXPECT_EQ(slip->Koumoku[3][3][3], 700);
            EXPECT_EQ(slip->Koumoku[3][3][2], paid ? Val(dormitory) : 20000);
        }
}

// A paid payslip, untouched, worked out again by each control that does it
// (再読み込み, another 従業形態, 皆勤手当対象): each asks first, saying what it
// replaces. いいえ leaves the payslip, the control and the files as they
// were, and asks nothing at 戻る; はい works it out again from the daily
// reports (基本給 15,000), and 戻る's いいえ leaves the month's file as paid.
TEST_F(PaidPayslip, WorkingAPaidPayslipOutAgainAsksFirst)
{
    struct Path {
        const char* what;
        std::function<void()> act;
    };
    const Path paths[] = {
        {"再読み込み", [this] { press(w->Command1); }},
        {"従業形態", [this] {
             w->Combo3->setFocus(Qt::TabFocusReason);
             pressAtFocus(Qt::Key_Down);
         }},
        {"皆勤手当対象", [this] { press(w->Check3); }},
    };
    const QString question =
        QStringLiteral("あやの2027年3月分の給料明細は保存されています。\r"
                       "表示している金額（総支給額 200,000円、差引支給額 192,000円）を、"
                       "日報と今の給料設定・個人情報から計算し直した金額に置き換えますか？");
    for (const Path& p : paths)
        for (const int answer : {Msg::No, Msg::Yes}) {
            SCOPED_TRACE(std::string(p.what) + (answer == Msg::Yes ? ", はい" : ", いいえ"));
            people();
            QFile::remove(dat2());
            payWithTypedBasicPay();
            const QByteArray paidFile = readBytes(dat2());
            reopen();
            const QStringList paid = screen();
            const int cls = w->Combo3->ListIndex();
            const int kaikin = w->Check3->Value();
            {
                MsgBoxScript s;
                s.expect(question, answer, QStringLiteral("確認"), Msg::YesNo | Msg::Question | Msg::DefaultButton2);
                p.act();
            }
            if (answer == Msg::No) {
                EXPECT_EQ(screen(), paid);
                EXPECT_EQ(w->Combo3->ListIndex(), cls);
                EXPECT_EQ(w->Check3->Value(), kaikin);
                EXPECT_FALSE(w->changed());
                closeAsking(std::nullopt);
            } else {
                EXPECT_NE(cell(w->Grid4, 3, 1), QStringLiteral("200000"));
                EXPECT_TRUE(w->changed());
                closeAsking(Msg::No);
            }
            EXPECT_EQ(readBytes(dat2()), paidFile);
        }
}

// A part-timer paid on a fixed wage from her history: her payslip's 時給
// cell stands blank. Paid, then put on ポイント対応給料 on the card: the
// paid payslip's cell stays blank, there and opened again.
TEST_F(PaidPayslip, APaidPayslipsBlankWageCellStaysBlank)
{
    people();
    MeiboRec& a = G().MeiboData[0];
    a.Sentaku[7] = 3; // part-timer B: the wage cell in plain digits
    a.KyuyoHousiki = 1;
    a.JikyuRireki.Count = 1;
    a.JikyuRireki.Year[0] = 2020;
    a.JikyuRireki.Month[0] = 1;
    a.JikyuRireki.Day[0] = 1;
    a.JikyuRireki.Wage[0] = 1200;
    G().BJikyu = 1500;
    openAfresh();
    ASSERT_EQ(cell(w->Grid3, 3, 3), QString());
    press(w->Command3); // 保存
    const QStringList paid = screen();
    onTheCard([](frmpers& c) { c.Option2[0]->setFocus(Qt::TabFocusReason); spaceAtFocus(); }, Msg::Yes);
    ASSERT_EQ(onDisk().KyuyoHousiki, 0);
    EXPECT_EQ(cell(w->Grid3, 3, 3), QString());
    EXPECT_EQ(screen(), paid);
    closeAsking(std::nullopt);
    reopen();
    EXPECT_EQ(cell(w->Grid3, 3, 3), QString());
    EXPECT_EQ(screen(), paid);
}
