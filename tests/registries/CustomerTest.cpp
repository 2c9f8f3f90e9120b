// The customer list and the customer card: loading a store, moves, delete,
// saving with the ID counters, the card's display, paging, new customers
// (ID, first visit, birthday era), the zodiac, the memo, the date groups,
// full lists and a list with no store loaded.
#include "CardLookups.h"
#include "KeyPresses.h"
#include "Lookups.h"
#include "ModalDriver.h"
#include "RegistryTestUtil.h"
#include "Runtime.h"
#include "frmbusyo2.h"
#include "frmpers2.h"

#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <limits>

namespace {

KokyakuRec customer(const QString& name, qint32 id)
{
    KokyakuRec r;
    r.Simei = name;
    r.Id = id;
    return r;
}

// hozonMeibok is given only a path and saves what G() holds, so the list passes through the shared
// records and whatever they held before is lost. A failed ASSERT leaves only this helper, not the
// test that called it.
void writeCustomers(int s, const QList<KokyakuRec>& list)
{
    auto& g = G();
    clearKokyaku();
    for (int i = 0; i < list.size(); ++i) g.KokyakuData[size_t(i)] = list[i];
    g.KokyakuCount = qint32(list.size());
    ASSERT_TRUE(hozonMeibok(storeFile(s, "meibok.dat").value()));
    clearKokyaku();
}

// Fills the memory only and writes no file. Clearing first leaves the slots after the list blank.
void loadCustomers(const QList<KokyakuRec>& list)
{
    auto& g = G();
    clearKokyaku();
    for (int i = 0; i < list.size(); ++i) g.KokyakuData[size_t(i)] = list[i];
    g.KokyakuCount = qint32(list.size());
}

// Reads the names from the records and not from the list box, so it shows the order that a save
// would write.
QStringList customerNames()
{
    QStringList s;
    for (int i = 0; i < G().KokyakuCount; ++i) s << G().KokyakuData[size_t(i)].Simei;
    return s;
}

class CustomerList : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        writeCustomers(0, {customer("青木", 31), customer("井上", 32), customer("上田", 33), customer("江藤", 34),
                           customer("小野", 35)});
    }
    void open()
    {
        win = std::make_unique<frmbusyo2>();
        ASSERT_TRUE(win->showModeless());
    }
    std::unique_ptr<frmbusyo2> win;
};

class CustomerCard : public RegistryTest {
protected:
    void SetUp() override
    {
        RegistryTest::SetUp();
        // A new customer's dates are worked out from today, so today is fixed: 35 years back from
        // 2008 is 1973, which is 昭和48.
        setToday(2008, 6, 10);
        G().TenpoIdx = 0;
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
        // On a second call the new card is built before the old one is destroyed, so a test closes
        // the old card first.
        card = std::make_unique<frmpers2>();
        ASSERT_TRUE(card->showModeless());
    }
    void openNew()
    {
        G().PersSinki = 1;
        // One past the last customer: with two loaded this is 2, and the card shows " 3/ 3".
        G().PersIdx = G().KokyakuCount;
        card = std::make_unique<frmpers2>();
        ASSERT_TRUE(card->showModeless());
    }
    // Looked up afresh at each call, so after paging or adding it refers to the customer now
    // shown.
    KokyakuRec& shown() { return G().KokyakuData[size_t(G().PersIdx)]; }
    std::unique_ptr<frmpers2> card;
};

const QString kSave = QStringLiteral("データを保存しますか");

} // namespace

// ---------------------------------------------------------------- the list window

TEST_F(CustomerList, LoadsTheStoreAndSavesWithTheCounters)
{
    open();
    EXPECT_EQ(win->windowTitle(), "Aのデータを表示しています");
    EXPECT_EQ(listItems(win->List1), QStringList({"青木", "井上", "上田", "江藤", "小野"}));
    EXPECT_FALSE(win->Command3->isVisibleTo(win.get())); // no overview behind it
    // ≫ on the fourth: 3 0 1 2 4.
    win->List1->setListIndex(3);
    win->Command4_Click(2);
    EXPECT_EQ(customerNames(), QStringList({"江藤", "青木", "井上", "上田", "小野"}));
    EXPECT_TRUE(win->changed());
    G().IdKojin = 77;
    win->Command5_Click();
    EXPECT_FALSE(win->changed());
    // Emptied before reading back, so that the names compared next can only come from the file.
    clearKokyaku();
    ASSERT_EQ(yomiMeibok(storeFile(0, "meibok.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(customerNames(), QStringList({"江藤", "青木", "井上", "上田", "小野"}));
    // Saving the list writes the ID counters too. Four bytes are compared, 77 and its line end,
    // which leaves the rest of the file open.
    EXPECT_EQ(readBytes(rootFile("ttid.dat")).left(4), QByteArray("77\r\n"));
}

TEST_F(CustomerList, DeleteEmptiesTheFreedSlotAndAStoreChangeAsks)
{
    open();
    // Deleting the third customer moves the later ones up and frees slot 4. The memo put there
    // must go with its owner and not stay behind in the freed slot.
    G().KokyakuData[4].Text[6] = "memo";
    win->List1->setListIndex(2);
    {
        MsgBoxScript s;
        s.expect("削除するとその人の来店データもすべて削除されます。本当に削除しますか？", Msg::OK, "削除",
                 Msg::OKCancel | Msg::Critical);
        s.expect("本当に削除しますか？", Msg::OK, "再確認", Msg::OKCancel | Msg::Exclamation);
        win->cmdname_Click(1);
    }
    EXPECT_EQ(customerNames(), QStringList({"青木", "井上", "江藤", "小野"}));
    EXPECT_TRUE(G().KokyakuData[4] == KokyakuRec());
    // A store change asks; Cancel keeps the loaded store.
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Cancel, "確認");
        win->Combo1->setListIndex(1);
    }
    // The combo has already moved to store B when the question comes, so Cancel has to set it back
    // to match the store still loaded.
    EXPECT_EQ(win->Combo1->ListIndex(), 0);
    EXPECT_EQ(G().TenpoIdx, 0);
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::No, "確認");
        win->Combo1->setListIndex(1);
    }
    EXPECT_EQ(G().KokyakuCount, 0); // store B has no meibok.dat
    EXPECT_FALSE(QFile::exists(storeFile(0, "meibok.dat").value() + ".tmp"));
}

TEST_F(CustomerList, WithoutCustomersShowOpensANewCardAndSavingCreatesTheFile)
{
    // The window opens on this store, B, which has no customer file yet.
    G().YusenTenpo = 1;
    open();
    EXPECT_EQ(win->List1->ListCount(), 0);
    G().IdKojin = 40;
    // Must be set up before the click below, which does not return until the card is closed.
    whenModalShown([](QWidget* w) {
        auto* c = static_cast<frmpers2*>(w);
        c->Text1[1]->setText("新井");
        c->Command9_Click();
    });
    win->cmdname_Click(2);
    EXPECT_EQ(listItems(win->List1), QStringList({"新井"}));
    // There are no other customers, so the new ID is the counter, 40, plus one.
    EXPECT_EQ(G().KokyakuData[0].Id, 41);
    EXPECT_TRUE(win->changed());
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, "確認");
        win->Command6_Click();
    }
    EXPECT_TRUE(QFile::exists(storeFile(1, "meibok.dat").value()));
}

TEST_F(CustomerList, FullListAndNoStoreRefuse)
{
    open();
    // Only the count is raised, with no records behind it, because the refusal depends on the
    // count alone.
    G().KokyakuCount = kKokyakuMax;
    {
        MsgBoxScript s;
        s.expect(customerListFullMessage(), Msg::OK);
        win->cmdname_Click(3);
    }
    EXPECT_EQ(G().KokyakuCount, kKokyakuMax);
    G().KokyakuCount = 5;

    // Without a store list entry chosen nothing can be saved.
    G().YusenTenpo = -1;
    frmbusyo2 none;
    ASSERT_TRUE(none.showModeless());
    EXPECT_FALSE(none.Command5->isEnabled());
    EXPECT_FALSE(none.cmdname[3]->isEnabled());
    // With the file gone, a save by either handler would show up as a new file. Calling the
    // handlers directly goes past the disabled buttons, so the handlers themselves have to refuse.
    QFile::remove(storeFile(0, "meibok.dat").value());
    none.Command5_Click();
    none.cmdname_Click(3);
    EXPECT_FALSE(QFile::exists(storeFile(0, "meibok.dat").value()));
    none.Unload();
}

// ---------------------------------------------------------------- the card

TEST_F(CustomerCard, ANewCustomerGetsTheDefaultsAndAnIdAboveEveryOther)
{
    // The ID rule: one above the larger of the counter and the largest ID.
    loadCustomers({customer("青木", 90), customer("井上", 12)});
    // Lower than the largest ID, 90, so the new customer must get 91 and not 51.
    G().IdKojin = 50;
    openNew();
    EXPECT_EQ(card->windowTitle(), "Aのデータです");
    EXPECT_EQ(card->Label9[0]->text(), " 3/ 3");
    // No ID until she holds something and the card leaves her.
    EXPECT_EQ(shown().Id, 0);
    EXPECT_EQ(G().IdKojin, 50);
    // 2008: 昭和48, 1 January, うし; first visit today; 男.
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 0);
    EXPECT_EQ(card->txy[1]->Text(), "48");
    EXPECT_EQ(card->Combo1[0]->Text(), "うし");
    EXPECT_EQ(shown().Hiduke.Year[1], 48);
    EXPECT_EQ(shown().Hiduke.Month[1], 1);
    EXPECT_EQ(shown().Hiduke.Day[1], 1);
    EXPECT_EQ(shown().Sentaku[0], 1);
    EXPECT_EQ(shown().Sentaku[1], 0);
    EXPECT_EQ(shown().Hiduke.Year[0], 2008);
    EXPECT_EQ(shown().Hiduke.Month[0], 6);
    EXPECT_EQ(shown().Hiduke.Day[0], 10);
    EXPECT_TRUE(card->Option1[0]->Value());
    EXPECT_EQ(shown().Kubun[0], 0);

    typeKeys(card->Text1[1], "上田");

    // From 2025 on the day 35 years back lies in 平成: 2026 gives 平成3 (ひつじ).
    setToday(2026, 12, 12);
    // Adding another customer is also what leaves 上田, so this click gives her the ID and raises
    // the counter to match.
    card->Command6_Click();
    EXPECT_EQ(G().KokyakuData[2].Id, 91);
    EXPECT_EQ(G().IdKojin, 91);
    EXPECT_EQ(card->Combo1[1]->ListIndex(), 1);
    EXPECT_EQ(card->txy[1]->Text(), "3");
    EXPECT_EQ(shown().Sentaku[1], 1);
    EXPECT_EQ(shown().Hiduke.Year[1], 3);
    // The zodiac follows the western year: 平成3 is 1991, a ひつじ year.
    EXPECT_EQ(card->Combo1[0]->Text(), "ひつじ");
    EXPECT_EQ(G().KokyakuCount, 4);
    typeKeys(card->Text1[1], "江藤");
    EXPECT_TRUE(card->Unload());
    EXPECT_EQ(G().KokyakuData[3].Id, 92);
    EXPECT_EQ(G().KokyakuData[3].Simei, "江藤");
}

TEST_F(CustomerCard, ShowingAndPagingChangeNoRecord)
{
    KokyakuRec a = customer("青木", 31);
    a.Text[0] = "ｱｵｷ";
    a.Text[6] = QStringLiteral("一行目∨∧二行目");
    a.Sentaku[0] = 11; // stored zodiac shown as it is
    a.Sentaku[1] = 1;
    a.Hiduke.Year[1] = 4;
    a.Hiduke.Month[1] = 2;
    a.Hiduke.Day[1] = 29;
    a.Kubun[0] = 1;
    a.Jyusyo[0] = "東京都";
    a.Jyusyo[1] = "港区";
    KokyakuRec b = customer("井上", 32); // dates never set, choices out of range
    b.Sentaku[1] = 7;
    b.Kubun[0] = 5;
    loadCustomers({a, b});
    openAt(0);
    EXPECT_EQ(card->Label9[0]->text(), " 1/ 2");
    EXPECT_EQ(card->Text1[1]->Text(), "青木");
    EXPECT_EQ(card->Text1Memo->Text(), "一行目\r\n二行目");
    // The birth year, 平成4, would give さる. Showing いのしし proves that the stored 11 is displayed and
    // not worked out again.
    EXPECT_EQ(card->Combo1[0]->Text(), "いのしし");
    EXPECT_EQ(card->Combo2[1]->Text(), "港区");
    EXPECT_TRUE(card->Option1[1]->Value());
    card->Command3_Click();
    EXPECT_EQ(card->Label9[0]->text(), " 2/ 2");
    EXPECT_EQ(card->txy[0]->Text(), "");
    // The stored 7 matches no era in the list and the stored 5 neither option button, so nothing
    // is selected. The comparison at the end shows that the record keeps both values.
    EXPECT_EQ(card->Combo1[1]->ListIndex(), -1);
    EXPECT_FALSE(card->Option1[0]->Value() || card->Option1[1]->Value());
    card->Command3_Click(); // ▼ on the last does nothing
    card->Command4_Click();
    card->Command5_Click();
    card->Command2_Click();
    EXPECT_EQ(G().PersIdx, 0);
    card->Command2_Click(); // ▲ on the first does nothing
    EXPECT_EQ(G().PersIdx, 0);
    // a and b are copies from before the card opened, so a write to a compared field by showing or
    // paging would be seen here.
    EXPECT_TRUE(G().KokyakuData[0] == a);
    EXPECT_TRUE(G().KokyakuData[1] == b);
}

TEST_F(CustomerCard, EditsReachTheRecord)
{
    KokyakuRec a = customer("青木", 31);
    a.Sentaku[1] = 0;
    a.Hiduke.Year[1] = 4;
    a.Hiduke.Month[1] = 5;
    a.Hiduke.Day[1] = 6;
    a.Hiduke.Year[0] = 2009;
    a.Hiduke.Month[0] = 1;
    a.Hiduke.Day[0] = 31;
    loadCustomers({a});
    openAt(0);
    card->Text1[1]->setText("青木,様");
    EXPECT_EQ(shown().Simei, "青木様");
    card->Text1Memo->setText("a\r\nb");
    EXPECT_EQ(shown().Text[6], QStringLiteral("a∨∧b"));
    card->Text1[4]->setText("03-1111");
    EXPECT_EQ(shown().Text[4], "03-1111");
    // 昭和4 (へび) to 平成4 (さる): both values stored.
    card->Combo1[1]->setListIndex(1);
    // The year number stays 4, but the new era moves it from 1929 to 1992, so the zodiac is worked
    // out again. It is stored as a position counted from 0, where うし is 1 and さる is 8.
    EXPECT_EQ(shown().Sentaku[1], 1);
    EXPECT_EQ(card->Combo1[0]->Text(), "さる");
    EXPECT_EQ(shown().Sentaku[0], 8);
    card->VSy[1]->stepUp();
    EXPECT_EQ(shown().Hiduke.Year[1], 5);
    EXPECT_EQ(card->Combo1[0]->Text(), "とり");
    EXPECT_EQ(shown().Sentaku[0], 9);
    // First visit 31 January 2009, day ▲: 1 February.
    card->VSd[0]->stepUp();
    EXPECT_EQ(shown().Hiduke.Month[0], 2);
    EXPECT_EQ(shown().Hiduke.Day[0], 1);
    card->Option1[1]->setValue(true);
    EXPECT_EQ(shown().Kubun[0], 1);
    card->Combo2[0]->setText("大阪府");
    EXPECT_EQ(shown().Jyusyo[0], "大阪府");
}

TEST_F(CustomerCard, ClosingWritesTheAddressListOnlyWhenItGrew)
{
    loadCustomers({customer("青木", 31)});
    const QString sitem = rootFile("Sitem.dat");
    // Removed so that its existence after closing tells whether the card wrote it.
    QFile::remove(sitem);
    openAt(0);
    card->Command9_Click();
    EXPECT_FALSE(QFile::exists(sitem));
    openAt(0);
    card->Combo2[0]->setText("北海道");
    // Setting the text only changes the record; leaving the box is what adds it to the list. A
    // disabled box could not take the focus, so the next step would prove nothing.
    ASSERT_TRUE(card->Combo2[0]->isEnabled());
    focusOutOf(card->Combo2[0]);
    card->Command9_Click();
    EXPECT_TRUE(readBytes(sitem).contains("北海道"));
}

TEST_F(CustomerCard, AFullListRefusesANewCustomer)
{
    loadCustomers({customer("青木", 31)});
    openAt(0);
    // Raised after the card has opened, so the button has to check the count at the moment it is
    // pressed.
    G().KokyakuCount = kKokyakuMax;
    {
        MsgBoxScript s;
        s.expect(customerListFullMessage(), Msg::OK);
        card->Command6_Click();
    }
    EXPECT_EQ(G().KokyakuCount, kKokyakuMax);
}

// No ID left (a customer's ID in meibok.dat at 2,147,483,647): 新規追加 on the
// list and on a customer's card, pressed by the keys, are refused with the
// message every ID issuer gives; nothing is added, and the list has nothing
// new to save.
TEST_F(CustomerList, NoIdLeftRefusesANewCustomerFromTheListAndTheCard)
{
    // Replaces the five customers from SetUp. One above the second ID would no longer fit in a
    // qint32.
    writeCustomers(0, {customer("青木", 31), customer("井上", std::numeric_limits<qint32>::max())});
    G().TodayY = 2008;
    G().TodayM = 6;
    G().TodayD = 10;
    win = std::make_unique<frmbusyo2>();
    // Queued before showModal, which blocks, so the steps run inside the window's own event loop.
    QTimer::singleShot(0, [&] {
        // A failed ASSERT returns from this lambda only. The guard then still closes the window,
        // without which showModal would never return.
        const auto leave = qScopeGuard([&] { closeDropping(win.get()); });
        makeActive(win.get());
        win->cmdname[3]->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        EXPECT_EQ(drive.messages, QStringList{idsExhaustedMessage()});
        EXPECT_EQ(customerNames(), QStringList({"青木", "井上"}));
        EXPECT_FALSE(win->changed());

        // The show button opens the chosen customer, so a row is needed first; the first press of
        // Down chooses row 0.
        win->List1->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        ASSERT_EQ(win->List1->ListIndex(), 0);
        win->cmdname[2]->setFocus(Qt::TabFocusReason);
        whenModalShown([&](QWidget* w) {
            auto* card = static_cast<frmpers2*>(w);
            makeActive(card);
            card->Command6->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
            // The messages add up, so the card's refusal is the second entry after the one from
            // the list.
            EXPECT_EQ(drive.messages, QStringList(2, idsExhaustedMessage()));
            EXPECT_EQ(customerNames(), QStringList({"青木", "井上"}));
            EXPECT_EQ(card->Text1[1]->Text(), "青木");
            EXPECT_EQ(card->Label9[0]->text(), " 1/ 2");
            card->Unload();
        });
        // Opens the card and returns only once the steps set up above have closed it.
        spaceAtFocus();
        EXPECT_EQ(G().KokyakuCount, 2);
        MsgBoxScript none; // a card only looked at is no change
        win->Unload();
    });
    EXPECT_TRUE(win->showModal());
}
