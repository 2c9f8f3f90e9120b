// The shared list-editor frame, driven through the manager list (frmiin,
// TourokuMode 1) and the own bank-account list (frmiinGK).
#include "ListTestUtil.h"
#include "frmMeibo.h"
#include "frmMeibogk.h"
#include "frmiin.h"
#include "frmiinGK.h"

#include <QDir>
#include <QPushButton>

namespace {

// A name and its ID as one value, so a test can compare the parallel arrays KanriName and KanriId
// in a single check, order included.
struct Entry {
    QString name;
    qint32 id;
};

// Writes kanri.dat and ttid.dat as a saved manager list.
void storeManagers(const QList<Entry>& entries, qint32 counter)
{
    auto& g = G();
    clearKanri();
    g.KanriCount = qint32(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        g.KanriName[i] = entries[i].name;
        g.KanriId[i] = entries[i].id;
    }
    // The counter is set apart from the IDs, so a test can start with it below, at or above the
    // largest ID in the list.
    g.IdKanri = counter;
    ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
}

// Reads only the first KanriCount slots, so whatever lies past the count takes no part in a
// comparison.
QList<Entry> managersInMemory()
{
    QList<Entry> r;
    for (int i = 0; i < G().KanriCount; ++i) r.append({G().KanriName[i], G().KanriId[i]});
    return r;
}

// Loads kanri.dat into the same global arrays the editor works on, so the call replaces what was
// in memory. Check the unsaved state before calling it.
QList<Entry> managersOnDisk()
{
    EXPECT_EQ(yomiKanri(rootFile("kanri.dat")), ReadStatus::Ok);
    return managersInMemory();
}

// Compares the ID as well as the name, so an operation that gives an entry a new ID fails the test
// even when the names come out right.
bool operator==(const Entry& a, const Entry& b) { return a.name == b.name && a.id == b.id; }

// The IDs run with the letters, A at 11 to E at 15, so the move test can work out from a name
// which ID must have travelled with it.
QList<Entry> fiveManagers() { return {{"A", 11}, {"B", 12}, {"C", 13}, {"D", 14}, {"E", 15}}; }

class FrameTest : public ListTest {
protected:
    void open()
    {
        // The mode is set before the window is built and shown, since frmiin serves more than one
        // list and takes the global to tell which.
        G().TourokuMode = 1;
        win = std::make_unique<frmiin>();
        ASSERT_TRUE(win->showModeless());
    }
    void click(int i) { win->List1->setListIndex(i); }
    void type(const QString& t) { win->Text1->setText(t); }
    void TearDown() override
    {
        // Closing a changed list asks two questions, and No followed by Yes drops the edits. Tests
        // that loop over cases call this by hand after each round; the framework's own call then
        // finds win empty and does nothing.
        if (win && win->isLoaded() && win->changed()) {
            MsgBoxScript s;
            s.expect("管理者名簿に変更があります。保存しますか？", Msg::No);
            s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::Yes);
            win->Command6_Click();
        }
        win.reset();
    }
    std::unique_ptr<frmiin> win;
};

} // namespace

TEST_F(FrameTest, OpensWithTheListAndEveryEntryButtonOff)
{
    storeManagers({{"佐藤", 2}, {"鈴木", 4}}, 4);
    open();
    EXPECT_EQ(win->windowTitle(), "管理者登録");
    EXPECT_EQ(listItems(win->List1), QStringList({"佐藤", "鈴木"}));
    EXPECT_EQ(win->List1->ListIndex(), -1);
    // With nothing selected there is no entry to delete, rename or move, and with an empty name
    // box nothing to insert.
    for (auto* b : win->cmdname) EXPECT_FALSE(b->isEnabled());
    for (auto* b : win->Command4) EXPECT_FALSE(b->isEnabled());
    // The top and bottom buttons keep their meaning in their tooltips.
    EXPECT_EQ(win->Command4[2]->toolTip(), "一番上へ");
    EXPECT_EQ(win->Command4[3]->toolTip(), "一番下へ");
    click(1);
    EXPECT_TRUE(win->cmdname[1]->isEnabled());
    // The move buttons follow the selection and not the position: the last entry is chosen here,
    // yet the button to the bottom is armed.
    EXPECT_TRUE(win->Command4[3]->isEnabled());
    // Insert depends on the name box, which is still empty, so choosing an entry does not arm it.
    EXPECT_FALSE(win->cmdname[0]->isEnabled());
}

// The new ID is the larger of the counter and the largest ID in the list, plus 2. With IDs 40 and
// 7 and the counter at 25 that is 40 + 2 = 42; with the counter at 50 it is 52. The counter then
// takes the issued ID.
TEST_F(FrameTest, InsertPlacesTheNameAndIssuesTheIdTwoAboveCounterOrLargestId)
{
    struct Case {
        const char* what;
        QList<Entry> list;
        qint32 counter;
        int selected; // -1: nothing selected
        // The index of the selected entry, which moves down by one, or the old length of the list
        // when nothing is selected.
        int expectedAt;
        qint32 expectedId;
    };
    const Case cases[] = {
        {"empty list, counter 0", {}, 0, -1, 0, 2},
        {"largest ID above the counter", {{"A", 40}, {"B", 7}}, 25, -1, 2, 42},
        {"counter above the largest ID", {{"A", 40}}, 50, -1, 1, 52},
        {"entry 0 selected puts it first", {{"A", 3}, {"B", 5}}, 5, 0, 0, 7},
        {"insert before the selected entry", {{"A", 3}, {"B", 30}}, 5, 1, 1, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeManagers(c.list, c.counter);
        open();
        if (c.selected >= 0) click(c.selected);
        type("新人");
        win->cmdname_Click(0);
        EXPECT_EQ(G().KanriCount, c.list.size() + 1);
        EXPECT_EQ(G().KanriName[c.expectedAt], "新人");
        EXPECT_EQ(G().KanriId[c.expectedAt], c.expectedId);
        EXPECT_EQ(G().IdKanri, c.expectedId);
        EXPECT_EQ(win->Text1->Text(), "");
        EXPECT_FALSE(win->cmdname[0]->isEnabled());
        EXPECT_TRUE(win->changed());
        // The new entry is the one chosen, its buttons armed.
        EXPECT_EQ(win->List1->ListIndex(), c.expectedAt);
        EXPECT_TRUE(win->cmdname[1]->isEnabled());
        // Drops the insert and closes the window, so the next round starts from its own stored
        // list and no question is left open.
        TearDown();
    }
}

TEST_F(FrameTest, NameBoxLosesCommasAndEnterInsertsOnlyWhenEnabled)
{
    open();
    type("山,田");
    EXPECT_EQ(win->Text1->Text(), "山田");
    EXPECT_TRUE(win->cmdname[0]->isEnabled());
    // Nothing remains once the commas are taken out, so the box counts as empty and insert goes
    // off again.
    type(",,,");
    EXPECT_EQ(win->Text1->Text(), "");
    EXPECT_FALSE(win->cmdname[0]->isEnabled());
    // 13 is the Enter key. It goes through the same condition as the button, so with insert off no
    // nameless entry appears.
    win->Text1_KeyDown(13);
    EXPECT_EQ(G().KanriCount, 0);
    type("山田");
    win->Text1_KeyDown(13);
    EXPECT_EQ(managersInMemory(), QList<Entry>({{"山田", 2}}));
}

TEST_F(FrameTest, InsertOfAnExistingNameIsRefusedAndKeepsEverything)
{
    storeManagers({{"A", 2}, {"a", 4}}, 4);
    open();
    type("A");
    {
        MsgBoxScript s;
        s.expect("同じ名前があります", Msg::OK, "Lumora", Msg::OKOnly);
        win->cmdname_Click(0);
    }
    EXPECT_EQ(win->Text1->Text(), "A");
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(G().KanriCount, 2);
    // A refused insert uses up no ID.
    EXPECT_EQ(G().IdKanri, 4);
}

TEST_F(FrameTest, InsertIntoAFullListIsRefusedWithNothingChanged)
{
    QList<Entry> full;
    // Names M0 to M300 with IDs 1 to 301, which fills the list to its limit of 301 and puts the
    // largest ID level with the counter.
    for (int i = 0; i < 301; ++i) full.append({QString("M%1").arg(i), i + 1});
    storeManagers(full, 301);
    open();
    // An entry near the top is chosen so that an insert begun before the limit was checked would
    // shift the entries after it and show in the comparison below.
    click(5);
    type("もう一人");
    {
        MsgBoxScript s;
        s.expect("これ以上登録できません。登録できるのは301件までです。", Msg::OK);
        win->cmdname_Click(0);
    }
    EXPECT_EQ(managersInMemory(), full);
    EXPECT_EQ(G().IdKanri, 301);
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(win->Text1->Text(), "もう一人");
}

TEST_F(FrameTest, DeleteAsksTwiceNeverLowersTheCounter)
{
    storeManagers({{"A", 6}}, 6);
    open();
    click(0);
    // The first question says what becomes of the days that name her.
    const QString first = QStringLiteral("管理者「A」を一覧から外します。日報でこの人を担当に選んだ日の記録は削除されずに残りますが、"
                                         "日報の担当に名前が出なくなります。本当に削除しますか？");
    // The first round cancels at the first question, the second at the second question. Either one
    // must leave the entry and the changed mark alone.
    for (int cancelAt : {0, 1}) {
        MsgBoxScript s;
        s.expect(first, cancelAt == 0 ? Msg::Cancel : Msg::OK, "削除", Msg::OKCancel | Msg::Critical);
        if (cancelAt == 1) s.expect("本当に削除しますか？", Msg::Cancel, "再確認", Msg::OKCancel | Msg::Exclamation);
        win->cmdname_Click(1);
    }
    EXPECT_EQ(G().KanriCount, 1);
    EXPECT_FALSE(win->changed());
    {
        MsgBoxScript s;
        s.expect(first, Msg::OK).expect("本当に削除しますか？", Msg::OK, "再確認");
        win->cmdname_Click(1);
    }
    EXPECT_EQ(G().KanriCount, 0);
    EXPECT_EQ(win->List1->ListCount(), 0);
    // The list is empty but the counter stays at 6, so the next insert gets 6 + 2 = 8. Were ID 6
    // issued again, the daily reports kept for the deleted manager would point to the new one.
    EXPECT_EQ(G().IdKanri, 6);
    EXPECT_TRUE(win->changed());
    type("B");
    win->cmdname_Click(0);
    EXPECT_EQ(G().KanriId[0], 8);
}

TEST_F(FrameTest, RenameKeepsTheIdAndRefusesAnotherEntrysName)
{
    storeManagers({{"A", 2}, {"B", 4}}, 4);
    open();
    click(0);
    // The dialog's answer is arranged before the click that opens it. The comma is dropped from a
    // new name just as in the name box, so A,2 becomes A2.
    renameWith<frmMeibo>("A,2");
    win->cmdname_Click(2);
    EXPECT_EQ(managersInMemory(), QList<Entry>({{"A2", 2}, {"B", 4}}));
    EXPECT_TRUE(win->changed());
    // The entry renamed stays chosen.
    EXPECT_EQ(win->List1->ListIndex(), 0);
    EXPECT_TRUE(win->cmdname[2]->isEnabled());

    click(1);
    renameWith<frmMeibo>("A2");
    {
        MsgBoxScript s;
        s.expect("同じ名前があります", Msg::OK);
        win->cmdname_Click(2);
    }
    EXPECT_EQ(managersInMemory(), QList<Entry>({{"A2", 2}, {"B", 4}}));
}

// A rename cancelled, or OK on the name as it was, renames nothing and
// marks nothing: the entry stays chosen, its buttons armed.
TEST_F(FrameTest, RenameCancelledOrToItsOwnNameChangesNothing)
{
    for (bool ok : {false, true}) {
        storeManagers({{"A", 2}}, 2);
        open();
        click(0);
        // The cancelled round offers X, which would show up in the list if the cancel were
        // ignored; the accepted round gives back the entry's own name, which must not count as a
        // duplicate.
        renameWith<frmMeibo>(ok ? QString("A") : QString("X"), ok);
        win->cmdname_Click(2);
        EXPECT_EQ(managersInMemory(), QList<Entry>({{"A", 2}}));
        EXPECT_FALSE(win->changed());
        EXPECT_EQ(win->List1->ListIndex(), 0);
        EXPECT_TRUE(win->cmdname[2]->isEnabled());
        TearDown();
    }
}

// A move at the list's end moves nothing and marks nothing.
TEST_F(FrameTest, MovesCarryIdsAndMarkTheListChangedWhenSomethingMoved)
{
    struct Case {
        const char* what;
        int selected;
        // Index into Command4: 0 moves up, 1 down, 2 to the top, 3 to the bottom.
        int button;
        // A move to either end shifts the entries in between and does not swap two of them: D sent
        // to the top gives DABCE, not DBCAE.
        QString order;
        int selectedAfter;
    };
    const Case cases[] = {
        {"top on the fourth", 3, 2, "DABCE", 0},  {"bottom on the second", 1, 3, "ACDEB", 4},
        {"up on the third", 2, 0, "ACBDE", 1},    {"down on the third", 2, 1, "ABDCE", 3},
        {"up on the first", 0, 0, "ABCDE", 0},    {"down on the last", 4, 1, "ABCDE", 4},
        {"top on the first", 0, 2, "ABCDE", 0},   {"bottom on the last", 4, 3, "ABCDE", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeManagers(fiveManagers(), 15);
        open();
        click(c.selected);
        win->Command4_Click(c.button);
        QString order;
        for (const Entry& e : managersInMemory()) {
            order += e.name;
            // The ID must have moved with its name: D has 11 + 3 = 14 wherever it ends up.
            EXPECT_EQ(e.id, 11 + (e.name.at(0).unicode() - 'A'));
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(win->changed(), c.order != "ABCDE");
        // IdouIdx and the list's selection must agree after a move, also after one that moved
        // nothing.
        EXPECT_EQ(win->IdouIdx, c.selectedAfter);
        EXPECT_EQ(win->List1->ListIndex(), c.selectedAfter);
        EXPECT_TRUE(win->Command4[0]->isEnabled());
        TearDown();
    }
}

// The selection follows the entry, so no click is needed between moves: E goes from index 4 to 3,
// then to 2, then straight to 0.
TEST_F(FrameTest, MovedEntryCanBeMovedAgainAtOnce)
{
    storeManagers(fiveManagers(), 15);
    open();
    click(4);
    win->Command4_Click(0);
    win->Command4_Click(0);
    win->Command4_Click(2);
    EXPECT_EQ(listItems(win->List1), QStringList({"E", "A", "B", "C", "D"}));
}

TEST_F(FrameTest, CloseQuestionsCancelNoYesAndSave)
{
    storeManagers({{"A", 2}}, 2);
    open();
    type("B");
    win->cmdname_Click(0);
    {
        MsgBoxScript s;
        s.expect("管理者名簿に変更があります。保存しますか？", Msg::Cancel, "保存確認",
                 Msg::YesNoCancel | Msg::Question);
        win->Command6_Click();
    }
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(win->changed());
    {
        MsgBoxScript s;
        s.expect("管理者名簿に変更があります。保存しますか？", Msg::No);
        // No to the second question goes back to the editor with the edits still pending; only Yes
        // here drops them.
        s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::No, "保存再確認",
                 Msg::YesNo | Msg::Question);
        win->Command6_Click();
    }
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(win->changed());
    {
        MsgBoxScript s;
        s.expect("管理者名簿に変更があります。保存しますか？", Msg::No);
        s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::Yes);
        win->Command6_Click();
    }
    EXPECT_FALSE(win->isLoaded());
    // The shared list is what is stored again; the counter stays advanced.
    EXPECT_EQ(managersInMemory(), QList<Entry>({{"A", 2}}));
    // B was dropped, but its ID 4 stays used, which is why C gets 6 below.
    EXPECT_EQ(G().IdKanri, 4);

    open();
    type("C");
    win->cmdname_Click(0);
    win->Command5_Click();
    EXPECT_FALSE(win->changed());
    win->Command6_Click(); // no question
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(managersOnDisk(), QList<Entry>({{"A", 2}, {"C", 6}}));
    // Reads the counter back from its file, so the check that follows covers the stored value and
    // not the one left in memory.
    ASSERT_EQ(yomiTtid(rootFile("ttid.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().IdKanri, 6);
}

TEST_F(FrameTest, AFailedSaveKeepsTheChangesAndTheWindow)
{
    storeManagers({{"A", 2}}, 2);
    open();
    type("B");
    win->cmdname_Click(0);
    // kanri.dat cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(rootFile("kanri.dat")));
    ASSERT_TRUE(QDir().mkdir(rootFile("kanri.dat")));
    win->Command5_Click();
    EXPECT_TRUE(win->changed());
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    {
        MsgBoxScript s;
        // Yes tries the save again on closing. It fails as well, so the window has to stay open or
        // B would be lost.
        s.expect("管理者名簿に変更があります。保存しますか？", Msg::Yes);
        win->Command6_Click();
    }
    EXPECT_TRUE(win->isLoaded());
    EXPECT_TRUE(win->changed());
    EXPECT_EQ(managersInMemory(), QList<Entry>({{"A", 2}, {"B", 4}}));
    // Removes the folder standing in for the file; rmdir succeeds only on an empty one, so this
    // also shows that the failed saves left nothing inside.
    ASSERT_TRUE(QDir().rmdir(rootFile("kanri.dat")));
}

TEST_F(FrameTest, BankAccountListUsesItsOwnFileCounterAndQuestion)
{
    G().TourokuMode = 1; // not consulted by the bank-account list
    // A local window which TearDown does not know of, so the test itself has to leave it without
    // pending changes.
    frmiinGK gk;
    ASSERT_TRUE(gk.showModeless());
    EXPECT_EQ(gk.windowTitle(), "銀行登録");
    EXPECT_EQ(gk.List1->ListCount(), 0);
    gk.Text1->setText("みずほ 普通 123");
    gk.cmdname_Click(0);
    EXPECT_EQ(G().KouzaId[0], 2);
    EXPECT_EQ(G().IdKouza, 2);
    EXPECT_EQ(G().IdKanri, 0);
    gk.Command5_Click();
    // The file holds the number of entries, then the name and the ID, each on a line of its own.
    EXPECT_EQ(readBytes(rootFile("kouza.dat")), ownBytes(lines({"1", "みずほ 普通 123", "2"})));

    gk.List1->setListIndex(0);
    renameWith<frmMeibogk>("みずほ 当座 9");
    gk.cmdname_Click(2);
    EXPECT_EQ(G().KouzaName[0], "みずほ 当座 9");
    EXPECT_EQ(G().KouzaId[0], 2);
    {
        MsgBoxScript s;
        s.expect("銀行口座に変更があります。保存しますか？", Msg::Yes, "保存確認");
        gk.Command6_Click();
    }
    // Only the name line differs from the first save; the ID is still 2, so what refers to the
    // account by ID still finds it.
    EXPECT_EQ(readBytes(rootFile("kouza.dat")), ownBytes(lines({"1", "みずほ 当座 9", "2"})));

    // The delete says what becomes of the entries and balances that name it.
    gk.List1->setListIndex(0);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("銀行口座「みずほ 当座 9」を一覧から外します。この口座との仕訳と出納帳の残高は削除されずに残りますが、"
                                "仕訳の相手先に口座の名前が出なくなり、出納帳でこの口座を選べなくなります。本当に削除しますか？"),
                 Msg::Cancel, "削除", Msg::OKCancel | Msg::Critical);
        gk.cmdname_Click(1);
    }
    EXPECT_EQ(G().KouzaCount, 1);
    EXPECT_FALSE(gk.changed());
}

TEST_F(FrameTest, HintStaysReadableOnTheWindowColour)
{
    // The blue bank list shows its hint in white, the light blue manager
    // list in black.
    frmiinGK gk;
    ASSERT_TRUE(gk.showModeless());
    EXPECT_EQ(gk.Label2->palette().color(QPalette::WindowText), QColor(Qt::white));
    open();
    EXPECT_EQ(win->Label2->palette().color(QPalette::WindowText), QColor(Qt::black));
}
