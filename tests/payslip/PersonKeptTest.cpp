// The payslip keeps the person it shows by her ID across the employee card
// opened from it: a person added there moves every place in the person box,
// never the person shown, her figures or where a typed figure is filed.
#include "KeyPresses.h"
#include "Lookups.h"
#include "ModalDriver.h"
#include "SlipFixture.h"
#include "frmpers.h"

#include <QDir>

namespace {

class PersonKept : public SlipTest {
protected:
    // あや first in roster order (shown last in the box), with a dormitory
    // fee and a wage of her own; みき after her.
    void SetUp() override
    {
        SlipTest::SetUp();
        MeiboRec& a = addPerson(1, 0, 1);
        a.TennaiMei = QStringLiteral("あや");
        a.Ryouhi = 4000;
        a.JikyuRireki.Count = 1;
        a.JikyuRireki.Year[0] = 2020;
        a.JikyuRireki.Month[0] = 1;
        a.JikyuRireki.Day[0] = 1;
        a.JikyuRireki.Wage[0] = 1200;
        addPerson(2, 0).TennaiMei = QStringLiteral("みき");
        attend(dayOf(3), 1, 8, 2);
        attend(dayOf(4), 2, 5);
    }

    // The card's own 新規追加, a stage name typed, 戻る: by the keys.
    static void addPersonOnTheCard(QWidget* m)
    {
        auto* card = qobject_cast<frmpers*>(m);
        ASSERT_NE(card, nullptr);
        makeActive(card);
        card->Command6->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        ASSERT_EQ(QApplication::focusWidget(), card->Text1[55]);
        typeAtFocus(QStringLiteral("れな"));
        card->Command9->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }

    static const MeiboRec* savedRecord(qint32 id)
    {
        if (yomiMeibo(storeFile(0, "meibo.dat").value()) != ReadStatus::Ok) return nullptr;
        const int i = rosterIndexOf(loadedRoster(), id);
        return i >= 0 ? &G().MeiboData[static_cast<size_t>(i)] : nullptr;
    }
};

// はい to the roster question, the roster saved or its save failed: the box,
// the figures and the wage list are still hers, and 9999 typed into 健康保険
// and saved lands in her record of meibo.dat, nobody else's.
TEST_F(PersonKept, APersonAddedOnTheCardLeavesTheBoxAndTheFiguresHers)
{
    for (const bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "the roster save fails" : "the roster saved");
        open();
        makeActive(w.get());
        w->Command7->setFocus(Qt::TabFocusReason);
        spaceAtFocus(); // ▼ to the last in the box: the first in roster order
        ASSERT_EQ(w->Combo2->Text(), QStringLiteral("あや"));
        const QStringList hers = screen();
        const QStringList wages = {w->List1->List(0)};
        if (saveFails) {
            QFile::remove(rootFile("ttid.dat"));
            ASSERT_TRUE(QDir().mkpath(rootFile("ttid.dat"))); // the counters cannot be written
        }
        {
            MsgBoxScript s;
            s.expect(QStringLiteral("名簿のデータの変更を保存しますか"), Msg::Yes, QStringLiteral("確認"));
            whenModalShown(addPersonOnTheCard);
            w->Command4->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
        }
        makeActive(w.get()); // the payslip active again as the card went
        EXPECT_EQ(QApplication::focusWidget(), w->Command4);
        EXPECT_EQ(w->Combo2->ListCount(), 3);
        EXPECT_EQ(w->Combo2->List(0), QStringLiteral("れな"));
        EXPECT_EQ(w->Combo2->Text(), QStringLiteral("あや"));
        EXPECT_EQ(screen(), hers);
        EXPECT_EQ(w->List1->List(0), wages[0]);
        if (saveFails) {
            ASSERT_TRUE(QDir().rmdir(rootFile("ttid.dat")));
        }

        {
            MsgBoxScript told;
            told.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
            w->Text8[0]->setFocus(Qt::TabFocusReason);
            retype(w->Text8[0], QStringLiteral("9999"));
        }
        w->Command3->setFocus(Qt::TabFocusReason);
        spaceAtFocus(); // 保存: the payslip and the roster
        w->Command5->setFocus(Qt::TabFocusReason);
        {
            MsgBoxScript none;
            spaceAtFocus(); // 戻る
        }
        ASSERT_FALSE(w->isLoaded());
        ASSERT_TRUE(yomiMeisai(dat2()) == ReadStatus::Ok);
        EXPECT_GE(findMeisai(1), 0); // hers (みき's gathered as the clerk moved from her)
        const MeiboRec* aya = savedRecord(1);
        ASSERT_NE(aya, nullptr);
        EXPECT_EQ(aya->Hoken[0], 9999);
        EXPECT_EQ(aya->Ryouhi, 4000);
        EXPECT_EQ(savedRecord(2)->Hoken[0], 0);
        EXPECT_EQ(G().MeiboCount, 3);
        EXPECT_EQ(G().MeiboData[2].TennaiMei, QStringLiteral("れな"));
        EXPECT_EQ(G().MeiboData[2].Hoken[0], 0);
        // The next round starts from her roster of two again.
        G().MeiboCount = 2;
        G().MeiboData[0].Hoken[0] = 0;
        G().MeisaiCount = 0;
        QFile::remove(dat2());
    }
}

} // namespace
