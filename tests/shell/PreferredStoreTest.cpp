// The store every window opens on, as the clerk meets it through the main
// menu: the preferred store is a store the rule for a store's name takes
// whenever the list has one (the first store registered, the preferred one
// deleted), a refused store is never offered, and with no store at all a
// window that works on one says so once and does not open. The sample
// data opens only when its rebuild stands.
#include "Busy.h"
#include "CrashRun.h"
#include "KeyPresses.h"
#include "MenuWindows.h"
#include "ModalScript.h"
#include "MonthFiles.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SampleData.h"
#include "StoreChoice.h"
#include "TempSettings.h"
#include "TestSupport.h"
#include "frmKyuyo.h"
#include "frmMain.h"
#include "frmNippou.h"
#include "frmNippou2.h"
#include "frmSiire.h"
#include "frmSime.h"
#include "frmbusyo.h"
#include "frmtenpo.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <memory>

namespace {

class PreferredStore : public DriveTest {
protected:
    void SetUp() override
    {
        isolateEventLoops();
        drive.makeRoot();
        G().TodayY = 2026;
        G().TodayM = 12;
        G().TodayD = 12;
    }
    void TearDown() override
    {
        setBusy(false);
        isolateEventLoops();
    }
    void writeStores(const QStringList& names) const
    {
        QStringList v{QString::number(names.size())};
        for (int i = 0; i < names.size(); ++i) v << names[i] << QString::number(i + 1);
        writeBytes(rootFile("misena.dat"), lines(v));
        for (const QString& name : names)
            if (const StoreFolder folder = storeFolderFor(name)) QDir().mkpath(*folder);
    }
    // A control pressed as the clerk presses it: the focus on it, then Space.
    static void press(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    // Opens the menu's window behind button `number` by its key, and hands
    // it to `look` once shown (then closes it).
    template <class W>
    void openFromMenu(frmMain& m, int number, std::function<void(W&)> look)
    {
        ModalScript script;
        script.on<W>([look](W& w) {
            look(w);
            w.Unload();
        });
        makeActive(&m);
        press(m.Command[size_t(number)]);
    }
    // Every window of the main menu that works on a store, opened from it
    // with the store the menu prefers, shows that store in its store box,
    // loaded and ready for the clerk.
    void windowsOpenOn(frmMain& m, const QString& store)
    {
        const int at = G().YusenTenpo;
        ASSERT_GE(at, 0);
        EXPECT_EQ(m.Combo1->Text(), store);
        openFromMenu<frmNippou2>(m, 22, [&](frmNippou2& w) {
            EXPECT_EQ(w.Combo1[0]->ListIndex(), at);
            EXPECT_TRUE(w.Command4->isEnabled());
            EXPECT_TRUE(w.Grid2->isEnabled());
        });
        openFromMenu<frmSime>(m, 11, [&](frmSime& w) {
            EXPECT_EQ(w.Combo1->ListIndex(), at);
            EXPECT_EQ(w.Text4[2]->Text(), "31");
        });
        openFromMenu<frmbusyo>(m, 3, [&](frmbusyo& w) {
            EXPECT_EQ(w.Combo1->ListIndex(), at);
            EXPECT_TRUE(w.Command5->isEnabled());
            EXPECT_TRUE(w.windowTitle().startsWith(store)) << qPrintable(w.windowTitle());
        });
        openFromMenu<frmKyuyo>(m, 5, [&](frmKyuyo& w) {
            EXPECT_EQ(w.Combo1->ListIndex(), at);
            EXPECT_TRUE(w.pages->isEnabled());
        });
    }

    TempSettings settings;
};

} // namespace

// A first installation: the first store registered by keys in 店舗登録 is,
// back at the main menu, the preferred store, and every window opens on it.
TEST_F(PreferredStore, TheFirstStoreRegisteredIsTheOneEveryWindowOpensOn)
{
    ASSERT_FALSE(QFileInfo::exists(rootFile("misena.dat")));
    frmMain m;
    ASSERT_TRUE(m.showMain());
    EXPECT_EQ(m.Combo1->ListCount(), 0);
    openFromMenu<frmtenpo>(m, 1, [](frmtenpo& w) {
        makeActive(&w);
        w.Text1->setFocus(Qt::TabFocusReason);
        typeAtFocus("銀座店");
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.cmdname[0]);
        spaceAtFocus();
        press(w.Command5);
        ASSERT_EQ(G().TenpoCount, 1);
    });
    EXPECT_EQ(m.Combo1->ListCount(), 1);
    EXPECT_EQ(m.Combo1->ListIndex(), 0);
    EXPECT_EQ(G().YusenTenpo, 0);
    windowsOpenOn(m, "銀座店");
}

// A first installation: 本店 registered first, then 二号店 inserted before
// it in the same sitting: back at the main menu 本店, the first registered,
// is the preferred store and every window opens on it, though the list now
// has 二号店 first.
TEST_F(PreferredStore, TheFirstStoreRegisteredStaysPreferredWhateverIsInsertedBeforeIt)
{
    ASSERT_FALSE(QFileInfo::exists(rootFile("misena.dat")));
    frmMain m;
    ASSERT_TRUE(m.showMain());
    openFromMenu<frmtenpo>(m, 1, [](frmtenpo& w) {
        makeActive(&w);
        for (const char* name : {"本店", "二号店"}) {
            w.Text1->setFocus(Qt::TabFocusReason);
            typeAtFocus(QString::fromUtf8(name));
            pressAtFocus(Qt::Key_Return); // 挿入: before the entry chosen, the new one chosen
            ASSERT_EQ(QApplication::focusWidget(), w.List1);
        }
        ASSERT_EQ(w.List1->ListCount(), 2);
        ASSERT_EQ(w.List1->List(0), "二号店");
        ASSERT_EQ(w.List1->List(1), "本店");
        press(w.Command5);
    });
    EXPECT_EQ(m.Combo1->ListCount(), 2);
    EXPECT_EQ(m.Combo1->Text(), "本店");
    EXPECT_EQ(G().YusenTenpo, 1);
    windowsOpenOn(m, "本店");
}

// The preferred store deleted in 店舗登録: the windows open on the first
// store; another store deleted: the preferred store stays the one chosen,
// wherever the list now has it.
TEST_F(PreferredStore, ThePreferredStoreFollowsItsStoreOrGoesToTheFirstWhenDeleted)
{
    struct Case {
        int deleted;
        const char* preferred;
    };
    for (const Case c : {Case{2, "本店"}, Case{0, "三号店"}}) {
        SCOPED_TRACE(c.deleted);
        writeStores({"本店", "二号店", "三号店"});
        frmMain m;
        ASSERT_TRUE(m.showMain());
        makeActive(&m);
        m.Combo1->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Down);
        ASSERT_EQ(G().YusenTenpo, 2);
        openFromMenu<frmtenpo>(m, 1, [&](frmtenpo& w) {
            w.List1->setListIndex(c.deleted);
            MsgBoxScript s;
            const QString name = G().TenpoName[size_t(c.deleted)];
            s.expect(QStringLiteral("店舗「%1」を店舗の一覧から外します。その店舗のフォルダ %2 とその中のデータのファイルは削除されず、"
                                    "ディスクに残ります。本当に削除しますか？")
                         .arg(name, QDir::toNativeSeparators(storeFolderFor(name).value())),
                     Msg::OK);
            s.expect("本当に削除しますか？", Msg::OK);
            w.cmdname_Click(1);
            w.Command5_Click();
        });
        EXPECT_EQ(m.Combo1->ListCount(), 2);
        EXPECT_EQ(m.Combo1->Text(), c.preferred);
        windowsOpenOn(m, c.preferred);
    }
}

// A store the rule refuses is listed in the menu's box but never offered:
// the menu prefers the first store the rule takes, and the keys pass over
// the refused one.
TEST_F(PreferredStore, ARefusedStoreIsNeverThePreferredOne)
{
    writeStores({".隠し店", "本店", "二号店"});
    frmMain m;
    ASSERT_TRUE(m.showMain());
    EXPECT_EQ(m.Combo1->ListCount(), 3);
    EXPECT_FALSE(m.Combo1->ItemOffered(0));
    EXPECT_EQ(m.Combo1->itemData(0, Qt::ToolTipRole).toString(), storeRefusedMessage(".隠し店"));
    EXPECT_EQ(G().YusenTenpo, 1);
    makeActive(&m);
    m.Combo1->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(m.Combo1->ListIndex(), 1);
    EXPECT_EQ(G().YusenTenpo, 1);
    m.Combo1->setListIndex(0);
    EXPECT_EQ(G().YusenTenpo, 1);
    windowsOpenOn(m, "本店");
}

// With no usable store (no store list file, an empty one, or every store
// refused), each button of a window that works on a store tells the clerk
// once and opens nothing; the others still open.
TEST_F(PreferredStore, WithNoStoreEachStoreWindowSaysSoOnceAndOpensNothing)
{
    const int storeButtons[] = {11, 14, 3, 13, 5, 23, 29, 30, 12, 2, 22, 10, 6, 16, 7, 9, 24, 8, 19, 32, 33, 27, 17};
    for (const char* state : {"no file", "empty", "refused"}) {
        SCOPED_TRACE(state);
        QFile::remove(rootFile("misena.dat"));
        if (QByteArray(state) == "empty") writeBytes(rootFile("misena.dat"), lines({"0"}));
        if (QByteArray(state) == "refused") writeStores({".隠し店", "sample"});
        frmMain m;
        ASSERT_TRUE(m.showMain());
        for (int number : storeButtons) {
            SCOPED_TRACE(number);
            EXPECT_TRUE(worksOnStore(QStringLiteral("Command%1").arg(number)));
            ModalScript none; // any window shown fails the test
            MsgBoxScript s;
            s.expect(noStoreMessage(), Msg::OK);
            makeActive(&m);
            press(m.Command[size_t(number)]);
            s.verify();
            EXPECT_FALSE(isBusy());
        }
        for (int number : {1, 4, 15, 21}) EXPECT_FALSE(worksOnStore(QStringLiteral("Command%1").arg(number)));
        openFromMenu<frmtenpo>(m, 1, [](frmtenpo&) {});
    }
}

// The sample data's rebuild that does not stand (its folder cannot be
// made; a file of it cannot be written) leaves the program on the real
// data: told once, the switch still offering the sample, the real store
// list and ID counters in memory.
TEST_F(PreferredStore, ASampleRebuildThatFailsLeavesTheProgramOnTheRealData)
{
    writeStores({"本店", "二号店"});
    writeBytes(rootFile("ttid.dat"), lines({"5", "2", "0", "0", "0", "0", "0", "0", "0", "0"}));
    writeBytes(rootFile("opt.dat"), lines({"1", "2019", "10", "1", "10", "1", "0"}));
    for (const char* blocked : {"vorndal/sample", "vorndal/sample/misena.dat"}) {
        SCOPED_TRACE(blocked);
        const QString path = drive.path() + "/" + blocked;
        QDir(drive.path() + "/vorndal/sample").removeRecursively();
        QFile::remove(drive.path() + "/vorndal/sample");
        if (QByteArray(blocked).endsWith(".dat"))
            ASSERT_TRUE(QDir().mkpath(path)); // a folder where the file goes
        else
            writeBytes(path, "a file"); // a file where the folder goes
        drive.messages.clear();
        drive.writeFailedNotices.clear();
        frmMain m;
        ASSERT_TRUE(m.showMain());
        G().IdKojin = 0;
        m.Command28_Click();
        EXPECT_EQ(drive.messages.size() + drive.writeFailedNotices.size(), 1);
        EXPECT_EQ(G().RootFolder, "vorndal");
        EXPECT_EQ(m.Command[28]->text(), "サンプルデータの表示");
        EXPECT_TRUE(m.Label3[1]->isHidden());
        EXPECT_EQ(m.Combo1->ListCount(), 2);
        EXPECT_EQ(m.Combo1->Text(), "本店");
        EXPECT_EQ(G().IdKojin, 5);
        EXPECT_EQ(G().KanriCount, 0);
    }
}

namespace {

// A window that works on a store, built as the main menu builds it, with
// its store box.
struct StoreWindow {
    const char* name;
    std::function<std::unique_ptr<Form>()> make;
    std::function<ComboBox*(Form&)> box;
};

template <class W>
StoreWindow storeWindow(const char* name, std::function<ComboBox*(W&)> box)
{
    return {name, [] { return std::make_unique<W>(); },
            [box](Form& f) { return box(dynamic_cast<W&>(f)); }};
}

} // namespace

// With stores "A" and ".隠し店", the purchase journal, the attendance report,
// the sales report and the roster never take ".隠し店": it is not offered in
// their store box (by keys or by code), preferred or not, so none shows A's
// data or caption under its name, nor reads or writes a file for it, with
// the working folder A's folder or the data folder.
TEST_F(PreferredStore, NoWindowTakesARefusedStoreForAnother)
{
    const QDate today = QDate::currentDate();
    auto& g = G();
    g.TodayY = qint16(today.year());
    g.TodayM = qint16(today.month());
    g.TodayD = qint16(today.day());
    writeStores({"A", ".隠し店"});
    ASSERT_TRUE(readStoreList());
    const QString a = storeFolder(0).value();
    // A's month: a journal entry and a day's report with its attendee; its
    // roster.
    clearSiwakeData();
    g.SiwakeData[size_t(today.day())].Kensu = 1;
    g.SiwakeData[size_t(today.day())].Kingaku[0] = 4711;
    ASSERT_TRUE(hozonSiwake(monthFile(a, QString(), today.year(), today.month(), "u.dat")));
    clearNippouData();
    NippouDay& day = g.NippouData[size_t(today.day())];
    day.Kingaku[29] = 4711;
    day.Ninzu = 1; // an attendee: the report asks nothing of the shift plan
    day.SyukkinId[0] = 1;
    ASSERT_TRUE(hozonNippou(monthFile(a, QString(), today.year(), today.month(), ".dat")));
    clearMeibo();
    g.MeiboCount = 1;
    g.MeiboData[0].Id = 1;
    g.MeiboData[0].TennaiMei = "あい";
    ASSERT_TRUE(hozonMeibo(a + "meibo.dat"));

    const StoreWindow windows[] = {
        storeWindow<frmSiire>("purchase journal", [](frmSiire& w) { return w.Combo5; }),
        storeWindow<frmNippou>("attendance report", [](frmNippou& w) { return w.Combo1[0]; }),
        storeWindow<frmNippou2>("sales report", [](frmNippou2& w) { return w.Combo1[0]; }),
        storeWindow<frmbusyo>("roster", [](frmbusyo& w) { return w.Combo1; }),
    };
    const QString start = QDir::currentPath();
    const auto back = qScopeGuard([&] { QDir::setCurrent(start); });
    for (const QString& working : {a, dataRoot()}) {
        ASSERT_TRUE(QDir::setCurrent(working));
        for (const StoreWindow& sw : windows) {
            for (int preferred : {0, 1}) {
                SCOPED_TRACE(std::string(sw.name) + " from " + working.toStdString() + ", preferred " +
                             std::to_string(preferred));
                MsgBoxScript none;
                g.YusenTenpo = preferred;
                const std::unique_ptr<Form> w = sw.make();
                ASSERT_TRUE(w->showModeless());
                ComboBox* box = sw.box(*w);
                EXPECT_FALSE(box->ItemOffered(1));
                EXPECT_EQ(box->ListIndex(), preferred == 0 ? 0 : -1);
                const QString caption = w->windowTitle();
                EXPECT_EQ(caption.contains("A"), preferred == 0) << qPrintable(caption);
                const TreeContents before = treeContents(drive.path());
                box->setListIndex(1);
                EXPECT_EQ(box->ListIndex(), preferred == 0 ? 0 : -1);
                EXPECT_EQ(w->windowTitle(), caption);
                // The keys reach A, and pass the refused store by.
                makeActive(w.get());
                box->setFocus(Qt::TabFocusReason);
                pressAtFocus(Qt::Key_Down);
                pressAtFocus(Qt::Key_Down);
                EXPECT_EQ(box->ListIndex(), 0);
                EXPECT_TRUE(w->windowTitle().contains("A")) << qPrintable(w->windowTitle());
                EXPECT_TRUE(w->Unload());
                EXPECT_EQ(treeContents(drive.path()), before);
            }
        }
    }
}
