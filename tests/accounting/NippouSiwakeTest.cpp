// The journal entries of a sales-report day: every row kind, both
// sales-recognition options, supplier kinds, zero and negative amounts,
// positions, booking an empty day once and the import's matching.
#include "NippouSiwake.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const qint32 kIds[] = {10, 20, 10};
const qint16 kKinds[] = {0, 1, 1}; // 10 credit (first entry wins), 20 cash
const SiireKinds kSiire{kIds, kKinds};

struct Row {
    SiwakeEntry::Source source;
    int kubun, fromK, fromId, toK, toId;
    double amount;
    int hikazei, kamoku, hojo;
    const char* bikou;
};

void expectRows(const std::vector<SiwakeEntry>& got, const std::vector<Row>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const SiwakeEntry& e = got[i];
        const Row& w = want[i];
        EXPECT_EQ(e.source, w.source);
        EXPECT_EQ(e.Kubun, w.kubun);
        EXPECT_EQ(e.FromKubun, w.fromK);
        EXPECT_EQ(e.FromId, w.fromId);
        EXPECT_EQ(e.ToKubun, w.toK);
        EXPECT_EQ(e.ToId, w.toId);
        EXPECT_EQ(e.Kingaku, w.amount);
        EXPECT_EQ(e.Hikazei, w.hikazei);
        EXPECT_EQ(e.KamokuId, w.kamoku);
        EXPECT_EQ(e.HojoId, w.hojo);
        EXPECT_EQ(e.Bikou, QString::fromUtf8(w.bikou));
    }
}

NippouDay fullDay()
{
    NippouDay d;
    auto& s = d.Siharai;
    s.Count = 5;
    const qint32 ids[] = {10, 20, 77, -1, 10};
    const double amounts[] = {1000, 0, -50, 300, 1000};
    for (size_t k = 0; k < 5; ++k) {
        s.Id[k] = ids[k];
        s.Kingaku[k] = amounts[k];
    }
    s.Hikazei[3] = 1;
    d.Nyukin.Count = 1;
    d.Nyukin.Id[0] = 3;
    d.Nyukin.Kingaku[0] = 5000;
    d.Hikidasi.Count = 1;
    d.Hikidasi.Id[0] = 4;
    d.Hikidasi.Kingaku[0] = 0;
    d.Urikake.Count = 1;
    d.Urikake.Id[0] = 21;
    d.Urikake.Kingaku[0] = 8000;
    d.Kingaku[36] = 10000;
    d.Kingaku[29] = 20000;
    d.Kingaku[38] = 8000;
    d.Kingaku[5] = 45000;
    return d;
}

using S = SiwakeEntry;

} // namespace

TEST(NippouSiwake, EveryRowKindWithBothSalesOptions)
{
    const NippouDay d = fullDay();
    expectRows(nippouSiwake(d, kSiire, 0, SiwakeUse::Save),
               {
                   {S::Payout, 1, 2, 0, 1, 10, 1000, 0, 5, 0, ""},  // credit supplier
                   {S::Payout, 1, 2, 0, 1, 20, 0, 0, 0, 0, ""},     // cash supplier, amount 0
                   {S::Payout, 1, 2, 0, 1, 77, -50, 0, 0, 0, ""},   // not in the list, negative
                   {S::Payout, 1, 2, 0, 1, -1, 300, 1, 0, 0, ""},   // その他, tax-exempt
                   {S::Payout, 1, 2, 0, 1, 10, 1000, 0, 5, 0, ""},  // the same again: a second entry
                   {S::Deposit, 4, 2, 0, 4, 3, 5000, 1, 0, 0, ""},
                   {S::Withdrawal, 3, 4, 4, 2, 0, 0, 1, 0, 0, ""},
                   {S::CreditSale, 2, 0, 0, 2, 0, 8000, 0, 2, 21, "売掛金"},
                   {S::HonbuIn, 0, 2, 1, 2, 0, 10000, 1, 0, 0, ""},
                   {S::HonbuOut, 0, 2, 0, 2, 1, 20000, 1, 0, 0, ""},
                   {S::Collection, 0, 0, 0, 2, 0, 8000, 0, 4, 0, "売掛金入金"},
                   {S::CashSale, 0, 0, 0, 2, 0, 45000, 0, 2, 0, "当日分現金売上"},
               });
    const auto at1 = nippouSiwake(d, kSiire, 1, SiwakeUse::Import);
    ASSERT_EQ(at1.size(), 12u);
    EXPECT_EQ(at1[0].KamokuId, 0); // the import never looks the supplier up
    EXPECT_EQ(at1[7].KamokuId, 4);
    EXPECT_EQ(at1[7].Bikou, "");
    EXPECT_EQ(at1[10].KamokuId, 2);
    EXPECT_EQ(at1[10].Bikou, "売掛金入金");
}

TEST(NippouSiwake, BoxesOfZeroOrBelowAddNothingAndPositionsFollowTheLists)
{
    NippouDay d;
    d.Siharai.Count = 2;
    d.Siharai.Id[0] = 20;
    d.Siharai.Id[1] = 20;
    d.Hikidasi.Count = 1;
    d.Urikake.Count = 1;
    d.Kingaku[36] = 1;
    d.Kingaku[29] = -5;
    d.Kingaku[38] = 0;
    d.Kingaku[5] = 0.5;
    SiwakeDay day;
    EXPECT_EQ(bookNippouDay(day, nippouSiwake(d, kSiire, 0, SiwakeUse::Save)), 6);
    EXPECT_EQ(day.Kensu, 6);
    const qint16 kinds[] = {1, 1, 3, 2, 0, 0};
    for (size_t p = 0; p < 6; ++p) EXPECT_EQ(day.Kubun[p], kinds[p]) << p;
    EXPECT_EQ(day.FromId[4], 1);     // head office in
    EXPECT_EQ(day.Bikou[5], "当日分現金売上");
    EXPECT_EQ(day.Zei[5], 0);
    // A day with entries gets nothing more.
    EXPECT_EQ(bookNippouDay(day, nippouSiwake(d, kSiire, 0, SiwakeUse::Save)), 0);
    EXPECT_EQ(day.Kensu, 6);
    // No lines, boxes at 0: nothing.
    EXPECT_TRUE(nippouSiwake(NippouDay{}, kSiire, 0, SiwakeUse::Save).empty());
}

TEST(NippouSiwake, ImportSkipsMovementsTheDayHolds)
{
    const NippouDay d = fullDay();
    SiwakeDay day;
    // What the save booked (payouts with item 5) matches the import's candidates.
    bookNippouDay(day, nippouSiwake(d, kSiire, 0, SiwakeUse::Save));
    EXPECT_EQ(importNippouDay(day, nippouSiwake(d, kSiire, 0, SiwakeUse::Import)), 0);

    SiwakeDay fresh;
    // Equal candidates are each taken once; collections 8000 (item 4) are
    // not the credit sale of 8000 (item 2).
    EXPECT_EQ(importNippouDay(fresh, nippouSiwake(d, kSiire, 0, SiwakeUse::Import)), 12);
    EXPECT_EQ(importNippouDay(fresh, nippouSiwake(d, kSiire, 0, SiwakeUse::Import)), 0);
    // The other option books credit sales on item 4: a new entry.
    EXPECT_EQ(importNippouDay(fresh, nippouSiwake(d, kSiire, 1, SiwakeUse::Import)), 1);
}

TEST(NippouSiwake, AFullDayTakesNoMore)
{
    SiwakeDay day;
    day.Kensu = 400;
    SiwakeEntry e;
    EXPECT_TRUE(appendSiwake(day, e));
    EXPECT_EQ(day.Kensu, 401);
    EXPECT_FALSE(appendSiwake(day, e));
    EXPECT_EQ(day.Kensu, 401);
}

// The boxes whose figures the sales report books into the journal take the
// journal's yen when typed, as its lines do; no other box does.
TEST(NippouSiwake, TheBoxesBookedTakeTheJournalsYen)
{
    for (int box = 0; box < 39; ++box) {
        auto day = std::make_unique<NippouDay>();
        day->Kingaku[size_t(box)] = 1000;
        const bool booked = !nippouSiwake(*day, {}, 0, SiwakeUse::Save).empty();
        EXPECT_EQ(&nippouBoxField(box) == &kJournalYenField, booked) << box;
    }
}
