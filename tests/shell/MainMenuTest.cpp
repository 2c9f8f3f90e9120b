// The main menu built offscreen: the store list and the preferred store,
// opening windows through the menu table, the switch between real and sample
// data, the menu bar and the window position.
#include "Busy.h"
#include "MenuWindows.h"
#include "ModalDriver.h"
#include "ModalScript.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "SampleData.h"
#include "Settings.h"
#include "TempSettings.h"
#include "TestSupport.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "frmMain.h"
#include "saigo.h"
#include "frmKyuyo3.h"
#include "frmSMBk.h"
#include "frmbusyo2.h"
#include "sonneki.h"

#include <QApplication>
#include "startup.h"

#include <QFileInfo>
#include <QElapsedTimer>
#include <QScreen>
#include <QThread>

namespace {

// A feature window standing in for the real ones: runs `onLoad` while it
// loads (it may unload itself there).
class FakeWindow : public Form {
public:
    std::function<void(FakeWindow&)> onLoad;

protected:
    void Form_Load() override
    {
        if (onLoad) onLoad(*this);
    }
};

class ShellMainMenu : public DriveTest {
protected:
    void SetUp() override
    {
        // Windows closed by one test must not end the event loops of the next.
        isolateEventLoops();
        drive.makeRoot();
        G().TodayY = 2026;
        G().TodayM = 12;
        G().TodayD = 12;
        saved = menuWindows();
    }
    void TearDown() override
    {
        menuWindows() = saved;
        setBusy(false);
        isolateEventLoops();
    }
    QString at(const QString& rel) const { return drive.path() + "/" + rel; }
    void writeFile(const QString& rel, const QStringList& values) const { writeBytes(at(rel), lines(values)); }
    void writeStores(const QString& root, const QStringList& names) const
    {
        QStringList v{QString::number(names.size())};
        for (int i = 0; i < names.size(); ++i) v << names[i] << QString::number(i + 1);
        writeFile(root + "/misena.dat", v);
    }
    QStringList comboItems(const frmMain& m) const
    {
        QStringList items;
        for (int i = 0; i < m.Combo1->ListCount(); ++i) items << m.Combo1->List(i);
        return items;
    }
    // Puts a fake window behind a button; it runs `onLoad` and, unless it
    // unloaded itself there, waits to be closed by the script.
    void fakeWindow(const QString& key, std::function<void(FakeWindow&)> onLoad)
    {
        menuWindows()[key] = [onLoad] {
            FakeWindow w;
            w.onLoad = onLoad;
            return w.showModal();
        };
    }

    TempSettings settings;
    std::map<QString, WindowOpener> saved;
};

TEST_F(ShellMainMenu, LoadFillsTheStoreListAndSelectsTheFirstStore)
{
    writeStores("vorndal", {"本店", "二号店", "三号店"});
    writeFile("vorndal/GKitem.dat", {"1", "0", "銀行A", "0"});
    // no HMitem.dat, no Sitem.dat
    saveSetting("MainLeft", "3000");
    G().YusenTenpo = 2;

    frmMain m;
    ASSERT_TRUE(m.showMain());
    EXPECT_EQ(comboItems(m), QStringList({"本店", "二号店", "三号店"}));
    EXPECT_EQ(m.Combo1->ListIndex(), 0);
    EXPECT_EQ(G().YusenTenpo, 0);
    EXPECT_EQ(G().GKBankCount, 1);
    EXPECT_EQ(m.pos(), QPoint(twipsToPixelsX(3000), twipsToPixelsY(1000)));
    EXPECT_EQ(m.Command[28]->text(), "サンプルデータの表示");
    EXPECT_TRUE(m.Label3[1]->isHidden());
    EXPECT_FALSE(isBusy());
    for (int hidden : {18, 25, 26, 31}) EXPECT_TRUE(m.Command[static_cast<size_t>(hidden)]->isHidden()) << hidden;
    for (int shown : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 21, 22, 23, 24, 27, 28, 29, 30,
                      32, 33, 34, 35})
        EXPECT_FALSE(m.Command[static_cast<size_t>(shown)]->isHidden()) << shown;
    EXPECT_EQ(m.Command[20], nullptr);

    m.Combo1->setListIndex(1);
    EXPECT_EQ(G().YusenTenpo, 1);
}

TEST_F(ShellMainMenu, UnreadableStoreListLeavesTheListEmpty)
{
    writeFile("vorndal/misena.dat", {"2", "本店"}); // ends inside the rows
    frmMain m;
    ASSERT_TRUE(m.showMain());
    EXPECT_EQ(m.Combo1->ListCount(), 0);
    EXPECT_EQ(m.Combo1->ListIndex(), -1);
    EXPECT_EQ(G().TenpoCount, 0);
}

TEST_F(ShellMainMenu, ReturningFromAWindowShowsItsStoreListAndPreferredStore)
{
    writeStores("vorndal", {"本店", "二号店", "三号店"});
    // The daily report picks the third store; the store register adds one.
    fakeWindow("Command2", [](FakeWindow&) { G().YusenTenpo = 2; });
    fakeWindow("Command1", [](FakeWindow&) {
        EXPECT_EQ(G().TourokuMode, 0);
        G().TenpoName[3] = "四号店";
        G().TenpoCount = 4;
        G().YusenTenpo = 3;
    });
    frmMain m;
    ASSERT_TRUE(m.showMain());
    {
        ModalScript script;
        script.on<FakeWindow>([](FakeWindow& w) {
            EXPECT_TRUE(isBusy()); // the opener set the hourglass
            w.Unload();
        });
        m.Command[2]->click();
    }
    EXPECT_EQ(m.Combo1->ListIndex(), 2);
    EXPECT_FALSE(isBusy());
    {
        ModalScript script;
        script.on<FakeWindow>([](FakeWindow& w) { w.Unload(); });
        G().TourokuMode = 7;
        m.Command_Click(1);
    }
    EXPECT_EQ(comboItems(m).size(), 4);
    EXPECT_EQ(m.Combo1->ListIndex(), 3);
}

TEST_F(ShellMainMenu, WindowsThatDoNotOpenOnlyResetThePointer)
{
    writeStores("vorndal", {"本店"});
    frmMain m;
    ASSERT_TRUE(m.showMain());

    // No window behind the button yet.
    menuWindows().erase("Command6");
    m.Command_Click(6);
    EXPECT_FALSE(isBusy());

    // A window that unloads itself while loading.
    int tourokuSeen = -1;
    fakeWindow("Command4", [&](FakeWindow& w) {
        tourokuSeen = G().TourokuMode;
        w.Unload();
    });
    m.Command_Click(4);
    EXPECT_EQ(tourokuSeen, 1);
    EXPECT_FALSE(isBusy());
    EXPECT_TRUE(m.isVisible());

    menuWindows().erase("mnuViewOptions");
    m.mnuViewOptions_Click();
    EXPECT_FALSE(isBusy());
}

TEST_F(ShellMainMenu, SwitchingToTheSampleAndBack)
{
    writeStores("vorndal", {"本店", "二号店"});
    writeFile("vorndal/ttid.dat", {"5", "2", "0", "0", "0", "0", "0", "0", "0", "0"});
    writeFile("vorndal/opt.dat", {"1", "2019", "10", "1", "10", "1", "0"});
    // The real root has no look-up files at all.
    G().RootFolder = "vorndal";
    saveSetting("MainLeft", "1500");
    saveSetting("MainTop", "1200");
    const QPoint stored(twipsToPixelsX(1500), twipsToPixelsY(1200));

    frmMain m;
    ASSERT_TRUE(m.showMain());
    m.Combo1->setListIndex(1);
    m.move(stored + QPoint(40, 40));

    m.Command28_Click();
    EXPECT_EQ(G().RootFolder, "vorndal/sample");
    EXPECT_EQ(m.Command[28]->text(), "真データの表示");
    EXPECT_FALSE(m.Label3[1]->isHidden());
    EXPECT_EQ(comboItems(m), QStringList({sampleStoreName()}));
    EXPECT_EQ(G().YusenTenpo, 0);
    EXPECT_EQ(G().IdKojin, 40);
    EXPECT_EQ(G().HMCount, 5);
    EXPECT_EQ(G().KanriCount, 3);
    // The default tax table of the data switch: the rates in force in Japan.
    EXPECT_EQ(readBytes(at("vorndal/sample/opt.dat")),
              lines({"3", "2000", "1", "1", "5", "2014", "4", "1", "8", "2019", "10", "1", "10", "0", "0"}));
    EXPECT_EQ(m.pos(), stored);
    EXPECT_FALSE(isBusy());

    m.Combo1->setListIndex(0);
    m.move(stored + QPoint(10, 0));
    m.Command28_Click();
    EXPECT_EQ(G().RootFolder, "vorndal");
    EXPECT_EQ(m.Command[28]->text(), "サンプルデータの表示");
    EXPECT_TRUE(m.Label3[1]->isHidden());
    EXPECT_EQ(comboItems(m), QStringList({"本店", "二号店"}));
    EXPECT_EQ(m.Combo1->ListIndex(), 0);
    EXPECT_EQ(G().IdKojin, 5);
    EXPECT_EQ(G().ZeiYear[0], 2019);
    EXPECT_EQ(G().ZeiHasuu, 1);
    // The sample's look-up lists are gone, not kept for the real data.
    EXPECT_EQ(G().GKBankCount, 0);
    EXPECT_EQ(G().GKSyubetuCount, 0);
    EXPECT_EQ(G().HMCount, 0);
    EXPECT_EQ(G().KanriCount, 0);
    EXPECT_EQ(G().KouzaCount, 0);
    EXPECT_EQ(G().SiireCount, 0);
    EXPECT_EQ(G().SitemCount1, 0);
    EXPECT_EQ(m.pos(), stored);
    EXPECT_TRUE(m.isVisible());
}

// Which data the switch goes to is decided by the data shown, not by the
// button's caption (a desktop style may put a shortcut mark into it).
TEST_F(ShellMainMenu, TheSwitchGoesByTheDataShownNotByTheCaption)
{
    writeStores("vorndal", {"本店"});
    writeFile("vorndal/ttid.dat", {"5", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    writeFile("vorndal/opt.dat", {"1", "2019", "10", "1", "10", "1", "0"});
    G().RootFolder = "vorndal";
    frmMain m;
    ASSERT_TRUE(m.showMain());
    m.Command[28]->setText("サンプル&データの表示");
    m.Command28_Click();
    EXPECT_EQ(G().RootFolder, "vorndal/sample");
    EXPECT_EQ(m.Command[28]->text(), "真データの表示");
    m.Command[28]->setText("&真データの表示");
    m.Command28_Click();
    EXPECT_EQ(G().RootFolder, "vorndal");
    EXPECT_EQ(m.Command[28]->text(), "サンプルデータの表示");
}

TEST_F(ShellMainMenu, UnreadableIdFileAfterASwitchEndsTheProgramWritingNothing)
{
    writeStores("vorndal", {"本店"});
    G().RootFolder = "vorndal";
    frmMain m;
    ASSERT_TRUE(m.showMain());
    m.Command28_Click(); // to the sample
    ASSERT_EQ(G().RootFolder, "vorndal/sample");
    {
        MsgBoxScript boxes;
        boxes.expect("IDファイルのオープンに失敗しました。もう一度起動しなおしてください", Msg::OK, "Lumora",
                     Msg::OKOnly);
        m.Command28_Click(); // back: the real root has no ttid.dat
    }
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/ttid.dat")));
    EXPECT_FALSE(QFileInfo::exists(at("vorndal/opt.dat")));
}

TEST_F(ShellMainMenu, EveryButtonCaptionFitsItsButton)
{
    frmMain m;
    ASSERT_TRUE(m.showMain());
    for (size_t n = 1; n < m.Command.size(); ++n) {
        QPushButton* b = m.Command[n];
        if (!b || b->isHidden()) continue;
        for (const QString& line : b->text().split('\n'))
            EXPECT_LT(b->fontMetrics().horizontalAdvance(line), b->width()) << n << " " << line.toStdString();
    }
}

TEST_F(ShellMainMenu, StatusBarToggleFollowsTheCheckMark)
{
    frmMain m;
    ASSERT_TRUE(m.showMain());
    EXPECT_TRUE(m.mnuViewStatusBar->isChecked());
    EXPECT_TRUE(m.sbStatusBar->isVisible());
    m.mnuViewStatusBar->trigger();
    EXPECT_FALSE(m.mnuViewStatusBar->isChecked());
    EXPECT_FALSE(m.sbStatusBar->isVisible());
    m.mnuViewStatusBar_Click();
    EXPECT_TRUE(m.mnuViewStatusBar->isChecked());
    EXPECT_TRUE(m.sbStatusBar->isVisible());
    EXPECT_EQ(m.sbPanels[0]->text(), "ｽﾃｰﾀｽ");
    EXPECT_EQ(m.sbPanels[1]->text(), QDate::currentDate().toString("yyyy/MM/dd"));
}

} // namespace

// The customer list has its own entry in the window table; its main-menu
// button stays hidden.
TEST(ShellMenuWindows, TheCustomerListHasAnEntryBehindItsHiddenButton)
{
    TempDrive drive;
    drive.makeStores({"A"});
    bool opened = false;
    whenModalShown([&](QWidget* w) {
        opened = dynamic_cast<frmbusyo2*>(w) != nullptr;
        static_cast<frmbusyo2*>(w)->Command6_Click();
    });
    EXPECT_TRUE(openMenuWindow("Command26"));
    EXPECT_TRUE(opened);
}

// The other windows behind hidden buttons have their entries too.
TEST(ShellMenuWindows, TheHiddenButtonsOpenTheirWindows)
{
    TempDrive drive;
    drive.makeStores({"A"});
    const struct {
        const char* key;
        std::function<bool(QWidget*)> isIt;
    } cases[] = {
        {"Command18", [](QWidget* w) { return dynamic_cast<sonneki*>(w) != nullptr; }},
        {"Command25", [](QWidget* w) { return dynamic_cast<frmKyuyo3*>(w) != nullptr; }},
        {"Command31", [](QWidget* w) { return dynamic_cast<frmSMBk*>(w) != nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        bool opened = false;
        whenModalShown([&](QWidget* w) {
            opened = c.isIt(w);
            static_cast<Form*>(w)->Unload();
        });
        EXPECT_TRUE(openMenuWindow(c.key));
        EXPECT_TRUE(opened);
    }
}

namespace {
// Lets the event loop run for `ms` milliseconds (timers fire).
void runEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}
} // namespace

// A window system as X11 window managers behave: the frame (a 20 px title
// bar and 1 px borders) is drawn only after the window is shown and reported
// late, in steps (first the borders, then the title bar), without an event
// of its own; the client area stays where the window system put it.
TEST_F(ShellMainMenu, TheFramesPlaceIsKeptOverStartsAndComesBackOnTheScreen)
{
    writeStores("vorndal", {"本店"});
    const QMargins frame(1, 20, 1, 5);
    int step = 0;
    setFrameMarginsSource([&](const QWidget*) -> std::optional<QMargins> {
        if (step == 0) return std::nullopt;
        if (step == 1) return QMargins(1, 1, 1, 1);
        return frame;
    });
    struct Start {
        const char *left, *top;
    };
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // 1500 and 1200 twips are 100 and 80 pixels; the last place is on a
    // monitor that is gone (the window comes back at the bottom right).
    for (const Start& st : {Start{"1500", "1200"}, Start{"90000", "120000"}}) {
        SCOPED_TRACE(st.left);
        saveSetting("MainLeft", st.left);
        saveSetting("MainTop", st.top);
        QRect first;
        for (int start = 1; start <= 3; ++start) {
            step = 0;
            frmMain m;
            ASSERT_TRUE(m.showMain());
            runEventsFor(40);
            step = 1;
            runEventsFor(90);
            step = 2;
            runEventsFor(90);
            const QRect placed = frameRectOf(&m);
            EXPECT_EQ(m.geometry().topLeft(), placed.topLeft() + QPoint(frame.left(), frame.top()));
            EXPECT_TRUE(area.contains(placed.topLeft()));
            if (placed.width() <= area.width() && placed.height() <= area.height()) {
                EXPECT_TRUE(area.contains(placed));
            }
            if (start == 1) first = placed;
            EXPECT_EQ(placed, first) << "start " << start;
            MsgBoxScript script;
            script.expect(QString::fromUtf8(backupQuestion), Msg::No);
            saigo(&m);
        }
        if (QString(st.left) == "1500") {
            EXPECT_EQ(first.topLeft(), QPoint(100, 80));
            EXPECT_EQ(getSetting("MainLeft"), "1500");
            EXPECT_EQ(getSetting("MainTop"), "1200");
        }
    }

    // Once the frame stands in place, a move of the user's stays, and the
    // next start comes back to it.
    saveSetting("MainLeft", "1500");
    saveSetting("MainTop", "1200");
    for (const QPoint expected : {QPoint(100, 80), QPoint(160, 120)}) {
        step = 0;
        frmMain m;
        ASSERT_TRUE(m.showMain());
        runEventsFor(40);
        step = 2;
        runEventsFor(100);
        EXPECT_EQ(frameRectOf(&m).topLeft(), expected);
        m.setGeometry(QRect(QPoint(160, 120) + QPoint(frame.left(), frame.top()), m.size()));
        runEventsFor(100);
        EXPECT_EQ(frameRectOf(&m).topLeft(), QPoint(160, 120));
        MsgBoxScript script;
        script.expect(QString::fromUtf8(backupQuestion), Msg::No);
        saigo(&m);
    }
    EXPECT_EQ(getSetting("MainLeft"), "2400");
    setFrameMarginsSource({});
}
