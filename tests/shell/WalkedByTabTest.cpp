// A window walked by Tab changes nothing: every window as the main menu
// opens it on the demonstration data, walked once round by Tab from its
// first stop (a grid whose cells Tab walks entered, its editor moved on
// from cell to cell, closed by Escape and the grid left by Ctrl+Tab; a box
// open over a label closed by Escape; the view changed on the way: a row
// of tabs turned to its next page, an entry of a list chosen), and back
// round by Shift+Tab the same way (the view left as it is), nothing typed,
// then closed, asks nothing and says nothing.
#include "EveryWindow.h"
#include "TestSupport.h"

#include "CellEditor.h"
#include "FlexGrid.h"
#include "GridTab.h"
#include "KeyPresses.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "MonthFiles.h"
#include "RosterFiles.h"
#include "TabChain.h"
#include "TabStrip.h"

#include <QApplication>

#include <set>
#include <string>
#include <string_view>

namespace {

// The roster and the customer list in memory, as their files would hold them.
std::vector<QByteArray> rosterLists()
{
    return recordBytesOf([] { return hozonMeibo(QStringLiteral("meibo.dat")) && hozonMeibok(QStringLiteral("meibok.dat")); });
}

// The stop the focus stands for: a cell editor stands for its grid (a
// sheet's for the sheet's stop), a box open over a label for its label.
QWidget* standsFor(QWidget* focus)
{
    if (!isCellEditor(focus)) return focus;
    const EditorCell cell = editorCell(focus);
    if (qobject_cast<FlexGrid*>(cell.sheet)) return cell.sheet;
    if (QWidget* place = sheetCellPlace(cell.sheet, 0, 0)) return place;
    return editorHome(focus);
}

// A grid that only shows (a totals line): never where the clerk stands.
bool onlyShows(const QWidget* w)
{
    const auto* g = qobject_cast<const FlexGrid*>(w);
    return g && g->displayOnly();
}

// Where the clerk stands in a grid is a heading: a fixed cell, or in a grid
// whose cells the keys walk a cell they never stop on (the focus on the
// grid itself, or on an editor open over one of its cells).
bool onAHeading(QWidget* focus)
{
    auto* g = qobject_cast<FlexGrid*>(focus);
    int r = g ? g->Row() : -1, c = g ? g->Col() : -1;
    if (!g && isCellEditor(focus) && focus->isVisible()) {
        const EditorCell cell = editorCell(focus);
        g = qobject_cast<FlexGrid*>(cell.sheet);
        r = cell.row;
        c = cell.col;
    }
    if (!g) return false;
    if (r < g->FixedRows() || c < g->FixedCols()) return true;
    return hasGridRule(g) && !isGridStop(g, r, c);
}

// A key where the focus is; after it the focus stands on no grid that only
// shows, nor on a heading, and in view.
void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget* w = QApplication::focusWidget()) pressKey(w, k, mods);
    QWidget* now = QApplication::focusWidget();
    EXPECT_FALSE(onlyShows(now)) << "a key left the clerk on a totals grid";
    EXPECT_FALSE(onAHeading(now)) << "a key left the clerk on a heading of " << now->objectName().toStdString();
    EXPECT_TRUE(!now || now->isVisible()) << "a key left the focus on a control not shown";
}

// Attendance in the demonstration store's month shown (April 2026): its
// last two employees (the payslip's first) on the 1st to the 15th, with
// nominations, companion visits and a day payment, so the reports and the
// payslip show figures in their cells.
void demonstrationAttendance()
{
    auto& g = G();
    ASSERT_EQ(yomiMeibo(storeFile(0, QStringLiteral("meibo.dat")).value()), ReadStatus::Ok);
    ASSERT_GE(g.MeiboCount, 2);
    for (size_t d = 1; d <= 31; ++d) g.NippouData[d] = NippouDay{};
    for (size_t d = 1; d <= 15; ++d) {
        NippouDay& day = g.NippouData[d];
        for (size_t j = 0; j < 2; ++j) {
            day.SyukkinId[j] = g.MeiboData[size_t(g.MeiboCount) - 1 - j].Id;
            day.Jikan[j] = 7.5;
            day.Honsimei[j] = 1;
            day.Douhan[j] = d % 3 == 0 ? 1 : 0;
            day.Hibarai[j] = d == 15 ? 3000 : 0;
        }
        day.Ninzu = 2;
    }
    ASSERT_TRUE(hozonNippou(monthFile(storeFolder(0), QString(), 2026, 4, QStringLiteral(".dat")).value()));
}

// Walks `w` once round by Tab from its first stop (by Shift+Tab from its
// last: `forward` false, changing no view).
void walkRound(QWidget* w, bool forward)
{
    const QList<QWidget*> stops = tabStops(w);
    if (stops.isEmpty()) return;
    const int tab = forward ? Qt::Key_Tab : Qt::Key_Backtab;
    tabOn(forward ? stops.last() : stops.first(), forward);
    QWidget* first = standsFor(QApplication::focusWidget());
    bool listChosen = !forward;
    for (int i = 0; i < 4 * stops.size() + 20; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f) break;
        const auto inEditorOf = [](const QWidget* sheet) {
            QWidget* now = QApplication::focusWidget();
            return isCellEditor(now) && now->isVisible() && editorCell(now).sheet == sheet;
        };
        if (isCellEditor(f) && f->isVisible()) {
            QWidget* sheet = editorCell(f).sheet;
            if (hasGridRule(sheet)) {
                // On from cell to cell, as long as the grid goes on; then
                // out of it by Escape and Ctrl+Tab.
                for (int n = 0; n < 40 && inEditorOf(sheet); ++n) key(tab);
                if (inEditorOf(sheet)) {
                    key(Qt::Key_Escape);
                    key(tab, Qt::ControlModifier);
                }
            } else {
                key(Qt::Key_Escape); // the box closed, the clerk on its label
                key(tab);
            }
        } else {
            // What is shown changed: the next page, an entry chosen.
            if (forward && qobject_cast<TabStrip*>(f)) key(Qt::Key_Right);
            // The window's first list chooses what the window shows (a store
            // of the register, a supplier, a person of the roster).
            if (auto* list = qobject_cast<ListBox*>(f); list && list->count() > 0 && !listChosen) {
                key(Qt::Key_Down);
                listChosen = true;
            }
            key(tab, hasGridRule(f) ? Qt::ControlModifier : Qt::NoModifier);
        }
        if (standsFor(QApplication::focusWidget()) == first) return;
    }
    ADD_FAILURE() << "the walk did not come round";
}

} // namespace

TEST(WalkedByTab, AWindowWalkedRoundAndClosedAsksNothing)
{
    QStringList said;
    const MsgBoxHandler before = setMsgBoxHandler({});
    for (const auto& [name, make] : everyWindow()) {
        const std::string_view n(name);
        // The main menu's closing is the program's end (its own question).
        if (n == "frmMain" || n == "frmSplash") continue;
        SCOPED_TRACE(name);
        TempDrive drive;
        ASSERT_TRUE(openDemonstrationStore());
        demonstrationAttendance();
        G().YusenTenpo = 0;
        G().PersSinki = n == "frmpers2" ? 1 : 0;
        // What an opening asks is answered the way that changes nothing.
        setMsgBoxHandler(cautiousAnswer);
        auto w = make();
        if (!openLoaded(w.get())) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        auto* form = dynamic_cast<FormBase*>(w.get());
        ASSERT_NE(form, nullptr);
        makeActive(w.get());
        const std::vector<QByteArray> listsOpened = rosterLists();
        said.clear();
        setMsgBoxHandler([&said](const QString& text, int flags, const QString& title) {
            said << text;
            return cautiousAnswer(text, flags, title);
        });
        walkRound(w.get(), true);
        walkRound(w.get(), false);
        EXPECT_TRUE(said.isEmpty()) << "the walk was told: " << said.join(" / ").toStdString();
        // A card hands its changes to the window that opened it: none.
        EXPECT_TRUE(rosterLists() == listsOpened) << "the roster or the customer list changed";
        said.clear();
        form->Unload();
        // The sales report's day shown takes its hours from the attendance
        // report as it opens: a change its closing asks about (cautiously
        // answered, it stays open), the walk none.
        const bool takesHours = n == "frmNippou2";
        EXPECT_EQ(form->isLoaded(), takesHours) << "closing";
        EXPECT_EQ(said, takesHours ? QStringList{QStringLiteral("データを保存しますか")} : QStringList{})
            << "closing asked: " << said.join(" / ").toStdString();
        // Whatever it asked, the window goes without keeping anything.
        setMsgBoxHandler([](const QString&, int flags, const QString&) {
            const int buttons = flags & 7;
            return buttons == Msg::YesNoCancel ? int(Msg::No) : buttons == Msg::YesNo ? int(Msg::Yes) : int(Msg::OK);
        });
        if (form->isLoaded()) form->Unload();
        if (form->isLoaded()) w->hide();
    }
    setMsgBoxHandler(before);
}

// The windows with a totals grid under their list (the attendance report,
// the cash book, both journal lists, the sales list, the income-tax list),
// and the shift table's last-month panel: the grid that only shows is no
// stop, walked once round by Tab from the first stop the focus never
// stands on it (checked after each key), and a click on it leaves the
// clerk where he was.
TEST(WalkedByTab, ATotalsGridIsNoStopAndTakesNoClick)
{
    const MsgBoxHandler before = setMsgBoxHandler({});
    std::set<std::string> withTotals;
    for (const auto& [name, make] : everyWindow()) {
        const std::string_view n(name);
        if (n == "frmMain" || n == "frmSplash") continue;
        SCOPED_TRACE(name);
        TempDrive drive;
        ASSERT_TRUE(openDemonstrationStore());
        demonstrationAttendance();
        G().YusenTenpo = 0;
        G().PersSinki = n == "frmpers2" ? 1 : 0;
        setMsgBoxHandler(cautiousAnswer);
        auto w = make();
        if (!openLoaded(w.get())) continue;
        QList<FlexGrid*> totals;
        for (FlexGrid* g : w->findChildren<FlexGrid*>())
            if (g->window() == w.get() && g->displayOnly()) totals << g;
        if (!totals.isEmpty()) {
            withTotals.insert(name);
            makeActive(w.get());
            for (FlexGrid* g : totals) EXPECT_FALSE(tabStops(w.get()).contains(g));
            walkRound(w.get(), true);
            QWidget* at = QApplication::focusWidget();
            for (FlexGrid* g : totals) {
                if (!g->isVisible()) continue;
                clickAt(g->viewport(), g->viewport()->rect().center());
                EXPECT_EQ(QApplication::focusWidget(), at) << "a click on the totals took the focus";
            }
        }
        auto* form = dynamic_cast<FormBase*>(w.get());
        setMsgBoxHandler([](const QString&, int flags, const QString&) {
            const int buttons = flags & 7;
            return buttons == Msg::YesNoCancel ? int(Msg::No) : buttons == Msg::YesNo ? int(Msg::Yes) : int(Msg::OK);
        });
        if (form && form->isLoaded()) form->Unload();
        if (form && form->isLoaded()) w->hide();
    }
    setMsgBoxHandler(before);
    // The shift table's is its last-month panel's days, which only show.
    EXPECT_EQ(withTotals,
              (std::set<std::string>{"frmNippou", "frmKG", "frmGHJ2", "frmYHJ", "frmUitiran", "frmZei2", "Shift"}));
}

// No stop rests on a heading where there is nothing yet: every window
// walked once round by Tab and back by Shift+Tab on a store holding nothing
// (no steps in the back tables, no rows in the rate tables, no lines
// anywhere), the focus checked after each key (on no heading, no totals
// grid, nothing hidden), as the walk on the demonstration data checks it.
TEST(WalkedByTab, NoStopRestsOnAHeadingOfAnEmptyStore)
{
    const MsgBoxHandler before = setMsgBoxHandler({});
    for (const auto& [name, make] : everyWindow()) {
        const std::string_view n(name);
        if (n == "frmMain" || n == "frmSplash") continue;
        SCOPED_TRACE(name);
        TempDrive drive;
        G().TodayY = 2026;
        G().TodayM = 4;
        G().TodayD = 15;
        drive.makeStores({QStringLiteral("A")});
        G().YusenTenpo = 0;
        G().PersSinki = n == "frmpers2" ? 1 : 0;
        setMsgBoxHandler(cautiousAnswer);
        auto w = make();
        if (!openLoaded(w.get())) continue;
        makeActive(w.get());
        walkRound(w.get(), true);
        walkRound(w.get(), false);
        auto* form = dynamic_cast<FormBase*>(w.get());
        setMsgBoxHandler([](const QString&, int flags, const QString&) {
            const int buttons = flags & 7;
            return buttons == Msg::YesNoCancel ? int(Msg::No) : buttons == Msg::YesNo ? int(Msg::Yes) : int(Msg::OK);
        });
        if (form && form->isLoaded()) form->Unload();
        if (form && form->isLoaded()) w->hide();
    }
    setMsgBoxHandler(before);
}
