#include "TabChain.h"

#include "CellEditor.h"
#include "FlexGrid.h"
#include "GridTab.h"
#include "TextBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// The names the window's and the labels' helpers go by (made once: the
// order is taken at every key).
const QString& chainName()
{
    static const QString name = QStringLiteral("lumoraTabChain");
    return name;
}
const QString& standName()
{
    static const QString name = QStringLiteral("lumoraTabStand");
    return name;
}

// What tabOpensBox (and tabEntersAt) keeps: a child of the label. A box's
// label with the focus takes a figure typed, Enter and F2 to open the box.
class TabStand : public QObject {
public:
    TabStand(QWidget* label, QWidget* b, std::function<void(bool)> e, bool keys)
        : QObject(label), box(b), enter(std::move(e)), m_label(label)
    {
        setObjectName(standName());
        if (keys) label->installEventFilter(this);
    }
    QPointer<QWidget> box;
    std::function<void(bool forward)> enter;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_label || e->type() != QEvent::KeyPress || !m_label->hasFocus() || !enter)
            return QObject::eventFilter(watched, e);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const bool figure = isFigureKey(k->text());
        if (!figure && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter && k->key() != Qt::Key_F2)
            return false;
        enter(true);
        if (figure) typeIntoOpenedBox(m_label->window(), k);
        return true;
    }

private:
    QWidget* m_label;
};

// What setTabChain keeps: a child of the window.
class NamedChain : public QObject {
public:
    explicit NamedChain(QWidget* window) : QObject(window) { setObjectName(chainName()); }
    QList<QPointer<QWidget>> order;
};

// The panels shown over a window that hold its keys (holdKeysWhileShown),
// each keeping a KeyPanel (below) as its child.
QList<QPointer<QWidget>>& keyPanels()
{
    static QList<QPointer<QWidget>> panels;
    return panels;
}

// The panel holding `window`'s keys: one shown over it, the innermost
// where one lies in another; none when none shows.
QWidget* panelShown(const QWidget* window)
{
    QWidget* shown = nullptr;
    for (const QPointer<QWidget>& p : keyPanels())
        if (p && p->window() == window && p->isVisible() && (!shown || shown->isAncestorOf(p))) shown = p;
    return shown;
}

const QString& panelName()
{
    static const QString name = QStringLiteral("lumoraKeyPanel");
    return name;
}

// What holdKeysWhileShown keeps: a child of the panel. As the panel shows
// over its window, the focus goes to its first stop, the control that had
// it noted; as the panel hides with the focus in it, the focus goes back
// there (else to the window's first stop).
class KeyPanel : public QObject {
public:
    KeyPanel(QWidget* panel, QAbstractButton* c) : QObject(panel), close(c), m_panel(panel)
    {
        setObjectName(panelName());
        panel->installEventFilter(this);
    }
    QPointer<QAbstractButton> close;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_panel) return false;
        // Shown by the program over a window that shows; hidden by the
        // program (not with its window).
        if (e->type() == QEvent::ShowToParent && m_panel->isVisible()) taken();
        else if (e->type() == QEvent::Hide && m_panel->isHidden()) givenBack();
        return false;
    }

private:
    void taken()
    {
        QWidget* window = m_panel->window();
        QWidget* had = window->focusWidget();
        if (!m_panel->isAncestorOf(had)) m_opener = had;
        const QList<QWidget*> stops = tabStops(window);
        if (!stops.isEmpty() && m_panel->isAncestorOf(stops.first())) stops.first()->setFocus(Qt::OtherFocusReason);
    }
    void givenBack()
    {
        QWidget* window = m_panel->window();
        const QPointer<QWidget> to = m_opener;
        m_opener = nullptr;
        if (!m_panel->isAncestorOf(window->focusWidget())) return;
        if (to && to->window() == window && to->isVisible() && to->isEnabled()) {
            to->setFocus(Qt::OtherFocusReason);
        } else if (const QList<QWidget*> stops = tabStops(window); !stops.isEmpty()) {
            stops.first()->setFocus(Qt::OtherFocusReason);
        }
    }

    QWidget* m_panel;
    QPointer<QWidget> m_opener;
};

// Where the window's stops are walked: the panel holding its keys, else the
// window itself.
QWidget* keyRoot(QWidget* window)
{
    QWidget* panel = panelShown(window);
    return panel ? panel : window;
}

TabStand* standOf(const QWidget* w)
{
    return static_cast<TabStand*>(w->findChild<QObject*>(standName(), Qt::FindDirectChildrenOnly));
}

// The group an option button belongs to (its button group, else the parent
// its automatic exclusivity goes by); none for any other control.
const QObject* optionGroup(const QWidget* w)
{
    const auto* o = qobject_cast<const QRadioButton*>(w);
    if (!o) return nullptr;
    if (o->group() && o->group()->exclusive()) return o->group();
    return o->autoExclusive() ? o->parentWidget() : nullptr;
}

// A command button showing nothing (no caption, no picture): a blank slot
// of a row of buttons.
bool isBlankButton(const QWidget* w)
{
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !(qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))) return false;
    if (const auto* t = qobject_cast<const QToolButton*>(w); t && t->arrowType() != Qt::NoArrow) return false;
    return b->text().isEmpty() && b->icon().isNull();
}

// A control the clerk cannot type into: a read-only box (a figure the
// window computes), a grid that only shows (a totals line, FlexGrid.h).
bool readOnlyBox(const QWidget* w)
{
    if (const auto* g = qobject_cast<const FlexGrid*>(w)) return g->displayOnly();
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w)) return e->isReadOnly();
    return false;
}

bool takesTab(const QWidget* w)
{
    // Qt takes Tab from the options of a group it is not in as the focus
    // moves; the group's one stop is chosen below, whatever Qt left.
    const Qt::FocusPolicy by = optionGroup(w) ? Qt::ClickFocus : Qt::TabFocus;
    return (w->focusPolicy() & by) == by && !w->focusProxy() && !isCellEditor(w) && !isBlankButton(w) &&
           !readOnlyBox(w);
}

// Two controls at one place: each one's centre inside the other (a list
// laid over its box).
bool atOnePlace(const QWidget* a, const QWidget* b)
{
    if (a == b || a->parentWidget() != b->parentWidget()) return false;
    const QRect ra = a->geometry(), rb = b->geometry();
    return ra.contains(rb.center()) && rb.contains(ra.center());
}

// A scroll area's frame is no stop: its content is walked.
bool isStop(const QWidget* w)
{
    if (qobject_cast<const QScrollArea*>(w)) return false;
    return takesTab(w) || standOf(w);
}

// A stop the clerk can stand on now, as the key comes: a grid only while it
// has a cell for him (with the grid rule one the keys stop on, else a
// scrolling cell), never a grid of headings alone. Asked as a key walks,
// since a grid's rows come and go without any event the kept order hears.
bool standsNow(const QWidget* w)
{
    const auto* g = qobject_cast<const FlexGrid*>(w);
    if (!g) return true;
    return hasGridRule(g) ? gridHasStop(g) : g->hasScrollingCell();
}

QList<QWidget*> standingNow(const QList<QWidget*>& stops)
{
    QList<QWidget*> r;
    r.reserve(stops.size());
    for (QWidget* w : stops)
        if (standsNow(w)) r.append(w);
    return r;
}

// The first stop standing now from `stops[at]` on, stepping forward or
// back round the list; none when none stands.
QWidget* firstStanding(const QList<QWidget*>& stops, int at, bool forward)
{
    const int n = int(stops.size());
    for (int i = 0; i < n; ++i) {
        QWidget* w = stops[((at + (forward ? i : -i)) % n + n) % n];
        if (standsNow(w)) return w;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the order

bool isCommandButton(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w);
}

// What a column of boxes stands beside: a list or a grid.
bool isListOrGrid(const QWidget* w)
{
    return qobject_cast<const FlexGrid*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// A neighbour among the children of one frame: a stop (`self`), or a frame
// or block holding stops, with the stops in it in order.
struct Placed {
    QRect r;
    QList<QWidget*> stops;
    QWidget* self = nullptr;
};

// What a walk over a window notes for the order it keeps (Kept below): the
// widgets it looked at, each with whether it looked at its children too,
// the command buttons with whether each shows nothing, and the options.
struct Seen {
    QHash<const QObject*, bool> widgets;
    std::vector<std::pair<const QAbstractButton*, bool>> buttons;
    std::vector<std::pair<const QAbstractButton*, bool>> options;
};

// One walk over a window: `extra` counts as a stop (a box open over a label
// of no stop); `seen`, when given, gets what the walk looked at.
struct Walk {
    const QWidget* extra = nullptr;
    Seen* seen = nullptr;
};

void screenOrder(std::vector<Placed>& v);

// The neighbours `members` of `v` as one block, its own in the screen's
// order inside it.
Placed blockOf(std::vector<Placed>& v, const std::vector<size_t>& members)
{
    std::vector<Placed> inside;
    inside.reserve(members.size());
    for (size_t i : members) inside.push_back(std::move(v[i]));
    screenOrder(inside);
    Placed b;
    for (Placed& m : inside) {
        b.r = b.r.united(m.r);
        b.stops += m.stops;
    }
    return b;
}

// The command buttons standing just over list `l` of `v` (削除 over its
// lines), none of them on a row with another control over the list (a row
// of the window's own, a tick beside the button); those `taken` aside.
std::vector<size_t> buttonsOver(const std::vector<Placed>& v, size_t l, const std::vector<bool>& taken)
{
    const QRect list = v[l].r;
    const auto overList = [&list](const QRect& r) {
        return r.center().x() >= list.left() && r.center().x() <= list.right();
    };
    std::vector<size_t> over;
    for (size_t i = 0; i < v.size(); ++i) {
        const QRect r = v[i].r;
        if (i != l && !taken[i] && v[i].self && isCommandButton(v[i].self) && overList(r) && r.bottom() < list.top() &&
            list.top() - r.bottom() <= r.height())
            over.push_back(i);
    }
    const std::vector<size_t> buttons = over;
    std::erase_if(over, [&](size_t b) {
        const QRect rb = v[b].r;
        for (size_t i = 0; i < v.size(); ++i) {
            const QRect r = v[i].r;
            if (i != l && !taken[i] && std::find(buttons.begin(), buttons.end(), i) == buttons.end() &&
                r.top() <= rb.bottom() && r.bottom() >= rb.top() && overList(r))
                return true;
        }
        return false;
    });
    return over;
}

// Lists standing one under another, each just under the one over it (a
// stack of grids read as one): each list with the buttons over it (`over`)
// overlapping the one above by half the narrower's width or more, the gap
// between them at most half the shorter's height and holding no other
// neighbour. Each stack is its lists from the top; a list standing alone is
// a stack of its own.
std::vector<std::vector<size_t>> stacksOf(const std::vector<Placed>& v, std::vector<size_t> lists,
                                          const std::vector<std::vector<size_t>>& over)
{
    std::vector<size_t> at(v.size(), 0); // where each list lies in `lists`
    for (size_t k = 0; k < lists.size(); ++k) at[lists[k]] = k;
    std::stable_sort(lists.begin(), lists.end(), [&v](size_t a, size_t b) { return v[a].r.top() < v[b].r.top(); });
    const auto justUnder = [&](size_t upper, size_t lower) {
        const QRect u = v[upper].r, l = v[lower].r;
        int top = l.top();
        for (size_t b : over[at[lower]]) top = std::min(top, v[b].r.top());
        const int left = std::max(u.left(), l.left()), right = std::min(u.right(), l.right());
        if (top <= u.bottom() || 2 * (right - left + 1) < std::min(u.width(), l.width()) ||
            2 * (top - u.bottom() - 1) > std::min(u.height(), l.height()))
            return false;
        const std::vector<size_t>& buttons = over[at[lower]];
        for (size_t i = 0; i < v.size(); ++i) {
            const QPoint c = v[i].r.center();
            if (i != upper && i != lower && std::find(buttons.begin(), buttons.end(), i) == buttons.end() &&
                c.y() > u.bottom() && c.y() < top && c.x() >= left && c.x() <= right)
                return false;
        }
        return true;
    };
    std::vector<std::vector<size_t>> stacks;
    for (const size_t l : lists) {
        const auto under = std::find_if(stacks.begin(), stacks.end(),
                                        [&](const std::vector<size_t>& s) { return justUnder(s.back(), l); });
        if (under != stacks.end()) under->push_back(l);
        else stacks.push_back({l});
    }
    return stacks;
}

// Where controls stand at places of their own: a list or grid, or a stack
// of them, with the command buttons just over each is one block, and the
// neighbours standing beside it, left or right, within its height from the
// top of those buttons (a column of boxes) each another, so that each is
// walked whole where it stands (see TabChain.h). The tallest first; one
// already taken into another's column is walked inside that column.
void blocksBesideLists(std::vector<Placed>& v)
{
    std::vector<size_t> lists;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].self && isListOrGrid(v[i].self)) lists.push_back(i);
    if (lists.empty() || v.size() < 3) return;
    std::vector<bool> taken(v.size(), false);
    std::vector<std::vector<size_t>> over;
    over.reserve(lists.size());
    for (const size_t l : lists) over.push_back(buttonsOver(v, l, taken));
    std::vector<std::vector<size_t>> stacks = stacksOf(v, lists, over);
    const auto spanOf = [&v](const std::vector<size_t>& s) {
        QRect r;
        for (size_t l : s) r = r.united(v[l].r);
        return r;
    };
    std::stable_sort(stacks.begin(), stacks.end(), [&](const std::vector<size_t>& a, const std::vector<size_t>& b) {
        const int ha = spanOf(a).height(), hb = spanOf(b).height();
        return ha != hb ? ha > hb : *std::min_element(a.begin(), a.end()) < *std::min_element(b.begin(), b.end());
    });
    std::vector<Placed> blocks;
    for (std::vector<size_t>& stack : stacks) {
        std::erase_if(stack, [&taken](size_t l) { return taken[l]; });
        if (stack.empty()) continue;
        const QRect span = spanOf(stack);
        std::vector<size_t> whole, left, right;
        for (const size_t l : stack)
            for (size_t b : buttonsOver(v, l, taken))
                if (std::find(whole.begin(), whole.end(), b) == whole.end()) whole.push_back(b);
        int top = span.top();
        for (size_t i : whole) top = std::min(top, v[i].r.top());
        whole.insert(whole.end(), stack.begin(), stack.end());
        const int height = span.bottom() - top + 1;
        for (size_t i = 0; i < v.size(); ++i) {
            const QRect r = v[i].r;
            if (taken[i] || std::find(whole.begin(), whole.end(), i) != whole.end() || r.center().y() < top ||
                r.center().y() > span.bottom() || r.height() >= height)
                continue;
            if (r.right() < span.left()) left.push_back(i);
            else if (r.left() > span.right()) right.push_back(i);
        }
        if (left.empty() && right.empty()) continue;
        for (const std::vector<size_t>* side : {&left, &whole, &right}) {
            if (side->empty()) continue;
            for (size_t i : *side) taken[i] = true;
            blocks.push_back(blockOf(v, *side));
        }
    }
    if (blocks.empty()) return;
    std::vector<Placed> rest;
    rest.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!taken[i]) rest.push_back(std::move(v[i]));
    for (Placed& b : blocks) rest.push_back(std::move(b));
    v.swap(rest);
}

// The options of a group standing among `v` each on its own as one
// neighbour where they stand together (a pair of options beside two rows of
// boxes stands beside both), unless another neighbour stands among them.
void groupsTogether(std::vector<Placed>& v)
{
    std::vector<std::pair<const QObject*, size_t>> options;
    for (size_t i = 0; i < v.size(); ++i)
        if (const QObject* g = v[i].self ? optionGroup(v[i].self) : nullptr) options.emplace_back(g, i);
    if (options.size() < 2) return;
    std::stable_sort(options.begin(), options.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<bool> merged(v.size(), false);
    std::vector<Placed> groups;
    for (size_t from = 0; from < options.size();) {
        size_t to = from + 1;
        while (to < options.size() && options[to].first == options[from].first) ++to;
        std::vector<size_t> members;
        QRect together;
        for (size_t k = from; k < to; ++k) {
            members.push_back(options[k].second);
            together = together.united(v[options[k].second].r);
        }
        from = to;
        if (members.size() < 2 || members.size() == v.size()) continue; // alone, or already one
        bool among = false;
        for (size_t i = 0; i < v.size() && !among; ++i)
            among = std::find(members.begin(), members.end(), i) == members.end() && together.contains(v[i].r.center());
        if (among) continue;
        for (size_t i : members) merged[i] = true;
        groups.push_back(blockOf(v, members));
    }
    if (groups.empty()) return;
    std::vector<Placed> rest;
    rest.reserve(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        if (!merged[i]) rest.push_back(std::move(v[i]));
    for (Placed& g : groups) rest.push_back(std::move(g));
    v.swap(rest);
}

// Neighbours in the screen's order: rows top to bottom, each left to right
// (see TabChain.h).
void screenOrder(std::vector<Placed>& v)
{
    groupsTogether(v);
    blocksBesideLists(v);
    std::stable_sort(v.begin(), v.end(), [](const Placed& a, const Placed& b) {
        return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
    });
    std::vector<Placed> ordered;
    ordered.reserve(v.size());
    std::vector<bool> taken(v.size(), false);
    for (size_t seed = 0; seed < v.size(); ++seed) {
        if (taken[seed]) continue;
        // The row: the highest neighbour left, and those beside it.
        QRect band = v[seed].r;
        const size_t first = ordered.size();
        ordered.push_back(std::move(v[seed]));
        taken[seed] = true;
        for (size_t i = seed + 1; i < v.size() && v[i].r.top() <= band.bottom(); ++i) {
            if (taken[i]) continue;
            const QRect r = v[i].r;
            const int overlap = std::min(r.bottom(), band.bottom()) - std::max(r.top(), band.top()) + 1;
            if (2 * overlap < std::min(r.height(), band.height())) continue;
            ordered.push_back(std::move(v[i]));
            taken[i] = true;
            if (r.height() < band.height()) band = r; // the row is as high as its lowest member
        }
        std::stable_sort(ordered.begin() + std::ptrdiff_t(first), ordered.end(),
                         [](const Placed& a, const Placed& b) { return a.r.left() < b.r.left(); });
    }
    v.swap(ordered);
}

QList<QWidget*> collect(const QWidget* parent, const Walk& walk);

// A control whose children are parts of its own (a picker's line, a
// list's or grid's viewport and scroll bars, a grid's cell editors), never
// stops.
bool madeOfItsOwnParts(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractButton*>(w) ||
           (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// A child widget of a frame as one neighbour: itself when a stop, then the
// stops inside it; none when it holds no stop (a caption, a picture) or is
// hidden or disabled.
void placeWidget(QWidget* w, const Walk& walk, std::vector<Placed>& out)
{
    if (w->isWindow() || isCellEditor(w)) return;
    if (walk.seen) {
        walk.seen->widgets.insert(w, false);
        if (isCommandButton(w))
            walk.seen->buttons.emplace_back(static_cast<const QAbstractButton*>(w), isBlankButton(w));
        else if (optionGroup(w))
            walk.seen->options.emplace_back(static_cast<const QAbstractButton*>(w),
                                            static_cast<const QAbstractButton*>(w)->isChecked());
    }
    if (w != walk.extra && (w->isHidden() || !w->isEnabled())) return;
    Placed k{w->geometry(), {}, nullptr};
    const bool stop = w == walk.extra || isStop(w);
    if (stop) {
        k.stops.append(w);
        k.self = w;
    }
    const bool parts = stop && madeOfItsOwnParts(w) && !(walk.extra && w->isAncestorOf(walk.extra));
    if (walk.seen && !parts) walk.seen->widgets.insert(w, true);
    if (!parts && !w->children().isEmpty()) {
        const QList<QWidget*> inside = collect(w, walk);
        if (!inside.isEmpty()) {
            k.stops += inside;
            k.self = nullptr;
        }
    }
    if (!k.stops.isEmpty()) out.push_back(std::move(k));
}

// The items of a layout of `parent` as neighbours: a widget, or a layout
// inside it as one block, its own items in order (a column of boxes beside
// a list is walked whole). `laid` gets the widgets the layouts place.
void placeLayout(const QLayout* layout, const QWidget* parent, const Walk& walk, std::vector<Placed>& out,
                 QSet<const QWidget*>& laid)
{
    for (int i = 0, n = layout->count(); i < n; ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item) continue;
        if (QWidget* w = item->widget()) {
            if (w->parentWidget() != parent) continue; // placed where it lies now
            laid.insert(w);
            placeWidget(w, walk, out);
        } else if (const QLayout* inner = item->layout()) {
            std::vector<Placed> block;
            placeLayout(inner, parent, walk, block, laid);
            if (block.empty()) continue;
            screenOrder(block);
            Placed k{inner->geometry(), {}, nullptr};
            for (Placed& b : block) k.stops += b.stops;
            out.push_back(std::move(k));
        }
    }
}

// The stops inside `parent`, in order.
QList<QWidget*> collect(const QWidget* parent, const Walk& walk)
{
    std::vector<Placed> kids;
    QSet<const QWidget*> laid;
    if (const QLayout* layout = parent->layout()) placeLayout(layout, parent, walk, kids, laid);
    // Widgets no layout places (laid at places of their own).
    for (QObject* o : parent->children())
        if (o->isWidgetType() && !laid.contains(static_cast<QWidget*>(o)))
            placeWidget(static_cast<QWidget*>(o), walk, kids);
    screenOrder(kids);
    QList<QWidget*> out;
    for (Placed& k : kids) out += k.stops;
    return out;
}

// The stops with each control at one place with one before it (a list
// laid over its box) left out; every option stays. Controls at one place
// share a parent and each one's centre lies inside the other, so each is
// looked for only among those whose centre lies inside it: the stops are
// marked by their parent and the square of it their centre lies in, and
// sorted so, once.
QList<QWidget*> onePerPlace(const QList<QWidget*>& stops)
{
    constexpr int kSquare = 32;
    const auto square = [](int v) { return v >= 0 ? v / kSquare : -((kSquare - 1 - v) / kSquare); };
    struct Mark {
        quintptr parent;
        int x, y, at;
        auto key() const { return std::tie(parent, x, y, at); }
    };
    const int n = int(stops.size());
    std::vector<Mark> marks;
    marks.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const QPoint c = stops[i]->geometry().center();
        marks.push_back({quintptr(stops[i]->parentWidget()), square(c.x()), square(c.y()), i});
    }
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.key() < b.key(); });
    std::vector<bool> kept(size_t(n), true);
    for (int i = 0; i < n; ++i) {
        QWidget* w = stops[i];
        if (optionGroup(w)) continue;
        const QRect r = w->geometry();
        const quintptr parent = quintptr(w->parentWidget());
        for (int x = square(r.left()); x <= square(r.right()) && kept[size_t(i)]; ++x)
            for (int y = square(r.top()); y <= square(r.bottom()) && kept[size_t(i)]; ++y) {
                const Mark first{parent, x, y, 0};
                auto m = std::lower_bound(marks.begin(), marks.end(), first,
                                          [](const Mark& a, const Mark& b) { return a.key() < b.key(); });
                for (; m != marks.end() && m->parent == parent && m->x == x && m->y == y && m->at < i; ++m)
                    if (kept[size_t(m->at)] && atOnePlace(w, stops[m->at])) kept[size_t(i)] = false;
            }
    }
    QList<QWidget*> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        if (kept[size_t(i)]) out.append(stops[i]);
    return out;
}

// One stop for each group of options: its chosen option where that is a
// stop, else its first, standing in its own place among the others.
QList<QWidget*> oneStopEach(const QList<QWidget*>& stops)
{
    QList<QWidget*> out;
    out.reserve(stops.size());
    QHash<const QObject*, qsizetype> groupAt; // where a group stands in `out`
    bool chosenLater = false;
    for (QWidget* w : stops) {
        const QObject* g = optionGroup(w);
        if (!g) {
            out.append(w);
        } else if (const auto at = groupAt.constFind(g); at == groupAt.cend()) {
            groupAt.insert(g, out.size());
            out.append(w);
        } else if (static_cast<const QAbstractButton*>(w)->isChecked()) {
            out[*at] = w;
            chosenLater = true;
        }
    }
    if (!chosenLater) return out;
    const QSet<QWidget*> kept(out.cbegin(), out.cend());
    QList<QWidget*> ordered;
    ordered.reserve(out.size());
    for (QWidget* w : stops)
        if (kept.contains(w)) ordered.append(w);
    return ordered;
}

// The stops in the order the window names (setTabChain), the others after
// them as they stand.
QList<QWidget*> namedFirst(QWidget* window, const QList<QWidget*>& stops)
{
    const auto* named = static_cast<const NamedChain*>(
        window->findChild<QObject*>(chainName(), Qt::FindDirectChildrenOnly));
    if (!named) return stops;
    const QSet<QWidget*> isStop(stops.cbegin(), stops.cend());
    QSet<QWidget*> done;
    QList<QWidget*> ordered;
    for (const QPointer<QWidget>& w : named->order)
        if (w && isStop.contains(w.data()) && !done.contains(w.data())) {
            ordered.append(w.data());
            done.insert(w.data());
        }
    for (QWidget* w : stops)
        if (!done.contains(w)) ordered.append(w);
    return ordered;
}

// A window's order as the screen stands now, `extra` counting as a stop.
QList<QWidget*> stopsWith(QWidget* window, const QWidget* extra)
{
    return namedFirst(window, oneStopEach(onePerPlace(collect(keyRoot(window), Walk{extra, nullptr}))));
}

// ---------------------------------------------------------------- the order kept

// Bumped by what names a stop or an order without a widget moving
// (setTabChain, tabOpensBox, tabEntersAt): every order kept is made again.
quint64 g_generation = 0;

// A window's order, kept while the window shows and made again once a
// control of it shows, hides, is enabled or disabled, moves, is raised, or
// comes or goes (OrderWatch below), or once a command button it holds comes
// to show nothing or something, or an option is chosen.
struct Kept {
    bool valid = false;
    quint64 generation = 0;
    Seen seen;
    QList<QWidget*> placed; // every stop in the screen's order, every option of a group among them
    // The stops, each option group at its option chosen as `seen` noted.
    QList<QWidget*> stops;
    QHash<const QWidget*, int> at;            // where each stop stands
    QHash<const QWidget*, int> boxAt;         // where the label a box stands for stands (tabOpensBox)
    QHash<const QObject*, int> groupAt;       // where each group of options stands
    QHash<const QWidget*, QList<int>> byParent; // the stops of each parent (controls at one place)

    // What the walk saw still holds: each button shows what it showed,
    // each option is chosen or not as it was.
    bool buttonsAsSeen() const
    {
        return std::all_of(seen.buttons.cbegin(), seen.buttons.cend(),
                           [](const auto& b) { return isBlankButton(b.first) == b.second; });
    }
    bool optionsAsSeen() const
    {
        return std::all_of(seen.options.cbegin(), seen.options.cend(),
                           [](const auto& o) { return o.first->isChecked() == o.second; });
    }

    void make(QWidget* window)
    {
        seen = Seen{};
        seen.widgets.insert(window, true);
        // A panel that shows or hides makes the order again.
        for (const QPointer<QWidget>& p : keyPanels())
            if (p && p->window() == window) seen.widgets.insert(p, false);
        QWidget* root = keyRoot(window);
        seen.widgets.insert(root, true);
        placed = onePerPlace(collect(root, Walk{nullptr, &seen}));
        generation = g_generation;
        valid = true;
        resolve(window);
    }

    void resolve(QWidget* window)
    {
        for (auto& o : seen.options) o.second = o.first->isChecked();
        stops = namedFirst(window, oneStopEach(placed));
        at.clear();
        boxAt.clear();
        groupAt.clear();
        byParent.clear();
        for (int i = 0; i < int(stops.size()); ++i) {
            QWidget* s = stops[i];
            at.insert(s, i);
            if (const TabStand* stand = standOf(s); stand && stand->box) boxAt.insert(stand->box.data(), i);
            if (const QObject* g = optionGroup(s)) groupAt.insert(g, i);
            byParent[s->parentWidget()].append(i);
        }
    }

    // Where `from` stands among the stops: itself or the stop it lies in,
    // the label a box open over it stands for, an option of the same group,
    // a control at the same place; -1 when none.
    int placeOf(const QWidget* from) const
    {
        for (const QWidget* w = from; w && !w->isWindow(); w = w->parentWidget()) {
            if (const auto i = at.constFind(w); i != at.cend()) return *i;
            int found = -1;
            const auto take = [&found](int i) { found = found < 0 ? i : std::min(found, i); };
            if (const auto i = boxAt.constFind(w); i != boxAt.cend()) take(*i);
            if (const QObject* g = optionGroup(w))
                if (const auto i = groupAt.constFind(g); i != groupAt.cend()) take(*i);
            if (const auto kin = byParent.constFind(w->parentWidget()); kin != byParent.cend())
                for (int i : *kin)
                    if (atOnePlace(w, stops[i])) take(i);
            if (found >= 0) return found;
        }
        return -1;
    }
};

std::unordered_map<const QWidget*, Kept>& keptOrders()
{
    static std::unordered_map<const QWidget*, Kept> kept;
    return kept;
}

// Marks a window's kept order to be made again when a control of it
// changes as the order depends on it.
class OrderWatch : public QObject {
public:
    explicit OrderWatch(QObject* app) : QObject(app) { app->installEventFilter(this); }

    void follow(QWidget* window)
    {
        connect(window, &QObject::destroyed, this, [window] { keptOrders().erase(window); });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::Resize:
        case QEvent::EnabledChange:
        case QEvent::ReadOnlyChange:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
        case QEvent::ChildAdded:
        case QEvent::ChildRemoved:
            break;
        case QEvent::Move:
            // A scroll area's content scrolled: nothing in it moved.
            if (const QWidget* vp = o->isWidgetType() ? static_cast<QWidget*>(o)->parentWidget() : nullptr)
                if (const auto* area = qobject_cast<const QScrollArea*>(vp->parentWidget());
                    area && area->widget() == o)
                    return false;
            break;
        default:
            return false;
        }
        if (!o->isWidgetType() || keptOrders().empty()) return false;
        const auto kept = keptOrders().find(static_cast<QWidget*>(o)->window());
        if (kept == keptOrders().end() || !kept->second.valid) return false;
        const QHash<const QObject*, bool>& seen = kept->second.seen.widgets;
        bool changes = false;
        if (e->type() == QEvent::ChildAdded) {
            // A control made in a frame walked (not a style's animation, a
            // helper object, a part of a control's own).
            changes = static_cast<QChildEvent*>(e)->child()->isWidgetType() && seen.value(o, false);
        } else if (e->type() == QEvent::ChildRemoved) {
            changes = seen.contains(static_cast<QChildEvent*>(e)->child()); // a control walked, gone
        } else {
            changes = seen.contains(o);
        }
        if (changes) kept->second.valid = false;
        return false;
    }
};

// The window's order: kept while it shows (made again as OrderWatch
// tells), made afresh each time for a window not shown.
const Kept& orderOf(QWidget* window)
{
    if (!window->isVisible()) {
        static Kept scratch;
        scratch.make(window);
        return scratch;
    }
    static QPointer<OrderWatch> watch;
    if (!watch) watch = new OrderWatch(qApp);
    auto [it, added] = keptOrders().try_emplace(window);
    if (added) watch->follow(window);
    Kept& k = it->second;
    if (!k.valid || k.generation != g_generation || !k.buttonsAsSeen()) k.make(window);
    else if (!k.optionsAsSeen()) k.resolve(window);
    return k;
}

// A stop lying over `w` at its place (stacked above it), the topmost.
QWidget* shownOver(QWidget* w)
{
    if (!w || !w->parentWidget()) return nullptr;
    QWidget* top = nullptr;
    const QObjectList& kin = w->parentWidget()->children();
    for (qsizetype i = kin.indexOf(w) + 1; i > 0 && i < kin.size(); ++i) {
        auto* o = qobject_cast<QWidget*>(kin[i]);
        if (o && atOnePlace(o, w) && o->isVisible() && o->isEnabled() && takesTab(o)) top = o;
    }
    return top;
}

// The stop Tab (forward) or Shift+Tab leads to from `from`; none when the
// window has no other.
QWidget* nextStop(QWidget* window, QWidget* from, bool forward)
{
    const Kept& k = orderOf(window);
    const QList<QWidget*> stops = k.stops;
    if (stops.isEmpty()) return nullptr;
    const int n = int(stops.size());
    if (const int at = k.placeOf(from); at >= 0) {
        // On round to the next that stands now, back to `from` itself at
        // last.
        QWidget* to = firstStanding(stops, at + (forward ? 1 : -1), forward);
        return to ? to : stops[at];
    }
    // Outside the panel holding the keys (a click behind it): into it.
    if (const QWidget* root = keyRoot(window); root != window && !root->isAncestorOf(from))
        return firstStanding(stops, forward ? 0 : n - 1, forward);
    // No stop itself (a cell editor over a label of no stop): from its own
    // place among them.
    const QList<QWidget*> with = stopsWith(window, from);
    const int at = int(with.indexOf(from));
    if (at < 0) return firstStanding(stops, forward ? 0 : n - 1, forward);
    const int m = int(with.size());
    if (m < 2) return nullptr;
    QWidget* to = firstStanding(with, at + (forward ? 1 : -1), forward);
    return to == from ? nullptr : to;
}

} // namespace

QList<QWidget*> tabStops(QWidget* window) { return window ? standingNow(orderOf(window).stops) : QList<QWidget*>(); }

QList<QWidget*> tabStopsAfresh(QWidget* window)
{
    return window ? standingNow(stopsWith(window, nullptr)) : QList<QWidget*>();
}

bool tabOn(QWidget* from, bool forward)
{
    if (!from) return false;
    const QPointer<QWidget> window = from->window();
    const QPointer<QWidget> to = nextStop(window, from, forward);
    if (!to) return false;
    if (enterGrid(to, forward)) {
        // a grid entered at its first (last) editable cell (GridTab.h)
    } else if (TabStand* s = standOf(to)) {
        // The box left takes its figure before the next opens; a refusal
        // keeps the clerk in it.
        if (auto* t = qobject_cast<TextBox*>(from); t && !t->applyTyped()) return true;
        if (to && s->enter) s->enter(forward);
    } else {
        const Qt::FocusReason why = forward ? Qt::TabFocusReason : Qt::BacktabFocusReason;
        to->setFocus(why);
        // What its focus showed over it (a list over its box) is what the
        // clerk sees there.
        if (QWidget* top = shownOver(window ? window->focusWidget() : nullptr)) top->setFocus(why);
    }
    if (window) scrollIntoView(window->focusWidget());
    return true;
}

QList<QWidget*> groupInScreenOrder(QWidget* option)
{
    const QObject* g = option ? optionGroup(option) : nullptr;
    if (!g) return {};
    QWidget* window = option->window();
    // An option behind the panel holding the keys (clicked) moves among its
    // own as they stand.
    const QWidget* root = keyRoot(window);
    const QList<QWidget*> placed = root == window || root->isAncestorOf(option)
                                       ? orderOf(window).placed
                                       : onePerPlace(collect(window, Walk{}));
    QList<QWidget*> group;
    for (QWidget* w : placed)
        if (optionGroup(w) == g) group.append(w);
    return group;
}

void setTabChain(QWidget* window, const QList<QWidget*>& order)
{
    if (!window) return;
    auto* named = static_cast<NamedChain*>(
        window->findChild<QObject*>(chainName(), Qt::FindDirectChildrenOnly));
    if (!named) named = new NamedChain(window);
    named->order.clear();
    for (QWidget* w : order) named->order.append(w);
    ++g_generation;
}

void holdKeysWhileShown(QWidget* panel, QAbstractButton* close)
{
    if (!panel) return;
    delete panel->findChild<QObject*>(panelName(), Qt::FindDirectChildrenOnly);
    new KeyPanel(panel, close);
    keyPanels().removeAll(nullptr);
    if (!keyPanels().contains(panel)) keyPanels().append(panel);
    ++g_generation;
}

QWidget* panelHoldingKeys(const QWidget* window) { return window ? panelShown(window) : nullptr; }

QAbstractButton* panelCloseButton(const QWidget* panel)
{
    const auto* held = panel ? static_cast<const KeyPanel*>(
                                   panel->findChild<QObject*>(panelName(), Qt::FindDirectChildrenOnly))
                             : nullptr;
    return held ? held->close.data() : nullptr;
}

void tabOpensBox(QWidget* label, QWidget* box, std::function<void()> open)
{
    if (!label) return;
    delete standOf(label);
    ++g_generation;
    new TabStand(
        label, box,
        [open = std::move(open)](bool) {
            if (open) open();
        },
        true);
}

void tabEntersAt(QWidget* label, std::function<void(bool forward)> enter)
{
    if (!label) return;
    delete standOf(label);
    ++g_generation;
    new TabStand(label, nullptr, std::move(enter), false);
}

QWidget* tabStandFor(const QWidget* box)
{
    if (!box || !box->parentWidget()) return nullptr;
    const auto standsFor = [box](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        const TabStand* s = w ? standOf(w) : nullptr;
        return s && s->box == box ? w : nullptr;
    };
    // Laid over its label: the label is mostly a sibling.
    for (QObject* o : box->parentWidget()->children())
        if (QWidget* w = standsFor(o)) return w;
    for (QObject* s : box->window()->findChildren<QObject*>(standName()))
        if (QWidget* w = standsFor(s->parent())) return w;
    return nullptr;
}

void scrollIntoView(QWidget* w)
{
    if (!w) return;
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(w)) continue;
        QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
        if (const auto* grid = qobject_cast<const FlexGrid*>(w)) {
            const QRect cell = grid->cellRect(grid->Row(), grid->Col()).intersected(grid->rect());
            if (!cell.isEmpty()) r = QRect(grid->mapTo(area->widget(), cell.topLeft()), cell.size());
        }
        // Whole where it fits: its centre with half its size about it.
        const QSize room = area->viewport()->size();
        const int xm = std::min(r.width(), room.width()) / 2, ym = std::min(r.height(), room.height()) / 2;
        area->ensureVisible(r.left() + xm, r.top() + ym, xm + 2, ym + 2);
    }
}

void keepFocusInView(QWidget* window)
{
    if (!window) return;
    static const char* const kKept = "lumoraFocusKeptInView";
    for (QScrollArea* area : window->findChildren<QScrollArea*>()) {
        if (area->window() != window || area->property(kKept).toBool()) continue;
        area->setProperty(kKept, true);
        const QPointer<QScrollArea> self(area);
        const auto keep = [self] {
            // The scroll bar dragged or clicked by the mouse: the clerk
            // looks about, where he pleases.
            if (!self || QApplication::mouseButtons() != Qt::NoButton) return;
            QWidget* focus = QApplication::focusWidget();
            if (focus && self->widget() && self->widget()->isAncestorOf(focus)) scrollIntoView(focus);
        };
        QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, area, keep);
        QObject::connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, area, keep);
    }
}
