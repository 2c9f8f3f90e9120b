// The supplier list: the detail panel (payment kind, closing day, month
// offset, store), default terms of a new supplier, the warnings, the rename
// that saves at once, and the panel that edits only the supplier clicked.
#include "FocusMark.h"
#include "KeyPresses.h"
#include "ListTestUtil.h"
#include "TypedNumber.h"
#include "frmMeibo2.h"
#include "frmiin2.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

struct Supplier {
    QString name;
    qint32 id;
    qint16 kubun, simebi, tuki;
    qint32 tenpo;
    bool operator==(const Supplier&) const = default;
};

void PrintTo(const Supplier& s, std::ostream* os)
{
    *os << s.name.toStdString() << " #" << s.id << " kind " << s.kubun << " day " << s.simebi << " +" << s.tuki
        << " store " << s.tenpo;
}

void storeSuppliers(const QList<Supplier>& list, qint32 counter)
{
    auto& g = G();
    clearSiire();
    g.SiireCount = qint16(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const Supplier& s = list[i];
        g.SiireName[i] = s.name;
        g.SiireId[i] = s.id;
        g.SiireKubun[i] = s.kubun;
        g.SiireSimebi[i] = s.simebi;
        g.SiireTuki[i] = s.tuki;
        g.SiireTenpo[i] = s.tenpo;
    }
    g.IdSiire = counter;
    ASSERT_TRUE(hozonSiire(rootFile("siire.dat")));
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
}

QList<Supplier> inMemory()
{
    QList<Supplier> r;
    const auto& g = G();
    for (int i = 0; i < g.SiireCount; ++i)
        r.append({g.SiireName[i], g.SiireId[i], g.SiireKubun[i], g.SiireSimebi[i], g.SiireTuki[i], g.SiireTenpo[i]});
    return r;
}

QList<Supplier> onDisk()
{
    EXPECT_EQ(yomiSiire(rootFile("siire.dat")), ReadStatus::Ok);
    return inMemory();
}

// Stores with IDs 5, 7 and 6000 (an ID beyond 5000).
const QList<Supplier> kSuppliers = {
    {"酒屋", 11, 0, 20, 2, 7},     // credit, second store
    {"八百屋", 12, 1, 31, 1, 0},   // cash, all stores
    {"花屋", 13, 1, 10, 1, 999},   // a store no longer in the list
    {"氷屋", 14, 0, 25, 3, 6000},  // third store
};

class Suppliers : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        auto& g = G();
        g.TenpoCount = 3;
        const QStringList names = {"本店", "二号店", "三号店"};
        const qint32 ids[] = {5, 7, 6000};
        for (int i = 0; i < 3; ++i) {
            g.TenpoName[i] = names[i];
            g.TenpoId[i] = ids[i];
        }
        ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
        g.TenpoCount = 0; // the window reads the store list itself
        storeSuppliers(kSuppliers, 20);
    }
    void open()
    {
        win = std::make_unique<frmiin2>();
        ASSERT_TRUE(win->showModeless());
    }
    void TearDown() override
    {
        if (win && win->isLoaded() && win->changed()) {
            MsgBoxScript s;
            s.expect("仕入先名簿に変更があります。保存しますか？", Msg::No);
            s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::Yes);
            win->Command6_Click();
        }
        win.reset();
    }
    void click(int i) { win->List1->setListIndex(i); }
    // Enabled state of the panel's parts: options, number boxes, spins, stores.
    bool panelEmptyAndOff() const
    {
        return !win->Option1[0]->Value() && !win->Option1[1]->Value() && win->Text4[0]->Text().isEmpty() &&
               win->Text4[1]->Text().isEmpty() && win->List2->ListIndex() == -1 && !win->Option1[0]->isEnabled() &&
               !win->Option1[1]->isEnabled() && !win->Text4[0]->isEnabled() && !win->VScroll3[1]->isEnabled() &&
               !win->List2->isEnabled() && win->List1->ListIndex() == -1;
    }
    std::unique_ptr<frmiin2> win;
};

} // namespace

TEST_F(Suppliers, OpensWithTheStoreListAndThePanelOffUntilAClick)
{
    open();
    EXPECT_EQ(listItems(win->List1), (QStringList{"酒屋", "八百屋", "花屋", "氷屋"}));
    EXPECT_EQ(listItems(win->List2), (QStringList{"全て", "本店", "二号店", "三号店"}));
    EXPECT_TRUE(panelEmptyAndOff());
    EXPECT_FALSE(win->changed());
}

TEST_F(Suppliers, ClickingFillsThePanelWithoutMarkingAChange)
{
    open();
    struct Case {
        int row;
        int kind;
        const char* day;
        const char* months;
        int storeRow;
    };
    // 花屋's store 999 is in no store list: no store row is chosen.
    const Case cases[] = {{0, 0, "20", "2", 2}, {1, 1, "31", "1", 0}, {2, 1, "10", "1", -1}, {3, 0, "25", "3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        click(c.row);
        EXPECT_EQ(win->List1->ListIndex(), c.row);
        EXPECT_TRUE(win->Option1[size_t(c.kind)]->Value());
        EXPECT_FALSE(win->Option1[size_t(1 - c.kind)]->Value());
        EXPECT_EQ(win->Text4[0]->Text(), c.day);
        EXPECT_EQ(win->Text4[1]->Text(), c.months);
        EXPECT_EQ(win->Text4[0]->isEnabled(), c.kind == 0);
        EXPECT_EQ(win->VScroll3[1]->isEnabled(), c.kind == 0);
        EXPECT_EQ(win->List2->ListIndex(), c.storeRow);
        EXPECT_TRUE(win->List2->isEnabled());
    }
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(inMemory(), kSuppliers);
}

TEST_F(Suppliers, PaymentKindAndStoreEditTheSupplierShown)
{
    open();
    click(1); // 八百屋, cash
    win->Option1[0]->setValue(true);
    EXPECT_TRUE(win->changed());
    EXPECT_TRUE(win->Text4[0]->isEnabled());
    EXPECT_TRUE(win->VScroll3[0]->isEnabled());
    EXPECT_EQ(G().SiireKubun[1], 0);
    win->Option1[1]->setValue(true);
    EXPECT_FALSE(win->Text4[1]->isEnabled());
    EXPECT_EQ(G().SiireKubun[1], 1);
    EXPECT_EQ(G().SiireSimebi[1], 31); // kept
    EXPECT_EQ(G().SiireTuki[1], 1);

    win->List2->setListIndex(3);
    EXPECT_EQ(G().SiireTenpo[1], 6000);
    win->List2->setListIndex(0);
    EXPECT_EQ(G().SiireTenpo[1], 0);

    // 花屋 keeps its removed store until a row is clicked.
    click(2);
    EXPECT_EQ(G().SiireTenpo[2], 999);
    win->List2->setListIndex(1);
    EXPECT_EQ(G().SiireTenpo[2], 5);
}

TEST_F(Suppliers, NumberBoxesAndSpinsRingAndRefuseNumbersBeyondTheirRange)
{
    open();
    click(0); // 酒屋, credit, day 20
    SpinBar& day = *win->VScroll3[0];
    EXPECT_EQ(day.Value(), 20);
    EXPECT_FALSE(win->changed());
    win->Text4[0]->setText("31");
    day.stepUp();
    EXPECT_EQ(day.Value(), 1);
    EXPECT_EQ(win->Text4[0]->Text(), "1");
    EXPECT_EQ(G().SiireSimebi[0], 1);
    EXPECT_TRUE(win->changed());
    day.stepDown();
    EXPECT_EQ(win->Text4[0]->Text(), "31");
    EXPECT_EQ(G().SiireSimebi[0], 31);

    // A typed number outside 0..31, or a fraction, is refused with the range
    // allowed: the box and the supplier keep what they held.
    const char* beyond = "入力できる値は 0 から 31 までです。";
    const char* fraction = "整数を入力してください。\r入力できる値は 0 から 31 までです。";
    struct Case {
        const char* typed;
        const char* refusal;
        const char* shown;
        int stored, spin;
    };
    const Case cases[] = {{"45", beyond, "12", 12, 12}, {"31.5", fraction, "12", 12, 12}, {"-2", beyond, "12", 12, 12},
                          {"31", nullptr, "31", 31, 31}, {"0", nullptr, "0", 0, 31},    {"7", nullptr, "7", 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        win->Text4[1]->setText("12");
        MsgBoxScript s;
        if (c.refusal) s.expect(c.refusal, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        win->Text4[1]->setText(c.typed);
        EXPECT_EQ(win->Text4[1]->Text(), c.shown);
        EXPECT_EQ(G().SiireTuki[0], c.stored);
        EXPECT_EQ(win->VScroll3[1]->Value(), c.spin);
    }
}

// Up then Down in a number box spins it away and back: the box shows what
// it showed and the supplier keeps what he had, a stored 0 (which stands
// at the spin's place of 31) included, so closing asks nothing; 31 stays
// 31 alike.
TEST_F(Suppliers, ANumberSpunUpAndBackAsksNothingTheStoredZeroIncluded)
{
    storeSuppliers({{"酒屋", 11, 0, 0, 0, 7}, {"氷屋", 14, 0, 31, 31, 6000}}, 20);
    open();
    makeActive(win.get());
    win->List1->setFocus(Qt::TabFocusReason);
    for (int row : {0, 1}) {
        pressAtFocus(Qt::Key_Down); // the first supplier, then the second
        ASSERT_EQ(win->List1->ListIndex(), row);
        const char* held = row == 0 ? "0" : "31";
        for (TextBox* box : win->Text4) {
            SCOPED_TRACE(::testing::Message() << row << (box == win->Text4[0] ? " 日締め" : " 月後"));
            box->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(box->Text(), held);
            pressAtFocus(Qt::Key_Up);
            EXPECT_EQ(box->Text(), "1");
            EXPECT_TRUE(win->changed());
            pressAtFocus(Qt::Key_Down);
            EXPECT_EQ(box->Text(), held);
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_FALSE(win->changed());
        }
        win->List1->setFocus(Qt::TabFocusReason);
    }
    MsgBoxScript none;
    win->Command6_Click();
    EXPECT_FALSE(win->isLoaded());
    EXPECT_EQ(onDisk(), (QList<Supplier>{{"酒屋", 11, 0, 0, 0, 7}, {"氷屋", 14, 0, 31, 31, 6000}}));
}

// A stored number outside 0..31 is shown as it is and kept; a number typed
// over it beyond the range is refused and the file stays as it was.
// A closing day of 20, the box clicked and 25 typed: 25 (not 2025, refused):
// the click that enters a number box selects its figure.
TEST_F(Suppliers, AClosingDayClickedIsReplacedByWhatIsTyped)
{
    MsgBoxScript none; // nothing typed here is refused
    open();
    makeActive(win.get());
    click(0); // 酒屋, credit, day 20
    win->List1->setFocus();
    clickAt(win->Text4[0], QPoint(3, win->Text4[0]->height() / 2));
    typeAtFocus("25");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(win->Text4[0]->Text(), "25");
    EXPECT_EQ(G().SiireSimebi[0], 25);
}

// 日締め 20, "45" typed and Tab: refused, and the clerk is back in 日締め
// with 20 selected, so the "2" typed after the message makes the day 2 and
// never reaches 支払い, whose 2 months stay 2 (not 22).
TEST_F(Suppliers, ARefusedClosingDayKeepsTheFocusAndTheNextKeys)
{
    open();
    makeActive(win.get());
    click(0); // 酒屋, credit, day 20, paid 2 months after
    win->List1->setFocus();
    clickAt(win->Text4[0], QPoint(3, win->Text4[0]->height() / 2));
    typeAtFocus("45");
    {
        MsgBoxScript s;
        s.expect(beyondFieldMessage(kClosingDayField), Msg::OK);
        pressAtFocus(Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), win->Text4[0]);
    EXPECT_EQ(win->Text4[0]->selectedText(), "20");
    MsgBoxScript none;
    typeAtFocus("2");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(G().SiireSimebi[0], 2);
    EXPECT_EQ(G().SiireTuki[0], 2);
    EXPECT_EQ(win->Text4[1]->Text(), "2");
    ASSERT_EQ(QApplication::focusWidget(), win->Text4[1]);
    EXPECT_EQ(win->Text4[1]->selectedText(), "2");
}

TEST_F(Suppliers, AStoredNumberBeyondTheRangeIsShownAndKept)
{
    QList<Supplier> odd = kSuppliers;
    odd[3].simebi = 45;
    odd[3].tuki = -3;
    storeSuppliers(odd, 20);
    const QByteArray saved = readBytes(rootFile("siire.dat"));
    open();
    click(3);
    EXPECT_EQ(win->Text4[0]->Text(), "45");
    EXPECT_EQ(win->Text4[1]->Text(), "-3");
    EXPECT_EQ(inMemory(), odd);
    EXPECT_FALSE(win->changed());
    {
        MsgBoxScript s;
        s.expect("入力できる値は 0 から 31 までです。", Msg::OK);
        win->Text4[0]->setText("50");
    }
    EXPECT_EQ(win->Text4[0]->Text(), "45");
    EXPECT_EQ(inMemory(), odd);
    EXPECT_FALSE(win->changed());
    click(0);
    click(3);
    win->List2->setListIndex(0); // and back to its store: nothing to save
    win->List2->setListIndex(3);
    EXPECT_FALSE(win->changed());
    win->Command5_Click(); // saved all the same: the numbers as they were
    EXPECT_EQ(readBytes(rootFile("siire.dat")), saved);
    MsgBoxScript none;
    win->Command6_Click();
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(Suppliers, ANewSupplierIsACashSupplierForAllStores)
{
    open();
    win->Text1->setText("魚屋");
    win->cmdname_Click(0);
    const QList<Supplier> now = inMemory();
    ASSERT_EQ(now.size(), 5);
    EXPECT_EQ(now[4], (Supplier{"魚屋", 22, 1, 31, 1, 0})); // two above the counter 20
    EXPECT_EQ(G().IdSiire, 22);
    click(4);
    EXPECT_TRUE(win->Option1[1]->Value());
    EXPECT_FALSE(win->Text4[0]->isEnabled());
    EXPECT_FALSE(win->VScroll3[0]->isEnabled());
    EXPECT_EQ(win->List2->ListIndex(), 0);
}

// After an insert the panel shows the new supplier, chosen, and edits it
// alone; after a delete it shows the supplier that took the deleted one's
// place, chosen, and edits it alone.
TEST_F(Suppliers, AfterEveryRefillThePanelEditsTheSupplierChosen)
{
    open();
    // Insert before the selected entry: the panel showed 酒屋 at index 0,
    // which now holds the new supplier, shown and chosen.
    click(0);
    win->Text1->setText("魚屋");
    win->cmdname_Click(0);
    EXPECT_EQ(win->List1->ListIndex(), 0);
    EXPECT_TRUE(win->Option1[1]->Value());
    EXPECT_TRUE(win->Option1[0]->isEnabled());
    win->Option1[0]->setValue(true);
    win->Text4[0]->setText("5");
    win->List2->setListIndex(2);
    EXPECT_EQ(inMemory().mid(1), kSuppliers);
    EXPECT_EQ(inMemory()[0], (Supplier{"魚屋", 22, 0, 5, 1, G().TenpoId[1]}));

    // Delete: 八百屋, which took 酒屋's place, chosen and shown (cash, all
    // stores); the panel edits it alone.
    click(1);
    {
        MsgBoxScript s;
        s.expect("仕入先「酒屋」を一覧から外します。この仕入先に入力した仕訳は削除されずに残りますが、仕訳の相手先に仕入先の名前が出なくなります。本当に削除しますか？", Msg::OK, "削除",
                 Msg::OKCancel | Msg::Critical);
        s.expect("本当に削除しますか？", Msg::OK, "再確認");
        win->cmdname_Click(1);
    }
    EXPECT_EQ(win->List1->ListIndex(), 1);
    EXPECT_TRUE(win->Option1[1]->Value());
    EXPECT_EQ(win->Text4[0]->Text(), "31");
    EXPECT_EQ(win->List2->ListIndex(), 0);
    QList<Supplier> left = inMemory();
    win->Option1[0]->setValue(true);
    win->Text4[0]->setText("7");
    win->List2->setListIndex(1);
    left[1] = {"八百屋", 12, 0, 7, 1, 5};
    EXPECT_EQ(inMemory(), left);
    EXPECT_EQ(listItems(win->List1), (QStringList{"魚屋", "八百屋", "花屋", "氷屋"}));
}

TEST_F(Suppliers, DeleteAsksTwiceAndCancelAtEitherChangesNothing)
{
    open();
    for (int cancelAt : {0, 1}) {
        click(0);
        MsgBoxScript s;
        s.expect("仕入先「酒屋」を一覧から外します。この仕入先に入力した仕訳は削除されずに残りますが、仕訳の相手先に仕入先の名前が出なくなります。本当に削除しますか？",
                 cancelAt == 0 ? Msg::Cancel : Msg::OK, "削除");
        if (cancelAt == 1) s.expect("本当に削除しますか？", Msg::Cancel, "再確認");
        win->cmdname_Click(1);
        s.verify();
        EXPECT_EQ(inMemory(), kSuppliers);
        EXPECT_FALSE(win->changed());
        win->List1->setListIndex(-1);
    }
}

TEST_F(Suppliers, RenameAsksFirstThenSavesEverythingAtOnce)
{
    open();
    const QByteArray saved = readBytes(rootFile("siire.dat"));
    win->Text1->setText("魚屋");
    win->cmdname_Click(0); // appended, not yet saved
    ASSERT_TRUE(win->changed());

    const QString confirm = QStringLiteral("名前を変更しても過去のデータはそのまま維持されます\r"
                                           "異なる仕入先にする場合は「削除」「挿入」を行ってください。");
    click(1);
    {
        MsgBoxScript s; // Cancel at the confirmation: no dialog, nothing changed
        s.expect(confirm, Msg::Cancel, "変更確認", Msg::OKCancel | Msg::Critical);
        win->cmdname_Click(2);
    }
    EXPECT_TRUE(win->changed());
    EXPECT_EQ(readBytes(rootFile("siire.dat")), saved);

    click(1);
    {
        MsgBoxScript s;
        s.expect(confirm, Msg::OK, "変更確認");
        renameWith<frmMeibo2>("青果店");
        win->cmdname_Click(2);
    }
    EXPECT_FALSE(win->changed());
    // The supplier renamed stays chosen, its panel shown.
    EXPECT_EQ(win->List1->ListIndex(), 1);
    EXPECT_TRUE(win->Option1[1]->Value());
    EXPECT_TRUE(win->Option1[1]->isEnabled());
    QList<Supplier> expected = kSuppliers;
    expected[1].name = "青果店";
    expected.append({"魚屋", 22, 1, 31, 1, 0});
    EXPECT_EQ(onDisk(), expected);
    ASSERT_EQ(yomiTtid(rootFile("ttid.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().IdSiire, 22);
    {
        MsgBoxScript none;
        win->Command6_Click();
    }
    EXPECT_FALSE(win->isLoaded());
}

TEST_F(Suppliers, RenameToAnotherSuppliersNameChangesAndSavesNothing)
{
    open();
    click(2);
    MsgBoxScript s;
    s.expect(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます\r"
                            "異なる仕入先にする場合は「削除」「挿入」を行ってください。"),
             Msg::OK);
    s.expect("同じ名前があります", Msg::OK);
    renameWith<frmMeibo2>("酒屋");
    const QByteArray before = readBytes(rootFile("siire.dat"));
    win->cmdname_Click(2);
    EXPECT_EQ(inMemory(), kSuppliers);
    EXPECT_EQ(readBytes(rootFile("siire.dat")), before);
}

TEST_F(Suppliers, MovesCarryTheWholeSupplier)
{
    open();
    click(3);
    win->Command4_Click(2); // to the top
    EXPECT_EQ(inMemory(), (QList<Supplier>{kSuppliers[3], kSuppliers[0], kSuppliers[1], kSuppliers[2]}));
    // The moved entry is shown and can move again.
    EXPECT_EQ(win->List1->ListIndex(), 0);
    EXPECT_EQ(win->Text4[0]->Text(), "25");
    EXPECT_EQ(win->List2->ListIndex(), 3);
    win->Command4_Click(1);
    EXPECT_EQ(inMemory(), (QList<Supplier>{kSuppliers[0], kSuppliers[3], kSuppliers[1], kSuppliers[2]}));
    EXPECT_EQ(win->List1->ListIndex(), 1);
    win->Command4_Click(3);
    EXPECT_EQ(inMemory().last(), kSuppliers[3]);
    // Back where it stood: the list is as its file holds it.
    EXPECT_EQ(inMemory(), kSuppliers);
    EXPECT_FALSE(win->changed());
}

TEST_F(Suppliers, AFullListRefusesAnInsert)
{
    QList<Supplier> full;
    for (int i = 0; i < 501; ++i) full.append({QString("S%1").arg(i), i + 1, 1, 31, 1, 0});
    storeSuppliers(full, 501);
    open();
    win->Text1->setText("もう一軒");
    {
        MsgBoxScript s;
        s.expect("これ以上登録できません。登録できるのは501件までです。", Msg::OK);
        win->cmdname_Click(0);
    }
    EXPECT_EQ(G().SiireCount, 501);
    EXPECT_EQ(G().IdSiire, 501);
    EXPECT_FALSE(win->changed());
}

TEST_F(Suppliers, AFailedSaveKeepsTheListMarkedAsChanged)
{
    open();
    ASSERT_TRUE(QFile::remove(rootFile("siire.dat")));
    ASSERT_TRUE(QDir().mkdir(rootFile("siire.dat")));
    click(0);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます\r"
                                "異なる仕入先にする場合は「削除」「挿入」を行ってください。"),
                 Msg::OK);
        renameWith<frmMeibo2>("酒店");
        win->cmdname_Click(2);
    }
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    EXPECT_TRUE(win->changed());
    EXPECT_EQ(G().SiireName[0], "酒店");
    {
        MsgBoxScript s;
        s.expect("仕入先名簿に変更があります。保存しますか？", Msg::Yes);
        win->Command6_Click();
    }
    EXPECT_TRUE(win->isLoaded());
    ASSERT_TRUE(QDir().rmdir(rootFile("siire.dat")));
    win->Command5_Click();
    EXPECT_FALSE(win->changed());
    EXPECT_EQ(onDisk()[0].name, "酒店");
}

// Worked by keys: Enter in the supplier list entered by Tab (the window has
// no default button) chooses the supplier marked, as Space does, and shows
// its panel. Tab from 現金仕入れ reaches the 該当事業 list, which draws its
// focus (its edge framed in a colour that stands out from the window's)
// with none of its stores chosen (花屋's store is gone) and with one chosen;
// its first Down chooses 全て, the first entry.
TEST_F(Suppliers, TheListsTakeTheKeysAndDrawTheirFocus)
{
    open();
    makeActive(win.get());
    MsgBoxScript none;
    win->List1->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(win->List1->ListIndex(), -1);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(win->List1->ListIndex(), 0);
    EXPECT_TRUE(win->Option1[0]->Value()); // 酒屋 buys on credit
    EXPECT_EQ(win->Text4[0]->Text(), "20");
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(win->List1->Text(), "花屋");

    ListBox* stores = win->List2;
    const QColor window = win->palette().color(QPalette::Window);
    // A colour that stands out from the window's along the list's lower
    // edge, two pixels high.
    const auto framed = [&] {
        const QImage img = stores->grab().toImage();
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            n += colourContrast(img.pixelColor(x, img.height() - 1), window) >= 3.0 &&
                 colourContrast(img.pixelColor(x, img.height() - 2), window) >= 3.0;
        return n > img.width() / 2;
    };
    win->Option1[1]->setFocus(Qt::TabFocusReason); // 現金仕入れ
    EXPECT_FALSE(framed());
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), stores);
    EXPECT_EQ(stores->ListIndex(), -1);
    EXPECT_TRUE(framed());
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(stores->Text(), "全て");
    EXPECT_EQ(inMemory()[2].tenpo, 0);
    EXPECT_TRUE(framed());
    pressKey(stores, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), stores);
    EXPECT_FALSE(framed());
}
