// The closing-days window: 0 shown as 31, the spin ring, typed days (those
// outside 0..31 refused), and when simebi.dat is written (store change and
// OK, never the close box, never without a store).
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"
#include "TypedNumber.h"
#include "frmSime.h"

#include <QApplication>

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
        writeBytes(storeFile(0, "simebi.dat").value(), lines({"10", "0", "25", "0"}));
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
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat").value()), lines({"10", "0", "25", "0"}));
    EXPECT_FALSE(QFileInfo::exists(storeFile(1, "simebi.dat").value()));
}

TEST_F(ClosingDays, StoreChangeAndOkWriteTheShownStoreWithoutAQuestion)
{
    auto f = open();
    MsgBoxScript none; // no question at all
    f->Combo1->setListIndex(1);
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat").value()), lines({"10", "31", "25", "31"}));
    // B has no file: four times 31.
    EXPECT_EQ(boxes(*f), (QStringList{"31", "31", "31", "31"}));
    EXPECT_EQ(days(), (QList<int>{31, 31, 31, 31}));
    f->VScroll3[2]->stepDown();
    f->Command6_Click();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(readBytes(storeFile(1, "simebi.dat").value()), lines({"31", "31", "30", "31"}));
}

// A day typed, then Enter on the focused OK (the clerk reached it by the
// keys): the day is taken, written and the window closes.
TEST_F(ClosingDays, EnterOnTheFocusedOkWritesAndCloses)
{
    auto f = open();
    makeActive(f.get());
    MsgBoxScript none;
    f->Text4[2]->setFocus(Qt::TabFocusReason);
    typeAtFocus("20");
    f->Command6->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Return);
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat").value()), lines({"10", "31", "20", "31"}));
}

TEST_F(ClosingDays, AnOlderTwoDayFileShowsSalaryAndCreditAs31)
{
    writeBytes(storeFile(1, "simebi.dat").value(), lines({"20", "15"}));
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

// A day typed key by key is taken whole when the clerk is done with it: as
// the one reading reads it, or refused with one message naming what the box
// takes, the box and the day then as they were before the edit, and OK
// writes the days as they were.
TEST_F(ClosingDays, TypedDaysAreTakenWholeOrRefusedWithTheDayBefore)
{
    const QString range = QStringLiteral("入力できる値は 0 から 31 までです。");
    const QString notNumber = QStringLiteral("数値を入力してください。\r") + range;
    const QString notWhole = QStringLiteral("整数を入力してください。\r") + range;
    struct Case {
        const char16_t* typed;
        QString refused; // the message; empty: taken
        const char16_t* shown;
        int day;
    };
    const Case cases[] = {
        {u"３２", range, u"20", 20}, // 3 first: nothing taken before the whole
        {u"40", range, u"20", 20},       {u"-1", range, u"20", 20},     {u"ー５", range, u"20", 20},
        {u"31.5", notWhole, u"20", 20},  {u"7.5", notWhole, u"20", 20}, {u"-0.4", notWhole, u"20", 20},
        {u"１．５", notWhole, u"20", 20}, {u"abc", notNumber, u"20", 20}, {u"1a", notNumber, u"20", 20},
        {u"1,2", notNumber, u"20", 20},  {u"7,5", notNumber, u"20", 20}, {u",5", notNumber, u"20", 20},
        {u"5,", notNumber, u"20", 20},   {u"1,,0", notNumber, u"20", 20}, {u"0x1", notNumber, u"20", 20},
        {u"31", {}, u"31", 31},           {u"0", {}, u"0", 31},           {u"15", {}, u"15", 15},
        {u"\b", {}, u"", 31},             {u"１５", {}, u"15", 15},        {u"7.", {}, u"7", 7},
    };
    auto f = open();
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        f->Text4[0]->setText("20"); // start from another day each time
        MsgBoxScript s;
        if (!c.refused.isEmpty()) s.expect(c.refused, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f->Text4[0]->selectAll();
        for (QChar ch : typed) {
            if (ch == QLatin1Char('\b')) pressKey(f->Text4[0], Qt::Key_Backspace);
            else typeKeys(f->Text4[0], QString(ch));
            EXPECT_EQ(G().SimeBi[0], 20) << "nothing taken key by key";
        }
        pressKey(f->Text4[0], Qt::Key_Return);
        s.verify();
        EXPECT_EQ(f->Text4[0]->Text(), QString::fromUtf16(c.shown));
        EXPECT_EQ(G().SimeBi[0], c.day);
        EXPECT_EQ(f->VScroll3[0]->Value(), c.day);
    }
    f->Text4[0]->setText("10");
    for (size_t i = 0; i < 4; ++i) {
        MsgBoxScript s;
        s.expect(range, Msg::OK);
        retype(f->Text4[i], "99");
    }
    // Typed over, then left by Tab: refused the same way.
    {
        MsgBoxScript s;
        s.expect(range, Msg::OK);
        retype(f->Text4[2], "３２", false);
        focusOutOf(f->Text4[2]);
    }
    EXPECT_EQ(boxes(*f), (QStringList{"10", "31", "25", "31"}));
    f->Command6_Click();
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat").value()), lines({"10", "31", "25", "31"}));
}

// The salary day 25, "40" typed and Tab: refused, the clerk back in the
// salary box with 25 selected; the "2" typed next is the salary day's, and
// the credit day after it keeps its 31 (not "312").
TEST_F(ClosingDays, ARefusedDayKeepsTheFocusAndTheNextKeys)
{
    auto f = open();
    makeActive(f.get());
    f->Text4[2]->setFocus();
    typeAtFocus("40");
    {
        MsgBoxScript s;
        s.expect(beyondFieldMessage(kClosingDayField), Msg::OK);
        pressAtFocus(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), f->Text4[2]);
    EXPECT_EQ(f->Text4[2]->selectedText(), "25");
    MsgBoxScript none;
    typeAtFocus("2");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(boxes(*f), (QStringList{"10", "31", "2", "31"}));
    EXPECT_EQ(days(), (QList<int>{10, 31, 2, 31}));
    EXPECT_EQ(QApplication::focusWidget(), f->Text4[0]); // 勤務, under 給料 on the screen
}

// The screen shows the salary day first, then work, cash purchases and
// credit: one Tab from the store and "15" typed land in the salary day, and
// Tab goes on down the screen to OK and round to the store again.
TEST_F(ClosingDays, TabFollowsTheScreenFromTheStoreDown)
{
    auto f = open();
    makeActive(f.get());
    f->Combo1->setFocus();
    MsgBoxScript none;
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->Text4[2]);
    typeAtFocus("15");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(days(), (QList<int>{10, 31, 15, 31}));
    EXPECT_EQ(boxes(*f), (QStringList{"10", "31", "15", "31"}));
    const QList<QWidget*> rest = {f->Text4[0], f->Text4[1], f->Text4[3], f->Command6, f->Combo1, f->Text4[2]};
    for (QWidget* next : rest) {
        EXPECT_EQ(QApplication::focusWidget(), next);
        pressAtFocus(Qt::Key_Tab);
    }
    // Shift+Tab walks back up.
    pressKey(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->Text4[2]);
    pressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->Combo1);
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
    ASSERT_TRUE(QFile::remove(storeFile(0, "simebi.dat").value()));
    ASSERT_TRUE(QDir().mkdir(storeFile(0, "simebi.dat").value()));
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
    ASSERT_TRUE(QDir().rmdir(storeFile(0, "simebi.dat").value()));
    f->Command6_Click();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_EQ(readBytes(storeFile(0, "simebi.dat").value()), lines({"12", "31", "31", "31"}));
}
