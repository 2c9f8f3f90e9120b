// The sub-account editor and credit-customer register: one account item at
// a time, the receivables twins under items 4 and 2, moves over the rows
// shown, the rename that saves at once, and the guards of insert (no item
// chosen, no room).
#include "DefaultLists.h"
#include "KeyPresses.h"
#include "ListTestUtil.h"
#include "frmMeibo2.h"
#include "frmiin.h"
#include "frmiin3.h"

#include <QDir>
#include <memory>

namespace {

struct Sub {
    QString name;
    qint32 id, oya;
    bool operator==(const Sub&) const = default;
};

void PrintTo(const Sub& s, std::ostream* os) { *os << s.name.toStdString() << " #" << s.id << " under " << s.oya; }

void setSubs(const QList<Sub>& list, qint32 counter)
{
    auto& g = G();
    clearTy();
    g.TyCount = qint16(list.size());
    for (int i = 0; i < list.size(); ++i) {
        g.TyName[i] = list[i].name;
        g.TyId[i] = list[i].id;
        g.TyOya[i] = list[i].oya;
    }
    g.IdTy = counter;
}

QList<Sub> subs()
{
    QList<Sub> r;
    const auto& g = G();
    for (int i = 0; i < g.TyCount; ++i) r.append({g.TyName[i], g.TyId[i], g.TyOya[i]});
    return r;
}

// The sixteen default account items (仕入 1, 売上 2, 現金 3, 売掛金 4 ...).
void setDefaultItems()
{
    auto& g = G();
    clearTekiyou();
    g.TekiyouCount = 16;
    for (int i = 0; i < 16; ++i) {
        g.TekiyouName[i] = QString::fromUtf8(kDefaultTekiyou[i].name);
        g.TekiyouId[i] = kDefaultTekiyou[i].id;
    }
}

const QList<Sub> kSubs = {
    {"電気", 1, 13}, {"山田様", 5, 4}, {"山田様", 5, 2}, {"水道", 2, 13}, {"佐藤様", 7, 4}, {"佐藤様", 7, 2},
    {"ガス", 9, 13},
};

class SubAccounts : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        setDefaultItems();
        setSubs(kSubs, 10);
    }
    void open(int urikake)
    {
        G().UrikakeMode = qint16(urikake);
        win = std::make_unique<frmiin3>();
        ASSERT_TRUE(win->showModeless());
    }
    void TearDown() override
    {
        if (win && win->isLoaded() && win->changed()) {
            MsgBoxScript s;
            s.expect("補助科目名に変更があります。保存しますか？", Msg::Yes);
            win->Command6_Click();
        }
        win.reset();
    }
    void chooseItem(qint32 id)
    {
        for (int i = 0; i < G().TekiyouCount; ++i)
            if (G().TekiyouId[i] == id) win->Combo1->setListIndex(i);
    }
    // Through the button itself: the editor's own insert is wired to it.
    void insert(const QString& name)
    {
        win->Text1->setText(name);
        ASSERT_TRUE(win->cmdname[0]->isEnabled());
        win->cmdname[0]->click();
    }
    void deleteRow(int row)
    {
        win->List1->setListIndex(row);
        MsgBoxScript s;
        s.expect(QStringLiteral("補助科目「%1」を一覧から外します。この補助科目に入力した仕訳は削除されずに残りますが、"
                                "仕訳に補助科目の名前が出なくなります。本当に削除しますか？")
                     .arg(rows()[row]),
                 Msg::OK, "削除", Msg::OKCancel | Msg::Critical);
        s.expect("本当に削除しますか？", Msg::OK, "再確認");
        win->cmdname_Click(1);
    }
    QStringList rows() const { return listItems(win->List1); }
    std::unique_ptr<frmiin3> win;
};

} // namespace

TEST_F(SubAccounts, OpensOnReceivablesForTheSalesReportAndOnTheFirstItemOtherwise)
{
    open(1);
    EXPECT_EQ(win->Combo1->ListIndex(), 3);
    EXPECT_EQ(win->Combo1->Text(), "売掛金");
    EXPECT_EQ(rows(), (QStringList{"山田様", "佐藤様"}));
    win.reset();

    open(0);
    EXPECT_EQ(win->Combo1->ListIndex(), 0);
    EXPECT_EQ(rows(), QStringList{});
    chooseItem(13);
    EXPECT_EQ(rows(), (QStringList{"電気", "水道", "ガス"}));
    EXPECT_EQ(G().UrikakeMode, 0);
}

TEST_F(SubAccounts, WithoutAnAccountItemChosenNothingCanBeInserted)
{
    auto& g = G();
    g.TekiyouId[3] = 40; // no item with ID 4
    open(1);
    EXPECT_EQ(win->Combo1->ListIndex(), -1);
    EXPECT_EQ(win->List1->ListCount(), 0);
    win->Text1->setText("鈴木様");
    EXPECT_FALSE(win->cmdname[0]->isEnabled());
    win->Text1_KeyDown(13);
    win->cmdname_Click(0);
    EXPECT_EQ(subs(), kSubs);
    EXPECT_EQ(g.IdTy, 10);
    EXPECT_FALSE(win->changed());
    // Choosing an item enables it.
    win->Combo1->setListIndex(0);
    EXPECT_TRUE(win->cmdname[0]->isEnabled());
    win.reset();

    g.TekiyouCount = 0; // no account items at all
    open(0);
    win->Text1->setText("鈴木様");
    EXPECT_FALSE(win->cmdname[0]->isEnabled());
}

TEST_F(SubAccounts, ACreditCustomerIsInsertedTwiceWithOneId)
{
    open(1);
    win->List1->setListIndex(0); // a selected row does not matter: inserts append
    insert("鈴木様");
    QList<Sub> expected = kSubs;
    expected.append({"鈴木様", 12, 4});
    expected.append({"鈴木様", 12, 2});
    EXPECT_EQ(subs(), expected);
    EXPECT_EQ(G().IdTy, 12); // two above the larger of counter 10 and largest ID 9
    EXPECT_EQ(rows(), (QStringList{"山田様", "佐藤様", "鈴木様"}));
    EXPECT_TRUE(win->changed());
    chooseItem(2);
    EXPECT_EQ(rows(), (QStringList{"山田様", "佐藤様", "鈴木様"}));

    chooseItem(13);
    win->List1->setListIndex(0);
    insert("電話");
    expected.append({"電話", 14, 13});
    EXPECT_EQ(subs(), expected);
    EXPECT_EQ(G().IdTy, 14);
}

TEST_F(SubAccounts, DuplicateNamesCountOnlyAmongTheRowsShown)
{
    open(0);
    chooseItem(2);
    insert("田中様"); // under 売上 only
    EXPECT_EQ(subs().last(), (Sub{"田中様", 12, 2}));
    chooseItem(4);
    insert("田中様"); // accepted under 売掛金, and 売上 gets a second one
    EXPECT_EQ(subs().mid(kSubs.size()),
              (QList<Sub>{{"田中様", 12, 2}, {"田中様", 14, 4}, {"田中様", 14, 2}}));
    {
        MsgBoxScript s;
        s.expect("同じ名前があります", Msg::OK);
        insert("山田様");
    }
    EXPECT_EQ(win->Text1->Text(), "山田様");
    EXPECT_EQ(G().TyCount, kSubs.size() + 3);
}

TEST_F(SubAccounts, DeletingEitherEntryOfAPairDeletesBoth)
{
    open(1);
    deleteRow(0); // 山田様 under 売掛金
    EXPECT_EQ(subs(), (QList<Sub>{kSubs[0], kSubs[3], kSubs[4], kSubs[5], kSubs[6]}));
    chooseItem(2);
    deleteRow(0); // 佐藤様 under 売上
    EXPECT_EQ(subs(), (QList<Sub>{kSubs[0], kSubs[3], kSubs[6]}));
    chooseItem(13);
    deleteRow(1); // 水道: no twin
    EXPECT_EQ(subs(), (QList<Sub>{kSubs[0], kSubs[6]}));
    EXPECT_EQ(G().IdTy, 10);
    EXPECT_TRUE(win->changed());
}

// A credit customer renamed under either item is renamed under both, so the
// sales report and the journal name it alike; a sub-account of another item
// alone. Each rename saves at once.
TEST_F(SubAccounts, RenameRenamesBothEntriesOfAPairAndSavesAtOnce)
{
    struct Case {
        qint32 item;
        int row;
        QString name;
        QList<int> renamed; // the entries of kSubs that take the name
    };
    const Case cases[] = {
        {4, 0, "山田商事様", {1, 2}}, // under 売掛金
        {2, 1, "佐藤商店様", {4, 5}}, // under 売上
        {13, 1, "上水道", {3}},       // no twin
    };
    QList<Sub> expected = kSubs;
    open(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        chooseItem(c.item);
        win->List1->setListIndex(c.row);
        {
            MsgBoxScript s;
            s.expect("名前を変更しても過去のデータはそのまま維持されます", Msg::OK, "変更確認",
                     Msg::OKCancel | Msg::Critical);
            renameWith<frmMeibo2>(c.name);
            win->cmdname_Click(2);
        }
        EXPECT_EQ(G().HojoHenkou, 0);
        EXPECT_FALSE(win->changed());
        for (int i : c.renamed) expected[i].name = c.name;
        EXPECT_EQ(subs(), expected);
        ASSERT_EQ(yomiTy(rootFile("ty.dat")), ReadStatus::Ok);
        EXPECT_EQ(subs(), expected);
    }
    EXPECT_TRUE(QFile::exists(rootFile("ttid.dat")));
    {
        MsgBoxScript none;
        win->Command6_Click();
    }
    EXPECT_FALSE(win->isLoaded());
}

// A rename cancelled in the dialog renames and saves nothing, the row still
// chosen; one to another row's name is refused.
TEST_F(SubAccounts, RenameCancelledInTheDialogSavesNothingAndToAnotherRowsNameIsRefused)
{
    open(1);
    QFile::remove(rootFile("ty.dat"));
    win->List1->setListIndex(1);
    {
        MsgBoxScript s;
        s.expect("名前を変更しても過去のデータはそのまま維持されます", Msg::OK);
        renameWith<frmMeibo2>(QString(), false);
        win->cmdname_Click(2);
    }
    EXPECT_FALSE(QFile::exists(rootFile("ty.dat")));
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(win->List1->ListIndex(), 1);
    EXPECT_TRUE(win->cmdname[2]->isEnabled());

    win->List1->setListIndex(1);
    {
        MsgBoxScript s;
        s.expect("名前を変更しても過去のデータはそのまま維持されます", Msg::OK);
        s.expect("同じ名前があります", Msg::OK);
        renameWith<frmMeibo2>("山田様");
        win->cmdname_Click(2);
    }
    EXPECT_EQ(subs(), kSubs);
    EXPECT_FALSE(QFile::exists(rootFile("ty.dat")));
}

// The moves work within the rows shown: a swap exchanges two entries far
// apart in the file, top and bottom take the places of the rows shown
// alone, every other item's entries staying where they are.
TEST_F(SubAccounts, MovesWorkWithinTheRowsShown)
{
    open(0);
    chooseItem(13); // rows 電気 (0), 水道 (3), ガス (6)
    win->List1->setListIndex(1);
    win->Command4_Click(2); // 水道 to the top of the rows
    EXPECT_EQ(subs(), (QList<Sub>{kSubs[3], kSubs[1], kSubs[2], kSubs[0], kSubs[4], kSubs[5], kSubs[6]}));
    EXPECT_EQ(rows(), (QStringList{"水道", "電気", "ガス"}));
    EXPECT_EQ(win->List1->ListIndex(), 0);
    EXPECT_TRUE(win->Command4[1]->isEnabled());
    win->Command4_Click(1); // down: swaps with 電気
    EXPECT_EQ(subs(), kSubs);
    win->Command4_Click(1); // down: swaps with ガス, far apart in the file
    EXPECT_EQ(subs(), (QList<Sub>{kSubs[0], kSubs[1], kSubs[2], kSubs[6], kSubs[4], kSubs[5], kSubs[3]}));
    EXPECT_EQ(win->List1->ListIndex(), 2);
    win->Command4_Click(1); // the last row cannot move
    EXPECT_EQ(subs().last(), kSubs[3]);
    win->List1->setListIndex(0);
    win->Command4_Click(3); // 電気 to the bottom of the rows
    EXPECT_EQ(subs(), (QList<Sub>{kSubs[6], kSubs[1], kSubs[2], kSubs[3], kSubs[4], kSubs[5], kSubs[0]}));
    EXPECT_EQ(rows(), (QStringList{"ガス", "水道", "電気"}));
    EXPECT_TRUE(win->changed());
}

// Worked by keys: ∧ pressed twice by Enter moves the entry twice, the clerk
// staying on ∧ (a second Enter never reaches 保存), and nothing is written;
// a credit customer moved to the bottom and back to the top by ⤓ and ⤒ is
// where it was: closing asks nothing.
TEST_F(SubAccounts, MoveButtonsByKeysKeepTheClerkAndMoveWithinTheRows)
{
    open(1);
    makeActive(win.get());
    chooseItem(13);
    win->List1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 3; ++i) pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(win->List1->ListIndex(), 2); // ガス
    win->Command4[0]->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Return);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(rows(), (QStringList{"ガス", "電気", "水道"}));
    EXPECT_EQ(win->List1->ListIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), win->Command4[0]);
    EXPECT_FALSE(QFile::exists(rootFile("ty.dat")));
    win->Command4[3]->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Return); // ⤓: back where it was
    EXPECT_EQ(QApplication::focusWidget(), win->Command4[3]);
    EXPECT_EQ(subs(), kSubs);

    chooseItem(4);
    win->List1->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(win->List1->ListIndex(), 0); // 山田様, not the first entry of the file
    for (int button : {3, 2}) {
        win->Command4[size_t(button)]->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), win->Command4[size_t(button)]);
    }
    EXPECT_EQ(rows(), (QStringList{"山田様", "佐藤様"}));
    EXPECT_EQ(subs(), kSubs);
    EXPECT_FALSE(win->changed());
    {
        MsgBoxScript none;
        win->Command6->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Return);
    }
    EXPECT_FALSE(win->isLoaded());
    EXPECT_FALSE(QFile::exists(rootFile("ty.dat")));
}

TEST_F(SubAccounts, ChoosingAnotherItemForgetsTheRowButKeepsTheChanges)
{
    open(1);
    insert("鈴木様");
    win->List1->setListIndex(1); // 佐藤様 under 売掛金
    EXPECT_TRUE(win->Command4[0]->isEnabled());
    chooseItem(13);
    EXPECT_TRUE(win->changed());
    EXPECT_FALSE(win->Command4[0]->isEnabled());
    EXPECT_FALSE(win->cmdname[1]->isEnabled());
    const QList<Sub> before = subs();
    win->Command4_Click(0); // no row is remembered: nothing moves
    EXPECT_EQ(subs(), before);
    EXPECT_EQ(rows(), (QStringList{"電気", "水道", "ガス"}));
}

TEST_F(SubAccounts, AFullListRefusesAnInsertAndACreditCustomerNeedsTwoPlaces)
{
    QList<Sub> many;
    for (int i = 0; i < 2000; ++i) many.append({QString("S%1").arg(i), i + 1, 13});
    setSubs(many, 2000);
    open(1);
    {
        MsgBoxScript s;
        s.expect("これ以上登録できません。売掛金の補助科目は売上にも同じ名前で登録するため、2件分の空きが必要です。",
                 Msg::OK);
        insert("鈴木様");
    }
    EXPECT_EQ(G().TyCount, 2000);
    EXPECT_EQ(G().IdTy, 2000);
    EXPECT_FALSE(win->changed());
    chooseItem(13);
    insert("最後"); // one place left: a plain sub-account fits
    EXPECT_EQ(G().TyCount, 2001);
    EXPECT_EQ(subs().last(), (Sub{"最後", 2002, 13}));
    {
        MsgBoxScript s;
        s.expect("これ以上登録できません。登録できるのは2001件までです。", Msg::OK);
        insert("もう一つ");
    }
    EXPECT_EQ(G().TyCount, 2001);
}

TEST_F(SubAccounts, AFailedSaveKeepsTheListMarkedAsChanged)
{
    open(1);
    insert("鈴木様");
    ASSERT_TRUE(QDir().mkdir(rootFile("ty.dat")));
    win->Command5_Click();
    EXPECT_TRUE(win->changed());
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    {
        MsgBoxScript s;
        s.expect("補助科目名に変更があります。保存しますか？", Msg::Yes);
        win->Command6_Click();
    }
    EXPECT_TRUE(win->isLoaded());
    ASSERT_TRUE(QDir().rmdir(rootFile("ty.dat")));
}

TEST_F(SubAccounts, NoThenYesReadsTheSavedListBack)
{
    ASSERT_TRUE(hozonTy(rootFile("ty.dat")));
    open(1);
    insert("鈴木様");
    {
        MsgBoxScript s;
        s.expect("補助科目名に変更があります。保存しますか？", Msg::No);
        s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::Yes);
        win->Command6_Click();
    }
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(subs(), kSubs);
    EXPECT_EQ(G().IdTy, 12); // the ID issued stays issued
}
