// The purchase journal's frame: opening, activation, store and date choice,
// the save question and the write, the menus, and the day on screen.
#include "JournalTestUtil.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "StoreSettingsFiles.h"
#include "ListEditorFrame.h"
#include "../masterlists/ListTestUtil.h"
#include "CellEditor.h"
#include "frmKoguti.h"
#include "frmMeibo2.h"
#include "frmSime.h"
#include "frmiin.h"

#include <QDir>
#include <QScopeGuard>

namespace {

const QString kSave = QStringLiteral("データを保存しますか");
const QString kTitle = QStringLiteral("確認");

class JournalWindow : public JournalTest {};

QString title(const QString& store, const QDate& d)
{
    return QStringLiteral("仕入仕訳票(") + store + QStringLiteral(")   ") + QString::number(d.year()) +
           QStringLiteral("年 ") + QString::number(d.month()) + QStringLiteral("月 ") + QString::number(d.day()) +
           QStringLiteral("日");
}

} // namespace

TEST_F(JournalWindow, WithoutAReadableStoreListItSaysSoAndCloses)
{
    for (const QByteArray& content : {QByteArray(), QByteArray("2\r\nA\r\n")}) {
        QFile::remove(rootFile("misena.dat"));
        if (!content.isEmpty()) writeBytes(rootFile("misena.dat"), content); // ends early
        MsgBoxScript script;
        script.expect(QStringLiteral("先に店舗を登録する必要があります。"), Msg::OK);
        frmSiire f;
        EXPECT_FALSE(f.showModeless());
    }
}

TEST_F(JournalWindow, AnExemptEntryShownLosesItsStoredTax)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        SiwakeDay& d = m[size_t(today.day())];
        entry(d, 5000, 4, 3);
        d.Hikazei[0] = 1;
        d.Zei[0] = 300;
    });
    MsgBoxScript none;
    auto f = open();
    EXPECT_EQ(f->Grid1->TextMatrix(1, 1), "◎");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 5), "");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 6), "5000");
    EXPECT_EQ(f->journal.day().Zei[0], 0);
    EXPECT_FALSE(f->changed());
}

TEST_F(JournalWindow, EmptyStoreListOpensWithoutAStoreAndWritesMissingDefaults)
{
    writeBytes(rootFile("misena.dat"), lines({"0"}));
    MsgBoxScript none;
    auto f = open();
    EXPECT_EQ(f->Combo5->ListCount(), 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("小口支出一覧")); // no store's day shown
    for (QWidget* w : std::initializer_list<QWidget*>{f->Grid1, f->txd, f->VSm, f->Command7, f->Command1})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_FALSE(f->mnukesan->isEnabled());
    EXPECT_FALSE(f->mnucalc->isEnabled());
    for (QAction* a : {f->mnuTItem1, f->mnuTItem2, f->mnuTItem5[0], f->mnuTItem5[1], f->mnusime, f->mnutax})
        EXPECT_TRUE(a->isEnabled());
    // tekiyou.dat and ty.dat were missing: the defaults, in memory too.
    EXPECT_TRUE(QFileInfo::exists(rootFile("tekiyou.dat")));
    EXPECT_TRUE(QFileInfo::exists(rootFile("ty.dat")));
    EXPECT_EQ(G().TekiyouCount, 16);
    EXPECT_EQ(G().TyCount, 4);
    EXPECT_EQ(f->Combo3->ListCount(), 16);
    EXPECT_EQ(f->Combo6->ListCount(), 5);
    EXPECT_TRUE(f->Unload());
}

TEST_F(JournalWindow, DefaultsNeverOverAListThatExists)
{
    writeBytes(rootFile("tekiyou.dat"), lines({"1", "家賃", "77"}));
    writeBytes(rootFile("ty.dat"), "garbage\r\n");
    MsgBoxScript none;
    auto f = open();
    EXPECT_EQ(G().TekiyouCount, 1);
    EXPECT_EQ(G().TekiyouName[0], "家賃");
    EXPECT_EQ(readBytes(rootFile("ty.dat")), QByteArray("garbage\r\n"));
    EXPECT_FALSE(drive.damagedNotices.isEmpty());
}

TEST_F(JournalWindow, PreferredStoreOutsideTheListLoadsNothingUntilOneIsPicked)
{
    G().YusenTenpo = 5;
    MsgBoxScript none;
    auto f = open();
    EXPECT_EQ(f->Combo5->ListIndex(), -1);
    EXPECT_FALSE(f->Grid1->isEnabled());
    f->Combo5->setListIndex(1);
    EXPECT_TRUE(f->Grid1->isEnabled());
    EXPECT_TRUE(f->mnukesan->isEnabled());
    EXPECT_EQ(f->windowTitle(), title("B", today));
}

TEST_F(JournalWindow, OpensOnTodayOfThePreferredStoreWithItsDayAndTotals)
{
    suppliers({{"酒屋", 501}, {"花屋", 2}});
    writeBytes(rootFile("tekiyou.dat"), lines({"2", "仕入", "1", "雑費", "402"}));
    writeBytes(rootFile("ty.dat"), lines({"0"}));
    writeMonth(1, today.year(), today.month(), [&](auto& m) {
        SiwakeDay& d = m[size_t(today.day())];
        entry(d, 1000, 1, 501, 2, 0, 402);
        entry(d, 500, 1, -1, 2, 1, 0);
        d.Bikou[1] = "メモ";
    });
    G().YusenTenpo = 1;
    MsgBoxScript none;
    auto f = open();
    EXPECT_EQ(f->windowTitle(), title("B", today));
    EXPECT_EQ(f->txd->Text().trimmed(), QString::number(today.day()));
    EXPECT_EQ(f->Grid1->Rows(), 4);
    EXPECT_EQ(row(f->Grid1, 1).mid(0, 5), (QStringList{"1", "", "", "B", "1000"}));
    EXPECT_EQ(f->Grid1->TextMatrix(1, 7), "酒屋");
    EXPECT_EQ(f->Grid1->TextMatrix(1, 8), "雑費");
    EXPECT_EQ(f->Grid1->TextMatrix(2, 3), "本部");
    EXPECT_EQ(f->Grid1->TextMatrix(2, 7), "その他");
    EXPECT_EQ(f->Grid1->TextMatrix(2, 10), "メモ");
    EXPECT_EQ(row(f->Grid1, 3).mid(0, 2), (QStringList{"3", ""}));
    // No simebi.dat: calendar months; no kesan.dat: 31 March.
    EXPECT_EQ(G().SimeBi[1], 31);
    EXPECT_EQ(G().SimeBi[0], 31);
    EXPECT_EQ(G().KesanTuki, 3);
    EXPECT_EQ(G().KesanBi, 31);
    EXPECT_EQ(f->Frame1->title(), " " + QString::number(today.month()) + "月 1日～ " +
                                      QString::number(today.day()) + "日までの合計");
    EXPECT_EQ(f->Label4->text(), "¥1,500"); // the labels show the yen sign, as the grids do
    EXPECT_EQ(row(f->Grid2, 1).mid(0, 2), (QStringList{"酒屋", "\\1,000"}));
    EXPECT_EQ(row(f->Grid2, 2), (QStringList{"花屋", "\\", "\\"}));
    EXPECT_EQ(row(f->Grid3, 1).mid(0, 2), (QStringList{"B", "\\1,500"}));
    EXPECT_EQ(row(f->Grid4, 2).mid(0, 2), (QStringList{"雑費", "\\1,000"}));
    EXPECT_EQ(row(f->Grid5, 1), (QStringList{"B", "\\", "\\"}));
    EXPECT_EQ(f->Label10->text(), "¥1,500");
}

TEST_F(JournalWindow, StoreClosingDaysAndFiscalDateAreRead)
{
    writeBytes(storeFile(0, "simebi.dat").value(), lines({"10", "20", "0", "5"}));
    writeBytes(storeFile(0, "kesan.dat").value(), lines({"12", "20"}));
    MsgBoxScript none;
    auto f = open();
    EXPECT_EQ(G().SimeBi[0], 10);
    EXPECT_EQ(G().SimeBi[1], 20);
    EXPECT_EQ(G().SimeKyuyo, 31);
    EXPECT_EQ(G().SimeCredit, 5);
    EXPECT_EQ(G().KesanTuki, 12);
    EXPECT_EQ(G().KesanBi, 20);
    f->Combo5->setListIndex(1);
    EXPECT_EQ(G().SimeBi[1], 31);
    EXPECT_EQ(G().KesanTuki, 3);
}

TEST_F(JournalWindow, MonthChangeAnsweredCancelNoAndYes)
{
    const QDate first(today.year(), today.month(), 1);
    writeMonth(0, first.year(), first.month(), [&](auto& m) { entry(m[size_t(today.day())], 1080); });
    MsgBoxScript script;
    auto f = open();
    // A change: the amount typed.
    f->clickCell(1, 4);
    f->Text24->setText("2160");
    EXPECT_TRUE(f->changed());

    script.expect(kSave, Msg::Cancel, kTitle);
    f->VSm->stepUp();
    EXPECT_EQ(f->Dates->month(), today.month());
    EXPECT_EQ(f->txm->Text().trimmed(), QString::number(today.month()));
    EXPECT_TRUE(f->changed());
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "2160");

    script.expect(kSave, Msg::No, kTitle);
    f->VSm->stepUp();
    EXPECT_EQ(G().SelMonth, first.addMonths(1).month());
    EXPECT_FALSE(f->changed());
    EXPECT_EQ(readMonth(0, first.year(), first.month())->at(size_t(today.day())).Kingaku[0], 1080);

    // Back to the month: read again from the file.
    f->VSm->stepDown();
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "1080");
    f->clickCell(1, 4);
    f->Text24->setText("2160");
    f->clickCell(1, 5);
    f->Text2->setText("160");
    script.expect(kSave, Msg::Yes, kTitle);
    f->VSm->stepDown();
    const auto saved = readMonth(0, first.year(), first.month());
    ASSERT_TRUE(saved);
    const SiwakeDay& d = saved->at(size_t(today.day()));
    EXPECT_EQ(d.Kensu, 1);
    EXPECT_EQ(d.Kingaku[0], 2160);
    EXPECT_EQ(d.Zei[0], 160);
    EXPECT_FALSE(f->changed());
}

// A typed day moves the date within the month; a day the month lacks is
// refused with the month's range and the date stays.
TEST_F(JournalWindow, DayChangeWithinTheMonthOnlyGathersAndDaySpinCarries)
{
    MsgBoxScript script;
    auto f = open();
    G().SimeBi[1] = 31;
    const int last = today.daysInMonth();
    f->txd->setText(QString::number(last));
    EXPECT_EQ(QDate(G().SelYear, G().SelMonth, G().SelDay), QDate(today.year(), today.month(), last));
    for (const char* beyond : {"0", "32"}) {
        SCOPED_TRACE(beyond);
        script.expect(QStringLiteral("入力できる値は 1 から %1 までです。").arg(last), Msg::OK, "Lumora",
                      Msg::OKOnly | Msg::Exclamation);
        f->txd->setText(beyond);
        script.verify();
        EXPECT_EQ(f->txd->Text(), QString::number(last));
        EXPECT_EQ(QDate(G().SelYear, G().SelMonth, G().SelDay), QDate(today.year(), today.month(), last));
    }
    // The day spin carries past the month's end.
    f->VSd->stepUp();
    EXPECT_EQ(QDate(G().SelYear, G().SelMonth, G().SelDay), QDate(today.year(), today.month(), last).addDays(1));
}

TEST_F(JournalWindow, StoreChangeAnsweredYesWritesTheStoreShownBefore)
{
    MsgBoxScript script;
    auto f = open();
    f->clickCell(1, 4);
    f->Text24->setText("500");
    script.expect(kSave, Msg::Yes, kTitle);
    f->Combo5->setListIndex(1);
    EXPECT_EQ(f->windowTitle(), title("B", today));
    const auto a = readMonth(0, today.year(), today.month());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->at(size_t(today.day())).Kingaku[0], 500);
    EXPECT_FALSE(QFileInfo::exists(monthPath(1, today.year(), today.month())));

    // Cancel puts the list back on the store shown.
    f->clickCell(1, 4);
    f->Text24->setText("1");
    script.expect(kSave, Msg::Cancel, kTitle);
    f->Combo5->setListIndex(0);
    EXPECT_EQ(f->Combo5->ListIndex(), 1);
    EXPECT_EQ(f->windowTitle(), title("B", today));
    EXPECT_TRUE(f->changed());
}

TEST_F(JournalWindow, AFailedWriteKeepsTheChangesAndCancelsTheStep)
{
    // A folder where the month file would go: the write fails.
    QDir().mkpath(monthPath(0, today.year(), today.month()));
    MsgBoxScript script;
    auto f = open();
    f->clickCell(1, 4);
    f->Text24->setText("1");
    script.expect(kSave, Msg::Yes, kTitle);
    f->Combo5->setListIndex(1);
    EXPECT_EQ(f->windowTitle(), title("A", today));
    EXPECT_EQ(f->Combo5->ListIndex(), 0);
    EXPECT_TRUE(f->changed());
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);

    script.expect(kSave, Msg::Yes, kTitle);
    f->VSm->stepUp();
    EXPECT_EQ(G().SelMonth, today.month());
    EXPECT_EQ(f->Dates->month(), today.month());
    EXPECT_TRUE(f->changed());

    bool opened = false;
    auto old = frmSiire::menuOpener();
    frmSiire::menuOpener() = [&](const QString&) { return opened = true; };
    script.expect(kSave, Msg::Yes, kTitle);
    f->mnuTItem1_Click();
    EXPECT_FALSE(opened);

    script.expect(kSave, Msg::Yes, kTitle);
    EXPECT_FALSE(f->Unload());
    EXPECT_TRUE(f->isLoaded());
    script.expect(kSave, Msg::No, kTitle);
    EXPECT_TRUE(f->Unload());
    frmSiire::menuOpener() = old;
}

// Back from a window of the menus the journal shows the store and the day
// the clerk had chosen, the month read afresh from its file (the edits he
// declined to save are gone).
TEST_F(JournalWindow, ReturnFromAMenuWindowKeepsTheStoreAndDayAndReadsTheMonthAfresh)
{
    MsgBoxScript script;
    QString item;
    qint32 mode = -1;
    const QDate day = today.addDays(1);
    auto old = frmSiire::menuOpener();
    frmSiire::menuOpener() = [&](const QString& key) {
        item = key;
        mode = G().TourokuMode;
        // The menu window: meanwhile the month file changes on disk.
        writeMonth(1, day.year(), day.month(), [&](auto& m) { entry(m[size_t(day.day())], 777); });
        Form w;
        whenModalShown([](QWidget* m) { static_cast<Form*>(m)->Unload(); });
        return w.showModal();
    };
    frmSiire f;
    bool ran = false;
    whenModalShown([&](QWidget*) {
        f.Combo5->setListIndex(1);
        f.VSd->stepUp();
        f.clickCell(1, 4);
        f.Text24->setText("1");
        script.expect(kSave, Msg::No, kTitle);
        f.mnuTItem5_Click(1);
        EXPECT_EQ(item, "mnuTItem5_1");
        EXPECT_EQ(mode, 3);
        EXPECT_EQ(f.Combo5->ListIndex(), 1);
        EXPECT_EQ(f.windowTitle(), title("B", day));
        EXPECT_EQ(QDate(G().SelYear, G().SelMonth, G().SelDay), day);
        EXPECT_EQ(f.txd->Text().trimmed(), QString::number(day.day()));
        EXPECT_EQ(f.Grid1->TextMatrix(1, 4), "777");
        EXPECT_FALSE(f.changed());
        ran = true;
        f.Unload();
    });
    EXPECT_TRUE(f.showModal());
    frmSiire::menuOpener() = old;
    EXPECT_TRUE(ran);
}

namespace {

// The journal, whose activation can come once more, late, as a window
// manager sends it after the window's return.
class LateJournal : public frmSiire {
public:
    void activatedAgain() { Form_Activate(); }
};

} // namespace

// 登録 → 勘定科目 chosen by its keys (Alt+I, I), an item added, saved and
// the window left by 戻る, all by keys: the clerk is back on the control he
// left (the store box, the day, the entry grid), the account item offered in
// the grid's picker. So too when the window's activation comes after the
// window's return, and when it left while the menu bar held the keys (Alt
// alone, as a window manager may take it) and came back before the menu.
TEST_F(JournalWindow, BackWhereTheClerkWasAfterAWindowOpenedByItsMenuKeys)
{
    enum class Activation { InOrder, AfterTheReturn, AwayWhileTheMenuBarHeldTheKeys };
    int added = 0;
    for (Activation activation :
         {Activation::InOrder, Activation::AfterTheReturn, Activation::AwayWhileTheMenuBarHeldTheKeys}) {
        for (int place = 0; place < 3; ++place) {
            const char* const ways[] = {"in order", "after the return", "away while the menu bar held the keys"};
            const char* const places[] = {"the store box", "the day", "the entry grid"};
            SCOPED_TRACE(std::string(places[place]) + ", activated " + ways[int(activation)]);
            const QString item = QStringLiteral("雑費") + QString::number(++added);
            LateJournal f;
            QWidget* left = nullptr;
            whenModalShown([&](QWidget*) {
                const auto leave = qScopeGuard([&] { f.Unload(); });
                MsgBoxScript none;
                makeActive(&f);
                const std::array<QWidget*, 3> controls = {f.Combo5, f.txd, f.Grid1};
                left = controls[size_t(place)];
                left->setFocus(Qt::TabFocusReason);
                if (activation == Activation::AwayWhileTheMenuBarHeldTheKeys) {
                    altAlone();
                    QApplication::setActiveWindow(nullptr);
                    makeActive(&f);
                }
                whenModalShown([&](QWidget* w) {
                    auto* items = static_cast<frmiin*>(w);
                    makeActive(items);
                    ASSERT_EQ(QApplication::focusWidget(), items->Text1);
                    typeAtFocus(item);
                    pressAtFocus(Qt::Key_Return); // 挿入
                    for (QPushButton* b : {items->Command5, items->Command6}) { // 保存, 戻る
                        for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != b; ++tabs)
                            pressAtFocus(Qt::Key_Tab);
                        ASSERT_EQ(QApplication::focusWidget(), b);
                        spaceAtFocus();
                    }
                });
                chooseByMenuKeys('I', 'I');
                if (activation == Activation::AfterTheReturn) {
                    f.activatedAgain();
                    makeActive(&f);
                }
                QApplication::processEvents(); // the journal active again as the window went
                EXPECT_EQ(QApplication::focusWidget(), left);
                QStringList offered;
                for (int i = 0; i < f.Combo3->ListCount(); ++i) offered << f.Combo3->List(i);
                EXPECT_TRUE(offered.contains(item));
            });
            EXPECT_TRUE(f.showModal());
            EXPECT_TRUE(left);
        }
    }
}

TEST_F(JournalWindow, AMonthFileOnlyUnderTheBlankNameIsReadAndSavedUnderThePlainOne)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) { entry(m[size_t(today.day())], 4321); }, true);
    MsgBoxScript script;
    auto f = open();
    EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "4321");
    f->clickCell(1, 4);
    f->Text24->setText("4322");
    script.expect(kSave, Msg::Yes, kTitle);
    f->Command3_Click();
    EXPECT_FALSE(f->isLoaded());
    const auto saved = readMonth(0, today.year(), today.month());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at(size_t(today.day())).Kingaku[0], 4322);
}

TEST_F(JournalWindow, DatesStayWithinTheYears1000To9999)
{
    MsgBoxScript script;
    auto f = open();
    for (const char* beyond : {"999", "10000"}) {
        SCOPED_TRACE(beyond);
        script.expect("入力できる値は 1000 から 9999 までです。", Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f->txy->setText(beyond);
        script.verify();
        EXPECT_EQ(G().SelYear, today.year());
    }
    f->txy->setText("9999");
    EXPECT_EQ(G().SelYear, 9999);
    f->txm->setText("12");
    f->txd->setText("31");
    f->VSd->stepUp();
    EXPECT_EQ(G().SelYear, 9999);
    EXPECT_EQ(G().SelDay, 31);
}

// A day typed into the day box and left by Tab, though 戻る comes next, is
// taken: the window shows that day and lists its entries, and stays open
// with the clerk on 戻る.
TEST_F(JournalWindow, ADayTypedAndLeftByTabIsShownAndListed)
{
    const int day = today.day() == 2 ? 3 : 2;
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        entry(m[size_t(today.day())], 1080);
        entry(m[size_t(day)], 2500);
        entry(m[size_t(day)], 700);
    });
    MsgBoxScript none;
    auto f = open();
    makeActive(f.get());
    f->Command3->setFocus(Qt::TabFocusReason);
    pressKey(f->Command3, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), f->txd);
    typeAtFocus(QString::number(day));
    pressAtFocus(Qt::Key_Tab);
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), f->Command3);
    EXPECT_EQ(f->txd->Text().trimmed(), QString::number(day));
    EXPECT_EQ(G().SelDay, day);
    EXPECT_EQ(f->windowTitle(), title("A", QDate(today.year(), today.month(), day)));
    EXPECT_EQ(column(f->Grid1, 4).mid(0, 2), (QStringList{"2500", "700"}));
}

// The supplier and account-item editors opened from the journal on store B
// and a day not today: a supplier renamed and one added (before it, the
// supplier renamed staying chosen), an account item added and the entry's
// item deleted. Back in the journal the store and day
// are still the clerk's, every name is the list's as the editors left it,
// and an amount typed then is filed in store B's day.
TEST_F(JournalWindow, TheListEditorsLeaveTheStoreAndDayAndShowTheirNames)
{
    const QDate day(today.year(), today.month(), today.day() == 1 ? 2 : 1);
    suppliers({{QStringLiteral("酒屋"), 11}});
    writeMonth(1, day.year(), day.month(), [&](auto& m) { entry(m[size_t(day.day())], 1000, 1, 11, 2, 0, 1); });
    frmSiire journal; // the default account items: 仕入 (1) .. 雑費 (16)
    frmSiire* f = &journal;
    bool ran = false;
    whenModalShown([&](QWidget*) {
        makeActive(f);
        f->Combo5->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down); // store B
        ASSERT_EQ(f->Combo5->ListIndex(), 1);
        f->txd->setFocus(Qt::TabFocusReason);
        retype(f->txd, QString::number(day.day()));
        ASSERT_EQ(f->windowTitle(), title("B", day));
        ASSERT_EQ(row(f->Grid1, 1).mid(7, 2), (QStringList{"酒屋", "仕入"}));

        whenModalShown([](QWidget* m) {
            auto* e = qobject_cast<ListEditorFrame*>(m);
            ASSERT_NE(e, nullptr);
            makeActive(e);
            e->List1->setListIndex(0);
            MsgBoxScript s;
            s.expect(QStringLiteral("名前を変更しても過去のデータはそのまま維持されます\r"
                                    "異なる仕入先にする場合は「削除」「挿入」を行ってください。"),
                     Msg::OK);
            renameWith<frmMeibo2>(QStringLiteral("酒店"));
            e->cmdname[2]->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
            makeActive(e); // the editor active again as the rename dialog went
            e->Text1->setFocus(Qt::TabFocusReason);
            typeAtFocus(QStringLiteral("魚屋"));
            e->cmdname[0]->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
            s.expect(QStringLiteral("仕入先名簿に変更があります。保存しますか？"), Msg::Yes);
            e->Command6->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
        });
        f->mnuTItem1->trigger();
        makeActive(f);
        EXPECT_EQ(f->Combo5->ListIndex(), 1);
        EXPECT_EQ(f->windowTitle(), title("B", day));
        EXPECT_EQ(f->Grid1->TextMatrix(1, 7), QStringLiteral("酒店"));
        EXPECT_EQ(column(f->Grid2, 0), (QStringList{"魚屋", "酒店"}));

        whenModalShown([](QWidget* m) {
            auto* e = qobject_cast<ListEditorFrame*>(m);
            ASSERT_NE(e, nullptr);
            makeActive(e);
            e->Text1->setFocus(Qt::TabFocusReason);
            typeAtFocus(QStringLiteral("広告費"));
            e->cmdname[0]->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
            e->List1->setListIndex(0); // 仕入
            MsgBoxScript s;
            s.expect(QStringLiteral("勘定科目「仕入」を一覧から外します。この科目で入力した仕訳は削除されずに残りますが、"
                                    "仕訳に科目の名前が出なくなり、この科目に付けた補助科目も選べなくなります。本当に削除しますか？"),
                     Msg::OK, QStringLiteral("削除"))
                .expect(QStringLiteral("本当に削除しますか？"), Msg::OK, QStringLiteral("再確認"));
            e->cmdname[1]->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
            s.expect(QStringLiteral("勘定科目に変更があります。保存しますか？"), Msg::Yes);
            e->Command6->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
        });
        f->mnuTItem5[0]->trigger();
        makeActive(f);
        EXPECT_EQ(f->windowTitle(), title("B", day));
        EXPECT_EQ(f->Grid1->TextMatrix(1, 8), QString()); // its item is gone
        EXPECT_EQ(f->Combo3->List(0), QStringLiteral("売上"));
        EXPECT_EQ(f->Combo3->List(f->Combo3->ListCount() - 1), QStringLiteral("広告費"));
        EXPECT_EQ(column(f->Grid4, 0).last(), QStringLiteral("広告費"));

        f->clickCell(1, 4);
        retype(f->Text24, QStringLiteral("3000"));
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kTitle);
        f->Command3->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        ran = true;
    });
    EXPECT_TRUE(journal.showModal());
    EXPECT_TRUE(ran);
    EXPECT_FALSE(journal.isLoaded());
    const auto b = readMonth(1, day.year(), day.month());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->at(size_t(day.day())).Kingaku[0], 3000);
    EXPECT_EQ(b->at(size_t(day.day())).ToId[0], 11);
    EXPECT_FALSE(QFileInfo::exists(monthPath(0, today.year(), today.month())));
}

// On row 1's 金額, in its editor or on the cell alone, each window of the
// menus opened by its keys and closed: the clerk is back where he was, the
// editor open again over row 1's 金額 with its figure selected, or on the
// cell; a figure typed then lands in row 1's 金額, not in the No. cell or
// nowhere.
TEST_F(JournalWindow, BackOnHisCellAfterEveryWindowOfTheMenus)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        entry(m[size_t(today.day())], 1000);
        entry(m[size_t(today.day())], 2000);
    });
    const std::pair<char, char> items[] = {{'I', 'S'}, {'I', 'B'}, {'I', 'I'}, {'I', 'R'},
                                           {'C', 'C'}, {'C', 'T'}, {'C', 'Y'}, {'T', 'C'}};
    for (bool inEditor : {true, false}) {
        SCOPED_TRACE(inEditor ? "in the editor" : "on the cell");
        frmSiire f;
        bool ran = false;
        whenModalShown([&](QWidget*) {
            const auto leave = qScopeGuard([&] {
                MsgBoxScript s;
                s.expect(kSave, Msg::No, kTitle);
                f.Unload();
            });
            makeActive(&f);
            clickCell(f.Grid1, 1, 4);
            ASSERT_EQ(QApplication::focusWidget(), f.Text24);
            if (!inEditor) pressAtFocus(Qt::Key_Escape);
            for (const auto& [menu, item] : items) {
                SCOPED_TRACE(std::string(1, menu) + item);
                bool opened = false;
                whenModalShown([&opened](QWidget* m) {
                    opened = true;
                    static_cast<Form*>(m)->Unload();
                });
                chooseByMenuKeys(QChar(menu), QChar(item));
                ASSERT_TRUE(opened);
                QApplication::processEvents(); // the journal active again as the window went
                if (inEditor) {
                    ASSERT_EQ(QApplication::focusWidget(), f.Text24);
                    EXPECT_TRUE(f.Text24->isVisible());
                    const EditorCell at = editorCell(f.Text24);
                    EXPECT_EQ(std::pair(at.row, at.col), std::pair(1, 4));
                    EXPECT_EQ(f.Text24->selectedText(), "1000");
                } else {
                    ASSERT_EQ(QApplication::focusWidget(), f.Grid1);
                    EXPECT_EQ(std::pair(f.Grid1->Row(), f.Grid1->Col()), std::pair(1, 4));
                }
            }
            typeAtFocus("7");
            pressAtFocus(Qt::Key_Return);
            EXPECT_EQ(column(f.Grid1, 4).mid(0, 2), (QStringList{"7", "2000"}));
            EXPECT_EQ(f.Grid1->TextMatrix(1, 0), "1");
            ran = true;
        });
        EXPECT_TRUE(f.showModal());
        EXPECT_TRUE(ran);
    }
}

// 設定 → 締め日 and 決算日 opened by their keys, a day typed and taken, then
// Escape: the dialog closes and nothing changed: the files as they were (or
// none), the days in memory as the journal had them, the period the journal
// shows the same.
TEST_F(JournalWindow, EscapeInTheClosingDayAndFiscalDateDialogsChangesNothing)
{
    writeBytes(storeFile(0, "simebi.dat").value(), lines({"10", "20", "25", "0"}));
    frmSiire f;
    bool ran = false;
    whenModalShown([&](QWidget*) {
        const auto leave = qScopeGuard([&] { f.Unload(); });
        MsgBoxScript none;
        makeActive(&f);
        f.Grid1->setFocus(Qt::TabFocusReason);
        const QString period = f.Frame1->title();
        const auto shared = [] {
            const auto& g = G();
            return QList<int>{g.SimeBi[0], g.SimeBi[1], g.SimeKyuyo, g.SimeCredit, g.KesanTuki, g.KesanBi};
        };
        const QList<int> before = shared();
        int opened = 0;
        whenModalShown([&opened](QWidget* m) {
            ++opened;
            auto* w = qobject_cast<frmSime*>(m);
            ASSERT_NE(w, nullptr);
            makeActive(w);
            w->Text4[1]->setFocus(Qt::TabFocusReason);
            typeAtFocus("5");
            pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(G().SimeBi[1], 5);
            pressAtFocus(Qt::Key_Escape);
        });
        chooseByMenuKeys('C', 'C');
        ASSERT_EQ(opened, 1);
        EXPECT_EQ(readBytes(storeFile(0, "simebi.dat").value()), lines({"10", "20", "25", "0"}));
        QApplication::processEvents(); // the journal active again as the dialog went
        ASSERT_EQ(QApplication::focusWidget(), f.Grid1);
        whenModalShown([&opened](QWidget* m) {
            ++opened;
            auto* w = qobject_cast<frmKoguti*>(m);
            ASSERT_NE(w, nullptr);
            makeActive(w);
            w->txm->setFocus(Qt::TabFocusReason);
            typeAtFocus("9");
            pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(G().KesanTuki, 9);
            w->txd->setFocus(Qt::TabFocusReason);
            typeAtFocus("15"); // waiting in its box: put back, then the dialog's cancel
            pressAtFocus(Qt::Key_Escape);
        });
        chooseByMenuKeys('C', 'Y');
        ASSERT_EQ(opened, 2);
        QApplication::processEvents();
        EXPECT_FALSE(QFileInfo::exists(storeFile(0, "kesan.dat").value()));
        EXPECT_EQ(shared(), before);
        EXPECT_EQ(f.Frame1->title(), period);
        EXPECT_EQ(QApplication::focusWidget(), f.Grid1);
        ran = true;
    });
    EXPECT_TRUE(f.showModal());
    EXPECT_TRUE(ran);
}

// The journal holds a month: an amount typed and typed back, a day only
// looked at (its entries booked without a tax, as the sales report books
// them, shown with the tax their rows show), the month left and come back
// to, then closing, asks nothing and writes nothing; an amount left changed
// is asked about, and はい writes it.
TEST_F(JournalWindow, AnAmountTypedBackOrADayOnlyLookedAtAsksNothing)
{
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        entry(m[10], 1080);
        entry(m[11], 2000);
    });
    const QString file = monthPath(0, today.year(), today.month());
    const FileOnDisk before = fileOnDisk(file);
    {
        MsgBoxScript none;
        auto f = open();
        retype(f->txd, "10");
        f->clickCell(1, 4);
        retype(f->Text24, "2160");
        f->clickCell(1, 4);
        retype(f->Text24, "1,080");
        f->VSd->stepUp(); // the 11th, only looked at
        EXPECT_EQ(f->Grid1->TextMatrix(1, 4), "2000");
        f->VSd->stepDown();
        f->VSm->stepUp();
        f->VSm->stepDown();
        EXPECT_TRUE(f->Unload());
    }
    EXPECT_TRUE(fileOnDisk(file) == before) << "written again";

    MsgBoxScript script;
    auto f = open();
    retype(f->txd, "10");
    f->clickCell(1, 4);
    retype(f->Text24, "2160");
    script.expect(kSave, Msg::Yes, kTitle);
    EXPECT_TRUE(f->Unload());
    const auto saved = readMonth(0, today.year(), today.month());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->at(10).Kingaku[0], 2160);
    EXPECT_EQ(saved->at(11).Kingaku[0], 2000);
}
