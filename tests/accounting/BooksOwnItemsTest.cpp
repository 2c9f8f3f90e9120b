// The account items the sales report books into the journal are the ones
// the account-item editor keeps: every item a sales day books, under either
// sales timing, is refused at 削除, and the day's collection stands under
// 売掛金 in the journal by its name.
#include "DefaultLists.h"
#include "JournalNames.h"
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "NippouSiwake.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "TestSupport.h"
#include "frmiin.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <memory>
#include <set>

namespace {

class BooksOwnItems : public DriveTest {
protected:
    void SetUp() override { drive.makeRoot(); }
};

// A day with a payout to a supplier paid on credit, a credit sale, a
// collection and cash sales.
std::unique_ptr<NippouDay> salesDay()
{
    auto d = std::make_unique<NippouDay>();
    d->Siharai.Count = 1;
    d->Siharai.Id[0] = 10;
    d->Siharai.Kingaku[0] = 1000;
    d->Urikake.Count = 1;
    d->Urikake.Id[0] = 21;
    d->Urikake.Kingaku[0] = 8000;
    d->Kingaku[38] = 5000;
    d->Kingaku[5] = 45000;
    return d;
}

} // namespace

TEST_F(BooksOwnItems, EveryItemASalesDayBooksIsKeptAndTheCollectionStandsUnderReceivables)
{
    auto& g = G();
    g.TourokuMode = 2;
    {
        frmiin first; // the default items written
        ASSERT_TRUE(first.showModeless());
        first.Unload();
    }
    const qint32 ids[] = {10};
    const qint16 onCredit[] = {0};
    const auto day = salesDay();
    std::set<qint32> booked;
    for (qint16 timing : {0, 1})
        for (const SiwakeEntry& e : nippouSiwake(*day, {ids, onCredit}, timing))
            if (e.KamokuId != 0) booked.insert(e.KamokuId);
    EXPECT_EQ(booked, (std::set<qint32>(std::begin(kBookedItemIds), std::end(kBookedItemIds))));

    for (qint32 id : booked) {
        SCOPED_TRACE(id);
        frmiin w;
        QTimer::singleShot(0, [&] {
            const auto leave = qScopeGuard([&] { w.Unload(); });
            makeActive(&w);
            int at = 0;
            while (g.TekiyouId[size_t(at)] != id) ++at;
            w.List1->setListIndex(at);
            w.cmdname[1]->setFocus(Qt::TabFocusReason);
            MsgBoxScript s;
            s.expect(QStringLiteral("「%1」は日報から作る仕訳（売上・売掛金・買掛金）と売掛用お客様の登録に使う"
                                    "勘定科目のため、削除できません。名前の変更と並べ替えはできます。")
                         .arg(g.TekiyouName[size_t(at)]),
                     Msg::OK, QStringLiteral("削除"), Msg::OKOnly | Msg::Exclamation);
            spaceAtFocus();
            EXPECT_EQ(g.TekiyouCount, 16);
        });
        EXPECT_TRUE(w.showModal());
    }

    auto journalDay = std::make_unique<SiwakeDay>();
    EXPECT_EQ(bookNippouDay(*journalDay, nippouSiwake(*day, sharedSiireKinds(), 0)).booked, 4);
    EXPECT_EQ(journalDay->Bikou[2], QStringLiteral("売掛金入金"));
    EXPECT_EQ(journalItemName(journalDay->KamokuId[2]), QStringLiteral("売掛金"));
}
