// The account-item list (frmiin, TourokuMode 2) and its default lists.
#include "DefaultLists.h"
#include "KeyPresses.h"
#include "ListTestUtil.h"
#include "frmiin.h"
#include "frmiin3.h"

#include <QFile>
#include <QScopeGuard>
#include <QTimer>

namespace {

// Drives the account-item window through its handlers, then compares the list on screen, the
// shared state in G() and the bytes of tekiyou.dat, ty.dat and ttid.dat. Most tests go through
// open(), which sets the mode before the window is built, and end with close() or the window's own
// close handler. The last test builds its own modal windows instead, because it needs real focus
// and key presses.
class AccountItemsTest : public ListTest {
protected:
    void open()
    {
        G().TourokuMode = 2;
        win = std::make_unique<frmiin>();
        ASSERT_TRUE(win->showModeless());
    }
    void close()
    {
        win->Command6_Click();
        win.reset();
    }
    std::unique_ptr<frmiin> win;
};

const QStringList kDefaultNames = {"仕入", "売上", "現金", "売掛金", "買掛金", "交通費", "通信費", "給与",
                                   "事務用品費", "消耗品費", "交際費", "会議費", "水道光熱費", "賃借料",
                                   "リース料", "雑費"};

QByteArray defaultTyBytes()
{
    // A count, then name, own ID and account-item ID for each sub-account. 電気 and 水道 point to item
    // 13 (水道光熱費), the other two to item 8 (給与).
    return ownBytes(lines({"4", "電気", "1", "13", "水道", "2", "13", "日払い給料", "3", "8", "体験入店費", "4", "8"}));
}

} // namespace

TEST_F(AccountItemsTest, FirstUseWritesTheDefaultItemsAndSubAccounts)
{
    open();
    EXPECT_EQ(win->windowTitle(), "勘定科目登録");
    EXPECT_EQ(listItems(win->List1), kDefaultNames);
    // The IDs follow the list order, so index 12 (水道光熱費) has ID 13, the one the default
    // sub-accounts refer to.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(G().TekiyouId[i], i + 1);
    EXPECT_EQ(G().IdTekiyou, 20);
    EXPECT_EQ(G().IdTy, 10);
    EXPECT_EQ(readBytes(rootFile("ty.dat")), defaultTyBytes());
    // The file starts with the count, followed by a name and an ID for each item.
    QStringList tekiyou = {"16"};
    for (int i = 0; i < 16; ++i) tekiyou << kDefaultNames[i] << QString::number(i + 1);
    EXPECT_EQ(readBytes(rootFile("tekiyou.dat")), ownBytes(lines(tekiyou)));
    // The sixth and seventh lines are the counters checked above, 20 for items and 10 for
    // sub-accounts.
    EXPECT_EQ(readBytes(rootFile("ttid.dat")), lines({"0", "0", "0", "0", "0", "20", "10", "0", "0", "0"}));
    EXPECT_FALSE(win->changed());
    close(); // asks nothing

    // The next opening reads the files and writes nothing.
    QFile::remove(rootFile("ttid.dat"));
    open();
    EXPECT_EQ(listItems(win->List1), kDefaultNames);
    // The file was removed just before this opening, so it would be back if opening had saved the
    // counters again.
    EXPECT_FALSE(QFile::exists(rootFile("ttid.dat")));
    win->Text1->setText("広告費");
    win->cmdname_Click(0);
    // A new item's ID is not its position plus one as with the defaults: index 16 gets 22, not 17.
    EXPECT_EQ(G().TekiyouId[16], 22);
    // Saves the new item first, since closing with an unsaved one brings up the save question.
    win->Command5_Click();
    close();
}

TEST_F(AccountItemsTest, MissingItemFileNeverOverwritesExistingSubAccounts)
{
    const QByteArray ty = lines({"1", "A社", "31", "4"});
    writeBytes(rootFile("ty.dat"), ty);
    // Matches the highest ID in the file above. Falling back to the default 10 would let later
    // sub-accounts run into IDs already in use.
    G().IdTy = 31;
    open();
    EXPECT_EQ(listItems(win->List1), kDefaultNames);
    EXPECT_EQ(readBytes(rootFile("ty.dat")), ty);
    EXPECT_EQ(G().IdTy, 31);
    EXPECT_EQ(G().IdTekiyou, 20);
    close();
}

TEST_F(AccountItemsTest, MissingSubAccountFileAloneGetsItsDefaults)
{
    const QByteArray tekiyou = lines({"1", "仕入", "1"});
    writeBytes(rootFile("tekiyou.dat"), tekiyou);
    // Differs from the default 20, so the check below shows that filling in ty.dat leaves the item
    // counter alone.
    G().IdTekiyou = 1;
    open();
    EXPECT_EQ(listItems(win->List1), QStringList({"仕入"}));
    EXPECT_EQ(readBytes(rootFile("tekiyou.dat")), tekiyou);
    EXPECT_EQ(readBytes(rootFile("ty.dat")), defaultTyBytes());
    EXPECT_EQ(G().IdTekiyou, 1);
    EXPECT_EQ(G().IdTy, 10);
    close();
}

TEST_F(AccountItemsTest, DeletingAnItemLeavesItsSubAccounts)
{
    open();
    // Index 12 is ID 13, the item that owns 電気 and 水道, so the deletion really concerns
    // sub-accounts.
    win->List1->setListIndex(12); // 水道光熱費
    {
        MsgBoxScript s;
        // Two questions come in this order, and both are answered OK before the item goes.
        s.expect(QStringLiteral("勘定科目「水道光熱費」を一覧から外します。この科目で入力した仕訳は削除されずに残りますが、"
                                "仕訳に科目の名前が出なくなり、この科目に付けた補助科目も選べなくなります。本当に削除しますか？"),
                 Msg::OK, "削除", Msg::OKCancel | Msg::Critical)
            .expect("本当に削除しますか？", Msg::OK, "再確認");
        win->cmdname_Click(1);
    }
    EXPECT_EQ(G().TekiyouCount, 15);
    win->Command5_Click();
    // Compared after the save, so sub-accounts dropped in memory would show up here too.
    EXPECT_EQ(readBytes(rootFile("ty.dat")), defaultTyBytes());
    close();
}

TEST_F(AccountItemsTest, ManagersAndItemsAskTheirOwnSaveQuestion)
{
    open();
    win->Text1->setText("広告費");
    win->cmdname_Click(0);
    {
        MsgBoxScript s;
        s.expect("勘定科目に変更があります。保存しますか？", Msg::Yes, "保存確認");
        // Called directly instead of through close(), because here the question is expected and
        // answered Yes.
        win->Command6_Click();
    }
    EXPECT_FALSE(QFile::exists(rootFile("kanri.dat")));
    // Reads the saved file back into G(), so the name checked next comes from the disk.
    ASSERT_EQ(yomiTekiyou(rootFile("tekiyou.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().TekiyouName[16], "広告費");
}

// The items the program books by their IDs (売上, 売掛金 renamed, 買掛金),
// chosen and 削除 pressed by keys: refused with the reason, the list and its
// file as they were, the entry still chosen and the clerk on 削除; closing
// asks nothing. The credit-customer register still finds 売掛金 for a new
// customer.
TEST_F(AccountItemsTest, TheItemsTheBooksUseAreRefusedAtDelete)
{
    auto& g = G();
    clearTekiyou();
    g.TekiyouCount = 16;
    for (int i = 0; i < 16; ++i) {
        g.TekiyouName[i] = QString::fromUtf8(kDefaultTekiyou[i].name);
        g.TekiyouId[i] = kDefaultTekiyou[i].id;
    }
    g.TekiyouName[3] = "未収金"; // 売掛金 by another name: its ID decides
    ASSERT_TRUE(hozonTekiyou(rootFile("tekiyou.dat")));
    // With both files on disk the window finds its lists and has no reason to write defaults,
    // which would upset the byte comparison below.
    ASSERT_TRUE(hozonTy(rootFile("ty.dat")));
    const QByteArray file = readBytes(rootFile("tekiyou.dat"));
    // Positions 1, 3 and 4 hold the IDs 2, 4 and 5.
    for (int at : {1, 3, 4}) {
        const QString name = g.TekiyouName[at];
        SCOPED_TRACE(name.toStdString());
        G().TourokuMode = 2;
        frmiin w;
        // showModal() does not return until the window closes, so the steps are queued first and
        // run inside its event loop.
        QTimer::singleShot(0, [&] {
            // A failed ASSERT only leaves this lambda. Without the guard the window would stay
            // open and showModal() would never return.
            const auto leave = qScopeGuard([&] { closeDropping(&w); });
            makeActive(&w);
            w.List1->setFocus(Qt::TabFocusReason);
            // Nothing is chosen at first, so the first Down lands on index 0 and index 3 takes
            // four presses.
            for (int i = 0; i <= at; ++i) pressAtFocus(Qt::Key_Down);
            ASSERT_EQ(w.List1->ListIndex(), at);
            // The limit of 30 turns an unreachable button into a failed check instead of an
            // endless loop.
            for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != w.cmdname[1]; ++tabs)
                pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w.cmdname[1]);
            {
                RealMsgBoxes boxes;
                pressAtFocus(Qt::Key_Return);
                EXPECT_EQ(boxes.texts,
                          QStringList{QStringLiteral("「%1」は日報から作る仕訳（売上・売掛金・買掛金）と売掛用お客様の登録に使う"
                                                     "勘定科目のため、削除できません。名前の変更と並べ替えはできます。")
                                          .arg(name)});
            }
            QApplication::processEvents(); // the window active again as the box went
            EXPECT_EQ(listItems(w.List1).size(), 16);
            EXPECT_EQ(w.List1->ListIndex(), at);
            EXPECT_TRUE(w.cmdname[1]->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), w.cmdname[1]);
            // An empty script: unloading must raise no question, as the refused deletion changed
            // nothing.
            MsgBoxScript none;
            EXPECT_TRUE(w.Unload());
        });
        EXPECT_TRUE(w.showModal());
        EXPECT_EQ(readBytes(rootFile("tekiyou.dat")), file);
    }
    g.UrikakeMode = 1;
    frmiin3 customers;
    ASSERT_TRUE(customers.showModeless());
    // The customer window shows the item under its new name, so it too finds it by ID 4 and not by
    // the text 売掛金.
    EXPECT_EQ(customers.Combo1->Text(), "未収金");
    customers.Text1->setText("鈴木様");
    EXPECT_TRUE(customers.cmdname[0]->isEnabled());
    customers.cmdname[0]->click();
    EXPECT_EQ(listItems(customers.List1), QStringList{"鈴木様"});
    MsgBoxScript s;
    s.expect("補助科目名に変更があります。保存しますか？", Msg::Yes);
    customers.Command6_Click();
    g.UrikakeMode = 0;
}
