// The card's look-up combos: chains, learning new entries, writing only
// the lists that gained an entry, and showing a record without writing it.
#include "CardLookups.h"
#include "MsgBoxScript.h"
#include "LookupFiles.h"
#include "Paths.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <QFile>
#include <memory>

namespace {

class CardLookupsTest : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot();
        auto& g = G();
        g.GKBankCount = 2;
        g.GKBank[0] = "みずほ";
        g.GKBank[1] = "りそな";
        g.GKSitenCount[0] = 2;
        g.GKSiten[0][0] = "新宿";
        g.GKSiten[0][1] = "渋谷";
        g.GKSitenCount[1] = 1;
        g.GKSiten[1][0] = "池袋";
        g.GKSyubetuCount = 2;
        g.GKSyubetu[0] = "普通";
        g.GKSyubetu[1] = "当座";
        g.SitemCount1 = 2;
        g.SitemLv1[0] = "東京都";
        g.SitemLv1[1] = "大阪府";
        g.SitemCount2[0] = 2;
        g.SitemLv2[0][0] = "新宿区";
        g.SitemLv2[0][1] = "港区";
        g.SitemCount2[1] = 1;
        g.SitemLv2[1][0] = "北区";
        g.SitemCount3[0][1] = 2;
        g.SitemLv3[0][1][0] = "赤坂";
        g.SitemLv3[0][1][1] = "六本木";
        g.HMCount = 2;
        g.HMName[0] = "北";
        g.HMName[1] = "南";
        for (auto& b : bank) { b = new ComboBox; b->setEditable(true); }
        for (auto& b : addr) { b = new ComboBox; b->setEditable(true); }
        area = new ComboBox;
        area->setEditable(true);
        for (auto& b : week) b = new ComboBox;
        look = std::make_unique<CardLookups>(CardLookups::Hooks{[this] { return filling; }});
        look->attachBanks(bank, [this](int i) -> QString& { return rec.Ginkou[size_t(i)]; });
        look->attachAddress(addr, [this](int i) -> QString& { return rec.Jyusyo[size_t(i)]; });
        look->attachArea(area, [this]() -> qint32& { return rec.Houmen; });
        look->attachWeekdays(week, [this](int d) -> qint16& { return rec.YoubiKinmu[size_t(d)]; });
        for (const QString& s : LookupLists::entries(LookupLevel::Bank)) bank[0]->AddItem(s);
        for (const QString& s : LookupLists::entries(LookupLevel::Addr1)) addr[0]->AddItem(s);
        for (const QString& s : LookupLists::entries(LookupLevel::Area)) area->AddItem(s);
    }
    void TearDown() override
    {
        look.reset();
        for (auto* b : bank) delete b;
        for (auto* b : addr) delete b;
        for (auto* b : week) delete b;
        delete area;
    }
    QStringList items(ComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->ListCount(); ++i) out << c->List(i);
        return out;
    }

    MeiboRec rec;
    bool filling = false;
    std::array<ComboBox*, 3> bank{}, addr{};
    std::array<ComboBox*, 7> week{};
    ComboBox* area = nullptr;
    std::unique_ptr<CardLookups> look;
};

TEST_F(CardLookupsTest, ShowingARecordKeepsItsBranchAndLowerAddressLevels)
{
    rec.Ginkou = {"みずほ", "渋谷", "普通", ""};
    rec.Jyusyo = {"東京都", "港区", "赤坂"};
    filling = true;
    // The display sets the boxes one after another, each upper box clearing
    // the lower ones.
    for (int i = 0; i < 3; ++i) {
        bank[size_t(i)]->setText(rec.Ginkou[size_t(i)]);
        addr[size_t(i)]->setText(rec.Jyusyo[size_t(i)]);
    }
    filling = false;
    EXPECT_EQ(rec.Ginkou[1], "渋谷");
    EXPECT_EQ(rec.Jyusyo[1], "港区");
    EXPECT_EQ(rec.Jyusyo[2], "赤坂");
    EXPECT_EQ(bank[1]->Text(), "渋谷");
    EXPECT_EQ(addr[2]->Text(), "赤坂");
    // Filling again with another record (the same boxes) still writes nothing.
    MeiboRec before = rec;
    filling = true;
    bank[0]->setText("りそな");
    addr[0]->setText("");
    filling = false;
    EXPECT_EQ(rec.Ginkou, before.Ginkou);
    EXPECT_EQ(rec.Jyusyo, before.Jyusyo);
}

TEST_F(CardLookupsTest, TypingStoresTheTextWithoutCommasAndClearsTheLowerBoxes)
{
    addr[0]->setText("東京都");
    addr[1]->setText("港区");
    addr[2]->setText("1,2丁目");
    EXPECT_EQ(addr[2]->Text(), "12丁目");
    EXPECT_EQ(rec.Jyusyo[2], "12丁目");
    addr[0]->setText("大阪府");
    EXPECT_EQ(rec.Jyusyo[0], "大阪府");
    EXPECT_TRUE(addr[1]->Text().isEmpty());
    EXPECT_TRUE(addr[2]->Text().isEmpty());
    area->setText("東,口");
    EXPECT_EQ(area->Text(), "東口");
}

TEST_F(CardLookupsTest, ChoosingAnEntryFillsTheNextLevelInListOrder)
{
    addr[2]->setText("x");
    addr[0]->setListIndex(0);
    EXPECT_EQ(rec.Jyusyo[0], "東京都");
    EXPECT_EQ(items(addr[1]), (QStringList{"新宿区", "港区"}));
    EXPECT_TRUE(items(addr[2]).isEmpty());
    EXPECT_TRUE(addr[2]->Text().isEmpty());
    addr[1]->setListIndex(1);
    EXPECT_EQ(items(addr[2]), (QStringList{"赤坂", "六本木"}));
    bank[0]->setListIndex(1);
    EXPECT_EQ(items(bank[1]), QStringList{"池袋"});
}

TEST_F(CardLookupsTest, LeavingLearnsNewTextsUnderTheEntriesTheBoxesAboveShow)
{
    // A new bank goes last; its first branch goes under it.
    bank[0]->setText("ゆうちょ");
    look->cmbGK_LostFocus(0);
    EXPECT_EQ(G().GKBankCount, 3);
    EXPECT_EQ(G().GKBank[2], "ゆうちょ");
    EXPECT_EQ(look->GKIdx[0], 2);
    bank[1]->setText("本店");
    look->cmbGK_LostFocus(1);
    EXPECT_EQ(G().GKSitenCount[2], 1);
    EXPECT_EQ(G().GKSiten[2][0], "本店");
    // 東京都 chosen for one person, then another shown with 大阪府: a new
    // level-2 name goes under 大阪府, the entry the box shows, not under the
    // one last chosen, as it does in the store register.
    addr[0]->setListIndex(0);
    filling = true;
    addr[0]->setText("大阪府");
    filling = false;
    addr[1]->setText("中央区");
    look->Combo2_LostFocus(1);
    EXPECT_EQ(G().SitemCount2[0], 2);
    EXPECT_EQ(G().SitemCount2[1], 2);
    EXPECT_EQ(G().SitemLv2[1][1], "中央区");
    EXPECT_EQ(look->SitemIdx[0], 1);
    EXPECT_EQ(look->SitemIdx[1], 1);
    // A level-1 text the list lacks files nothing below it.
    filling = true;
    addr[0]->setText("北海道");
    filling = false;
    addr[1]->setText("札幌市");
    look->Combo2_LostFocus(1);
    EXPECT_EQ(G().SitemCount1, 2);
    for (int a = 0; a < 2; ++a)
        for (int c = 0; c < G().SitemCount2[size_t(a)]; ++c) EXPECT_NE(G().SitemLv2[size_t(a)][size_t(c)], "札幌市");
    // An existing name adds nothing; its full-width twin is new.
    bank[2]->setText("普通");
    look->cmbGK_LostFocus(2);
    EXPECT_EQ(G().GKSyubetuCount, 2);
    EXPECT_EQ(look->GKIdx[2], 0);
    EXPECT_EQ(look->lists.learn(LookupLevel::Area, "北"), 0);
    EXPECT_EQ(look->lists.learn(LookupLevel::Area, "ＡＢ"), 2);
    EXPECT_EQ(look->lists.learn(LookupLevel::Area, "AB"), 3);
}

TEST_F(CardLookupsTest, FullListsAndMissingParentsTakeNothing)
{
    auto& g = G();
    EXPECT_EQ(look->lists.learn(LookupLevel::Kind, "貯蓄"), 2);
    EXPECT_EQ(look->lists.learn(LookupLevel::Kind, "別段"), 3);
    EXPECT_EQ(look->lists.learn(LookupLevel::Kind, "納税"), -1);
    EXPECT_EQ(g.GKSyubetuCount, 4);
    // Branch under a bank position that is not a bank.
    EXPECT_EQ(look->lists.learn(LookupLevel::Branch, "本店", 5), -1);
    EXPECT_EQ(g.GKSitenCount[5], 0);
    g.SitemCount3[0][0] = 81;
    EXPECT_EQ(look->lists.learn(LookupLevel::Addr3, "新", 0, 0), -1);
    EXPECT_EQ(g.SitemCount3[0][0], 81);
    EXPECT_EQ(look->lists.learn(LookupLevel::Bank, ""), -1);
}

TEST_F(CardLookupsTest, AreaIsStoredAsPositionPlusOne)
{
    area->setListIndex(1);
    EXPECT_EQ(rec.Houmen, 2);
    area->setText("");
    look->Combo4_LostFocus();
    EXPECT_EQ(rec.Houmen, 2);
    area->setText("西");
    look->Combo4_LostFocus();
    EXPECT_EQ(G().HMCount, 3);
    EXPECT_EQ(rec.Houmen, 3);
    EXPECT_EQ(items(area).last(), "西");
}

// A full list refuses a typed entry with a message: the area box shows the
// stored area again (the record keeps it); an address text stays in the
// record, but the list is not extended.
TEST_F(CardLookupsTest, AFullListRefusesATypedEntryWithAMessage)
{
    auto& g = G();
    area->setListIndex(1);
    const MeiboRec before = rec;
    for (int i = g.HMCount; i < 51; ++i) g.HMName[size_t(i)] = QStringLiteral("方面%1").arg(i);
    g.HMCount = 51;
    area->setText("新しい方面");
    {
        MsgBoxScript s;
        s.expect("方面の候補はこれ以上追加できません。", Msg::OK);
        look->Combo4_LostFocus();
    }
    EXPECT_EQ(rec.Houmen, 2);
    EXPECT_EQ(area->Text(), area->List(1));
    EXPECT_EQ(g.HMCount, 51);
    EXPECT_TRUE(rec == before);
    // An existing entry is still taken from the full list.
    area->setText(g.HMName[50]);
    look->Combo4_LostFocus();
    EXPECT_EQ(rec.Houmen, 51);

    g.SitemCount1 = 51;
    addr[0]->setText("新県");
    {
        MsgBoxScript s;
        s.expect("住所の候補はこれ以上追加できません。", Msg::OK);
        look->Combo2_LostFocus(0);
    }
    EXPECT_EQ(g.SitemCount1, 51);
}

TEST_F(CardLookupsTest, WeekdayBoxesStoreCannotWorkOrTheKindsId)
{
    auto& g = G();
    g.KinmuCount = 2;
    g.KinmuId[0] = 41;
    g.KinmuId[1] = 57;
    for (auto* w : week) {
        w->AddItem("出勤不可");
        w->AddItem("早番");
        w->AddItem("遅番");
    }
    week[0]->setListIndex(0);
    week[1]->setListIndex(2);
    EXPECT_EQ(rec.YoubiKinmu[0], 9999);
    EXPECT_EQ(rec.YoubiKinmu[1], 57);
    week[1]->setListIndex(-1);
    EXPECT_EQ(rec.YoubiKinmu[1], 0);
    // Showing a record whose kind is gone leaves its ID.
    rec.YoubiKinmu[2] = 99;
    filling = true;
    week[2]->setListIndex(1);
    week[2]->setListIndex(-1);
    filling = false;
    EXPECT_EQ(rec.YoubiKinmu[2], 99);
}

TEST_F(CardLookupsTest, OnlyListsThatGainedAnEntryAreWritten)
{
    const QString sitem = rootFile("Sitem.dat"), gk = rootFile("GKitem.dat"), hm = rootFile("HMitem.dat");
    writeBytes(gk, "damaged");
    writeBytes(hm, "damaged");
    EXPECT_TRUE(look->saveLists().ok());
    EXPECT_FALSE(QFile::exists(sitem));
    EXPECT_EQ(readBytes(gk), "damaged");
    area->setText("西");
    look->Combo4_LostFocus();
    EXPECT_TRUE(look->saveLists().ok());
    EXPECT_EQ(readBytes(gk), "damaged");
    EXPECT_NE(readBytes(hm), "damaged");
    clearHMitem();
    EXPECT_EQ(yomiHMitem(hm), ReadStatus::Ok);
    EXPECT_EQ(G().HMCount, 3);
    EXPECT_EQ(G().HMName[2], "西");
    // Written once: the next close writes nothing more.
    writeBytes(hm, "later");
    EXPECT_TRUE(look->saveLists().ok());
    EXPECT_EQ(readBytes(hm), "later");
}

} // namespace
