// The daily reports hold a month: a figure typed and typed back, on the day
// shown or on a day left and come back to, asks nothing when the day or the
// month changes or the window closes, and the month file is not written
// again; a figure left changed is asked about, and はい writes it. Compared
// day by day, the answer is always the whole month file's: whether a save
// now would write other bytes than the file holds.
#include "KeyPresses.h"
#include "SalesReportFixture.h"
#include "frmNippouFixture.h"

namespace {

// A figure typed into an attendee cell as the clerk does: the cell clicked,
// the figure typed over its editor's, Enter.
void typeCell(frmNippou& f, int r, int c, const QString& text)
{
    f.Grid1->setRow(r);
    f.Grid1->setCol(c);
    f.Grid1_Click();
    retype(c >= 9 ? f.Text5 : f.Text24[static_cast<size_t>(c - 2)], text);
}

// A figure typed into a box of the sales report: its label clicked, the
// figure typed, Enter.
void typeBox(frmNippou2& f, int i, const QString& text)
{
    f.Label10_Click(i);
    retype(f.txt[static_cast<size_t>(i)], text);
}

// Whether a save of the month now would write other bytes than its file
// holds: the whole file compared, as a save gathers the day shown.
template <class Report>
bool wouldWriteOtherBytes(Report& f, const QString& path)
{
    f.preHozon();
    return recordBytesOf([&] { return hozonNippou(path); }) != std::vector<QByteArray>{readBytes(path)};
}

} // namespace

TEST_F(frmNippouTest, AFigureTypedBackAsksNothingWhateverTheDayOrMonth)
{
    const QString march = monthPath("A", 2026, 3);
    {
        // The month as the window saves it: ゆな on the 5th, 7.5 hours.
        frmNippou f;
        open(f);
        pick(f, 1, 0);
        typeCell(f, 1, 3, "7.5");
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, "確認");
        s.expect(kPullIn, Msg::No);
        f.VSm->stepUp();
    }
    const FileOnDisk before = fileOnDisk(march);
    ASSERT_FALSE(before.bytes.isEmpty());
    {
        frmNippou f;
        open(f, false);
        typeCell(f, 1, 3, "8");
        typeCell(f, 1, 3, "７．５");
        MsgBoxScript script; // only the empty days' pull-in offers
        script.expect(kPullIn, Msg::No);
        f.VSd->stepUp(); // the 6th, only looked at
        f.VSd->stepDown();
        typeCell(f, 1, 9, "3"); // the 5th again: a nomination typed and typed back
        typeCell(f, 1, 9, "０");
        script.expect(kPullIn, Msg::No);
        f.VSm->stepUp(); // April
        EXPECT_EQ(G().SelMonth, 4);
        f.VSm->stepDown();
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_TRUE(fileOnDisk(march) == before) << "written again";

    frmNippou f;
    open(f, false);
    typeCell(f, 1, 3, "8");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, "確認");
        s.expect(kPullIn, Msg::No);
        f.VSm->stepUp();
    }
    readMonth("A", 2026, 3);
    EXPECT_EQ(G().NippouData[5].Jikan[0], 8);
}

TEST_F(SalesReport, AFigureTypedBackAsksNothingWhateverTheDayOrMonth)
{
    const QString april = month(0, 2024, 4), journal = month(0, 2024, 4, "u.dat");
    {
        // The month as the window saves it: 1,000 in cash on the 10th, and
        // the 11th's running figures that follow from it.
        frmNippou2& f = open();
        typeBox(f, 5, "1000");
        f.VSd->stepUp();
        typeBox(f, 6, "1");
        typeBox(f, 6, "");
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
        win.reset();
    }
    const FileOnDisk before = fileOnDisk(april), journalBefore = fileOnDisk(journal);
    ASSERT_FALSE(before.bytes.isEmpty());
    {
        frmNippou2& f = open();
        MsgBoxScript none;
        typeBox(f, 5, "2000");
        typeBox(f, 5, "１，０００");
        EXPECT_FALSE(f.changed());
        f.VSd->stepUp(); // the 11th, held in memory with the 10th
        EXPECT_FALSE(f.changed());
        typeBox(f, 6, "500");
        f.VSd->stepDown();
        f.VSd->stepUp();
        typeBox(f, 6, "");
        EXPECT_FALSE(f.changed());
        retype(f.Text1, "300,001");
        retype(f.Text1, "");
        EXPECT_FALSE(f.changed());
        f.VSm->stepUp(); // May
        EXPECT_EQ(G().SelMonth, 5);
        f.VSm->stepDown();
        EXPECT_TRUE(f.Unload());
        win.reset();
    }
    EXPECT_TRUE(fileOnDisk(april) == before) << "written again";
    EXPECT_TRUE(fileOnDisk(journal) == journalBefore) << "the journal written again";

    frmNippou2& f = open();
    f.VSd->stepUp();
    typeBox(f, 6, "500"); // on another day than the one shown at the question
    f.VSd->stepDown();
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
    }
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[11].Kingaku[6], 500);
    EXPECT_EQ(G().NippouData[10].Kingaku[5], 1000);
}

// A change on a day, steps away from it and back, the change typed back; a
// change left on another day: at every step the window differs exactly
// when a save would write the month file otherwise, the closing asks then,
// and いいえ writes nothing.
TEST_F(frmNippouTest, ADayLeftChangedIsAskedAboutAtClosing)
{
    const QString march = monthPath("A", 2026, 3);
    {
        // The month as the window saves it, the 4th to the 6th shown: ゆな
        // on the 5th, 7.5 hours.
        frmNippou f;
        open(f);
        pick(f, 1, 0);
        typeCell(f, 1, 3, "7.5");
        MsgBoxScript s;
        s.expect(kPullIn, Msg::No);
        f.VSd->stepUp();
        s.expect(kPullIn, Msg::No);
        f.VSd->stepDown();
        f.VSd->stepDown();
        s.expect(kSave, Msg::Yes, "確認");
        s.expect(kPullIn, Msg::No);
        f.VSm->stepUp();
    }
    const FileOnDisk before = fileOnDisk(march);
    frmNippou f;
    open(f, false);
    MsgBoxScript script;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    const Step steps[] = {
        {"7.5 hours made 8 on the 5th", [&] { typeCell(f, 1, 3, "8"); }, true},
        {"a step to the 6th", [&] { script.expect(kPullIn, Msg::No); f.VSd->stepUp(); }, true},
        {"and back to the 5th", [&] { f.VSd->stepDown(); }, true},
        {"typed back", [&] { typeCell(f, 1, 3, "7.5"); }, false},
        {"a step to the 4th and back", [&] { script.expect(kPullIn, Msg::No); f.VSd->stepDown(); f.VSd->stepUp(); }, false},
        {"made 8 again, then a step to the 4th",
         [&] {
             typeCell(f, 1, 3, "8");
             script.expect(kPullIn, Msg::No);
             f.VSd->stepDown();
         },
         true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(f.changed(), s.changed) << s.what;
        EXPECT_EQ(wouldWriteOtherBytes(f, march), s.changed) << s.what;
    }
    script.expect(kSave, Msg::No, "確認");
    EXPECT_TRUE(f.Unload());
    script.verify();
    EXPECT_TRUE(fileOnDisk(march) == before) << "いいえ wrote the month";
}

TEST_F(SalesReport, ADayLeftChangedIsAskedAboutAtClosing)
{
    const QString april = month(0, 2024, 4);
    {
        // The month as the window saves it, the 9th to the 11th shown:
        // 1,000 in cash on the 10th.
        frmNippou2& f = open();
        typeBox(f, 5, "1000");
        f.VSd->stepUp();
        f.VSd->stepDown();
        f.VSd->stepDown();
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
        win.reset();
    }
    const FileOnDisk before = fileOnDisk(april);
    frmNippou2& f = open();
    MsgBoxScript script;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool changed;
    };
    const Step steps[] = {
        {"500 typed on the 10th", [&] { typeBox(f, 6, "500"); }, true},
        {"a step to the 11th", [&] { f.VSd->stepUp(); }, true},
        {"and back to the 10th", [&] { f.VSd->stepDown(); }, true},
        {"typed back", [&] { typeBox(f, 6, ""); }, false},
        {"a step to the 9th and back", [&] { f.VSd->stepDown(); f.VSd->stepUp(); }, false},
        {"the month's fixed costs typed and typed back", [&] { retype(f.Text1, "300,001"); retype(f.Text1, ""); }, false},
        {"500 again, then a step to the 9th", [&] { typeBox(f, 6, "500"); f.VSd->stepDown(); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(f.changed(), s.changed) << s.what;
        EXPECT_EQ(wouldWriteOtherBytes(f, april), s.changed) << s.what;
    }
    script.expect(kSave, Msg::No, kSaveTitle);
    EXPECT_TRUE(f.Unload());
    script.verify();
    win.reset();
    EXPECT_TRUE(fileOnDisk(april) == before) << "いいえ wrote the month";
}
