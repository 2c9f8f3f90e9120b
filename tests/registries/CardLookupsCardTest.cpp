// The look-up combos and field rules wired into the employee card: showing
// and paging keep a record's bank and address texts, closing writes only
// the lists that gained an entry, the area combo drops commas, and the
// birthday's leap day follows the era's western year.
#include "FieldRange.h"
#include "KeyPresses.h"
#include "LookupFiles.h"
#include "MsgBoxScript.h"
#include "RegistryTestUtil.h"
#include "TabChain.h"
#include "frmpers.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {

class CardWiring : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        auto& g = G();
        g.TodayY = 2026;
        g.TodayM = 3;
        g.TodayD = 5;
        g.TenpoIdx = 0;
        g.PersCaller = 0;
        g.GKBankCount = 1;
        g.GKBank[0] = "みずほ";
        g.GKSitenCount[0] = 1;
        g.GKSiten[0][0] = "新宿";
        g.HMCount = 1;
        g.HMName[0] = "北";
        g.SitemCount1 = 1;
        g.SitemLv1[0] = "東京都";
        g.SitemCount2[0] = 1;
        g.SitemLv2[0][0] = "港区";
        ASSERT_TRUE(hozonSitem(rootFile("Sitem.dat")));
        MeiboRec a = person("あい", 11);
        a.Ginkou = {"りそな", "渋谷", "普通", ""};
        a.Jyusyo = {"大阪府", "北区", "梅田"};
        MeiboRec b = person("かな", 12);
        b.Ginkou = {"みずほ", "新宿", "当座", ""};
        b.Jyusyo = {"東京都", "港区", "赤坂"};
        loadRoster({a, b});
    }
    void openAt(int idx)
    {
        G().PersSinki = 0;
        G().PersIdx = idx;
        markRoster();
        card = std::make_unique<frmpers>();
        ASSERT_TRUE(card->showModeless());
    }
    MeiboRec& rec(int i) { return G().MeiboData[static_cast<size_t>(i)]; }
    std::unique_ptr<frmpers> card;
};

TEST_F(CardWiring, ShowingAndPagingKeepTheBankAndAddressTexts)
{
    openAt(0);
    EXPECT_EQ(card->cmbGK[1]->Text(), "渋谷");
    EXPECT_EQ(card->Combo2[2]->Text(), "梅田");
    card->Command3_Click();  // next record
    ASSERT_EQ(G().PersIdx, 1);
    card->Command2_Click();  // back
    ASSERT_EQ(G().PersIdx, 0);
    for (int i : {0, 1}) {
        EXPECT_EQ(rec(i).Ginkou[1], i == 0 ? "渋谷" : "新宿");
        EXPECT_EQ(rec(i).Ginkou[2], i == 0 ? "普通" : "当座");
        EXPECT_EQ(rec(i).Jyusyo[1], i == 0 ? "北区" : "港区");
        EXPECT_EQ(rec(i).Jyusyo[2], i == 0 ? "梅田" : "赤坂");
    }
    EXPECT_FALSE(rosterChanged());
    // Typing is an edit: it stores and clears the lower boxes.
    card->Combo2[0]->setText("京都府");
    EXPECT_EQ(rec(0).Jyusyo[0], "京都府");
    EXPECT_TRUE(card->Combo2[1]->Text().isEmpty());
    EXPECT_TRUE(rosterChanged());
    card->Unload();
}

// A card walked once round by Tab, nothing typed, changes nothing: its
// pickers whose texts name entries of their lists (東京都, 港区, みずほ,
// 新宿, the area 北) are left as they were, the levels below them kept,
// the person is not marked changed for the roster, and closing writes no
// look-up list.
TEST_F(CardWiring, AWalkByTabChangesNothing)
{
    rec(1).Houmen = 1;      // 北
    rec(1).Jyusyo[2] = ""; // the levels shown are all in the list
    const QByteArray sitem = readBytes(rootFile("Sitem.dat"));
    openAt(1);
    makeActive(card.get());
    const MeiboRec before = rec(1);
    const QList<QWidget*> stops = tabStops(card.get());
    tabOn(stops.last(), true);
    MsgBoxScript none;
    for (int i = 0; i < stops.size(); ++i) pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), stops.first());
    EXPECT_FALSE(rosterChanged());
    EXPECT_TRUE(rec(1) == before);
    card->Unload();
    EXPECT_EQ(readBytes(rootFile("Sitem.dat")), sitem);
    EXPECT_FALSE(QFile::exists(rootFile("HMitem.dat")));
}

TEST_F(CardWiring, ClosingWritesOnlyTheListsThatGainedAnEntry)
{
    const QString gk = rootFile("GKitem.dat"), hm = rootFile("HMitem.dat"), si = rootFile("Sitem.dat");
    writeBytes(gk, "unreadable");
    const QByteArray sitem = readBytes(si);
    openAt(0);
    card->Combo4->setText("東,口");
    EXPECT_EQ(card->Combo4->Text(), "東口");
    card->Combo4->onLostFocus();  // the box is left
    EXPECT_EQ(rec(0).Houmen, 2);
    card->Unload();
    EXPECT_EQ(readBytes(gk), "unreadable");
    EXPECT_EQ(readBytes(si), sitem);
    clearHMitem();
    ASSERT_EQ(yomiHMitem(hm), ReadStatus::Ok);
    EXPECT_EQ(G().HMCount, 2);
    EXPECT_EQ(G().HMName[1], "東口");
}

// The lists cannot be saved: the save tells why, once; the card stays open
// while the clerk says No to closing without the new entry, and closes with
// it saved once the trouble is gone.
TEST_F(CardWiring, AListThatCannotBeSavedKeepsTheCardOpen)
{
    const QString hm = rootFile("HMitem.dat");
    openAt(0);
    card->Combo4->setText("東口");
    card->Combo4->onLostFocus();
    {
        FileSizeLimit full(8);
        MsgBoxScript s;
        s.expect("追加した候補を保存せずにカードを閉じますか？", Msg::No, "Lumora",
                 Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2);
        EXPECT_FALSE(card->Unload());
    }
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
    EXPECT_TRUE(drive.messages.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(hm));
    EXPECT_TRUE(card->Unload());
    clearHMitem();
    ASSERT_EQ(yomiHMitem(hm), ReadStatus::Ok);
    EXPECT_EQ(G().HMName[1], "東口");
}

TEST_F(CardWiring, BirthdayLeapDayAndYearLimit)
{
    rec(0).Sentaku[3] = 0;  // 昭和
    rec(0).Hiduke.Year[1] = 59;
    rec(0).Hiduke.Month[1] = 2;
    rec(0).Hiduke.Day[1] = 28;
    openAt(0);
    ASSERT_EQ(card->Combo1[3]->ListIndex(), 0);
    card->VSd[1]->stepUp();
    EXPECT_EQ(rec(0).Hiduke.Day[1], 29);
    EXPECT_EQ(rec(0).Hiduke.Month[1], 2);
    card->txy[1]->setText("4");  // 昭和4 = 1929: no 29 February
    card->VSm[1]->stepUp();
    card->VSm[1]->stepDown();
    EXPECT_EQ(rec(0).Hiduke.Month[1], 2);
    EXPECT_EQ(rec(0).Hiduke.Day[1], 28);
    const QString year = card->txy[0]->Text();
    const int storedYear = rec(0).Hiduke.Year[0];
    {
        MsgBoxScript s;
        s.expect(beyondFieldMessage(FieldRange{0, 9999, true, false}), Msg::OK, "Lumora",
                 Msg::OKOnly | Msg::Exclamation);
        card->txy[0]->setText("10000");
    }
    EXPECT_EQ(card->txy[0]->Text(), year);
    EXPECT_EQ(rec(0).Hiduke.Year[0], storedYear);
    EXPECT_EQ(card->VSy[0]->Max(), 9999);
    card->Unload();
}

} // namespace
