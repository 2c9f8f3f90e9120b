// The closing-days window: 0 shown as 31, the spin ring, typed days (those
// outside 0..31 refused), and when simebi.dat is written (store change and
// OK, never the close box, never without a store).
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"
#include "TypedNumber.h"
#include "frmSime.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

class ClosingDays : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        auto& g = G();
        // A: work 10, cash 0, salary 25, credit 0. B has no simebi.dat.
        writeBytes(storeFile(0, "simebi.dat"), lines({"10", "0", "25", "0"}));
        g.YusenTenpo = 0;
    }
    std::unique_ptr<frmSime> open()
    {
        auto f = std::make_unique<frmSime>();
        EXPECT_TRUE(f->showModeless());
        return f;
    }
    static QStringList boxes(const frmSime& f)
    {
        QStringList r;
        for (auto* t : f.Text4) r << t->Text();
        return r;
    }
    static QList<int> days()
    {
        const auto& g = G();
        return {g.SimeBi[0], g.SimeBi[1], g.SimeKyuyo, g.SimeCredit};
    }
};

} // namespace

TEST_F(ClosingDays, OpensOnThePreferredStoreWithZeroShownAs31AndWritesNothing)
{
    G().YusenTenpo = 0;
    auto f = open();
    EXPECT_EQ(f->Combo1->ListIndex(), 0);
    EXPECT_EQ(boxes(*f), (QStringList{"10", "31", "25", "31"}));
    EXPECT_EQ(days(), (QList<int>{10, 31, 25, 31}));
    f->Unload(); // the close box writes nothing
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat")), lines({"10", "0", "25", "0"}));
    EXPECT_FALSE(QFileInfo::exists(storeFile(1, "simebi.dat")));
}

TEST_F(ClosingDays, StoreChangeAndOkWriteTheShownStoreWithoutAQuestion)
{
    auto f = open();
    MsgBoxScript none; // no question at all
    f->Combo1->setListIndex(1);
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat")), lines({"10", "31", "25", "31"}));
    // B has no file: four times 31.
    EXPECT_EQ(boxes(*f), (QStringList{"31", "31", "31", "31"}));
    EXPECT_EQ(days(), (QList<int>{31, 31, 31, 31}));
    f->VScroll3[2]->stepDown();
    f->Command6_Click();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(readBytes(storeFile(1, "simebi.dat")), lines({"31", "31", "30", "31"}));
}

TEST_F(ClosingDays, AnOlderTwoDayFileShowsSalaryAndCreditAs31)
{
    writeBytes(storeFile(1, "simebi.dat"), lines({"20", "15"}));
    G().YusenTenpo = 1;
    auto f = open();
    EXPECT_EQ(boxes(*f), (QStringList{"20", "15", "31", "31"}));
}

TEST_F(ClosingDays, SpinsRingBetween1And31)
{
    auto f = open();
    SpinBar& s = *f->VScroll3[1]; // at 31
    s.stepUp();
    EXPECT_EQ(s.Value(), 1);
    EXPECT_EQ(f->Text4[1]->Text(), "1");
    EXPECT_EQ(G().SimeBi[1], 1);
    s.stepDown();
    EXPECT_EQ(s.Value(), 31);
    EXPECT_EQ(f->Text4[1]->Text(), "31");
    EXPECT_EQ(G().SimeBi[1], 31);
}

// A typed day outside 0..31 is refused with the range allowed: the box
// keeps its day, the day stays and OK writes the days as they were.
TEST_F(ClosingDays, TypedDaysOutside0To31AreRefusedAndZeroMeansMonthEnd)
{
    struct Case {
        const char* typed;
        bool refused;
        const char* shown;
        int day;
    };
    const Case cases[] = {{"40", true, "20", 20},  {"32", true, "20", 20},    {"31.5", true, "20", 20},
                          {"-5", true, "20", 20},  {"-1", true, "20", 20},    {"31", false, "31", 31},
                          {"0", false, "0", 31},   {"-0.4", false, "-0.4", 31}, {"15", false, "15", 15},
                          {"", false, "", 31},     {"abc", true, "20", 20},   {"1,2", false, "12", 12},
                          {"7.5", false, "7.5", 8}, {"１５", false, "１５", 15}, {"0x1", true, "20", 20}};
    auto f = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        f->Text4[0]->setText("20"); // start from another day each time
        MsgBoxScript s;
        if (c.refused)
            s.expect((readTypedNumber(c.typed) ? QString() : QStringLiteral("数値を入力してください。\r")) +
                         QStringLiteral("入力できる値は 0 から 31 までです。"),
                     Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f->Text4[0]->setText(c.typed);
        EXPECT_EQ(f->Text4[0]->Text(), c.shown);
        EXPECT_EQ(G().SimeBi[0], c.day);
        EXPECT_EQ(f->VScroll3[0]->Value(), c.day);
    }
    f->Text4[0]->setText("10");
    for (size_t i = 0; i < 4; ++i) {
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は 0 から 31 までです。"), Msg::OK);
        f->Text4[i]->setText("99");
    }
    EXPECT_EQ(boxes(*f), (QStringList{"10", "31", "25", "31"}));
    f->Command6_Click();
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat")), lines({"10", "31", "25", "31"}));
}

TEST_F(ClosingDays, WithoutAStoreNothingIsWrittenAndOkOnlyCloses)
{
    const auto rootEntries = [] {
        return QDir(dataRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    };
    {
        // The preferred store is outside the store list.
        G().YusenTenpo = 5;
        auto f = open();
        EXPECT_EQ(f->Combo1->ListIndex(), -1);
        EXPECT_EQ(boxes(*f), (QStringList{"", "", "", ""}));
        const QStringList before = rootEntries();
        f->VScroll3[0]->stepUp();
        f->Command6_Click();
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(rootEntries(), before);
    }
    {
        // A store list that holds no store.
        G().TenpoCount = 0;
        ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
        G().YusenTenpo = 0;
        auto f = open();
        EXPECT_EQ(f->Combo1->ListCount(), 0);
        const QStringList before = rootEntries();
        f->Command6_Click();
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(rootEntries(), before);
    }
    EXPECT_FALSE(QFileInfo::exists(dataRoot() + "simebi.dat"));
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
}

TEST_F(ClosingDays, WithoutAStoreListTheWindowSaysSoAndDoesNotOpen)
{
    ASSERT_TRUE(QFile::remove(rootFile("misena.dat")));
    MsgBoxScript s;
    s.expect("先に店舗を登録する必要があります。", Msg::OK, "Lumora");
    frmSime f;
    EXPECT_FALSE(f.showModeless());
}

TEST_F(ClosingDays, AFailedWriteKeepsTheStoreAndItsDaysOnScreen)
{
    // simebi.dat of A cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(storeFile(0, "simebi.dat")));
    ASSERT_TRUE(QDir().mkdir(storeFile(0, "simebi.dat")));
    auto f = open();
    f->Text4[0]->setText("12");
    f->Combo1->setListIndex(1);
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
    EXPECT_EQ(f->Combo1->ListIndex(), 0);
    EXPECT_EQ(G().SimeBi[0], 12);
    EXPECT_EQ(f->Text4[0]->Text(), "12");
    f->Command6_Click();
    EXPECT_TRUE(f->isLoaded()); // OK stays open after a failed write
    EXPECT_EQ(drive.writeFailedNotices.size(), 2);
    ASSERT_TRUE(QDir().rmdir(storeFile(0, "simebi.dat")));
    f->Command6_Click();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat")), lines({"12", "31", "31", "31"}));
}
