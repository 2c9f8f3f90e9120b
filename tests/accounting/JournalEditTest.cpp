// Editing the purchase journal: the cell editors, what each writes and when,
// Enter travel, entry rows, the delete of the chosen entry and a full day.
#include "JournalTestUtil.h"
#include "CellEditor.h"
#include "DefaultLists.h"
#include "FieldRange.h"
#include "Fonts.h"
#include "JournalTotals.h"
#include "KeyPresses.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

class JournalEdit : public JournalTest {
protected:
    void SetUp() override
    {
        JournalTest::SetUp();
        auto& g = G();
        // Suppliers: 11 of every store, 12 of store A (ID 1), 13 of store B.
        g.SiireCount = 3;
        const std::array<std::tuple<const char*, qint32, qint32>, 3> s = {
            std::tuple{"酒屋", 11, 0}, {"花屋", 12, 1}, {"氷屋", 13, 2}};
        for (size_t i = 0; i < 3; ++i) {
            g.SiireName[i] = QString::fromUtf8(std::get<0>(s[i]));
            g.SiireId[i] = std::get<1>(s[i]);
            g.SiireTenpo[i] = std::get<2>(s[i]);
        }
        EXPECT_TRUE(hozonSiire(rootFile("siire.dat")));
        g.KouzaCount = 1;
        g.KouzaName[0] = "信金";
        g.KouzaId[0] = 31;
        EXPECT_TRUE(hozonKouza(rootFile("kouza.dat")));
        // Default account items and sub-accounts (8 給与: 日払い給料, 体験入店費).
        g.ZeiCount = 1;
        g.ZeiYear[0] = 2000;
        g.ZeiMonth[0] = 1;
        g.ZeiDay[0] = 1;
        g.ZeiRate[0] = 8;
        g.ZeiHasuu = 0;
    }
    static QStringList items(const ComboBox* c)
    {
        QStringList r;
        for (int i = 0; i < c->ListCount(); ++i) r << c->List(i);
        return r;
    }
    // The shown day as the window holds it, and the journal month's record
    // of it (what a gathering stored).
    static const SiwakeDay& day(const frmSiire& f) { return f.journal.day(); }
    static const SiwakeDay& stored() { return G().SiwakeData[size_t(G().SelDay)]; }
};

} // namespace

TEST_F(JournalEdit, KindPickInTheEntryRowMakesAnEntryWithItsExemptRule)
{
    MsgBoxScript none;
    auto f = open();
    f->clickCell(1, 2);
    EXPECT_TRUE(f->Combo6->isVisible());
    EXPECT_EQ(f->Combo6->ListIndex(), -1);
    EXPECT_FALSE(f->changed());
    f->Combo6->setListIndex(3); // 銀行から出金: exempt
    EXPECT_EQ(day(*f).Kubun[0], 3);
    EXPECT_EQ(day(*f).Hikazei[0], 1);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 1), "◎");
    EXPECT_EQ(f->Grid1->Rows(), 3); // a new entry row
    EXPECT_TRUE(f->changed());
    f->clickCell(1, 2);
    EXPECT_EQ(f->Combo6->ListIndex(), 3);
    f->Combo6->setListIndex(1); // 支払い clears it
    EXPECT_EQ(day(*f).Hikazei[0], 0);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 1), "");
    EXPECT_EQ(f->Grid1->Rows(), 3);
    // The tick works for any kind; loading it from its cell changes nothing.
    f->clickCell(1, 1);
    EXPECT_EQ(f->Check1->Value(), 0);
    f->Check1->setValue(1);
    EXPECT_EQ(day(*f).Hikazei[0], 1);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 1), "◎");
    const SiwakeDay before = day(*f);
    f->clickCell(1, 2);
    f->clickCell(1, 1);
    EXPECT_EQ(f->Check1->Value(), 1);
    EXPECT_EQ(day(*f).Hikazei[0], 1);
    EXPECT_TRUE(day(*f) == before);
}

TEST_F(JournalEdit, CounterpartListsFollowTheKindAndTheStore)
{
    auto f = open(); // store A (ID 1)
    const QStringList all = {"酒屋", "花屋", "A", "本部", "信金"};
    f->clickCell(1, 3);
    EXPECT_EQ(items(f->Combo2), all);
    f->clickCell(1, 7);
    EXPECT_EQ(items(f->Combo1), all);
    const struct {
        int kind;
        QStringList from, to;
    } cases[] = {
        {1, {"A", "本部", "信金"}, {"酒屋", "花屋"}},
        {2, {}, {"A", "本部", "信金"}},
        {3, {"信金"}, {"酒屋", "花屋", "A", "本部"}},
        {4, {"A", "本部"}, {"信金"}},
    };
    for (const auto& c : cases) {
        f->clickCell(1, 2);
        f->Combo6->setListIndex(c.kind);
        f->clickCell(1, 3);
        EXPECT_EQ(items(f->Combo2), c.from) << c.kind;
        f->clickCell(1, 7);
        EXPECT_EQ(items(f->Combo1), c.to) << c.kind;
    }
    // Store B offers its own supplier and those of every store.
    MsgBoxScript script;
    script.expect(QStringLiteral("データを保存しますか"), Msg::No);
    f->Combo5->setListIndex(1);
    f->clickCell(1, 7);
    EXPECT_EQ(items(f->Combo1), (QStringList{"酒屋", "氷屋", "B", "本部", "信金"}));
}

TEST_F(JournalEdit, PicksStoreKindAndIdOfTheEntryPicked)
{
    MsgBoxScript none;
    auto f = open();
    // Two entries with one text: the pick stores the one picked.
    G().KouzaCount = 2;
    G().KouzaName[1] = "本部";
    G().KouzaId[1] = 32;
    const struct {
        int col, index, kubun, id;
        const char* text;
    } cases[] = {
        {3, 0, 1, 11, "酒屋"}, {3, 2, 2, 0, "A"}, {3, 3, 2, 1, "本部"}, {3, 4, 4, 31, "信金"},
        {7, 5, 4, 32, "本部"}, {7, 1, 1, 12, "花屋"},
    };
    for (const auto& c : cases) {
        f->clickCell(1, c.col);
        auto* combo = c.col == 3 ? f->Combo2 : f->Combo1;
        combo->setListIndex(c.index);
        const bool from = c.col == 3;
        EXPECT_EQ(from ? day(*f).FromKubun[0] : day(*f).ToKubun[0], c.kubun) << c.index;
        EXPECT_EQ(from ? day(*f).FromId[0] : day(*f).ToId[0], c.id) << c.index;
        EXPECT_EQ(f->Grid1->TextMatrix(1, c.col), QString::fromUtf8(c.text));
        // Opened again, the editor shows the entry picked, not the first
        // entry with its text.
        f->clickCell(1, 10);
        f->clickCell(1, c.col);
        EXPECT_EQ(combo->ListIndex(), c.index) << c.index;
    }
}

// Each editor opens on the entry's own values, whatever its cell shows: an
// account item and a sub-account sharing their name with another open on the
// one the entry holds.
TEST_F(JournalEdit, EditorsOpenOnTheEntryNotOnTheCellText)
{
    MsgBoxScript none;
    auto& g = G();
    makeDefaultLists();
    g.TekiyouName[size_t(g.TekiyouCount)] = g.TekiyouName[7]; // a second 給与
    g.TekiyouId[size_t(g.TekiyouCount)] = 99;
    ++g.TekiyouCount;
    g.TyName[size_t(g.TyCount)] = g.TyName[1]; // a second 体験入店費, of no item
    g.TyId[size_t(g.TyCount)] = 77;
    g.TyOya[size_t(g.TyCount)] = 0;
    ++g.TyCount;
    ASSERT_TRUE(hozonTekiyou(rootFile("tekiyou.dat")));
    ASSERT_TRUE(hozonTy(rootFile("ty.dat")));
    auto f = open();
    f->clickCell(1, 8);
    f->Combo3->setListIndex(g.TekiyouCount - 1);
    EXPECT_EQ(day(*f).KamokuId[0], 99);
    f->clickCell(1, 9);
    f->Combo4->setListIndex(f->Combo4->ListCount() - 1);
    EXPECT_EQ(day(*f).HojoId[0], 77);
    f->clickCell(1, 2);
    f->Combo6->setListIndex(2);
    f->clickCell(1, 10);
    f->Text1->setText("領収書なし");
    f->clickCell(1, 1);
    f->Check1->setValue(1);
    // The cells are written over; the editors still open on the entry.
    for (int col : {1, 2, 8, 9, 10}) f->Grid1->setTextMatrix(1, col, QStringLiteral("？"));
    const SiwakeDay before = day(*f);
    f->clickCell(1, 8);
    EXPECT_EQ(f->Combo3->ListIndex(), g.TekiyouCount - 1);
    f->clickCell(1, 9);
    EXPECT_EQ(f->Combo4->ListIndex(), f->Combo4->ListCount() - 1);
    f->clickCell(1, 2);
    EXPECT_EQ(f->Combo6->ListIndex(), 2);
    f->clickCell(1, 10);
    EXPECT_EQ(f->Text1->Text(), "領収書なし");
    f->clickCell(1, 1);
    EXPECT_EQ(f->Check1->Value(), 1);
    EXPECT_TRUE(day(*f) == before);
    EXPECT_EQ(day(*f).KamokuId[0], 99);
    EXPECT_EQ(day(*f).HojoId[0], 77);
}

TEST_F(JournalEdit, AccountItemChangeDropsTheSubAccount)
{
    MsgBoxScript none;
    auto f = open();
    f->clickCell(1, 8);
    f->Combo3->setListIndex(7); // 給与 (ID 8)
    EXPECT_EQ(day(*f).KamokuId[0], 8);
    f->clickCell(1, 9);
    EXPECT_EQ(items(f->Combo4), (QStringList{"日払い給料", "体験入店費"}));
    f->Combo4->setListIndex(1);
    EXPECT_EQ(day(*f).HojoId[0], 4);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 9), "体験入店費");
    f->clickCell(1, 8);
    f->Combo3->setListIndex(-1);
    f->Combo3->setListIndex(7); // the same item again keeps it
    EXPECT_EQ(day(*f).HojoId[0], 4);
    f->clickCell(1, 8);
    f->Combo3->setListIndex(12); // 水道光熱費 (ID 13)
    EXPECT_EQ(day(*f).HojoId[0], 0);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 9), "");
    // An entry without an item: every sub-account.
    f->clickCell(2, 9);
    EXPECT_EQ(f->Combo4->ListCount(), 4);
}

TEST_F(JournalEdit, AmountsTaxesAndWhatAGatheringStores)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        SiwakeDay& d = m[size_t(today.day())];
        entry(d, 1000);
        d.Zei[0] = 50; // typed earlier
        entry(d, 2000);
    });
    MsgBoxScript none;
    auto f = open();
    EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "50");
    EXPECT_EQ(f->Grid1->TextMatrix(2, 5), "148"); // 2000 at 8 %: 1851.85 -> 1852
    // Amounts as the one reading takes them, whole yen: the cell shows what
    // the entry keeps.
    const struct {
        const char* typed;
        const char* cell;
        double kept;
    } formats[] = {{"1,500", "1500", 1500}, {"0", "", 0},           {"１２３", "123", 123},
                   {"¥1000", "1000", 1000}, {"ー５", "-5", -5},     {"1080", "1080", 1080}};
    f->clickCell(2, 4);
    for (const auto& c : formats) {
        f->Text24->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(f->Grid1->TextMatrix(2, 4), QString::fromUtf8(c.cell)) << qPrintable(c.typed);
        EXPECT_EQ(day(*f).Kingaku[1], c.kept) << qPrintable(c.typed);
    }
    EXPECT_EQ(f->Text24->Text(), "1080");
    // What is no number (a comma where it groups no thousands among them),
    // a fraction (the journal keeps whole yen), or too large for the field,
    // typed key by key, is refused at Enter with one message: the cell, the
    // entry and the day's total keep 1080.
    const QString total = f->Label4->text();
    const struct {
        QString typed;
        QString why;
    } refused[] = {{"abc", notNumberMessage(kJournalYenField)},
                   {"0x10", notNumberMessage(kJournalYenField)},
                   {"--5", notNumberMessage(kJournalYenField)},
                   {"1e400", notNumberMessage(kJournalYenField)},
                   {"1,5", notNumberMessage(kJournalYenField)},
                   {"7,5", notNumberMessage(kJournalYenField)},
                   {"1,2,3", notNumberMessage(kJournalYenField)},
                   {",5", notNumberMessage(kJournalYenField)},
                   {"5,", notNumberMessage(kJournalYenField)},
                   {"1,,000", notNumberMessage(kJournalYenField)},
                   {"108a", notNumberMessage(kJournalYenField)},
                   {"12.6", notWholeMessage(kJournalYenField)},
                   {"１０８０．５", notWholeMessage(kJournalYenField)},
                   {QString(400, QLatin1Char('9')), beyondFieldMessage(kJournalYenField)},
                   {"1000000000000000", beyondFieldMessage(kJournalYenField)}};
    for (const auto& c : refused) {
        MsgBoxScript script;
        script.expect(c.why, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f->Text24->selectAll();
        for (QChar ch : c.typed) {
            typeKeys(f->Text24, QString(ch));
            ASSERT_EQ(day(*f).Kingaku[1], 1080) << "taken key by key: " << qPrintable(c.typed);
        }
        pressKey(f->Text24, Qt::Key_Return);
        script.verify();
        EXPECT_EQ(f->Text24->Text(), "1080") << qPrintable(c.typed);
        EXPECT_EQ(f->Grid1->TextMatrix(2, 4), "1080") << qPrintable(c.typed);
        EXPECT_EQ(day(*f).Kingaku[1], 1080) << qPrintable(c.typed);
        EXPECT_EQ(f->Label4->text(), total) << qPrintable(c.typed);
    }
    // The typed amount: its row follows the rate; the typed tax of row 1 stays.
    EXPECT_EQ(f->Grid1->TextMatrix(2, 5), "80");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "50");
    // A tax typed in row 2 is stored at once and survives later picks.
    f->clickCell(2, 5);
    f->Text2->setText("70");
    EXPECT_EQ(f->Grid1->TextMatrix(2, 6), "1010");
    EXPECT_EQ(day(*f).Zei[1], 70);
    f->clickCell(2, 2);
    f->Combo6->setListIndex(1);
    EXPECT_EQ(f->Grid1->TextMatrix(2, 5), "70");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "50");
    f->preHozon();
    EXPECT_EQ(stored().Kensu, 2);
    EXPECT_EQ(stored().Kingaku[1], 1080);
    EXPECT_EQ(stored().Zei[0], 50);
    EXPECT_EQ(stored().Zei[1], 70);
    // A tax above the amount gives a negative amount without tax.
    f->Text2->setText("2000");
    EXPECT_EQ(f->Grid1->TextMatrix(2, 6), "-920");
}

// An amount the journal did not type (from the sales report's lines or an
// earlier file) with a fraction is saved as it is held, and so is a stored
// tax; the row's figures and the totals take them as the cells show them,
// and a tax from the rate is saved as its row shows it (1,234.5 shows 1,235;
// at 10 %: 1,235 x 100 / 110 = 1,122.72.., 1,123 without tax, 112 tax).
TEST_F(JournalEdit, AnAmountIsSavedAsHeldAndCountsAsItsCellShowsIt)
{
    G().ZeiRate[0] = 10;
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        SiwakeDay& d = m[size_t(today.day())];
        entry(d, 1234.5);
        entry(d, 99.5);
        d.Zei[1] = 9.25;
    });
    MsgBoxScript script;
    auto f = open();
    EXPECT_EQ(row(f->Grid1, 1).mid(4, 3), (QStringList{"1235", "112", "1123"}));
    EXPECT_EQ(row(f->Grid1, 2).mid(4, 3), (QStringList{"100", "9", "91"})); // 100 - 9
    EXPECT_EQ(f->Label4->text(), shownText(journalMoney(1235 + 100)));
    f->clickCell(1, 10);
    f->Text1->setText("酒"); // an edit elsewhere in the day
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f->Unload());
    const auto saved = readMonth(0, today.year(), today.month());
    ASSERT_TRUE(saved);
    const SiwakeDay& d = (*saved)[size_t(today.day())];
    EXPECT_EQ(d.Kensu, 2);
    EXPECT_EQ(d.Kingaku[0], 1234.5);
    EXPECT_EQ(d.Zei[0], 112);
    EXPECT_EQ(d.Kingaku[1], 99.5);
    EXPECT_EQ(d.Zei[1], 9.25);
    EXPECT_EQ(d.Bikou[0], "酒");
}

TEST_F(JournalEdit, ClickingIsNoEditEvenOnANegativeAmount)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        SiwakeDay& d = m[size_t(today.day())];
        entry(d, -500);
        d.Kubun[0] = 1;
        d.Hikazei[0] = 1; // a payment ticked exempt
    });
    MsgBoxScript none;
    auto f = open();
    f->clickCell(2, 4); // the box held another text before
    f->clickCell(1, 4);
    EXPECT_EQ(f->Text24->Text(), "-500");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "-500");
    for (int c : {1, 2, 3, 5, 7, 8, 9, 10}) f->clickCell(1, c);
    EXPECT_FALSE(f->changed());
    EXPECT_EQ(day(*f).Hikazei[0], 1);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 1), "◎");
    EXPECT_EQ(f->Grid1->Rows(), 3);
}

TEST_F(JournalEdit, EnterWalksAnEntryAndOnIntoTheNextRow)
{
    MsgBoxScript none;
    auto f = open();
    f->clickCell(1, 2);
    // The columns in the order Enter takes them, with the editor over each.
    const std::pair<int, QWidget*> expected[] = {{3, f->Combo2}, {4, f->Text24}, {7, f->Combo1},
                                                 {8, f->Combo3}, {9, f->Combo4}, {10, f->Text1}};
    int col = 2;
    for (const auto& [next, editor] : expected) {
        f->Editor_KeyDown(col, 13);
        EXPECT_TRUE(editor->isVisible()) << next;
        EXPECT_EQ(f->Grid1->Col(), next);
        col = next;
    }
    // Enter in the note of the entry row appends a row and moves into it.
    f->Editor_KeyDown(10, 13);
    EXPECT_EQ(f->Grid1->Rows(), 3);
    EXPECT_EQ(f->Grid1->Row(), 2);
    EXPECT_TRUE(f->Combo6->isVisible());
    f->Text1->setText("x"); // still the note box of row 1: nothing changes
    f->Editor_KeyDown(5, 13);
    EXPECT_TRUE(f->Combo6->isVisible());
}

// Tab walks every editable cell of the entry grid (the tax and the tick
// too, which Enter passes over), on into the next row; Shift+Tab goes back
// across the row: inside the grid the focus never reaches the store, year
// and month boxes, so digits typed go to a cell.
TEST_F(JournalEdit, TabWalksTheEditableCellsAcrossTheRows)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    const int shownDay = G().SelDay;
    clickCell(f->Grid1, 1, 4);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    typeAtFocus("1200");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(day(*f).Kingaku[0], 1200);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "1200");
    const std::pair<int, QWidget*> walk[] = {
        {5, f->Text2}, {7, f->Combo1}, {8, f->Combo3}, {9, f->Combo4}, {10, f->Text1}};
    for (const auto& [col, editor] : walk) {
        EXPECT_EQ(f->Grid1->Col(), col);
        EXPECT_EQ(QApplication::focusWidget(), editor) << col;
        pressAtFocus(Qt::Key_Tab);
    }
    EXPECT_EQ(f->Grid1->Row(), 2);
    EXPECT_EQ(f->Grid1->Col(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f->Check1);
    pressKey(f->Check1, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(f->Grid1->Row(), 1);
    EXPECT_EQ(f->Grid1->Col(), 10);
    EXPECT_EQ(QApplication::focusWidget(), f->Text1);
    typeAtFocus("5");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 10), "5");
    EXPECT_EQ(G().SelDay, shownDay);
    EXPECT_EQ(f->Dates->txd->Text().trimmed(), QString::number(shownDay));
    EXPECT_TRUE(f->Grid1->isAncestorOf(QApplication::focusWidget()));
}

// Shift+Tab on the first row's first cell (非課税) takes the clerk out of the
// grid to the control before it, and Tab from there back into that cell.
// Escape on the tick box puts back its tick, the entry keeping it, and
// closes it, the clerk on the grid.
TEST_F(JournalEdit, ShiftTabLeavesBeforeTheFirstCellAndEscapePutsBackATick)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    const int tick = day(*f).Hikazei[0];
    clickCell(f->Grid1, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), f->Check1);
    pressKey(f->Check1, Qt::Key_Space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(f->Check1, &release);
    ASSERT_NE(day(*f).Hikazei[0], tick);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(day(*f).Hikazei[0], tick);
    EXPECT_EQ(f->Check1->Value(), tick);
    EXPECT_FALSE(f->Check1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->Grid1);

    const QList<QWidget*> stops = tabStops(f.get());
    const qsizetype at = stops.indexOf(f->Grid1);
    ASSERT_GT(at, 0);
    clickCell(f->Grid1, 1, 1);
    pressKey(f->Check1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), stops[at - 1]);
    EXPECT_FALSE(f->Check1->isVisible());
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->Check1);
    EXPECT_EQ(f->Grid1->Row(), 1);
    EXPECT_EQ(f->Grid1->Col(), 1);
}

// On the 非課税 cell the clerk stands on (the tick put back by Escape),
// Space ticks or unticks the entry as a click on its box does, F2 opens
// the box, and the save keeps the tick Space gave.
TEST_F(JournalEdit, SpaceOnTheTickCellTicksIt)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    MsgBoxScript script;
    auto f = open();
    makeActive(f.get());
    const int tick = day(*f).Hikazei[0];
    clickCell(f->Grid1, 1, 1);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->Grid1);
    pressAtFocus(Qt::Key_Space);
    ASSERT_EQ(QApplication::focusWidget(), f->Check1);
    EXPECT_EQ(day(*f).Hikazei[0], 1 - tick);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 1), tick ? "" : "◎");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(day(*f).Hikazei[0], tick);
    pressAtFocus(Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), f->Check1);
    EXPECT_EQ(f->Check1->Value(), tick);
    pressAtFocus(Qt::Key_Escape);
    pressAtFocus(Qt::Key_Space);
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f->Unload());
    const auto saved = readMonth(0, today.year(), today.month());
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[size_t(today.day())].Hikazei[0], 1 - tick);
}

// Up and Down in an open editor take its figure and open the cell of the
// same column one row up or down, as in a spreadsheet; a refused figure
// keeps the editor over its cell, its figure selected; past the first row
// the editor stays.
TEST_F(JournalEdit, UpAndDownInAnEditorTakeTheFigureAndMoveOneRow)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        entry(m[size_t(today.day())], 1000);
        entry(m[size_t(today.day())], 2000);
    });
    auto f = open();
    makeActive(f.get());
    clickCell(f->Grid1, 1, 4);
    typeAtFocus("1500");
    {
        MsgBoxScript none;
        pressAtFocus(Qt::Key_Down);
    }
    EXPECT_EQ(day(*f).Kingaku[0], 1500);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "1500");
    EXPECT_EQ(f->Grid1->Row(), 2);
    EXPECT_EQ(f->Grid1->Col(), 4);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    EXPECT_EQ(f->Text24->selectedText(), "2000");
    {
        MsgBoxScript s;
        s.expect(notNumberMessage(kJournalYenField), Msg::OK);
        typeAtFocus("1x");
        pressAtFocus(Qt::Key_Up);
    }
    EXPECT_EQ(f->Grid1->Row(), 2);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    EXPECT_EQ(f->Text24->selectedText(), "2000");
    MsgBoxScript none;
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(f->Grid1->Row(), 1);
    EXPECT_EQ(f->Text24->selectedText(), "1500");
    pressAtFocus(Qt::Key_Up); // nowhere above
    EXPECT_EQ(f->Grid1->Row(), 1);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    EXPECT_EQ(f->Text24->selectedText(), "1500");
    EXPECT_EQ(day(*f).Kingaku[1], 2000);
}

// The arrows through the 非課税 column move one row and open no tick box:
// from the tick box Tab opened on row 2, Up leaves the clerk on row 1's
// cell (the box closed), Down back on row 2's, the grid's own arrows the
// same; Space there ticks it. In the tick box Left and Right move nothing.
TEST_F(JournalEdit, TheArrowsThroughTheTickCellsOpenNoTickBox)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        entry(m[size_t(today.day())], 1000);
        entry(m[size_t(today.day())], 2000);
    });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    const int ticks[] = {day(*f).Hikazei[0], day(*f).Hikazei[1]};
    const auto standing = [&](int row) {
        EXPECT_EQ(QApplication::focusWidget(), f->Grid1);
        EXPECT_FALSE(f->Check1->isVisible());
        EXPECT_EQ(f->Grid1->Row(), row);
        EXPECT_EQ(f->Grid1->Col(), 1);
    };
    clickCell(f->Grid1, 1, 10);
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->Check1);
    ASSERT_EQ(f->Grid1->Row(), 2);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left}) {
        pressAtFocus(key);
        EXPECT_EQ(QApplication::focusWidget(), f->Check1);
        EXPECT_TRUE(f->Check1->isVisible());
    }
    pressAtFocus(Qt::Key_Up);
    standing(1);
    pressAtFocus(Qt::Key_Down);
    standing(2);
    pressAtFocus(Qt::Key_Up);
    standing(1);
    pressAtFocus(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), f->Check1);
    pressAtFocus(Qt::Key_Down);
    standing(2);
    EXPECT_EQ(day(*f).Hikazei[0], ticks[0]);
    EXPECT_EQ(day(*f).Hikazei[1], ticks[1]);
    pressAtFocus(Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), f->Check1);
    EXPECT_EQ(day(*f).Hikazei[1], 1 - ticks[1]);
    EXPECT_EQ(day(*f).Hikazei[0], ticks[0]);
}

// No editor stays drawn on the entry grid once the focus has left it for
// another control (a click on a totals grid, the program's focus on the
// day): the tick box, the amount box with its figure taken; a command
// button clicked takes the focus only for its click, and the menu bar the
// keys only while its menu is worked, the editor staying.
TEST_F(JournalEdit, AnEditorClosesWhenTheFocusLeavesTheGrid)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    clickCell(f->Grid1, 1, 1);
    ASSERT_TRUE(f->Check1->isVisible());
    clickAt(f->Grid3->viewport(), QPoint(5, 5));
    EXPECT_FALSE(f->Check1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->Grid3);

    clickCell(f->Grid1, 1, 4);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    typeAtFocus("1300");
    f->txd->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(f->Text24->isVisible());
    EXPECT_EQ(day(*f).Kingaku[0], 1300);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "1300");

    clickCell(f->Grid1, 1, 4);
    f->Command7->setFocus(Qt::MouseFocusReason); // the mouse pressed on 選択データの削除
    EXPECT_TRUE(f->Text24->isVisible());
    clickCell(f->Grid1, 1, 4);
    altAlone(); // the menu bar takes the keys while its menu is worked
    EXPECT_TRUE(f->Text24->isVisible());
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->Text24);
}

// With the grid itself focused (the editor closed by Escape), a figure typed
// on an editable cell opens its editor with that key as the figure's first
// character, replacing what the cell held; Tab opens the next editable cell.
TEST_F(JournalEdit, AFigureTypedOnTheCurrentCellOpensItsEditor)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    clickCell(f->Grid1, 1, 4);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->Grid1);
    typeAtFocus(QStringLiteral("３"));
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    typeAtFocus("00");
    pressAtFocus(Qt::Key_Escape); // puts back what the cell held
    EXPECT_EQ(day(*f).Kingaku[0], 1000);
    ASSERT_EQ(QApplication::focusWidget(), f->Grid1);
    typeAtFocus(QStringLiteral("３００"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(day(*f).Kingaku[0], 300);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "300");
    // A figure on a cell without an editor (税抜き額) opens nothing.
    clickCell(f->Grid1, 1, 6);
    typeAtFocus("7");
    EXPECT_EQ(QApplication::focusWidget(), f->Grid1);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(f->Grid1->Col(), 7);
    EXPECT_EQ(QApplication::focusWidget(), f->Combo1);
}

// 戻る clicked while the amount's editor is open, and Cancel at the save
// question: the clerk is back in the editor, its figure selected, and
// Escape closes it at once.
TEST_F(JournalEdit, CancelAtTheClosingQuestionGoesBackToTheOpenEditor)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    auto f = open();
    makeActive(f.get());
    clickCell(f->Grid1, 1, 4);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    typeAtFocus("1200");
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("データを保存しますか"), Msg::Cancel);
        clickAt(f->Command3, f->Command3->rect().center());
    }
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->Text24);
    EXPECT_EQ(f->Text24->selectedText(), "1200");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(f->Text24->isVisible());
    EXPECT_EQ(day(*f).Kingaku[0], 1200);
}

// The tax cell: Enter takes 80 and leaves its editor over the cell with the
// figure selected, so the cell clicked and 5 typed give 5 (not 805).
TEST_F(JournalEdit, AfterEnterAClickAndTypingReplaceTheTax)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    clickCell(f->Grid1, 1, 5);
    ASSERT_EQ(QApplication::focusWidget(), f->Text2);
    typeAtFocus("80");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "80");
    ASSERT_TRUE(f->Text2->isVisible());
    clickOverCell(f->Grid1, 1, 5);
    ASSERT_EQ(QApplication::focusWidget(), f->Text2);
    typeAtFocus("5");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "5");
    EXPECT_EQ(day(*f).Zei[0], 5);
}

TEST_F(JournalEdit, NotesAndDeletes)
{
    MsgBoxScript none;
    auto f = open();
    for (const char* note : {"一", "二", "三"}) {
        f->clickCell(f->Grid1->Rows() - 1, 10);
        f->Text1->setText(QString::fromUtf8(note) + ",x");
    }
    EXPECT_EQ(f->Grid1->Rows(), 5);
    EXPECT_EQ(day(*f).Bikou[1], "二x");
    f->clickCell(2, 4);
    f->Text24->setText("200");
    f->clickCell(3, 4);
    f->Text24->setText("300");
    // Delete the middle one.
    f->clickCell(2, 0);
    f->Command7_Click();
    EXPECT_EQ(f->journal.entries(), 2);
    EXPECT_EQ(day(*f).Bikou[1], "三x");
    EXPECT_EQ(day(*f).Kingaku[1], 300);
    EXPECT_EQ(day(*f).Bikou[2], "");
    EXPECT_EQ(day(*f).Kingaku[2], 0);
    EXPECT_EQ(column(f->Grid1, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(f->Grid1->TextMatrix(2, 10), "三x");
    EXPECT_TRUE(f->changed());
    // After a show or a delete nothing is chosen: a press does nothing.
    const SiwakeDay before = day(*f);
    f->Command7_Click();
    EXPECT_EQ(f->journal.entries(), 2);
    EXPECT_TRUE(day(*f) == before);
    // The entry row and the heading row remove nothing.
    f->clickCell(3, 0);
    f->Command7_Click();
    f->clickCell(0, 0);
    f->Command7_Click();
    EXPECT_EQ(f->journal.entries(), 2);
    EXPECT_TRUE(day(*f) == before);
}

// 選択データの削除 removes the row the clerk is on, however he got there:
// a click on the first entry, the editor closed, Down to the second (the
// mark on it), Ctrl+Tab on to the button, Enter: the second goes.
TEST_F(JournalEdit, TheDeleteTakesTheRowTheClerkIsOnByKeys)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        for (int amount : {100, 200, 300}) entry(m[size_t(today.day())], amount);
    });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    clickCell(f->Grid1, 1, 4);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f->Grid1);
    pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(f->Grid1->Row(), 2);
    pressKey(f->Grid1, Qt::Key_Tab, Qt::ControlModifier);
    for (int i = 0; i < 8 && QApplication::focusWidget() != f->Command7; ++i) pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->Command7);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(column(f->Grid1, 4), (QStringList{"100", "300", ""}));
    EXPECT_EQ(day(*f).Kingaku[0], 100);
    EXPECT_EQ(day(*f).Kingaku[1], 300);
}

// 選択データの削除 takes the entry the clerk chose, on every path to it, as
// a table: Tab into the grid onto its tick, then the arrows in any order, or
// on to a picker or a figure first; a click, the editor left by Escape, Tab
// or Ctrl+Tab; F2; a figure typed. A row only passed through by Tab,
// nothing typed, is not chosen: the delete takes nothing. The clerk goes on
// out of the grid by Ctrl+Tab and to the button by Tab, and presses Enter;
// the focus is on the grid, on a line, after every key. The day the delete
// leaves is what the journal file holds once saved.
TEST_F(JournalEdit, TheDeleteTakesTheRowTheClerkChoseOnEveryPath)
{
    const int tab = Qt::Key_Tab, down = Qt::Key_Down, up = Qt::Key_Up, esc = Qt::Key_Escape;
    struct Step {
        int key = 0;
        Qt::KeyboardModifiers mods = Qt::NoModifier;
        std::pair<int, int> click{-1, -1};
        const char* typed = nullptr;
    };
    const auto k = [](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { return Step{key, mods}; };
    const auto click = [](int r, int c) { return Step{0, Qt::NoModifier, {r, c}}; };
    const auto type = [](const char* t) { return Step{0, Qt::NoModifier, {-1, -1}, t}; };
    struct Case {
        const char* path;
        bool tabIn; // the grid entered by Tab first
        std::vector<Step> steps;
        std::vector<double> left; // the day's amounts after the delete
    };
    const std::vector<Case> cases = {
        {"Tab onto the tick, Down", true, {k(down)}, {100, 300}},
        {"Tab onto the tick, Right x3, Down", true,
         {k(Qt::Key_Right), k(Qt::Key_Right), k(Qt::Key_Right), k(down)}, {100, 300}},
        {"Tab onto the kind picker, Down", true, {k(tab), k(down)}, {100, 300}},
        {"Tab onto the amount, Down", true, {k(tab), k(tab), k(tab), k(down)}, {100, 300}},
        {"Tab onto the tick, Down, Down, Up", true, {k(down), k(down), k(up)}, {100, 300}},
        {"Tab onto the tick, Down, F2", true, {k(down), k(Qt::Key_F2)}, {100, 300}},
        {"an amount typed on row 1", true, {k(tab), k(tab), k(tab), type("150")}, {200, 300}},
        {"Tab onto the tick, nothing more", true, {}, {100, 200, 300}},
        {"Tab through row 1 onto row 2", true,
         {k(tab), k(tab), k(tab), k(tab), k(tab), k(tab), k(tab), k(tab), k(tab)}, {100, 200, 300}},
        {"a click on row 2's amount, Escape", false, {click(2, 4), k(esc)}, {100, 300}},
        {"a click on row 2's amount, left by Ctrl+Tab", false, {click(2, 4)}, {100, 300}},
        {"a click on row 2's kind, Tab", false, {click(2, 2), k(tab)}, {100, 300}},
        {"a click on row 2's tick, Escape", false, {click(2, 1), k(esc)}, {100, 300}},
        {"a click on row 3's amount, Up", false, {click(3, 4), k(up)}, {100, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        writeMonth(0, today.year(), today.month(), [&](auto& m) {
            for (int amount : {100, 200, 300}) entry(m[size_t(today.day())], amount);
        });
        MsgBoxScript script;
        auto f = open();
        makeActive(f.get());
        if (c.tabIn) {
            const QList<QWidget*> stops = tabStops(f.get());
            const qsizetype at = stops.indexOf(f->Grid1);
            ASSERT_GT(at, 0);
            stops[at - 1]->setFocus();
            pressAtFocus(tab);
        }
        const auto onTheGrid = [&f] {
            QWidget* now = QApplication::focusWidget();
            return (now == f->Grid1 || (isCellEditor(now) && now->isVisible() && editorCell(now).sheet == f->Grid1)) &&
                   f->Grid1->Row() >= 1;
        };
        if (c.tabIn) ASSERT_TRUE(onTheGrid());
        for (const Step& s : c.steps) {
            if (s.click.first >= 0) clickCell(f->Grid1, s.click.first, s.click.second);
            else if (s.typed) typeAtFocus(QString::fromUtf8(s.typed));
            else pressKey(QApplication::focusWidget(), s.key, s.mods);
            ASSERT_TRUE(onTheGrid()) << "the focus left the lines";
        }
        pressKey(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        for (int i = 0; i < 20 && QApplication::focusWidget() != f->Command7; ++i) pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f->Command7);
        pressAtFocus(Qt::Key_Return);
        QStringList shown;
        for (double a : c.left) shown << QString::number(a);
        shown << QString();
        EXPECT_EQ(column(f->Grid1, 4), shown);
        // Saved as the window closes (asked only when the day changed).
        const bool changed = c.left.size() != 3 || c.left[0] != 100;
        if (changed) script.expect(QStringLiteral("データを保存しますか"), Msg::Yes, "確認");
        EXPECT_TRUE(f->Unload());
        const auto month = readMonth(0, today.year(), today.month());
        ASSERT_NE(month, nullptr);
        const SiwakeDay& d = (*month)[size_t(today.day())];
        ASSERT_EQ(int(d.Kensu), int(c.left.size()));
        for (size_t i = 0; i < c.left.size(); ++i) EXPECT_EQ(d.Kingaku[i], c.left[i]) << i;
    }
}

TEST_F(JournalEdit, AFullDayShowsAll401AndRefusesTheRowBeyond)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        for (int i = 0; i < 401; ++i) entry(m[size_t(today.day())], 100 + i);
    });
    MsgBoxScript script;
    auto f = open();
    EXPECT_EQ(f->Grid1->Rows(), 403);
    EXPECT_EQ(f->Grid1->TextMatrix(401, 4), "500");
    EXPECT_EQ(f->Label4->text(), shownText(journalMoney(401 * 100 + 400 * 401 / 2)));
    script.expect(QStringLiteral("1日に入力できる伝票は401件までです。この行には入力できません。"), Msg::OK);
    f->clickCell(402, 4);
    EXPECT_FALSE(f->Text24->isVisible());
    // Enter from the note of entry 401 runs into that row: refused too.
    f->clickCell(401, 10);
    script.expect(QStringLiteral("1日に入力できる伝票は401件までです。この行には入力できません。"), Msg::OK);
    f->Editor_KeyDown(10, 13);
    EXPECT_EQ(f->Grid1->Rows(), 403);
    f->preHozon();
    EXPECT_EQ(stored().Kensu, 401);
    // The last entry can be deleted.
    f->clickCell(401, 0);
    f->Command7_Click();
    EXPECT_EQ(f->journal.entries(), 400);
    EXPECT_EQ(f->Grid1->Rows(), 402);
}

// A figure still waiting in its editor is taken before a menu's save: a
// refused one stops it there. Nothing is asked or written, no window opens,
// and the clerk is back in the amount with the figure it held selected.
TEST_F(JournalEdit, AFigureRefusedStopsTheSaveOfAMenu)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 1000); });
    const QByteArray before = readBytes(monthPath(0, today.year(), today.month()));
    auto f = open();
    makeActive(f.get());
    clickCell(f->Grid1, 1, 4);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    MsgBoxScript script;
    typeAtFocus("1200");
    pressAtFocus(Qt::Key_Return);
    clickCell(f->Grid1, 1, 4);
    ASSERT_EQ(QApplication::focusWidget(), f->Text24);
    typeAtFocus("1250.5");
    bool opened = false;
    auto old = frmSiire::menuOpener();
    frmSiire::menuOpener() = [&](const QString&) { return opened = true; };
    script.expect(notWholeMessage(kJournalYenField), Msg::OK);
    f->mnukikan->trigger();
    script.verify();
    frmSiire::menuOpener() = old;
    EXPECT_FALSE(opened);
    EXPECT_EQ(readBytes(monthPath(0, today.year(), today.month())), before);
    EXPECT_EQ(QApplication::focusWidget(), f->Text24);
    EXPECT_EQ(f->Text24->selectedText(), "1200");
    EXPECT_EQ(day(*f).Kingaku[0], 1200);

    // Typed again as whole yen, the same menu saves it and opens its window.
    frmSiire::menuOpener() = [&](const QString&) { return opened = true; };
    typeAtFocus("1250");
    script.expect(QStringLiteral("データを保存しますか"), Msg::Yes, "確認");
    f->mnukikan->trigger();
    frmSiire::menuOpener() = old;
    EXPECT_TRUE(opened);
    const auto saved = readMonth(0, today.year(), today.month());
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)[size_t(today.day())].Kingaku[0], 1250);
}
