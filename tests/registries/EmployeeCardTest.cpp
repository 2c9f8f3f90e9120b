// The employee card: choice of the record, display, paging, new persons and
// their IDs, pay class and salary system with the panels, wage histories,
// the photo.
#include "CommonDialogDouble.h"
#include "Dependants.h"
#include "FieldRange.h"
#include "Insurances.h"
#include "KeyPresses.h"
#include "TypedNumber.h"
#include "Lookups.h"
#include "RegistryTestUtil.h"
#include "Runtime.h"
#include "RosterLimits.h"
#include "frmpers.h"
#include "frmpersFields.h"
#include "CardFields.h"
#include "TabChain.h"

#include <QApplication>

#include <QDir>
#include <cmath>
#include <QElapsedTimer>
#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

class Card : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        auto& g = G();
        g.KinmuCount = 2;
        g.KinmuId[0] = 10;
        g.KinmuName[0] = "早番";
        g.KinmuId[1] = 40;
        g.KinmuName[1] = "遅番";
        setToday(2026, 3, 5);
        g.TenpoIdx = 0;
        g.PersCaller = 0;
    }
    static void setToday(int y, int m, int d)
    {
        G().TodayY = qint16(y);
        G().TodayM = qint16(m);
        G().TodayD = qint16(d);
    }
    void openAt(int idx)
    {
        G().PersSinki = 0;
        G().PersIdx = idx;
        markRoster();
        card = std::make_unique<frmpers>();
        ASSERT_TRUE(card->showModeless());
    }
    void openNew()
    {
        G().PersSinki = 1;
        G().PersIdx = G().MeiboCount;
        markRoster();
        card = std::make_unique<frmpers>();
        ASSERT_TRUE(card->showModeless());
    }
    MeiboRec& shown() { return G().MeiboData[static_cast<size_t>(G().PersIdx)]; }
    std::unique_ptr<frmpers> card;
};

MeiboRec withHourly(MeiboRec r, QList<std::array<int, 4>> entries)
{
    for (const auto& e : entries) {
        const auto i = static_cast<size_t>(r.JikyuRireki.Count++);
        r.JikyuRireki.Year[i] = qint16(e[0]);
        r.JikyuRireki.Month[i] = qint16(e[1]);
        r.JikyuRireki.Day[i] = qint16(e[2]);
        r.JikyuRireki.Wage[i] = e[3];
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------- display

TEST_F(Card, ShowsARecord)
{
    setToday(2026, 1, 15);
    MeiboRec r = person("かな", 12);
    r.CardText[1] = "山田花子";
    r.Bikou[0] = QStringLiteral("a∨∧b");
    r.Hoken[0] = 0;
    r.Hoken[1] = 123.6;
    r.YoubiKinmu = {9999, 40, 999, 0, 10, 0, 0, 0};
    r.Sentaku[1] = 3;  // manager 鈴木
    r.Sentaku[7] = 16; // 保障時給1
    r.Koutuhi = 1.5f;
    r.KyuyoHousiki = 2;
    loadRoster({person("あい", 11), r, person("さくら", 13)});
    openAt(1);
    EXPECT_EQ(card->windowTitle(), "Aのデータです");
    EXPECT_EQ(card->Label9[0]->text(), " 2/ 3");
    EXPECT_EQ(card->Text1[55]->Text(), "かな");
    EXPECT_EQ(card->Text1[1]->Text(), "山田花子");
    EXPECT_EQ(card->Text2[0]->Text(), "a\r\nb");
    EXPECT_EQ(card->Text7[0]->Text(), "");
    EXPECT_EQ(card->Text7[1]->Text(), "124");
    EXPECT_EQ(card->Text12->Text(), "1.5");
    EXPECT_EQ(card->Combo3[0]->ListIndex(), 0); // 出勤不可
    EXPECT_EQ(card->Combo3[1]->ListIndex(), 2); // 遅番
    EXPECT_EQ(card->Combo3[2]->ListIndex(), -1); // a deleted kind
    EXPECT_EQ(card->Combo3[3]->ListIndex(), -1);
    EXPECT_EQ(card->Combo3[4]->ListIndex(), 1);
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 1);
    EXPECT_EQ(card->Combo1[7]->Text(), "保障時給1");
    EXPECT_TRUE(card->Option2[2]->Value());
    // Dates the record does not hold show empty boxes; the bars stand at
    // today, the birthday 25 years back in the shown era (昭和, as stored)
    // and the first-month end 30 days ahead, for the first click.
    for (int j : {0, 1, 2, 6})
        for (auto* b : {card->txy[size_t(j)], card->txm[size_t(j)], card->txd[size_t(j)]}) EXPECT_EQ(b->Text(), "");
    EXPECT_EQ(card->VSy[0]->Value(), 2026);
    EXPECT_EQ(card->VSd[0]->Value(), 15);
    EXPECT_EQ(card->Combo1[3]->ListIndex(), 0);
    EXPECT_EQ(card->VSy[1]->Value(), 63); // 昭和 ends at 63
    EXPECT_EQ(card->VSm[6]->Value(), 2);
    EXPECT_EQ(card->VSd[6]->Value(), 14);
    // Showing changed nothing.
    EXPECT_TRUE(G().MeiboData[1] == r);
    // The first click on an unset date sets all of it, as the boxes show.
    card->VSd[0]->stepUp();
    EXPECT_EQ(card->txy[0]->Text(), Str(2026));
    EXPECT_EQ(card->txm[0]->Text(), Str(1));
    EXPECT_EQ(card->txd[0]->Text(), Str(16));
    EXPECT_EQ(G().MeiboData[1].Hiduke.Year[0], 2026);
    EXPECT_EQ(G().MeiboData[1].Hiduke.Month[0], 1);
    EXPECT_EQ(G().MeiboData[1].Hiduke.Day[0], 16);
    markRoster();
    EXPECT_EQ(card->VSy[4]->Value(), 2026); // wage panels enter today
    EXPECT_FALSE(rosterChanged());
}

TEST_F(Card, LookUpsByIdBeyondAThousand)
{
    auto& g = G();
    g.KanriCount = 3;
    g.KanriName[2] = "高橋";
    g.KanriId[2] = 5000;
    ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));
    g.KinmuCount = 3;
    g.KinmuId[2] = 2000;
    g.KinmuName[2] = "深夜";
    MeiboRec a = person("あい", 11);
    a.Sentaku[1] = 5000;
    a.YoubiKinmu[0] = 2000;
    MeiboRec b = person("かな", 12);
    b.Sentaku[1] = 123456; // no such manager: the first one is shown
    b.YoubiKinmu[0] = 3000;
    loadRoster({a, b});
    openAt(0);
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 2);
    EXPECT_EQ(card->Combo3[0]->ListIndex(), 3);
    card->Command3_Click();
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 0);
    EXPECT_EQ(card->Combo3[0]->ListIndex(), -1);
}

// A manager ID and a work-kind ID that two entries of their lists hold
// name the first of them in the card's boxes, as the shift table, the daily
// reports and their prints take them; showing them changes nothing.
TEST_F(Card, AManagerAndAWorkKindHeldTwiceShowTheirFirstEntry)
{
    auto& g = G();
    g.KanriCount = 3;
    g.KanriName[2] = "高橋";
    g.KanriId[2] = 3; // the ID of 鈴木, entry 1
    ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));
    g.KinmuCount = 3;
    g.KinmuId[2] = 10; // the ID of 早番, kind 0
    g.KinmuName[2] = "深夜";
    MeiboRec r = person("あい", 11);
    r.Sentaku[1] = 3;
    r.YoubiKinmu = {10, 40, 10, 0, 0, 0, 0, 0};
    loadRoster({r});
    openAt(0);
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 1);
    EXPECT_EQ(card->Combo1[1]->Text(), "鈴木");
    for (int d : {0, 2}) {
        EXPECT_EQ(card->Combo3[size_t(d)]->ListIndex(), 1) << d;
        EXPECT_EQ(card->Combo3[size_t(d)]->Text(), "早番") << d;
    }
    EXPECT_EQ(card->Combo3[1]->Text(), "遅番");
    EXPECT_TRUE(G().MeiboData[0] == r);
    EXPECT_FALSE(rosterChanged());
}

// An ID the roster holds twice names its first entry, as the pay
// computation and every other window take it.
TEST_F(Card, OpenedByIdShowsTheFirstEntryOfTheId)
{
    MeiboRec twin = person("さくら", 12);
    loadRoster({person("あい", 12), person("かな", 14), twin});
    G().PersCaller = 1;
    G().PersId = 12;
    G().PersSinki = 1; // left over: the ID decides
    card = std::make_unique<frmpers>();
    ASSERT_TRUE(card->showModeless());
    EXPECT_EQ(G().PersIdx, 0);
    EXPECT_EQ(G().MeiboCount, 3);
    EXPECT_EQ(card->Text1[55]->Text(), "あい");
}

TEST_F(Card, AnIdNotInTheRosterIsRefused)
{
    loadRoster({person("あい", 11)});
    markRoster();
    G().PersCaller = 1;
    G().PersId = 777;
    MsgBoxScript script;
    script.expect("この従業員は名簿に登録されていません。", Msg::OK);
    frmpers w;
    EXPECT_FALSE(w.showModeless());
    EXPECT_EQ(G().MeiboCount, 1);
    EXPECT_EQ(G().MeiboData[1], MeiboRec());
    EXPECT_FALSE(rosterChanged());
    EXPECT_FALSE(QFileInfo::exists(rootFile("Sitem.dat")));
}

// ---------------------------------------------------------------- new person

TEST_F(Card, NewPersonIds)
{
    struct Case {
        qint32 counter;
        QList<qint32> ids;
        qint32 expected;
        QString position;
    };
    const QList<Case> cases = {
        {0, {}, 1, " 1/ 1"},
        {57, {40}, 58, " 2/ 2"},
        {10, {40, 3}, 41, " 3/ 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        QList<MeiboRec> people;
        for (qint32 id : c.ids) people << person("p", id);
        loadRoster(people);
        G().IdKojin = c.counter;
        G().PersCaller = 1;
        G().PersId = 999999;
        G().PersSinki = 0;
        markRoster();
        card = std::make_unique<frmpers>();
        ASSERT_TRUE(card->showModeless());
        EXPECT_EQ(G().MeiboCount, c.ids.size() + 1);
        EXPECT_EQ(card->Label9[0]->text(), c.position);
        // No ID until she holds something and the card leaves her.
        EXPECT_EQ(shown().Id, 0);
        EXPECT_EQ(G().IdKojin, c.counter);
        typeKeys(card->Text1[55], "みお");
        card->Command6_Click();
        const size_t first = static_cast<size_t>(c.ids.size());
        EXPECT_EQ(G().MeiboData[first].Id, c.expected);
        EXPECT_EQ(G().IdKojin, c.expected);
        // The next one follows.
        EXPECT_EQ(G().MeiboCount, c.ids.size() + 2);
        typeKeys(card->Text1[55], "りな");
        EXPECT_TRUE(card->Unload());
        EXPECT_EQ(G().MeiboData[first + 1].Id, c.expected + 1);
        EXPECT_EQ(G().IdKojin, c.expected + 1);
        EXPECT_TRUE(rosterChanged());
        card.reset();
    }
}

// A new person left as she was made is no person, whichever way the card
// leaves her: paging back to another, 新規追加 again (the next takes her
// place) or closing; ▼▼ on her keeps her waiting. The roster, the person
// counter and the changed flag stay as they were.
TEST_F(Card, ANewPersonLeftUntouchedIsNobody)
{
    loadRoster({person("あい", 11), person("かな", 12)});
    openNew();
    EXPECT_EQ(card->Label9[0]->text(), " 3/ 3");
    card->Command5_Click(); // ▼▼: she is the last
    EXPECT_EQ(G().MeiboCount, 3);
    EXPECT_EQ(G().PersIdx, 2);
    card->Command2_Click(); // ▲: back to かな, she goes
    EXPECT_EQ(G().MeiboCount, 2);
    EXPECT_EQ(card->Text1[55]->Text(), "かな");
    EXPECT_EQ(card->Label9[0]->text(), " 2/ 2");
    EXPECT_EQ(G().MeiboData[2], MeiboRec());
    card->Command6_Click();
    card->Command6_Click(); // the second takes the first one's place
    EXPECT_EQ(G().MeiboCount, 3);
    EXPECT_EQ(card->Label9[0]->text(), " 3/ 3");
    EXPECT_TRUE(card->Unload());
    EXPECT_EQ(G().MeiboCount, 2);
    EXPECT_EQ(rosterNames(), QStringList({"あい", "かな"}));
    EXPECT_EQ(G().IdKojin, 30);
    EXPECT_FALSE(rosterChanged());
}

TEST_F(Card, NewPersonDefaultsByDate)
{
    struct Case {
        int y, m, d;
        int era, birthYear, zodiac;
        int firstY;
    };
    const QList<Case> cases = {
        {2026, 3, 5, 1, 13, 5, 2021},  // 平成13 へび
        {2013, 3, 5, 0, 63, 4, 2008},  // 昭和63 たつ
        {2014, 3, 5, 1, 1, 5, 2009},   // 平成1 へび
        {2024, 2, 29, 1, 11, 3, 2019}, // the first-month end 2019/2/29 is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        setToday(c.y, c.m, c.d);
        loadRoster({});
        openNew();
        const MeiboRec& r = shown();
        EXPECT_EQ(r.Sentaku[3], c.era);
        EXPECT_EQ(r.Hiduke.Year[1], c.birthYear);
        EXPECT_EQ(r.Hiduke.Month[1], c.m);
        EXPECT_EQ(r.Hiduke.Day[1], c.d);
        EXPECT_EQ(r.Sentaku[0], c.zodiac);
        EXPECT_EQ(card->Combo1[0]->ListIndex(), c.zodiac);
        EXPECT_EQ(card->Combo1[3]->ListIndex(), c.era);
        EXPECT_EQ(card->txy[1]->Text(), QString::number(c.birthYear));
        for (int j : {0, 2, 3, 4, 5}) {
            EXPECT_EQ(r.Hiduke.Year[static_cast<size_t>(j)], c.y);
            EXPECT_EQ(r.Hiduke.Month[static_cast<size_t>(j)], c.m);
            EXPECT_EQ(r.Hiduke.Day[static_cast<size_t>(j)], c.d);
        }
        EXPECT_EQ(r.Hiduke.Year[6], c.firstY);
        EXPECT_EQ(r.Hiduke.Month[6], c.m);
        EXPECT_EQ(r.Hiduke.Day[6], c.d);
        card.reset();
    }
}

TEST_F(Card, NewPersonTakesNothingFromThePersonShown)
{
    MeiboRec r = withHourly(person("かな", 12, 1), {{2008, 1, 1, 1000}});
    r.HostessKazei = 0;
    r.SiharaiHouhou = 0;
    r.Houmen = 2;
    r.Kubun[0] = 0;
    r.KyuyoHousiki = 2;
    r.GekkyuRireki.Count = 1;
    r.GekkyuRireki.Year[0] = 2008;
    r.GekkyuRireki.Month[0] = 4;
    r.GekkyuRireki.Wage[0] = 250000;
    r.CardText[1] = "山田花子";
    r.Syasin = "/nowhere/photo.png";
    r.YoubiKinmu[3] = 10;
    G().HMCount = 2;
    G().HMName[0] = "北";
    G().HMName[1] = "南";
    loadRoster({r});
    openAt(0);
    EXPECT_EQ(card->Combo4->Text(), "南");
    // Amounts typed but not added, in the greyed panels too.
    card->Text5->setText("2200");
    card->Text10->setText("250000");
    card->Text11->setText("9000");
    card->Command6_Click();
    for (const TextBox* t : card->findChildren<TextBox*>())
        EXPECT_FALSE(QStringList({"2200", "250000", "9000", "1,000", "かな", "山田花子"}).contains(t->Text()))
            << t->Text().toStdString();
    const MeiboRec& n = shown();
    EXPECT_EQ(G().PersIdx, 1);
    EXPECT_EQ(n.HostessKazei, 1);
    EXPECT_EQ(n.SiharaiHouhou, 1);
    EXPECT_EQ(n.Kubun[0], 1);
    EXPECT_EQ(n.Taiten, 0);
    EXPECT_EQ(n.Houmen, 0);
    EXPECT_EQ(n.KyuyoHousiki, 0);
    EXPECT_EQ(n.JikyuRireki.Count, 0);
    EXPECT_EQ(n.GekkyuRireki.Count, 0);
    EXPECT_EQ(n.CardText[1], "");
    EXPECT_EQ(n.Syasin, "");
    EXPECT_EQ(n.YoubiKinmu[3], 0);
    EXPECT_EQ(card->Check1->Value(), 0);
    EXPECT_EQ(card->Check3->Value(), 1);
    EXPECT_EQ(card->Combo4->Text(), "");
    EXPECT_EQ(card->List1->ListCount(), 0);
    EXPECT_EQ(card->List2->ListCount(), 0);
    EXPECT_EQ(card->Text1[1]->Text(), "");
    EXPECT_TRUE(card->Option1[1]->Value());
    EXPECT_TRUE(card->Option3[1]->Value());
    EXPECT_EQ(card->Combo3[3]->ListIndex(), -1);
    // The person shown before is untouched.
    EXPECT_EQ(G().MeiboData[0].HostessKazei, 0);
    EXPECT_EQ(G().MeiboData[0].GekkyuRireki.Count, 1);
}

TEST_F(Card, AFullRosterRefusesANewPerson)
{
    QList<MeiboRec> people;
    for (int i = 0; i < kMeiboMax; ++i) people << person("x", i + 1);
    loadRoster(people);
    openAt(0);
    MsgBoxScript script;
    script.expect(rosterFullMessage(), Msg::OK);
    card->Command6_Click();
    EXPECT_EQ(G().MeiboCount, kMeiboMax);
    EXPECT_EQ(G().PersIdx, 0);
    EXPECT_FALSE(rosterChanged());
    card.reset();

    script.expect(rosterFullMessage(), Msg::OK);
    G().PersCaller = 1;
    G().PersId = 999999;
    frmpers w;
    EXPECT_FALSE(w.showModeless());
    EXPECT_EQ(G().MeiboCount, kMeiboMax);
}

// ---------------------------------------------------------------- paging

TEST_F(Card, Paging)
{
    loadRoster({person("p0", 1, 1), person("p1", 2), person("p2", 3), person("p3", 4), person("p4", 5)});
    openAt(0);
    EXPECT_EQ(card->Label9[0]->text(), " 1/ 5");
    card->Command2_Click(); // ▲ at the first: nothing
    EXPECT_EQ(G().PersIdx, 0);
    card->Command5_Click();
    EXPECT_EQ(card->Label9[0]->text(), " 5/ 5");
    EXPECT_EQ(card->Text1[55]->Text(), "p4");
    card->Command3_Click(); // ▼ at the last: nothing
    EXPECT_EQ(G().PersIdx, 4);
    card->Command2_Click();
    EXPECT_EQ(card->Text1[55]->Text(), "p3");
    card->Command4_Click();
    EXPECT_EQ(card->Text1[55]->Text(), "p0");
    EXPECT_EQ(card->Check1->Value(), 1); // persons who left are paged too
    EXPECT_FALSE(rosterChanged());
}

// ---------------------------------------------------------------- choices, pay class, salary system

TEST_F(Card, EveryChoiceMarksTheRosterChanged)
{
    loadRoster({person("あい", 11)});
    for (int index : {0, 1, 2, 3, 4, 7}) {
        SCOPED_TRACE(index);
        openAt(0);
        markRoster();
        ComboBox* c = card->Combo1[static_cast<size_t>(index)];
        c->setListIndex(c->ListIndex() == 1 ? 0 : 1);
        EXPECT_TRUE(rosterChanged());
        card.reset();
    }
    EXPECT_EQ(G().MeiboData[0].Sentaku[1], 3); // the manager's ID, not the position
    EXPECT_EQ(G().MeiboData[0].UketukeText, "鈴木");
    EXPECT_EQ(G().MeiboData[0].Sentaku[7], 1);
}

TEST_F(Card, TheEraRecomputesTheZodiac)
{
    MeiboRec r = person("あい", 11);
    r.Hiduke.Year[1] = 63;
    r.Hiduke.Month[1] = 1;
    r.Hiduke.Day[1] = 1;
    r.Sentaku[3] = 1;
    loadRoster({r});
    openAt(0);
    card->Combo1[3]->setListIndex(0); // 昭和63
    EXPECT_EQ(card->Combo1[0]->Text(), "たつ");
    EXPECT_EQ(shown().Sentaku[0], 4);
    EXPECT_EQ(shown().Sentaku[3], 0);
    EXPECT_TRUE(rosterChanged());
}

TEST_F(Card, PayClassRefusesTheFixedSystem)
{
    MeiboRec r = person("あい", 11);
    r.Sentaku[7] = 0;
    r.KyuyoHousiki = 1;
    loadRoster({r});
    openAt(0);
    ASSERT_TRUE(card->Option2[1]->Value());
    EXPECT_TRUE(card->Text5->isEnabled());
    MsgBoxScript script;
    script.expect("この給料体系では給料設定の固定給料は使用できません", Msg::OK, "Lumora", Msg::OKOnly);
    card->Combo1[7]->setListIndex(3); // アルバイトB時給
    EXPECT_EQ(shown().Sentaku[7], 3);
    EXPECT_EQ(shown().KyuyoHousiki, 0);
    EXPECT_TRUE(card->Option2[0]->Value());
    EXPECT_TRUE(card->Frame7->isEnabled());
    EXPECT_FALSE(card->Text5->isEnabled());
    EXPECT_FALSE(card->Command11->isEnabled());
}

TEST_F(Card, FixedSystemByPayClass)
{
    MeiboRec r = person("あい", 11);
    r.Sentaku[7] = 16;
    loadRoster({r});
    openAt(0);
    {
        MsgBoxScript script;
        script.expect("その給料体系ではこれは設定できません。", Msg::OK, "Lumora", Msg::OKOnly);
        card->Option2[1]->setValue(true);
    }
    EXPECT_TRUE(card->Option2[0]->Value());
    EXPECT_EQ(shown().KyuyoHousiki, 0);

    card->Combo1[7]->setListIndex(9); // アルバイトC日給
    EXPECT_EQ(card->lblJikyu->text(), QStringLiteral("日給¥")); // "\\" shows as the yen sign
    EXPECT_EQ(card->lblSyogetu->text(), "日給");
    MsgBoxScript script; // accepted without a message
    card->Option2[1]->setValue(true);
    EXPECT_EQ(shown().KyuyoHousiki, 1);
    EXPECT_TRUE(card->Text5->isEnabled());
    EXPECT_TRUE(card->Check4->isEnabled());
    EXPECT_FALSE(card->Frame7->isEnabled());
}

TEST_F(Card, PanelsFollowTheSalarySystem)
{
    MeiboRec r = withHourly(person("あい", 11), {{2008, 1, 1, 1000}});
    r.Sentaku[7] = 0;
    r.KyuyoHousiki = 1;
    loadRoster({r});
    openAt(0);
    card->List1->setListIndex(0);
    EXPECT_TRUE(card->Command10->isEnabled());
    EXPECT_FALSE(card->Command12->isEnabled());

    card->Option2[2]->setValue(true); // 固定月給
    for (QWidget* w : std::initializer_list<QWidget*>{card->Text5, card->List1, card->Command11, card->Command10,
                                                      card->txy[4], card->VSd[4], card->Check4})
        EXPECT_FALSE(w->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{card->Text10, card->List2, card->Command13, card->Command12,
                                                      card->txy[5], card->VSm[5]})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(card->Frame7->isEnabled());

    card->Option2[3]->setValue(true); // 変動日給 keeps the panels
    EXPECT_TRUE(card->Text10->isEnabled());
    EXPECT_EQ(shown().KyuyoHousiki, 3);

    card->Option2[0]->setValue(true);
    card->Option2[4]->setValue(true);
    EXPECT_TRUE(card->Frame7->isEnabled());
    EXPECT_FALSE(card->Text10->isEnabled());
    EXPECT_FALSE(card->Text5->isEnabled());
    EXPECT_FALSE(card->Text11->isEnabled()); // the daily panel never comes on
}

TEST_F(Card, CheckBoxesAndOptionsStoreAndMark)
{
    loadRoster({person("あい", 11)});
    openAt(0);
    EXPECT_FALSE(rosterChanged());
    card->Check1->setValue(1);
    EXPECT_EQ(shown().Taiten, 1);
    EXPECT_TRUE(rosterChanged());
    card->Check2->setValue(1);
    card->Check4->setValue(1);
    card->Option12[1]->setValue(true);
    card->Option1[1]->setValue(true);
    EXPECT_EQ(shown().FuyouSinkoku, 1);
    EXPECT_EQ(shown().JikyuSlide, 1);
    EXPECT_EQ(shown().PointHeikin[1], 1);
    EXPECT_EQ(shown().Kubun[0], 1);
}

TEST_F(Card, FramesFollowTheStoreOptions)
{
    G().KyuOpt[7] = 1;
    G().KyuOpt[4] = 2;
    MeiboRec r = person("あい", 11);
    r.SimeiBackHou = 1;
    loadRoster({r});
    openAt(0);
    EXPECT_FALSE(card->Frame11->isEnabled());
    EXPECT_EQ(card->Label5->text(),
              "給料設定の指名バック設定で「従業員別に設定する」を選択した場合にここで設定します。");
    EXPECT_TRUE(card->Option7[1]->Value());
    EXPECT_TRUE(card->Frame9->isEnabled());
    EXPECT_EQ(card->Label88->text(), "オーダーバックの設定を個々に設定して下さい。");
}

// ---------------------------------------------------------------- wage histories

TEST_F(Card, HourlyWagesGoInDateOrder)
{
    loadRoster({withHourly(person("あい", 11), {{2008, 1, 1, 1000}, {2008, 6, 1, 1500}})});
    openAt(0);
    auto add = [this](int y, int m, int d, const QString& amount) {
        card->VSy[4]->setValue(y);
        card->VSm[4]->setValue(m);
        card->VSd[4]->setValue(d);
        card->Text5->setText(amount);
        card->Command11_Click();
    };
    add(2008, 4, 1, "1200");
    EXPECT_EQ(listItems(card->List1),
              QStringList({" 2008年 6月 1日1,500", " 2008年 4月 1日1,200", " 2008年 1月 1日1,000"}));
    EXPECT_TRUE(rosterChanged());
    // The same date goes after the entry there, so it is in force from then.
    add(2008, 4, 1, "1,300"); // commas do not cut the amount
    EXPECT_EQ(card->List1->List(1), " 2008年 4月 1日1,300");
    EXPECT_EQ(wageOnDay(shown().JikyuRireki, 2008, 4, 1), 1300.0);
    EXPECT_EQ(wageOnDay(shown().JikyuRireki, 2008, 3, 31), 1000.0);
    add(2009, 1, 1, "１，５００");
    add(2009, 2, 1, "1600");
    EXPECT_EQ(shown().JikyuRireki.Count, 6);
    // No amount, one below 0 or one beyond what a wage holds: refused,
    // nothing added.
    for (const char* typed : {"1500円", "-500", "999,999,999,999,999,999,999"}) {
        MsgBoxScript script;
        script.expect(QString(typed).endsWith("円") ? notNumberMessage(kMeiboWageField) : beyondFieldMessage(kMeiboWageField),
                      Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        add(2009, 3, 1, typed);
        EXPECT_EQ(shown().JikyuRireki.Count, 6) << typed;
    }
    EXPECT_EQ(shown().JikyuRireki.Wage[4], 1500);
    EXPECT_EQ(shown().JikyuRireki.Wage[5], 1600);
    {
        MsgBoxScript script;
        script.expect("時給が入力されていません", Msg::OK, "Lumora", Msg::OKOnly);
        add(2009, 3, 1, "");
    }
    EXPECT_EQ(shown().JikyuRireki.Count, 6);

    // Deleting: the top line is the newest entry, the bottom one the oldest.
    card->List1->setListIndex(0);
    EXPECT_TRUE(card->Command10->isEnabled());
    card->Command10_Click();
    EXPECT_FALSE(card->Command10->isEnabled());
    EXPECT_EQ(shown().JikyuRireki.Count, 5);
    EXPECT_EQ(shown().JikyuRireki.Wage[4], 1500);
    card->List1->setListIndex(card->List1->ListCount() - 1);
    card->Command10_Click();
    EXPECT_EQ(shown().JikyuRireki.Wage[0], 1200);
    EXPECT_EQ(card->List1->ListIndex(), -1);
}

TEST_F(Card, MonthlyWagesInOneMonthKeepTheirOrder)
{
    loadRoster({person("あい", 11)});
    openAt(0);
    for (const auto& [day, amount] : QList<std::pair<int, QString>>{{20, "250000"}, {3, "260000"}}) {
        card->VSy[5]->setValue(2008);
        card->VSm[5]->setValue(4);
        card->VSd[5]->setValue(day);
        card->Text10->setText(amount);
        card->Command13_Click();
    }
    EXPECT_EQ(listItems(card->List2), QStringList({" 2008年 4月260,000", " 2008年 4月250,000"}));
    EXPECT_EQ(wageInMonth(shown().GekkyuRireki, 2008, 4), 260000.0);
    MsgBoxScript script;
    script.expect(notNumberMessage(kMeiboWageField), Msg::OK);
    card->Text10->setText("abc");
    card->Command13_Click();
    EXPECT_EQ(card->Text10->Text(), "260000");
    script.expect("月給が入力されていません", Msg::OK);
    card->Text10->setText("");
    card->Command13_Click();
    EXPECT_EQ(shown().GekkyuRireki.Count, 2);
}

TEST_F(Card, AFullHistoryRefusesTheEntry)
{
    MeiboRec r = person("あい", 11);
    for (int i = 0; i < kRirekiMax; ++i) {
        r.JikyuRireki.Year[static_cast<size_t>(i)] = 2000;
        r.JikyuRireki.Month[static_cast<size_t>(i)] = 1;
        r.JikyuRireki.Day[static_cast<size_t>(i)] = 1;
        r.JikyuRireki.Wage[static_cast<size_t>(i)] = 1000;
    }
    r.JikyuRireki.Count = kRirekiMax;
    loadRoster({r});
    openAt(0);
    card->VSy[4]->setValue(2001);
    card->Text5->setText("1200");
    markRoster();
    MsgBoxScript script;
    script.expect(historyFullMessage(), Msg::OK);
    card->Command11_Click();
    EXPECT_EQ(shown().JikyuRireki.Count, kRirekiMax);
    EXPECT_FALSE(rosterChanged());
}

// ---------------------------------------------------------------- photo

TEST_F(Card, Photo)
{
    const QString png = drive.path() + "/face.png";
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    const QString txt = drive.path() + "/note.txt";
    writeBytes(txt, "not a picture");

    MeiboRec a = person("あい", 11);
    a.Syasin = drive.path() + "/gone.png"; // cannot be loaded
    loadRoster({a, person("かな", 12)});
    openAt(0);
    EXPECT_TRUE(card->Image1->pixmap().isNull()); // no photo shown
    EXPECT_EQ(shown().Syasin, drive.path() + "/gone.png"); // the path stays
    EXPECT_FALSE(rosterChanged());

    CommonDialogDouble dialogs;
    dialogs.openAnswers = {txt, png, drive.path() + "/a,b.png", ""};
    card->Command1_Click(); // not a picture: nothing, no message
    EXPECT_EQ(shown().Syasin, drive.path() + "/gone.png");
    EXPECT_FALSE(rosterChanged());
    card->Command1_Click();
    EXPECT_EQ(shown().Syasin, png);
    EXPECT_FALSE(card->Image1->pixmap().isNull()); // the photo shown
    EXPECT_TRUE(rosterChanged());
    {
        MsgBoxScript script;
        script.expect("ファイル名に「,」や改行を含む写真は指定できません。ファイル名を変えてから指定してください。",
                      Msg::OK);
        card->Command1_Click();
    }
    EXPECT_EQ(shown().Syasin, png);
    // Another person, dialog cancelled: that person's photo stays empty.
    card->Command3_Click();
    card->Command1_Click();
    EXPECT_EQ(shown().Syasin, "");
    EXPECT_TRUE(card->Image1->pixmap().isNull()); // no photo shown
}

// A photo path naming a pipe (or a folder) must not block the card: it
// opens at once without a picture and keeps the path.
TEST_F(Card, PhotoPathToAPipeOrFolderShowsNoPicture)
{
    const QString fifo = drive.path() + "/pipe.png";
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    MeiboRec a = person("あい", 11);
    a.Syasin = fifo;
    MeiboRec b = person("かな", 12);
    b.Syasin = drive.path();
    loadRoster({a, b});
    QElapsedTimer t;
    t.start();
    openAt(0);
    EXPECT_TRUE(card->Image1->pixmap().isNull()); // no photo shown
    EXPECT_EQ(shown().Syasin, fifo);
    card->Command3_Click();
    EXPECT_TRUE(card->Image1->pixmap().isNull()); // no photo shown
    EXPECT_EQ(shown().Syasin, drive.path());
    CommonDialogDouble dialogs;
    dialogs.openAnswers = {fifo};
    card->Command1_Click();
    EXPECT_EQ(shown().Syasin, drive.path());
    EXPECT_LT(t.elapsed(), 5000);
}

// ---------------------------------------------------------------- fields and look-ups on the card

TEST_F(Card, TypedFieldsAndLookUpsReachTheShownRecord)
{
    MeiboRec a = person("あい", 11);
    a.CardText[1] = "山田";
    a.Ginkou[1] = "本店営業部";
    a.Jyusyo[2] = "六本木";
    loadRoster({a, person("かな", 12)});
    openAt(0);
    // Showing keeps the lower texts of the chains and marks nothing.
    EXPECT_EQ(shown().Ginkou[1], "本店営業部");
    EXPECT_EQ(shown().Jyusyo[2], "六本木");
    EXPECT_EQ(card->cmbGK[1]->Text(), "本店営業部");
    EXPECT_FALSE(rosterChanged());

    card->Text1[1]->setText("山田,花子");
    EXPECT_EQ(card->Text1[1]->Text(), "山田花子");
    EXPECT_EQ(shown().CardText[1], "山田花子");
    EXPECT_TRUE(rosterChanged());
    card->Text3->setText("あいこ");
    EXPECT_EQ(shown().TennaiMei, "あいこ");
    card->Text2[0]->setText("a\r\nb");
    EXPECT_EQ(shown().Bikou[0], QStringLiteral("a∨∧b"));
    card->Text8->setText("1,200");
    EXPECT_EQ(shown().Ryouhi, 1200);
    card->Combo3[2]->setListIndex(2);
    EXPECT_EQ(shown().YoubiKinmu[2], 40);
    card->Command8_Click(2);
    EXPECT_EQ(shown().YoubiKinmu[2], 0);
    card->txy[0]->setText("2008");
    card->txm[0]->setText("4");
    card->txd[0]->setText("1");
    EXPECT_EQ(shown().Hiduke.Year[0], 2008);
    EXPECT_EQ(shown().Hiduke.Month[0], 4);
    EXPECT_EQ(shown().Hiduke.Day[0], 1);

    // Enter in the hourly amount adds at the panel's date (the hourly panel
    // is open to the fixed-hourly system).
    card->Option2[1]->click();
    ASSERT_TRUE(card->Text5->isEnabled());
    card->txy[4]->setText("2009");
    card->txm[4]->setText("5");
    card->txd[4]->setText("1");
    card->Text5->setText("1800");
    pressKey(card->Text5, Qt::Key_Return);
    ASSERT_EQ(shown().JikyuRireki.Count, 1);
    EXPECT_EQ(card->List1->List(0), " 2009年 5月 1日1,800");

    // The other person is untouched; paging shows their own values.
    card->Command3_Click();
    EXPECT_EQ(card->Text1[1]->Text(), "");
    EXPECT_EQ(G().MeiboData[1].CardText[1], "");
    EXPECT_EQ(G().MeiboData[1].JikyuRireki.Count, 0);
}

// A first-month wage beyond 32 bits, a transport cost beyond a single,
// dependants above 7 or a date part beyond its range is refused with the
// range allowed: the box and the record keep what they held and the roster
// is not marked; the largest values are taken.
TEST_F(Card, ANumberBeyondItsFieldIsRefusedAndTheRecordKeepsItsValue)
{
    MeiboRec a = person("あい", 11);
    a.SyogetuKyuyo = 120000;
    a.Koutuhi = 1.5f;
    a.Kubun[3] = 2; // transport paid by the day: its box open
    a.FuyouSu = 2;
    a.Hiduke.Year[2] = 2008;
    a.Hiduke.Month[2] = 4;
    a.Hiduke.Day[2] = 15;
    loadRoster({a});
    openAt(0);
    struct Case {
        TextBox* box;
        QString held, beyond, largest;
        FieldRange field;
    };
    const Case cases[] = {
        {card->Text9, "120000", "500009876543", "2147483647", kSyogetuKyuyoField},
        {card->Text9, "120000", "-1", "0", kSyogetuKyuyoField},
        {card->Text12, "1.5", "16777217", "16777216", kKoutuhiField},
        {card->Text6, "2", "8", "7", pay::kDependantsField},
        {card->txd[2], "15", "31", "30", FieldRange{1, 30, true}},
        {card->txm[2], "4", "13", "12", FieldRange{1, 12, true}},
        {card->txy[2], "2008", "10000", "9999", FieldRange{0, 9999, true, false}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.box->Text(), c.held);
        MsgBoxScript s;
        s.expect(beyondFieldMessage(c.field), Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        c.box->setText(c.beyond);
        EXPECT_EQ(c.box->Text(), c.held);
    }
    EXPECT_TRUE(shown() == a);
    EXPECT_FALSE(rosterChanged());
    card->Text9->setText("2147483647");
    card->Text12->setText("16777216");
    for (size_t i = 3; i < std::size(cases); ++i) cases[i].box->setText(cases[i].largest);
    EXPECT_EQ(shown().SyogetuKyuyo, 2147483647);
    EXPECT_EQ(shown().Koutuhi, 16777216.0f);
    EXPECT_EQ(shown().FuyouSu, 7);
    EXPECT_EQ(shown().Hiduke.Year[2], 9999);
    EXPECT_EQ(shown().Hiduke.Month[2], 12);
    EXPECT_EQ(shown().Hiduke.Day[2], 30);
    // What the boxes took is what the roster keeps once the card closes.
    card->close();
    card.reset();
    const MeiboRec& kept = G().MeiboData[0];
    EXPECT_EQ(kept.FuyouSu, 7);
    EXPECT_EQ(kept.Hiduke.Year[2], 9999);
    EXPECT_EQ(kept.Hiduke.Month[2], 12);
    EXPECT_EQ(kept.Hiduke.Day[2], 30);
}

// One box of each kind of number field the card keeps: a text typed key by
// key is kept, when the clerk is done with it, as the number the one reading
// reads (the box then shows it as the program writes it; an emptied box
// stays empty), or refused with one message naming what
// the box takes while box and record keep what they held before the edit.
TEST_F(Card, ATypedNumberIsKeptAsItShowsOrRefused)
{
    MeiboRec a = person("あい", 11);
    a.SyogetuKyuyo = 120000;
    a.Koutuhi = 1.5f;
    a.Kubun[3] = 2; // transport paid by the day: its box open
    a.Ryouhi = 30000;
    a.FuyouSu = 2;
    a.Hoken[2] = 1200;
    loadRoster({a});
    openAt(0);
    struct Box {
        TextBox* box;
        FieldRange field;
        std::function<double()> kept;
        const char* beyond;
    };
    const Box boxes[] = {
        {card->Text9, kSyogetuKyuyoField, [&] { return double(shown().SyogetuKyuyo); }, "2147483648"},
        {card->Text12, kKoutuhiField, [&] { return double(shown().Koutuhi); }, "16777217"},
        {card->Text8, kRyouhiField, [&] { return shown().Ryouhi; }, "1,000,000,000,000,000"},
        {card->Text7[2], pay::kInsuranceField, [&] { return shown().Hoken[2]; }, "1,000,000,000,000,000"},
        {card->Text6, pay::kDependantsField, [&] { return shown().FuyouSu; }, "8"},
    };
    const std::optional<double> no;
    struct Typed {
        const char16_t* text;
        std::optional<double> value; // none: no number
    };
    const Typed typed[] = {{u"１２３", 123}, {u"－３", -3},  {u"ー３", -3},  {u"¥1000", 1000}, {u"12,345", 12345},
                           {u"abc", no},     {u"0x10", no},   {u"--5", no},   {u"1e3", no},     {u"", 0},
                           {u"12,34", no},   {u"7,5", no},    {u"1,2,3", no}, {u",5", no},      {u"5,", no},
                           {u"1,,000", no},  {u"1 000", no},  {u"3a", no},    {u"１．５", 1.5}, {u"３", 3}};
    for (const Box& b : boxes) {
        for (const Typed& t : typed) {
            const QString text = QString::fromUtf16(t.text);
            SCOPED_TRACE(text.toStdString() + " in " + beyondFieldMessage(b.field).toStdString());
            const QString held = b.box->Text();
            const double before = b.kept();
            QString why;
            if (!t.value) why = notNumberMessage(b.field);
            else if (b.field.whole && *t.value != std::floor(*t.value)) why = notWholeMessage(b.field);
            else if (!fitsField(*t.value, b.field)) why = beyondFieldMessage(b.field);
            MsgBoxScript script;
            if (!why.isEmpty()) script.expect(why, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            retype(b.box, text);
            script.verify();
            const QString written = text.isEmpty() ? text : plainDigits(t.value.value_or(0));
            EXPECT_EQ(b.box->Text(), why.isEmpty() ? written : held);
            EXPECT_EQ(b.kept(), why.isEmpty() ? *t.value : before);
        }
        SCOPED_TRACE(b.beyond);
        MsgBoxScript script;
        script.expect(beyondFieldMessage(b.field), Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        focusInto(b.box); // typed as a clerk types: into the box that has the focus
        retype(b.box, b.beyond);
        EXPECT_EQ(b.kept(), 3);
    }
    // Left by Tab, a text is taken or refused the same way.
    {
        MsgBoxScript script;
        script.expect(notWholeMessage(pay::kDependantsField), Msg::OK);
        retype(card->Text6, QStringLiteral("１．５"), false);
        focusOutOf(card->Text6);
    }
    EXPECT_EQ(card->Text6->Text(), "3");
    EXPECT_EQ(shown().FuyouSu, 3);
    EXPECT_TRUE(rosterChanged());
}

// The insurances are whole yen, as the card shows them. One stored with a
// fraction by an earlier version (5000.5) shows as 5001, the figure the
// payslip deducts, and stays in the record until another is typed; a
// fraction typed key by key, half- or full-width, is refused at Enter and
// on leaving the box with one message: the box, the record and the roster's
// changed mark stay as they were. A whole figure is taken.
TEST_F(Card, AnInsuranceIsWholeYenAsTheCardShowsIt)
{
    MeiboRec a = person("あい", 11);
    a.Hoken[0] = 5000.5;
    a.Hoken[1] = 12000;
    loadRoster({a});
    openAt(0);
    makeActive(card.get());
    EXPECT_EQ(card->Text7[0]->Text(), "5001");
    EXPECT_EQ(card->Text7[1]->Text(), "12000");
    EXPECT_EQ(pay::insuranceAmount(shown().Hoken[0]), 5001);
    EXPECT_TRUE(shown() == a); // showing changed nothing
    const QString whole = notWholeMessage(pay::kInsuranceField);
    for (size_t j : {size_t(0), size_t(1)}) {
        const QString held = card->Text7[j]->Text();
        for (const char16_t* typed : {u"5000.5", u"５０００．５"}) {
            for (bool tab : {false, true}) {
                SCOPED_TRACE(QString::fromUtf16(typed).toStdString() + (tab ? " Tab" : " Enter"));
                MsgBoxScript s;
                s.expect(whole, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
                card->Text7[j]->setFocus();
                retype(card->Text7[j], QString::fromUtf16(typed), !tab);
                if (tab) focusOutOf(card->Text7[j]);
                s.verify();
                EXPECT_EQ(card->Text7[j]->Text(), held);
                EXPECT_TRUE(shown() == a);
                EXPECT_FALSE(rosterChanged());
            }
        }
    }
    MsgBoxScript none;
    card->Text7[0]->setFocus();
    retype(card->Text7[0], QStringLiteral("５，０００"));
    EXPECT_EQ(shown().Hoken[0], 5000);
    EXPECT_TRUE(rosterChanged());
}

// An insurance stored below 0 (by an earlier version, say) shows with its
// sign, in whole yen as the payslip deducts it; showing and leaving the box
// change nothing, and the clerk's figure replaces it.
TEST_F(Card, ANegativeInsuranceShowsWithItsSign)
{
    MeiboRec a = person("あい", 11);
    a.Hoken[0] = -500;
    a.Hoken[1] = -1200.5; // a fraction stored: shown as deducted
    a.Hoken[2] = -0.4;    // 0 as deducted: empty
    loadRoster({a});
    openAt(0);
    makeActive(card.get());
    const char* shownAs[] = {"-500", "-1201", "", ""};
    for (size_t j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(card->Text7[j]->Text(), shownAs[j]);
        card->Text7[j]->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(card->Text7[j]->selectedText(), shownAs[j]);
        pressAtFocus(Qt::Key_Tab);
    }
    EXPECT_TRUE(shown() == a);
    EXPECT_FALSE(rosterChanged());
    card->Text7[0]->setFocus(Qt::TabFocusReason);
    typeAtFocus(QStringLiteral("ー６００"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(card->Text7[0]->Text(), "-600");
    EXPECT_EQ(shown().Hoken[0], -600);
}

// The clerk in a date box clicks its spin: the day the spin sets is
// selected, so the day he types next replaces it (15, not 215).
TEST_F(Card, ADaySetBySpinWhileTheClerkIsInItsBoxIsSelected)
{
    MeiboRec a = person("あい", 11);
    a.Hiduke.Year[2] = 2020;
    a.Hiduke.Month[2] = 4;
    a.Hiduke.Day[2] = 1;
    loadRoster({a});
    openAt(0);
    makeActive(card.get());
    card->txd[2]->setFocus(Qt::TabFocusReason);
    card->VSd[2]->stepUp();
    ASSERT_EQ(QApplication::focusWidget(), card->txd[2]);
    EXPECT_EQ(card->txd[2]->selectedText(), card->txd[2]->Text());
    EXPECT_EQ(shown().Hiduke.Day[2], 2);
    MsgBoxScript none; // no day 215 refused
    typeAtFocus("15");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(shown().Hiduke.Day[2], 15);
    EXPECT_EQ(card->txd[2]->Text(), "15");
}

// The salary system chosen stays chosen when its button is clicked again,
// and its panel with it.
TEST_F(Card, TheChosenSalarySystemClickedAgainStaysChosen)
{
    MeiboRec r = person("あい", 11);
    r.KyuyoHousiki = 1;
    r.OrderBackHou = 1;
    r.SiharaiHouhou = 1;
    loadRoster({r});
    openAt(0);
    ASSERT_TRUE(card->Option2[1]->Value());
    card->Option2[1]->click();
    EXPECT_TRUE(card->Option2[1]->Value());
    EXPECT_TRUE(card->Text5->isEnabled());
    EXPECT_EQ(shown().KyuyoHousiki, 1);
    // The options inside the salary frame keep theirs too.
    card->Option5[1]->click();
    card->Option3[1]->click();
    card->Option2[2]->click();
    EXPECT_TRUE(card->Option5[1]->Value());
    EXPECT_TRUE(card->Option3[1]->Value());
    EXPECT_TRUE(card->Option2[2]->Value());
    EXPECT_FALSE(card->Option2[1]->Value());
    EXPECT_EQ(shown().KyuyoHousiki, 2);
    EXPECT_EQ(shown().OrderBackHou, 1);
}

TEST_F(Card, ReceivingPersonBoxOffersTheManagers)
{
    MeiboRec a = person("あい", 11);
    a.UketukeText = "鈴木";
    a.Sentaku[1] = 3;
    loadRoster({a});
    openAt(0);
    EXPECT_FALSE(card->Combo1[1]->isVisibleTo(card.get()));
    ASSERT_TRUE(card->Text4->isEnabled());
    focusInto(card->Text4);
    EXPECT_TRUE(card->Combo1[1]->isVisibleTo(card.get()));
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 1);
    EXPECT_FALSE(rosterChanged()); // looking is no change
    card->Combo1[1]->setListIndex(0);
    EXPECT_EQ(shown().Sentaku[1], 7);
    EXPECT_EQ(shown().UketukeText, "佐藤");
    EXPECT_EQ(card->Text4->Text(), "佐藤");
    EXPECT_TRUE(rosterChanged());
    card->Combo1_LostFocus(1);
    EXPECT_FALSE(card->Combo1[1]->isVisibleTo(card.get()));
}

// The commute means and the recruiting medium that a new card shows
// unchosen are stored as no choice and show none again after saving and
// reopening; a choice made, or a 0 of an earlier file, reads as its entry.
TEST_F(Card, ChoicesNobodyMadeStayUnchosenAfterSaving)
{
    MeiboRec earlier = person("かな", 12);
    earlier.Sentaku[2] = 0;
    earlier.Sentaku[4] = 2;
    loadRoster({earlier});
    openNew();
    EXPECT_EQ(card->Combo1[2]->ListIndex(), -1);
    EXPECT_EQ(card->Combo1[4]->ListIndex(), -1);
    typeKeys(card->Text1[55], "みお"); // something to keep
    card->close();
    card.reset();
    ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    clearMeibo();
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    ASSERT_EQ(G().MeiboCount, 2);
    struct Case {
        int idx, commute, medium;
    };
    for (const Case& c : {Case{0, 0, 2}, Case{1, -1, -1}}) {
        SCOPED_TRACE(c.idx);
        openAt(c.idx);
        EXPECT_EQ(card->Combo1[2]->ListIndex(), c.commute);
        EXPECT_EQ(card->Combo1[4]->ListIndex(), c.medium);
        card->close();
        card.reset();
    }
    // A choice made on the new card is kept.
    openAt(1);
    card->Combo1[2]->setListIndex(1);
    EXPECT_EQ(shown().Sentaku[2], 1);
    EXPECT_EQ(shown().Sentaku[4], -1);
}

// A new card shows the pay class it stores: the first, with its hourly
// captions, also when a person of a daily class was shown before it; saved
// untouched and reopened, the card shows exactly that class again.
TEST_F(Card, ANewCardShowsThePayClassItStores)
{
    MeiboRec daily = person("かな", 12);
    daily.Sentaku[7] = 5; // レギュラー日給
    loadRoster({daily});
    openAt(0);
    EXPECT_EQ(card->Combo1[7]->Text(), "レギュラー日給");
    EXPECT_EQ(card->lblSyogetu->text(), "日給");
    card->Command6_Click();
    EXPECT_EQ(card->Combo1[7]->ListIndex(), shown().Sentaku[7]);
    EXPECT_EQ(card->Combo1[7]->Text(), "レギュラー時給");
    EXPECT_EQ(card->lblSyogetu->text(), "時給");
    EXPECT_EQ(G().MeiboData[0].Sentaku[7], 5);
    typeKeys(card->Text1[55], "みお"); // something to keep
    card->close();
    card.reset();

    ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    clearMeibo();
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    ASSERT_EQ(G().MeiboCount, 2);
    EXPECT_EQ(G().MeiboData[1].Sentaku[7], 0);
    for (int idx : {0, 1}) {
        SCOPED_TRACE(idx);
        openAt(idx);
        EXPECT_EQ(card->Combo1[7]->ListIndex(), G().MeiboData[static_cast<size_t>(idx)].Sentaku[7]);
        card->close();
        card.reset();
    }
}

// A wheel notch over 給料体系 while the clerk is in another box: the pay
// class stays, the roster is not marked changed, the clerk stays in his box
// with what he typed.
TEST_F(Card, AWheelTurnOverThePayClassChangesNothing)
{
    loadRoster({person("あい", 11)});
    openAt(0);
    makeActive(card.get());
    const int payClass = card->Combo1[7]->ListIndex();
    card->Text9->setFocus(Qt::TabFocusReason);
    typeAtFocus("5");
    markRoster();
    for (int notches : {-1, 1}) turnWheel(card->Combo1[7], notches);
    EXPECT_EQ(card->Combo1[7]->ListIndex(), payClass);
    EXPECT_EQ(shown().Sentaku[7], payClass);
    EXPECT_FALSE(rosterChanged());
    EXPECT_EQ(QApplication::focusWidget(), card->Text9);
    EXPECT_EQ(card->Text9->Text(), "5");
}

// ---------------------------------------------------------------- by keyboard

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

void backTab() { pressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier); }

} // namespace

// The salary system is one Tab from 寮費, at its chosen option, on a card
// read from the file as on one made by 新規追加 after the clerk was in
// another option; Down chooses the next option as the screen shows them:
// 固定制 under ポイント対応給料, 変動日給 beside it, 固定月給 under those.
TEST_F(Card, TheSalarySystemIsOneTabFromTheDormitoryFee)
{
    MeiboRec r = person("あい", 11);
    r.KyuyoHousiki = 2;
    loadRoster({r});
    openAt(0);
    makeActive(card.get());
    card->Text8->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), card->Option2[2]);

    card->Command6->click();
    ASSERT_TRUE(card->Option2[0]->Value());
    card->Text8->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), card->Option2[0]);
    backTab();
    EXPECT_EQ(focused(), card->Text8);

    pressAtFocus(Qt::Key_Tab);
    QList<QWidget*> chosen;
    for (int i = 0; i < 3; ++i) {
        pressAtFocus(Qt::Key_Down);
        chosen << focused();
    }
    EXPECT_EQ(chosen, (QList<QWidget*>{card->Option2[1], card->Option2[3], card->Option2[2]}));
    EXPECT_TRUE(card->Option2[2]->Value());
    EXPECT_EQ(shown().KyuyoHousiki, 2);
    pressAtFocus(Qt::Key_Up);
    EXPECT_TRUE(card->Option2[3]->Value());
    EXPECT_EQ(shown().KyuyoHousiki, 3);
}

// While the monthly wages are off their section is no stop, its day box
// (which the salary system never switches itself) included; with 固定月給
// chosen Tab walks it from the option: year, month, day, amount.
TEST_F(Card, TheMonthlyWagesAreReachedOnlyWhileTheirSectionIsOn)
{
    loadRoster({person("あい", 11)});
    openAt(0);
    makeActive(card.get());
    ASSERT_TRUE(card->Option2[0]->Value());
    card->Option2[0]->setFocus();
    for (int i = 0; i < 40; ++i) {
        pressAtFocus(Qt::Key_Tab);
        EXPECT_FALSE(card->Frame2[2]->isAncestorOf(focused())) << i;
    }
    card->Option2[2]->setValue(true);
    card->Option2[2]->setFocus();
    QList<QWidget*> walked;
    for (int i = 0; i < 4; ++i) {
        pressAtFocus(Qt::Key_Tab);
        walked << focused();
    }
    EXPECT_EQ(walked, (QList<QWidget*>{card->txy[5], card->txm[5], card->txd[5], card->Text10}));
}

// 受付者 is one stop: Tab from the application day gives the focus to the
// manager list shown over the box, where Up chooses a manager; the next Tab
// goes on to the birth era and the box shows the name; Shift+Tab comes back
// to the list, then to the day.
TEST_F(Card, TheReceivingPersonIsOneStop)
{
    MeiboRec a = person("あい", 11);
    a.UketukeText = "鈴木";
    a.Sentaku[1] = 3;
    loadRoster({a});
    openAt(0);
    makeActive(card.get());
    card->txd[0]->setFocus();
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(focused(), card->Combo1[1]);
    EXPECT_TRUE(card->Combo1[1]->isVisible());
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 1);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(shown().Sentaku[1], 7);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), card->Combo1[3]);
    EXPECT_FALSE(card->Combo1[1]->isVisible());
    EXPECT_EQ(card->Text4->Text(), "佐藤");
    backTab();
    EXPECT_EQ(focused(), card->Combo1[1]);
    backTab();
    EXPECT_EQ(focused(), card->txd[0]);
}

// A wage, the dormitory fee and the transport cost (the first-month wage as
// well: ANumberBeyondItsFieldIsRefusedAndTheRecordKeepsItsValue) refuse a
// figure below 0, typed key by key and left by Enter or Tab, with
// one message naming their range from 0; the box keeps the focus and what it
// held, and the record, the wage list and the roster's changed mark stay as
// they were (Enter in the hourly wage adds no wage). A figure stored below 0
// by an earlier version shows, and is written and read back, as it is.
TEST_F(Card, AWageOrAFeeBelowZeroIsRefusedAndOneStoredStaysAsItIs)
{
    MeiboRec a = withHourly(person("あい", 11), {{2008, 1, 1, 1000}, {2008, 6, 1, -500}});
    a.KyuyoHousiki = 1; // the hourly wages open
    a.Kubun[3] = 2;     // the transport cost by the day open
    a.Koutuhi = 500;
    a.Ryouhi = -3000;
    a.SyogetuKyuyo = 120000;
    loadRoster({a});
    openAt(0);
    makeActive(card.get());
    const QStringList wages = listItems(card->List1);
    EXPECT_EQ(wages.first(), " 2008年 6月 1日-500");
    EXPECT_EQ(card->Text8->Text(), "-3000");
    EXPECT_EQ(beyondFieldMessage(kMeiboWageField), "入力できる値は 0 から 999,999,999,999,999 までです。");
    const struct {
        TextBox* box;
        FieldRange field;
    } boxes[] = {{card->Text5, kMeiboWageField}, {card->Text8, kRyouhiField}, {card->Text12, kKoutuhiField}};
    for (const auto& b : boxes) {
        for (bool tab : {false, true}) {
            SCOPED_TRACE(beyondFieldMessage(b.field).toStdString() + (tab ? " Tab" : " Enter"));
            const QString held = b.box->Text();
            MsgBoxScript script;
            script.expect(beyondFieldMessage(b.field), Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            b.box->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(focused(), b.box);
            typeAtFocus(QStringLiteral("-100"));
            pressAtFocus(tab ? Qt::Key_Tab : Qt::Key_Return);
            script.verify();
            EXPECT_EQ(b.box->Text(), held);
            EXPECT_EQ(focused(), b.box);
            EXPECT_TRUE(shown() == a);
            EXPECT_EQ(listItems(card->List1), wages);
            EXPECT_FALSE(rosterChanged());
        }
    }
    card->close();
    card.reset();
    ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    clearMeibo();
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_TRUE(G().MeiboData[0] == a);
}
