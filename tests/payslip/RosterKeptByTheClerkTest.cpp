// What the payslip keeps of the roster figures typed on it: only what the
// clerk keeps (保存, or はい to the save question); いいえ writes nothing, a
// figure typed back asks nothing, and a 保存 that keeps no payslip says what
// it kept and writes no month file for it.
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "RosterFiles.h"
#include "frmpers.h"
#include "SlipFixture.h"

#include <QDirIterator>
#include <functional>
#include <map>

namespace {

const QString kQuestion = QStringLiteral("後変更したデータを保存しますか");

class RosterKept : public SlipTest {
protected:
    // あや (first in the roster, last in the box) works on the 3rd; みき,
    // taxed by the hostess rule, has no day in the month.
    void SetUp() override
    {
        SlipTest::SetUp();
        people();
        attend(dayOf(3), 1, 6, 1);
    }
    void people()
    {
        G().MeiboCount = 0;
        for (MeiboRec& r : G().MeiboData) clearValue(r);
        MeiboRec& a = addPerson(1, 0);
        a.TennaiMei = QStringLiteral("あや");
        a.Hoken[0] = 8000;
        MeiboRec& m = addPerson(2, 0);
        m.TennaiMei = QStringLiteral("みき");
        m.Hoken = {5000, 9000, 0, 0};
        m.HostessKazei = 1;
    }

    // Every file of the data folder as it stands.
    std::map<QString, FileOnDisk> files() const
    {
        std::map<QString, FileOnDisk> out;
        QDirIterator it(drive.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            out[p] = fileOnDisk(p);
        }
        return out;
    }

    void choose(const QString& name)
    {
        makeActive(w.get());
        QPushButton* step = w->Combo2->Text() == name ? nullptr : w->Command7;
        if (step) {
            step->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
        }
        ASSERT_EQ(w->Combo2->Text(), name);
    }
    void typeInsurance(int k, const QString& text)
    {
        TextBox* box = w->Text8[static_cast<size_t>(k)];
        box->setFocus(Qt::TabFocusReason);
        retype(box, text);
    }
    void press(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    const MeiboRec* savedRoster()
    {
        if (yomiMeibo(storeFile(0, "meibo.dat").value()) != ReadStatus::Ok) return nullptr;
        return &G().MeiboData[0];
    }
};

// Each change the window keeps only when the clerk keeps it: an insurance
// typed with 初月給料保障 ticked, an insurance typed alone for a person with
// no day, 通常課税 clicked for her. 戻る asks every time; いいえ leaves every
// file of the data folder as it was, byte for byte; はい writes the roster.
TEST_F(RosterKept, NoWritesNothingAndYesKeepsTheRoster)
{
    struct Case {
        const char* what;
        QString person;
        bool note; // an insurance typed: the clerk told once that saved months keep theirs
        std::function<void()> act;
        std::function<bool(const MeiboRec& aya, const MeiboRec& miki)> kept;
    };
    const Case cases[] = {
        {"an insurance typed and 初月給料保障 ticked", QStringLiteral("あや"), true,
         [this] {
             typeInsurance(0, QStringLiteral("9000"));
             press(w->Check1);
             ASSERT_EQ(w->Check1->Value(), 1);
         },
         [](const MeiboRec& aya, const MeiboRec&) { return aya.Hoken[0] == 9000; }},
        {"年金基金 typed for a person with no day", QStringLiteral("みき"), true,
         [this] { typeInsurance(2, QStringLiteral("1000")); },
         [](const MeiboRec&, const MeiboRec& miki) { return miki.Hoken[2] == 1000; }},
        {"通常課税 clicked for a person with no day", QStringLiteral("みき"), false,
         [this] {
             press(w->Option1[0]);
             ASSERT_TRUE(w->Option1[0]->Value());
         },
         [](const MeiboRec&, const MeiboRec& miki) { return miki.HostessKazei == 0; }},
    };
    for (const Case& c : cases)
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (yes ? ", はい" : ", いいえ"));
            people();
            open();
            choose(c.person);
            const auto before = files();
            {
                MsgBoxScript s;
                if (c.note) s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
                c.act();
                s.verify();
                s.expect(kQuestion, yes ? Msg::Yes : Msg::No, QStringLiteral("確認"));
                press(w->Command5); // 戻る
            }
            ASSERT_FALSE(w->isLoaded());
            if (!yes) {
                EXPECT_EQ(files(), before);
            } else {
                const MeiboRec* saved = savedRoster();
                ASSERT_NE(saved, nullptr);
                EXPECT_TRUE(c.kept(G().MeiboData[0], G().MeiboData[1]));
            }
            w.reset();
            QFile::remove(dat2());
        }
}

// A figure typed and typed back, a box ticked and unticked: nothing to ask,
// nothing written.
TEST_F(RosterKept, ATypedFigureTypedBackAsksNothing)
{
    open();
    choose(QStringLiteral("みき"));
    const auto before = files();
    MsgBoxScript s;
    s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
    typeInsurance(0, QStringLiteral("5500"));
    EXPECT_TRUE(w->changed());
    typeInsurance(0, QStringLiteral("5,000"));
    press(w->Option1[0]);
    press(w->Check4);
    press(w->Check4);
    press(w->Option1[1]);
    EXPECT_FALSE(w->changed());
    press(w->Command5);
    ASSERT_FALSE(w->isLoaded());
    EXPECT_EQ(files(), before);
}

// 保存 for a person with no day, no pay and no deduction but her
// insurances keeps no payslip: the message says so with the figures the
// screen shows, and what was kept (the insurance typed, in the roster) or
// that nothing was written; no month file is made for it.
TEST_F(RosterKept, ASaveThatKeepsNoPayslipSaysWhatItKept)
{
    open();
    choose(QStringLiteral("みき"));
    const auto before = files();
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("みきの2027年3月は出勤も支給もなく、控除は保険料だけのため、給料明細（控除額計 14,000円、"
                                "差引支給額 -14,000円）は保存していません。\rファイルには何も書き込んでいません。"),
                 Msg::OK);
        press(w->Command3);
    }
    EXPECT_EQ(files(), before);
    {
        MsgBoxScript s;
        s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
        typeInsurance(0, QStringLiteral("5500"));
        s.verify();
        EXPECT_EQ(w->Label11->text(), QStringLiteral("14,500"));
        EXPECT_EQ(w->Label13->text(), QStringLiteral("-14,500"));
        s.expect(QStringLiteral("みきの2027年3月は出勤も支給もなく、控除は保険料だけのため、給料明細（控除額計 14,500円、"
                                "差引支給額 -14,500円）は保存していません。\r健康保険 5,500円は名簿に保存しました。"),
                 Msg::OK);
        press(w->Command3);
    }
    EXPECT_FALSE(QFile::exists(dat2()));
    EXPECT_FALSE(w->changed());
    {
        MsgBoxScript none;
        press(w->Command5);
    }
    ASSERT_FALSE(w->isLoaded());
    const MeiboRec* saved = savedRoster();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(G().MeiboData[1].Hoken[0], 5500);
}

} // namespace

namespace {

// An insurance typed for みき, then あや only looked at: はい keeps the
// roster's change and confirms no payslip of あや's; no month file is made.
TEST_F(RosterKept, APayslipOnlyLookedAtAfterARosterChangeIsNotConfirmed)
{
    open();
    choose(QStringLiteral("みき"));
    MsgBoxScript s;
    s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
    typeInsurance(0, QStringLiteral("5500"));
    choose(QStringLiteral("あや"));
    s.expect(kQuestion, Msg::Yes, QStringLiteral("確認"));
    press(w->Command5);
    ASSERT_FALSE(w->isLoaded());
    EXPECT_FALSE(QFile::exists(dat2()));
    ASSERT_NE(savedRoster(), nullptr);
    EXPECT_EQ(G().MeiboData[1].Hoken[0], 5500);
}

} // namespace

namespace {

// あや as meibo.dat holds her, the roster in memory left as it is.
MeiboRec ayaOnDisk()
{
    auto& g = G();
    const qint32 count = g.MeiboCount;
    const auto roster = g.MeiboData;
    EXPECT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    const MeiboRec aya = g.MeiboData[0];
    g.MeiboCount = count;
    g.MeiboData = roster;
    return aya;
}

// あや's 健康保険 9,999 typed, not saved; 個人情報変更, her name changed on the
// card (which shows her as meibo.dat holds her) and はい to the card's
// question: meibo.dat holds her new name and not the figure the payslip has
// not saved, which stays the payslip's, on screen and for its own question:
// いいえ leaves meibo.dat as the card wrote it; はい writes the figure too.
TEST_F(RosterKept, TheCardsYesWritesTheCardsChangesAlone)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "はい" : "いいえ");
        people();
        open();
        choose(QStringLiteral("あや"));
        {
            MsgBoxScript s;
            s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
            typeInsurance(0, QStringLiteral("9999"));
        }
        const QString deducted = w->Label11->text();
        {
            MsgBoxScript s;
            s.expect(QStringLiteral("名簿のデータの変更を保存しますか"), Msg::Yes, QStringLiteral("確認"));
            whenModalShown([](QWidget* m) {
                auto* card = qobject_cast<frmpers*>(m);
                ASSERT_NE(card, nullptr);
                makeActive(card);
                EXPECT_EQ(card->Text7[0]->Text(), QStringLiteral("8000"));
                card->Text1[55]->setFocus(Qt::TabFocusReason);
                retype(card->Text1[55], QStringLiteral("あやか"), false);
                card->Command9->setFocus(Qt::TabFocusReason);
                spaceAtFocus(); // 戻る
            });
            press(w->Command4); // 個人情報変更
        }
        makeActive(w.get());
        const MeiboRec card = ayaOnDisk();
        EXPECT_EQ(card.TennaiMei, QStringLiteral("あやか"));
        EXPECT_EQ(card.Hoken[0], 8000);
        const QByteArray cardWrote = readBytes(storeFile(0, "meibo.dat").value());
        // The payslip keeps its figure, and asks about it.
        EXPECT_EQ(w->Combo2->Text(), QStringLiteral("あやか"));
        EXPECT_EQ(w->Text8[0]->Text(), QStringLiteral("9999"));
        EXPECT_EQ(w->Label11->text(), deducted);
        EXPECT_TRUE(w->rosterChanged());
        {
            MsgBoxScript s;
            s.expect(kQuestion, yes ? Msg::Yes : Msg::No, QStringLiteral("確認"));
            press(w->Command5); // 戻る
        }
        ASSERT_FALSE(w->isLoaded());
        if (!yes) {
            EXPECT_EQ(readBytes(storeFile(0, "meibo.dat").value()), cardWrote);
            EXPECT_EQ(G().MeiboData[0].Hoken[0], 8000);
        } else {
            const MeiboRec kept = ayaOnDisk();
            EXPECT_EQ(kept.TennaiMei, QStringLiteral("あやか"));
            EXPECT_EQ(kept.Hoken[0], 9999);
        }
        w.reset();
        QFile::remove(dat2());
    }
}

} // namespace
