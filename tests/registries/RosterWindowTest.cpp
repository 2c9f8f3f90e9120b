// The roster window: loading a store, the lists, moves, delete, the save
// question at a store change and at closing, the card hand-over.
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "RegistryTestUtil.h"
#include "RosterLimits.h"
#include "Meibo.h"
#include "TabChain.h"
#include "frmbusyo.h"
#include "frmbusyo2.h"
#include "frmpers.h"
#include "frmpers2.h"

#include <QApplication>
#include <QScopeGuard>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace {

class RosterWindow : public RegistryTest {
protected:
    void open()
    {
        win = std::make_unique<frmbusyo>();
        ASSERT_TRUE(win->showModeless());
    }
    std::unique_ptr<frmbusyo> win;
};

const QString kSave = QStringLiteral("データを保存しますか");
const QString kDelete1 =
    QStringLiteral("削除しても、その人の出勤データ、保存した給料明細とシフトはそれぞれのファイルに残りますが、"
                   "名簿から外れるため、給料明細一覧や所得税計算などにはその人が出なくなります。\r"
                   "退店した人は削除せず、個人データの「退店済み」で退店処理をしてください。本当に削除しますか？");
const QString kDelete2 = QStringLiteral("本当に削除しますか？");

} // namespace

TEST_F(RosterWindow, OpensThePreferredStoreWithBothLists)
{
    G().YusenTenpo = 0;
    open();
    EXPECT_EQ(listItems(win->List1), QStringList({"あい", "かな", "さくら"}));
    EXPECT_EQ(listItems(win->List2), QStringList({"あい", "さくら"})); // かな has left
    EXPECT_EQ(win->windowTitle(), "Aのデータを表示しています");
    EXPECT_EQ(G().TenpoIdx, 0);
    EXPECT_FALSE(win->changed());
    EXPECT_FALSE(win->cmdname[1]->isEnabled());
    for (auto* b : win->Command4) EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(win->Command5->isEnabled());
    EXPECT_TRUE(win->cmdname[2]->isEnabled());
    EXPECT_TRUE(win->cmdname[3]->isEnabled());

    win->List1->setListIndex(2);
    EXPECT_TRUE(win->cmdname[1]->isEnabled());
    for (auto* b : win->Command4) EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(win->IdouIdx, 2);
}

TEST_F(RosterWindow, WithoutAStoreList)
{
    QFile::remove(rootFile("misena.dat"));
    MsgBoxScript script;
    script.expect("先に店舗を登録する必要があります。", Msg::OK);
    frmbusyo w;
    EXPECT_FALSE(w.showModeless());
}

TEST_F(RosterWindow, NoStoreLoadedLeavesTheRosterButtonsOff)
{
    // The roster of some earlier window is still in memory.
    loadRoster({person("他店", 99)});
    G().TenpoIdx = 1;
    G().YusenTenpo = 5;
    const QByteArray fileB = readBytes(storeFile(1, "meibo.dat").value());
    open();
    EXPECT_TRUE(win->List1->ListCount() == 0);
    for (auto* b : {win->Command5, win->cmdname[1], win->cmdname[2], win->cmdname[3], win->Command3})
        EXPECT_FALSE(b->isEnabled());
    // Called anyway, they do nothing: no card, no file.
    win->cmdname_Click(3);
    win->cmdname_Click(2);
    win->Command5_Click();
    EXPECT_EQ(G().MeiboCount, 1);
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(readBytes(storeFile(1, "meibo.dat").value()), fileB);

    // Choosing a store turns them on.
    win->Combo1->setListIndex(1);
    EXPECT_EQ(rosterNames(), QStringList({"ゆい"}));
    EXPECT_TRUE(win->Command5->isEnabled());
    EXPECT_TRUE(win->cmdname[3]->isEnabled());
    EXPECT_EQ(G().TenpoIdx, 1);
}

TEST_F(RosterWindow, Moves)
{
    struct Case {
        int button, from;
        QStringList order;
        int selected;
    };
    const QList<Case> cases = {
        {2, 3, {"p3", "p0", "p1", "p2", "p4"}, 0}, // ≫
        {3, 1, {"p0", "p2", "p3", "p4", "p1"}, 4}, // ≪
        {0, 2, {"p0", "p2", "p1", "p3", "p4"}, 1}, // ∧
        {1, 2, {"p0", "p1", "p3", "p2", "p4"}, 3}, // ∨
        {0, 0, {"p0", "p1", "p2", "p3", "p4"}, 0}, // ∧ at the top: nothing moves
        {2, 0, {"p0", "p1", "p2", "p3", "p4"}, 0},
        {1, 4, {"p0", "p1", "p2", "p3", "p4"}, 4}, // ∨ at the bottom
        {3, 4, {"p0", "p1", "p2", "p3", "p4"}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("button %1 from %2").arg(c.button).arg(c.from).toStdString());
        QList<MeiboRec> people = {person("p0", 1), person("p1", 2), person("p2", 3), person("p3", 4), person("p4", 5)};
        people[c.from].JikyuRireki.Count = 1; // whole records move
        people[c.from].JikyuRireki.Wage[0] = 1500;
        writeRoster(0, people);
        open();
        win->List1->setListIndex(c.from);
        win->Command4_Click(c.button);
        EXPECT_EQ(rosterNames(), c.order);
        EXPECT_EQ(listItems(win->List1), c.order);
        EXPECT_EQ(win->List1->ListIndex(), c.selected);
        // A move that moved nothing is no change.
        EXPECT_EQ(win->changed(), c.from != c.selected);
        EXPECT_EQ(G().MeiboData[static_cast<size_t>(c.selected)].JikyuRireki.Wage[0], 1500);
        win.reset();
    }
}

// The delete question says what the delete does: the roster loses her, her
// attendance, payslips and shifts stay in their files, as they are after
// the roster is saved.
TEST_F(RosterWindow, DeleteAsksTwiceAndClosesTheGap)
{
    QStringList kept;
    for (const char* name : {"20244.dat", "20244.dat2", "sif20244.dat"}) {
        kept << storeFile(0, QString::fromLatin1(name)).value();
        writeBytes(kept.back(), "the month of あい\r\n");
    }
    open();
    {
        MsgBoxScript script;
        script.expect(kDelete1, Msg::OK, "削除").expect(kDelete2, Msg::Cancel, "再確認");
        win->List1->setListIndex(0);
        win->cmdname_Click(1);
    }
    EXPECT_EQ(rosterNames(), QStringList({"あい", "かな", "さくら"}));
    EXPECT_FALSE(win->changed());
    {
        MsgBoxScript script;
        script.expect(kDelete1, Msg::OK, "削除").expect(kDelete2, Msg::OK, "再確認");
        win->List1->setListIndex(0);
        win->cmdname_Click(1);
    }
    EXPECT_EQ(rosterNames(), QStringList({"かな", "さくら"}));
    EXPECT_EQ(G().MeiboData[2], MeiboRec()); // the freed slot is empty
    EXPECT_EQ(listItems(win->List1), QStringList({"かな", "さくら"}));
    EXPECT_EQ(win->List1->ListIndex(), -1);
    EXPECT_FALSE(win->cmdname[1]->isEnabled());
    EXPECT_TRUE(win->changed());
    win->Command5_Click();
    EXPECT_FALSE(win->changed());
    clearMeibo();
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(rosterNames(), QStringList({"かな", "さくら"}));
    for (const QString& file : kept) EXPECT_EQ(readBytes(file), QByteArray("the month of あい\r\n")) << qPrintable(file);
}

TEST_F(RosterWindow, StoreChangeAnsweredCancelKeepsTheStore)
{
    open();
    win->List1->setListIndex(0);
    win->Command4_Click(1); // the roster is now changed
    {
        MsgBoxScript script;
        script.expect(kSave, Msg::Cancel, "確認");
        win->Combo1->setListIndex(1);
    }
    EXPECT_EQ(win->Combo1->ListIndex(), 0);
    EXPECT_EQ(rosterNames(), QStringList({"かな", "あい", "さくら"}));
    EXPECT_TRUE(win->changed());
    EXPECT_EQ(G().TenpoIdx, 0);

    {
        MsgBoxScript script;
        script.expect(kSave, Msg::No, "確認");
        win->Combo1->setListIndex(1);
    }
    EXPECT_EQ(rosterNames(), QStringList({"ゆい"}));
    EXPECT_EQ(G().TenpoIdx, 1);
    // Nothing was written for A.
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(rosterNames(), QStringList({"あい", "かな", "さくら"}));
}

TEST_F(RosterWindow, StoreChangeAnsweredYesSavesRosterAndCounter)
{
    open();
    win->List1->setListIndex(2);
    win->Command4_Click(2);
    G().IdKojin = 45;
    {
        MsgBoxScript script;
        script.expect(kSave, Msg::Yes, "確認");
        win->Combo1->setListIndex(1);
    }
    EXPECT_FALSE(win->changed());
    ASSERT_EQ(yomiMeibo(storeFile(0, "meibo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(rosterNames(), QStringList({"さくら", "あい", "かな"}));
    G().IdKojin = 0;
    ASSERT_EQ(yomiTtid(rootFile("ttid.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().IdKojin, 45);
}

TEST_F(RosterWindow, ClosingAsksAndCancelKeepsTheWindow)
{
    open();
    win->List1->setListIndex(0);
    win->Command4_Click(0); // nothing moves: no change
    win->Command4_Click(1); // down and up again: as loaded, no change
    win->Command4_Click(0);
    EXPECT_FALSE(win->changed());
    win->Command4_Click(1);
    {
        MsgBoxScript script;
        script.expect(kSave, Msg::Cancel, "確認");
        win->Command6_Click();
    }
    EXPECT_TRUE(win->isLoaded());
    win->Command5_Click();
    EXPECT_FALSE(win->changed());
    {
        MsgBoxScript script; // no question now
        win->Command6_Click();
    }
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(RosterWindow, AFailedSaveKeepsTheChanges)
{
    open();
    win->List1->setListIndex(2);
    win->Command4_Click(2);
    QDir(dataRoot() + "A").removeRecursively(); // the store folder is gone
    win->Command5_Click();
    EXPECT_TRUE(win->changed());
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());

    // Yes at the question with a failing save keeps the store loaded.
    {
        MsgBoxScript script;
        script.expect(kSave, Msg::Yes, "確認");
        win->Combo1->setListIndex(1);
    }
    EXPECT_EQ(win->Combo1->ListIndex(), 0);
    EXPECT_EQ(rosterNames(), QStringList({"さくら", "あい", "かな"}));
    EXPECT_TRUE(win->changed());
    // ... and the window open.
    {
        MsgBoxScript script;
        script.expect(kSave, Msg::Yes, "確認");
        win->Command6_Click();
    }
    EXPECT_TRUE(win->isLoaded());
    MsgBoxScript script;
    script.expect(kSave, Msg::No, "確認");
    win->Command6_Click();
}

// A roster found damaged opens empty (told, its copy kept); 名簿の保存 asks
// before it writes over the file, and No writes nothing and keeps the
// edits. (The empty roster was once written over it unasked.)
TEST_F(RosterWindow, SavingOverADamagedRosterAsksFirst)
{
    const QString meibo = storeFile(0, "meibo.dat").value();
    QByteArray cut = readBytes(meibo);
    cut.chop(1); // its last line end
    writeBytes(meibo, cut);
    open();
    EXPECT_EQ(drive.damagedNotices, QStringList{meibo});
    EXPECT_EQ(G().MeiboCount, 0);
    win->Command5_Click();
    EXPECT_EQ(drive.saveOverDamagedQuestions, QStringList{meibo});
    EXPECT_EQ(readBytes(meibo), cut);
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());

    drive.saveOverDamagedAnswer = true;
    win->Command5_Click();
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(readBytes(meibo), "0\r\n");
    const QStringList copies = QDir(dataRoot() + "A").entryList({"meibo.dat.damaged-*"});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readBytes(dataRoot() + "A/" + copies[0]), cut);
}

TEST_F(RosterWindow, NewPersonThroughTheCard)
{
    open();
    whenModalShown([](QWidget* w) {
        auto* card = qobject_cast<frmpers*>(w);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(G().PersIdx, 3);
        card->Text1[55]->setText("みお");
        G().MeiboData[3].TennaiMei = "みお";
        card->Unload();
    });
    win->cmdname_Click(3);
    EXPECT_EQ(G().MeiboCount, 4);
    EXPECT_EQ(G().MeiboData[3].Id, 31);
    EXPECT_EQ(G().IdKojin, 31);
    EXPECT_EQ(listItems(win->List1).last(), "みお");
    EXPECT_TRUE(win->changed());
    EXPECT_EQ(G().PersSinki, 0);
}

// 新規追加 pressed by keyboard opens the card on 店内名, as the card's own
// 新規追加 does: the name typed at once is the new person's.
TEST_F(RosterWindow, ANewCardOpensOnItsNameBox)
{
    open();
    makeActive(win.get());
    bool shown = false;
    whenModalShown([&](QWidget* w) {
        auto* card = qobject_cast<frmpers*>(w);
        ASSERT_NE(card, nullptr);
        shown = true;
        makeActive(card);
        EXPECT_EQ(QApplication::focusWidget(), card->Text1[55]);
        typeAtFocus(QStringLiteral("みお"));
        card->Unload();
    });
    win->cmdname[3]->setFocus();
    pressAtFocus(Qt::Key_Return);
    ASSERT_TRUE(shown);
    EXPECT_EQ(G().MeiboCount, 4);
    EXPECT_EQ(G().MeiboData[3].TennaiMei, "みお");
    EXPECT_EQ(listItems(win->List1).last(), "みお");
}

// The focus coming into the list chooses nobody: 削除 and the moves stay
// off, so Shift+Tab and Enter there delete nothing and ask nothing. The
// clerk's arrow chooses the entry marked, shown chosen, and turns them on.
TEST_F(RosterWindow, TheFocusInTheListChoosesNobody)
{
    open();
    makeActive(win.get());
    win->Command5->setFocus(); // 名簿の保存, the stop before the list
    {
        MsgBoxScript none;
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), win->List1);
        EXPECT_EQ(win->List1->ListIndex(), -1);
        EXPECT_TRUE(win->List1->selectedItems().isEmpty());
        EXPECT_FALSE(win->cmdname[1]->isEnabled());
        for (auto* b : win->Command4) EXPECT_FALSE(b->isEnabled());
        pressKey(win->List1, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_NE(QApplication::focusWidget(), win->cmdname[1]);
        pressAtFocus(Qt::Key_Return);
    }
    EXPECT_EQ(rosterNames(), QStringList({"あい", "かな", "さくら"}));
    EXPECT_EQ(listItems(win->List1), QStringList({"あい", "かな", "さくら"}));

    win->List1->setFocus();
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(win->List1->ListIndex(), 0);
    ASSERT_EQ(win->List1->selectedItems().size(), 1);
    EXPECT_EQ(win->List1->selectedItems().first()->text(), "あい");
    EXPECT_TRUE(win->cmdname[1]->isEnabled());
    pressKey(win->List1, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), win->cmdname[1]);
    MsgBoxScript script;
    script.expect(kDelete1, Msg::Cancel, "削除");
    pressAtFocus(Qt::Key_Return);
}

// Entered by Tab with nobody chosen, the list's first Up chooses its last
// entry, shown chosen, with 削除 armed.
TEST_F(RosterWindow, TheFirstUpInTheListChoosesItsLastEntry)
{
    open();
    makeActive(win.get());
    MsgBoxScript none;
    win->Command5->setFocus(Qt::TabFocusReason); // 名簿の保存, the stop before the list
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), win->List1);
    ASSERT_EQ(win->List1->ListIndex(), -1);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(win->List1->ListIndex(), 2);
    ASSERT_EQ(win->List1->selectedItems().size(), 1);
    EXPECT_EQ(win->List1->selectedItems().first()->text(), "さくら");
    EXPECT_TRUE(win->cmdname[1]->isEnabled());
}

// A card only looked at, paged, walked through by Tab and a name typed and
// taken back, then closed by 戻る, changes nothing: the roster asks nothing
// at closing, and meibo.dat stays as it was.
TEST_F(RosterWindow, ACardOnlyLookedAtIsNoChange)
{
    const QString meibo = storeFile(0, "meibo.dat").value();
    const QByteArray before = readBytes(meibo);
    win = std::make_unique<frmbusyo>();
    QTimer::singleShot(0, [&] {
        const auto leave = qScopeGuard([&] { closeDropping(win.get()); });
        makeActive(win.get());
        win->List1->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        ASSERT_EQ(win->List1->ListIndex(), 0);
        bool shown = false;
        whenModalShown([&](QWidget* w) {
            auto* card = qobject_cast<frmpers*>(w);
            ASSERT_NE(card, nullptr);
            shown = true;
            makeActive(card);
            card->Command3->setFocus(Qt::TabFocusReason);
            spaceAtFocus(); // ▼: かな
            EXPECT_EQ(card->Text1[55]->Text(), "かな");
            card->Text1[55]->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_End);
            typeAtFocus("x");
            pressAtFocus(Qt::Key_Backspace);
            for (int i = 0, n = int(tabStops(card).size()); i < n; ++i) pressAtFocus(Qt::Key_Tab);
            card->Command9->setFocus(Qt::TabFocusReason);
            spaceAtFocus(); // 戻る
        });
        win->cmdname[2]->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(win->changed());
        MsgBoxScript none; // nothing changed, nothing asked
        EXPECT_TRUE(win->Unload());
    });
    EXPECT_TRUE(win->showModal());
    EXPECT_EQ(readBytes(meibo), before);
}

// A new card closed by 戻る with nothing typed adds nobody and takes no ID,
// however it was opened: the list's 新規追加, the card's own 新規追加 over
// an entry only looked at, 変更・表示 on an empty list; for the employees
// and the customers alike. The list asks nothing at closing; its file and
// the ID counters stay as they were.
TEST_F(RosterWindow, ABlankNewCardAddsNobodyAndTakesNoId)
{
    enum class Way { ListNew, CardNew, ShowOnEmpty };
    const auto drive = [](auto* list, auto cardOf, Way way) {
        makeActive(list);
        if (way == Way::CardNew) {
            list->List1->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Down);
            ASSERT_EQ(list->List1->ListIndex(), 0);
        }
        bool shown = false;
        whenModalShown([&](QWidget* w) {
            auto* card = cardOf(w);
            ASSERT_NE(card, nullptr);
            shown = true;
            makeActive(card);
            if (way == Way::CardNew) {
                card->Command6->setFocus(Qt::TabFocusReason);
                spaceAtFocus();
            }
            card->Command9->setFocus(Qt::TabFocusReason);
            spaceAtFocus(); // 戻る
        });
        (way == Way::ListNew ? list->cmdname[3] : list->cmdname[2])->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(list->changed());
        MsgBoxScript none; // nothing to save
        EXPECT_TRUE(list->Unload());
    };
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
    const QByteArray ttid = readBytes(rootFile("ttid.dat"));
    for (bool customers : {false, true}) {
        for (Way way : {Way::ListNew, Way::CardNew, Way::ShowOnEmpty}) {
            SCOPED_TRACE((customers ? "customers, way " : "employees, way ") + std::to_string(int(way)));
            const QString file = storeFile(0, customers ? "meibok.dat" : "meibo.dat").value();
            if (way == Way::ShowOnEmpty) {
                if (customers) {
                    clearKokyaku();
                    ASSERT_TRUE(hozonMeibok(file));
                } else {
                    writeRoster(0, {});
                }
            } else if (customers) {
                clearKokyaku();
                G().KokyakuCount = 2;
                G().KokyakuData[0].Simei = "青木";
                G().KokyakuData[0].Id = 31;
                G().KokyakuData[1].Simei = "井上";
                G().KokyakuData[1].Id = 32;
                ASSERT_TRUE(hozonMeibok(file));
            }
            const QByteArray before = readBytes(file);
            const int count = way == Way::ShowOnEmpty ? 0 : customers ? 2 : 3;
            G().IdKojin = 30;
            if (customers) {
                frmbusyo2 list;
                QTimer::singleShot(0, [&] {
                    const auto leave = qScopeGuard([&] { closeDropping(&list); });
                    drive(&list, [](QWidget* w) { return qobject_cast<frmpers2*>(w); }, way);
                });
                EXPECT_TRUE(list.showModal());
                EXPECT_EQ(G().KokyakuCount, count);
            } else {
                frmbusyo list;
                QTimer::singleShot(0, [&] {
                    const auto leave = qScopeGuard([&] { closeDropping(&list); });
                    drive(&list, [](QWidget* w) { return qobject_cast<frmpers*>(w); }, way);
                });
                EXPECT_TRUE(list.showModal());
                EXPECT_EQ(G().MeiboCount, count);
            }
            EXPECT_EQ(G().IdKojin, 30);
            EXPECT_EQ(readBytes(file), before);
            EXPECT_EQ(readBytes(rootFile("ttid.dat")), ttid);
        }
    }
}

TEST_F(RosterWindow, EmptyRosterShowOpensANewPerson)
{
    writeRoster(0, {});
    open();
    whenModalShown([](QWidget* w) {
        EXPECT_EQ(G().PersIdx, 0);
        EXPECT_EQ(G().MeiboCount, 1);
        static_cast<frmpers*>(w)->Unload();
    });
    win->cmdname_Click(2);
    EXPECT_EQ(G().MeiboCount, 0); // closed untouched: nobody
    MsgBoxScript script; // delete on an empty selection asks nothing
    win->cmdname_Click(1);
}

TEST_F(RosterWindow, AFullRosterRefusesANewPerson)
{
    open();
    auto& g = G();
    for (int i = 3; i < kMeiboMax; ++i) g.MeiboData[static_cast<size_t>(i)] = person("x", 100 + i);
    g.MeiboCount = kMeiboMax;
    MsgBoxScript script;
    script.expect(rosterFullMessage(), Msg::OK);
    win->cmdname_Click(3); // no card opens
    EXPECT_EQ(g.MeiboCount, kMeiboMax);
}

TEST_F(RosterWindow, OverviewOfTheStoreShown)
{
    G().YusenTenpo = 1;
    open();
    G().TenpoIdx = 0; // set again from the combo before the overview opens
    bool shown = false;
    whenModalShown([&shown](QWidget* w) {
        auto* overview = qobject_cast<Meibo*>(w);
        ASSERT_NE(overview, nullptr);
        shown = true;
        EXPECT_EQ(G().TenpoIdx, 1);
        overview->Command3_Click();
    });
    win->Command3_Click();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(win->changed());
}

// Where the clerk was, he is again, in the roster opened as the menu opens
// it: after the card opened by 新規追加 or 変更・表示 closes, on that
// button; after キャンセル at the closing question, on メイン画面に戻る
// (though he came there from the list), where the next Enter asks again.
TEST_F(RosterWindow, TheClerkIsBackOnTheButtonAfterTheCardAndTheClosingQuestion)
{
    win = std::make_unique<frmbusyo>();
    QTimer::singleShot(0, [&] {
        makeActive(win.get());
        bool named = false;
        for (QPushButton* opener : {win->cmdname[3], win->cmdname[2], win->cmdname[3]}) {
            SCOPED_TRACE(opener->text().toStdString());
            bool shown = false;
            whenModalShown([&](QWidget* w) {
                auto* card = qobject_cast<frmpers*>(w);
                ASSERT_NE(card, nullptr);
                shown = true;
                // The first new person is named: the roster has a change to ask about.
                if (!std::exchange(named, true)) typeKeys(card->Text1[55], "みお");
                card->Unload();
            });
            opener->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
            QApplication::processEvents(); // the roster active again as the card went
            EXPECT_TRUE(shown);
            EXPECT_EQ(QApplication::focusWidget(), opener);
        }
        win->List1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 20 && QApplication::focusWidget() != win->Command6; ++i) pressAtFocus(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), win->Command6);
        for (int i = 0; i < 2; ++i) {
            MsgBoxScript script;
            script.expect(kSave, Msg::Cancel, "確認");
            pressAtFocus(Qt::Key_Return);
            script.verify();
            EXPECT_TRUE(win->isLoaded());
            EXPECT_EQ(QApplication::focusWidget(), win->Command6);
        }
        MsgBoxScript script;
        script.expect(kSave, Msg::No, "確認");
        win->Unload();
    });
    EXPECT_TRUE(win->showModal());
}
