// Every window is worked by keyboard alone, in the order its screen shows:
// it opens with a control focused; from its first stop, Tab alone reaches
// every control a clerk types into or presses (shown and enabled), each
// once, and comes round to the first, and Shift+Tab walks the same stops
// back; no control comes after one it stands wholly above in the frame (or
// the row or column of a layout) they share, nor after one to its left on
// the same row, unless the window names its own order or a column beside a
// list or grid, or a stack of them, is walked whole (the sales report's
// frames, named below; the payslip's right-hand column); and such a column
// is walked whole, before the lists it stands left of, after those it
// stands right of. A group of options stands where its options stand
// together. A grid whose cells are typed into is one stop: Tab enters it at
// its first editable cell and Shift+Tab at its last, Shift+Tab before the
// first and Tab past the last go back out, and Ctrl+Tab (Ctrl+Shift+Tab)
// leaves it from any cell. Escape in a box open over a cell leaves the clerk
// on that cell's stop. A panel the window shows over its controls holds the
// keys while it shows, and gives the focus back as Escape closes it.
// Windows are opened as the main menu opens them, on the demonstration
// data.
#include "EveryWindow.h"
#include "TestSupport.h"

#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridTab.h"
#include "KeyPresses.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SampleData.h"
#include "SpinBar.h"
#include "TabChain.h"
#include "TabStrip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QAbstractScrollArea>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string_view>

namespace {

// A command button showing nothing: nothing to press.
bool isBlank(const QWidget* c)
{
    const auto* b = qobject_cast<const QPushButton*>(c);
    return b && b->text().isEmpty() && b->icon().isNull();
}

// A box laid over its label that Tab does not stop at: reached where the
// label stands (a sheet's cell, walked by the sheet's rule).
bool overItsLabel(const QWidget* c)
{
    if (!qobject_cast<const TextBox*>(c) || (c->focusPolicy() & Qt::TabFocus) || !c->parentWidget()) return false;
    for (const QObject* o : c->parentWidget()->children())
        if (const auto* l = qobject_cast<const QLabel*>(o); l && l->geometry() == c->geometry()) return true;
    return false;
}

// A control a clerk types into or presses (a spin bar that alone sets its
// value among them).
bool isInput(const QWidget* c)
{
    if (isCellEditor(c) || isBlank(c) || overItsLabel(c)) return false;
    // A box the clerk cannot type into (a figure the window computes).
    if (const auto* box = qobject_cast<const TextBox*>(c); box && box->isReadOnly()) return false;
    // Nor a grid that only shows (a totals line), nor one with nothing the
    // clerk can change now (headings alone; a table whose rows take no
    // figure).
    if (const auto* grid = qobject_cast<const FlexGrid*>(c);
        grid && (grid->displayOnly() || !(hasGridRule(grid) ? gridHasStop(grid) : grid->hasScrollingCell())))
        return false;
    if (qobject_cast<TabStrip*>(c->parentWidget())) return false; // its scroll arrows: the strip is the stop
    return qobject_cast<const TextBox*>(c) || qobject_cast<const ComboBox*>(c) || qobject_cast<const ListBox*>(c) ||
           qobject_cast<const MemoBox*>(c) || qobject_cast<const QAbstractButton*>(c) ||
           qobject_cast<const FlexGrid*>(c) || qobject_cast<const TabStrip*>(c) ||
           (qobject_cast<const SpinBar*>(c) && c->focusPolicy() != Qt::NoFocus);
}

// The controls a clerk types into or presses inside `frame` (a window, a
// panel), as the window shows them.
QList<QWidget*> inputsOf(QWidget* frame)
{
    QList<QWidget*> inputs;
    for (QWidget* c : frame->findChildren<QWidget*>())
        if (c->window() == frame->window() && c->isVisible() && c->isEnabled() && isInput(c)) inputs << c;
    return inputs;
}

// A control as the clerk finds it: its kind, its text, its place.
QString describe(QWidget* w)
{
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->property("text").toString())
        .arg(at.x())
        .arg(at.y());
}

// The stop the focus stands for: itself; the grid (or the sheet's stop) of
// a cell editor; the label a box open over it stands in (or the box a list
// shown over it stands with).
QWidget* stopOf(QWidget* focus, const QList<QWidget*>& stops)
{
    if (!focus || stops.contains(focus)) return focus;
    if (isCellEditor(focus)) {
        QWidget* sheet = editorCell(focus).sheet;
        if (qobject_cast<FlexGrid*>(sheet)) return sheet;
        if (QWidget* place = sheetCellPlace(sheet, 0, 0)) return place;
        if (QWidget* label = tabStandFor(focus)) return label;
    }
    for (QWidget* s : stops)
        if (s->parentWidget() == focus->parentWidget() && s->geometry().contains(focus->geometry().center()) &&
            focus->geometry().contains(s->geometry().center()))
            return s;
    for (QWidget* up = focus->parentWidget(); up; up = up->parentWidget())
        if (stops.contains(up)) return up;
    return focus;
}

// An option button of a group reached at the option chosen: Tab stops once
// in a group of options, the arrows move within it.
bool groupReached(QWidget* input, const QList<QWidget*>& walked)
{
    const auto* option = qobject_cast<QRadioButton*>(input);
    if (!option || !option->group()) return false;
    for (QWidget* w : walked)
        if (auto* o = qobject_cast<QRadioButton*>(w); o && o->group() == option->group()) return true;
    return false;
}

std::vector<std::string> described(const QList<QWidget*>& ws)
{
    std::vector<std::string> out;
    for (QWidget* w : ws) out.push_back(describe(w).toStdString());
    return out;
}

// The clerk is in a grid with the grid rule: on the grid itself, or in a
// box open over one of its cells (or a sheet's).
bool inRuledGrid(QWidget* focus)
{
    if (hasGridRule(focus)) return true;
    return isCellEditor(focus) && hasGridRule(editorCell(focus).sheet);
}

void tabKey(bool forward, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    if (QWidget* w = QApplication::focusWidget())
        pressKey(w, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? mods : mods | Qt::ShiftModifier);
}

// The clerk has just come into a grid from `from` by Tab (forward) or
// Shift+Tab: he is in its first (last) editable cell, or on the grid itself
// where none is; Shift+Tab (Tab) takes him back to `from`, and the same key
// as before into the same cell again.
void checkEntered(QWidget* window, QWidget* from, bool forward)
{
    QWidget* focus = QApplication::focusWidget();
    if (!isCellEditor(focus)) return; // a grid with nothing to edit is a stop of its own
    const EditorCell cell = editorCell(focus);
    tabKey(!forward);
    EXPECT_EQ(stopOf(QApplication::focusWidget(), tabStops(window)), from)
        << (forward ? "Shift+Tab from the first cell" : "Tab from the last cell") << " of a grid after "
        << describe(from).toStdString() << " does not go back";
    tabKey(forward);
    const EditorCell again = editorCell(QApplication::focusWidget());
    EXPECT_TRUE(isCellEditor(QApplication::focusWidget()) && again.sheet == cell.sheet && again.row == cell.row &&
                again.col == cell.col)
        << "the grid after " << describe(from).toStdString() << " is entered at another cell";
}

// The window walked by Tab (Shift+Tab) from its first stop until the focus
// is back there: the stops in the order reached.
QList<QWidget*> walkWindow(QWidget* w, bool forward)
{
    const QList<QWidget*> stops = tabStops(w);
    tabOn(stops.last(), true); // the clerk comes to the first stop as Tab brings him
    QList<QWidget*> walked{stopOf(QApplication::focusWidget(), tabStops(w))};
    for (int i = 0; i < 1000; ++i) {
        // Out of a grid from any cell by Ctrl+Tab; elsewhere Tab.
        tabKey(forward, inRuledGrid(QApplication::focusWidget()) ? Qt::ControlModifier : Qt::NoModifier);
        // The order kept for the window is the screen's as it now stands
        // (boxes opened and closed, grids entered and left on the way).
        EXPECT_EQ(described(tabStops(w)), described(tabStopsAfresh(w))) << "the order kept is stale";
        QWidget* at = stopOf(QApplication::focusWidget(), tabStops(w));
        if (at == walked.first()) break;
        EXPECT_FALSE(walked.contains(at)) << describe(at).toStdString() << " reached twice";
        if (walked.contains(at)) break;
        if (inRuledGrid(QApplication::focusWidget())) checkEntered(w, walked.last(), forward);
        walked << at;
    }
    EXPECT_EQ(stopOf(QApplication::focusWidget(), tabStops(w)), walked.first()) << "not round";
    return walked;
}

// Where a control lies, from itself out to its window: each widget, and
// between a widget and its parent the rows and columns of the parent's
// layout that hold it, innermost first.
struct Place {
    const void* node;
    QRect r;
    const QWidget* frame = nullptr; // the node when it is a widget
};

bool holds(const QLayout* l, const QWidget* w, QList<Place>& inner)
{
    if (l->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
    for (int i = 0; i < l->count(); ++i)
        if (const QLayout* sub = l->itemAt(i)->layout(); sub && holds(sub, w, inner)) {
            inner << Place{sub, sub->geometry()};
            return true;
        }
    return false;
}

// Where an option of a group stands: with the other options of its group
// beside it, together, when nothing else stands among them (Tab stops once
// in a group, where the group stands).
QRect placeOf(const QWidget* x)
{
    const auto* option = qobject_cast<const QRadioButton*>(x);
    if (!option || !x->parentWidget()) return x->geometry();
    QRect together;
    QList<QWidget*> others; // what else stands in the frame
    for (QObject* o : x->parentWidget()->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || !c->isVisible()) continue;
        const auto* other = qobject_cast<const QRadioButton*>(c);
        if (other && (option->group() ? other->group() == option->group() : !other->group() && other->autoExclusive()))
            together = together.united(other->geometry());
        else if (c->isEnabled() && (isInput(c) || !inputsOf(c).isEmpty()))
            others << c;
    }
    for (const QWidget* c : others)
        if (together.contains(c->geometry().center())) return x->geometry();
    return together;
}

QList<Place> placesOf(QWidget* w)
{
    QList<Place> path;
    for (QWidget* x = w; x && !x->isWindow(); x = x->parentWidget()) {
        path << Place{x, placeOf(x), x};
        if (const QLayout* l = x->parentWidget()->layout()) holds(l, x, path);
    }
    path << Place{w->window(), QRect(), w->window()};
    return path;
}

bool isList(const QWidget* w) { return qobject_cast<const FlexGrid*>(w) || qobject_cast<const QAbstractItemView*>(w); }

// The lists and grids shown in `frame`, one under another (each overlapping
// the one over it by half the narrower's width, the gap between them at
// most half the shorter's height, with nothing but command buttons in it):
// each stack is its lists, a list standing alone one of its own.
struct Stack {
    QList<QWidget*> lists;
    QRect r;
};

// Where a widget of `frame` is a neighbour of others: the innermost row or
// column of the frame's layout holding it, else the frame (its layout's own
// items and the widgets no layout places).
const void* levelOf(const QWidget* frame, const QWidget* c)
{
    QList<Place> inner;
    if (const QLayout* l = frame->layout(); l && holds(l, c, inner) && !inner.isEmpty()) return inner.first().node;
    return frame;
}

QList<Stack> stacksIn(const QWidget* frame, const void* level)
{
    QList<QWidget*> lists, others, buttons;
    for (QObject* o : frame->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || !c->isVisible()) continue;
        if (isList(c) && levelOf(frame, c) == level) lists << c;
        else if (qobject_cast<QPushButton*>(c)) buttons << c;
        else if (isInput(c) || !inputsOf(c).isEmpty()) others << c;
    }
    std::stable_sort(lists.begin(), lists.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    QList<Stack> stacks;
    for (QWidget* l : lists) {
        const QRect lr = l->geometry();
        Stack* under = nullptr;
        for (Stack& st : stacks) {
            const QRect u = st.lists.last()->geometry();
            const int left = std::max(u.left(), lr.left()), right = std::min(u.right(), lr.right());
            int top = lr.top(); // of the list, or of the buttons over it
            for (const QWidget* b : buttons)
                if (const QRect br = b->geometry(); br.top() > u.bottom() && br.bottom() < lr.top() &&
                                                    br.center().x() >= lr.left() && br.center().x() <= lr.right())
                    top = std::min(top, br.top());
            if (lr.top() <= u.bottom() || 2 * (right - left + 1) < std::min(u.width(), lr.width()) ||
                2 * (top - u.bottom() - 1) > std::min(u.height(), lr.height()))
                continue;
            const bool between = std::any_of(others.begin(), others.end(), [&](const QWidget* c) {
                const QPoint m = c->geometry().center();
                return m.y() > u.bottom() && m.y() < lr.top() && m.x() >= left && m.x() <= right;
            });
            if (!between) under = &st;
        }
        if (under) {
            under->lists << l;
            under->r = under->r.united(lr);
        } else {
            stacks << Stack{{l}, lr};
        }
    }
    return stacks;
}

// Places ra and rb in `frame` stand on either side of an edge of a list or
// grid of the frame, or a stack of them, taller than both, each beside it or
// over it (a column of boxes beside a list or a stack and the lists with
// their buttons are walked each whole).
bool apartByAList(const QWidget* frame, const QRect& ra, const QRect& rb)
{
    if (!frame) return false;
    QList<Stack> stacks;
    QSet<const void*> levels;
    for (const QObject* o : frame->children())
        if (const auto* l = qobject_cast<const QWidget*>(o); l && l->isVisible() && isList(l)) levels << levelOf(frame, l);
    for (const void* level : levels) stacks += stacksIn(frame, level);
    for (const Stack& st : stacks) {
        const QRect r = st.r;
        const auto side = [&r](const QRect& x) { return x.right() < r.left() ? -1 : x.left() > r.right() ? 1 : 0; };
        const auto along = [&r](const QRect& x) {
            return x.height() < r.height() && x.center().y() <= r.bottom() && x.bottom() >= r.top() - 2 * x.height();
        };
        if (side(ra) != side(rb) && along(ra) && along(rb)) return true;
    }
    return false;
}

// The widget of `frame` that holds `w` (or is it); none when it lies
// elsewhere.
QWidget* childOf(const QWidget* frame, QWidget* w)
{
    while (w && w->parentWidget() != frame) w = w->parentWidget();
    return w;
}

// A column of stops beside a list or a stack of lists (standing wholly left
// or right of it, shorter, its middle within the stack's height, a
// neighbour of its lists in their frame or their row or column of its
// layout) is walked whole: left of it, before all its lists; right of it,
// after them.
void checkColumnsWalkedWhole(QWidget* w, const QList<QWidget*>& walked)
{
    QSet<std::pair<QWidget*, const void*>> levels;
    for (QWidget* l : w->findChildren<QWidget*>())
        if (l->window() == w && l->isVisible() && isList(l))
            levels.insert({l->parentWidget(), levelOf(l->parentWidget(), l)});
    for (const auto& [frame, level] : levels)
        for (const Stack& st : stacksIn(frame, level)) {
            QList<int> left, right, lists;
            for (int i = 0; i < walked.size(); ++i) {
                QWidget* c = childOf(frame, walked[i]);
                if (!c || levelOf(frame, c) != level) continue;
                if (st.lists.contains(c)) {
                    lists << i;
                    continue;
                }
                const QRect r = placeOf(c);
                if (r.height() >= st.r.height() || r.center().y() < st.r.top() || r.center().y() > st.r.bottom())
                    continue;
                if (r.right() < st.r.left()) left << i;
                else if (r.left() > st.r.right()) right << i;
            }
            if (lists.isEmpty()) continue;
            const QString at = describe(st.lists.first());
            for (const QList<int>* side : {&left, &right}) {
                if (!side->isEmpty()) {
                    EXPECT_EQ(side->last() - side->first() + 1, side->size())
                        << "the column " << (side == &left ? "left" : "right") << " of the grids from "
                        << at.toStdString() << " is cut, at " << describe(walked[side->first()]).toStdString();
                }
            }
            if (!left.isEmpty()) {
                EXPECT_LT(left.last(), lists.first()) << "the column left of " << at.toStdString();
            }
            if (!right.isEmpty()) {
                EXPECT_GT(right.first(), lists.last()) << "the column right of " << at.toStdString();
            }
        }
}

// The panels the window shows over its controls: frames (no control of
// their own kind) that hold controls, laid by no layout, hidden as the
// window opens, standing over controls the window shows and painting over
// them (a section shown in place of another, at the same place, is none).
QList<QWidget*> panelsOf(QWidget* w)
{
    const auto in = [w](const QWidget* c) { return QRect(c->mapTo(w, QPoint(0, 0)), c->size()); };
    // What a panel lies over: the window's inputs, and its grids whatever
    // they hold now (an empty list is no stop, but the panel covers it).
    QList<QWidget*> shown = inputsOf(w);
    for (FlexGrid* g : w->findChildren<FlexGrid*>())
        if (g->window() == w && g->isVisible() && !shown.contains(g)) shown << g;
    QList<QWidget*> panels;
    for (QWidget* p : w->findChildren<QWidget*>()) {
        if (p->window() != w || !p->isHidden() || !p->autoFillBackground() || isInput(p) || isCellEditor(p) ||
            qobject_cast<QAbstractScrollArea*>(p) || !p->parentWidget()->isVisible())
            continue;
        QList<Place> ignored;
        if (const QLayout* l = p->parentWidget()->layout(); l && holds(l, p, ignored)) continue;
        const QList<QWidget*> inside = p->findChildren<QWidget*>();
        if (std::none_of(inside.begin(), inside.end(), [](const QWidget* c) { return isInput(c); })) continue;
        const QRect r = in(p);
        if (std::any_of(shown.begin(), shown.end(), [&](const QWidget* c) { return r.intersects(in(c)); }))
            panels << p;
    }
    return panels;
}

// A panel shown over the window holds the keys while it shows: the focus
// goes into it as it shows; Tab and Shift+Tab walk its controls only and
// reach each; Escape closes it (an editor open over a cell first) and the
// focus is back on the control that had it.
void checkPanelHoldsTheKeys(QWidget* w, QWidget* panel)
{
    QWidget* opener = tabStops(w).first();
    opener->setFocus();
    panel->show(); // as its button shows it
    panel->raise();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget())) << "the focus stays behind it as it shows";
    const QList<QWidget*> inputs = inputsOf(panel);
    for (bool forward : {true, false}) {
        const QList<QWidget*> walked = walkWindow(w, forward);
        for (QWidget* s : walked) EXPECT_TRUE(panel->isAncestorOf(s)) << describe(s).toStdString() << " reached behind it";
        for (QWidget* input : inputs)
            EXPECT_TRUE(walked.contains(input) || groupReached(input, walked))
                << describe(input).toStdString() << " in it is not reached";
    }
    if (isCellEditor(QApplication::focusWidget())) pressAtFocus(Qt::Key_Escape);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible()) << "Escape does not close it";
    EXPECT_EQ(QApplication::focusWidget(), opener) << "the focus is not back where it was";
    panel->hide();
}

// a comes before b in the walk: b neither stands wholly above a nor to its
// left on the same row, in the frame or layout both lie in, unless a list or
// grid stands between them with a column beside it.
QString outOfOrder(QWidget* a, QWidget* b)
{
    const QList<Place> pa = placesOf(a), pb = placesOf(b);
    for (int i = 1; i < pa.size(); ++i) {
        const auto shared = std::find_if(pb.begin(), pb.end(), [&](const Place& p) { return p.node == pa[i].node; });
        if (shared == pb.end()) continue;
        if (shared == pb.begin()) return {}; // b holds a
        const QRect ra = pa[i - 1].r, rb = (shared - 1)->r;
        const bool above = rb.bottom() < ra.top();
        const bool leftOnRow = rb.top() == ra.top() && rb.height() == ra.height() && rb.right() < ra.left();
        if ((!above && !leftOnRow) || apartByAList(pa[i].frame, ra, rb)) return {};
        return describe(b) + QStringLiteral(" comes after ") + describe(a);
    }
    return {};
}

} // namespace

TEST(TabOrder, EveryWindowIsWalkedByTabAloneInTheScreensOrder)
{
    TempDrive drive;
    const std::vector<WindowMaker> windows = everyWindow();
    // Windows that name an order of their own.
    const std::set<std::string_view> ownOrder = {"frmKoguti", "frmSentaku2", "frmPriMode"};
    std::set<std::string_view> withPanels;
    auto& g = G();
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        g.PersSinki = std::string_view(name) == "frmpers2" ? 1 : 0;
        auto w = make();
        if (!openLoaded(w.get())) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        makeActive(w.get());
        const QList<QWidget*> stops = tabStops(w.get());
        if (stops.isEmpty()) { // a window of nothing to type or press (the splash)
            EXPECT_TRUE(inputsOf(w.get()).isEmpty());
            continue;
        }
        // Tab from the first stop until the focus is back there. A stop may
        // come into the walk as it goes (a list's pick enabling its buttons);
        // those there from the start are all reached, and Shift+Tab walks
        // the same stops back.
        const QList<QWidget*> inputs = inputsOf(w.get());
        const QList<QWidget*> walked = walkWindow(w.get(), true);
        for (QWidget* input : inputs)
            EXPECT_TRUE(walked.contains(input) || groupReached(input, walked))
                << describe(input).toStdString() << " is not reached";
        // Back the same way, over the stops both walks met (a stop may come
        // or go as the walk goes: a pick enabling buttons).
        QList<QWidget*> back = walkWindow(w.get(), false);
        for (QWidget* input : inputs)
            EXPECT_TRUE(back.contains(input) || groupReached(input, back))
                << describe(input).toStdString() << " is not reached by Shift+Tab";
        if (back.size() > 1) std::reverse(back.begin() + 1, back.end());
        QList<QWidget*> both;
        for (QWidget* s : walked)
            if (back.contains(s)) both << s;
        back.removeIf([&](QWidget* s) { return !both.contains(s); });
        EXPECT_EQ(described(back), described(both)) << "Shift+Tab does not walk back the way Tab came";
        if (!ownOrder.count(name)) {
            for (int i = 0; i < walked.size(); ++i)
                for (int j = i + 1; j < walked.size(); ++j)
                    if (const QString why = outOfOrder(walked[i], walked[j]); !why.isEmpty())
                        ADD_FAILURE() << why.toStdString();
            checkColumnsWalkedWhole(w.get(), walked);
        }
        for (QWidget* panel : panelsOf(w.get())) {
            SCOPED_TRACE(describe(panel).toStdString());
            withPanels.insert(name);
            checkPanelHoldsTheKeys(w.get(), panel);
        }
        w->hide();
    }
    // The panels are found: the bulk input of attendees, the last month's
    // shifts, the banks' totals.
    EXPECT_EQ(withPanels, (std::set<std::string_view>{"frmNippou", "Shift", "frmMItiran"}));
    setMsgBoxHandler(before);
}

// Every window opens with a control focused, and keeps one: a box opened
// over a cell (a grid's, a sheet's, a label's) as Tab opens it, closed by
// Escape, leaves the clerk on the stop it stood for.
TEST(TabOrder, EveryWindowOpensWithAControlFocusedAndKeepsOneAfterEscape)
{
    TempDrive drive;
    auto& g = G();
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    const auto usable = [](QWidget* w, QWidget* f) {
        return f && f != w && f->window() == w && f->isVisible() && f->isEnabled();
    };
    for (const auto& [name, make] : everyWindow()) {
        SCOPED_TRACE(name);
        g.PersSinki = std::string_view(name) == "frmpers2" ? 1 : 0;
        auto w = make();
        if (!openLoaded(w.get())) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        // Focused by its opening, not by the activation's own pick.
        QWidget* opened = w->focusWidget();
        makeActive(w.get());
        const QList<QWidget*> stops = tabStops(w.get());
        if (stops.isEmpty()) continue; // the splash
        EXPECT_TRUE(usable(w.get(), opened)) << "opens with no control focused";
        EXPECT_EQ(QApplication::focusWidget(), opened);
        for (int i = 0; i < stops.size(); ++i) {
            QWidget* s = stops[i];
            if (!s->isVisible() || !s->isEnabled()) continue;
            tabOn(stops[(i + stops.size() - 1) % stops.size()], true);
            QWidget* box = QApplication::focusWidget();
            if (!isCellEditor(box)) continue;
            ASSERT_EQ(stopOf(box, tabStops(w.get())), s) << describe(s).toStdString();
            pressKey(box, Qt::Key_Escape);
            QWidget* now = QApplication::focusWidget();
            EXPECT_FALSE(box->isVisible()) << describe(s).toStdString() << ": Escape leaves its box open";
            EXPECT_TRUE(usable(w.get(), now)) << describe(s).toStdString() << ": no control focused after Escape";
            EXPECT_EQ(stopOf(now, tabStops(w.get())), s) << describe(s).toStdString() << ": the focus left it";
        }
        w->hide();
    }
    setMsgBoxHandler(before);
}

// The sales report's 売上 and 店舗保留金 frames: each column of boxes beside
// its grid is walked whole, then the grid's 削除 and the grid (no 削除
// between 現金売上 and 総売上), by Tab and back by Shift+Tab as the clerk
// walks them, out of a grid by Ctrl+Tab.
TEST(TabOrder, TheSalesReportsColumnsBesideTheirGridsAreWalkedWhole)
{
    TempDrive drive;
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    frmNippou2 f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    // Where the clerk stands: a box open over its label is the label's
    // place, a cell editor its grid.
    const auto place = [&f]() -> QWidget* {
        QWidget* at = QApplication::focusWidget();
        for (size_t i = 0; i < f.txt.size(); ++i)
            if (at == f.txt[i] && f.Label10[i]) return f.Label10[i];
        if (isCellEditor(at)) return editorCell(at).sheet;
        return at;
    };
    const auto walkFrom = [&](int box, int steps, bool forward) {
        f.Label10_Click(box);
        QList<QWidget*> seen{place()};
        for (int i = 0; i < steps; ++i) {
            tabKey(forward, inRuledGrid(QApplication::focusWidget()) ? Qt::ControlModifier : Qt::NoModifier);
            seen << place();
        }
        return seen;
    };
    const auto label = [&f](int i) -> QWidget* { return f.Label10[size_t(i)]; };
    const QList<QWidget*> sales = {label(5), label(6), label(37), label(7), f.Command3, f.Command2[3], f.Grid5};
    const QList<QWidget*> reserve = {label(25), label(34), label(36), label(35), label(38),
                                     label(26), label(27), f.Command2[0], f.Grid4};
    const auto boxOf = [&f](QWidget* w) {
        const auto at = std::find(f.Label10.begin(), f.Label10.end(), w);
        return at == f.Label10.end() ? -1 : int(at - f.Label10.begin());
    };
    for (const QList<QWidget*>& frame : {sales, reserve}) {
        const int steps = int(frame.size()) - 1;
        const QList<QWidget*> forward = walkFrom(boxOf(frame.first()), steps + 1, true);
        EXPECT_EQ(described(forward.mid(0, frame.size())), described(frame));
        // Back from the box after the frame.
        const int next = boxOf(forward.last());
        ASSERT_GE(next, 0) << describe(forward.last()).toStdString();
        const QList<QWidget*> back = walkFrom(next, steps + 1, false).mid(1);
        EXPECT_EQ(described(back), described(QList<QWidget*>(frame.rbegin(), frame.rend())));
    }
    setMsgBoxHandler(before);
}
