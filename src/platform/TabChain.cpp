#include "TabChain.h"

#include "CellEditor.h"
#include "FlexGrid.h"
#include "GridTab.h"
#include "TextBox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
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

bool takesTab(const QWidget* w)
{
    // Qt takes Tab from the options of a group it is not in as the focus
    // moves; the group's one stop is chosen below, whatever Qt left.
    const Qt::FocusPolicy by = optionGroup(w) ? Qt::ClickFocus : Qt::TabFocus;
    return (w->focusPolicy() & by) == by && !w->focusProxy() && !isCellEditor(w) && !isBlankButton(w);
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

// A neighbour among the children of one frame: a stop, or a frame holding
// stops, with the stops in it in order.
struct Placed {
    QRect r;
    QList<QWidget*> stops;
};

// Neighbours in the screen's order: rows top to bottom, each left to right
// (see TabChain.h).
void screenOrder(std::vector<Placed>& v)
{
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

QList<QWidget*> collect(const QWidget* parent, const QWidget* extra);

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
void placeWidget(QWidget* w, const QWidget* extra, std::vector<Placed>& out)
{
    if (w->isWindow() || (w != extra && (w->isHidden() || !w->isEnabled()))) return;
    Placed k{w->geometry(), {}};
    const bool stop = w == extra || isStop(w);
    if (stop) k.stops.append(w);
    const bool parts = stop && madeOfItsOwnParts(w) && !(extra && w->isAncestorOf(extra));
    if (!parts && !w->children().isEmpty()) k.stops += collect(w, extra);
    if (!k.stops.isEmpty()) out.push_back(std::move(k));
}

// The items of a layout of `parent` as neighbours: a widget, or a layout
// inside it as one block, its own items in order (a column of boxes beside
// a list is walked whole). `laid` gets the widgets the layouts place.
void placeLayout(const QLayout* layout, const QWidget* parent, const QWidget* extra, std::vector<Placed>& out,
                 QSet<const QWidget*>& laid)
{
    for (int i = 0, n = layout->count(); i < n; ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (!item) continue;
        if (QWidget* w = item->widget()) {
            if (w->parentWidget() != parent) continue; // placed where it lies now
            laid.insert(w);
            placeWidget(w, extra, out);
        } else if (const QLayout* inner = item->layout()) {
            std::vector<Placed> block;
            placeLayout(inner, parent, extra, block, laid);
            if (block.empty()) continue;
            screenOrder(block);
            Placed k{inner->geometry(), {}};
            for (Placed& b : block) k.stops += b.stops;
            out.push_back(std::move(k));
        }
    }
}

// The stops inside `parent`, in order; `extra` counts as one.
QList<QWidget*> collect(const QWidget* parent, const QWidget* extra)
{
    std::vector<Placed> kids;
    QSet<const QWidget*> laid;
    if (const QLayout* layout = parent->layout()) placeLayout(layout, parent, extra, kids, laid);
    // Widgets no layout places (laid at places of their own).
    for (QObject* o : parent->children())
        if (o->isWidgetType() && !laid.contains(static_cast<QWidget*>(o)))
            placeWidget(static_cast<QWidget*>(o), extra, kids);
    screenOrder(kids);
    QList<QWidget*> out;
    for (Placed& k : kids) out += k.stops;
    return out;
}

// A control that stands for `stop` (TabChain.h): an option of the same
// group, or a control at the same place.
bool standsFor(const QWidget* w, const QWidget* stop)
{
    if (w == stop) return true;
    const QObject* g = optionGroup(w);
    return (g && g == optionGroup(stop)) || atOnePlace(w, stop);
}

// One stop for each group of options (its chosen option where that is a
// stop, else its first) and each place (the first control there).
QList<QWidget*> oneStopEach(const QList<QWidget*>& stops)
{
    QList<QWidget*> out;
    QHash<const QObject*, qsizetype> groupAt; // where a group stands in `out`
    bool chosenLater = false;
    for (QWidget* w : stops) {
        if (const QObject* g = optionGroup(w)) {
            if (const auto at = groupAt.constFind(g); at != groupAt.cend()) {
                if (static_cast<const QAbstractButton*>(w)->isChecked()) {
                    out[*at] = w;
                    chosenLater = true;
                }
            } else {
                groupAt.insert(g, out.size());
                out.append(w);
            }
        } else if (std::none_of(out.cbegin(), out.cend(), [w](const QWidget* s) { return atOnePlace(w, s); })) {
            out.append(w);
        }
    }
    if (!chosenLater) return out;
    // A chosen option stands in its own place among the others.
    const QSet<QWidget*> kept(out.cbegin(), out.cend());
    QList<QWidget*> ordered;
    for (QWidget* w : stops)
        if (kept.contains(w)) ordered.append(w);
    return ordered;
}

QList<QWidget*> stopsWith(QWidget* window, const QWidget* extra)
{
    const QList<QWidget*> stops = oneStopEach(collect(window, extra));
    const auto* named = static_cast<const NamedChain*>(
        window->findChild<QObject*>(chainName(), Qt::FindDirectChildrenOnly));
    if (!named) return stops;
    QList<QWidget*> ordered;
    for (const QPointer<QWidget>& w : named->order)
        if (w && stops.contains(w.data()) && !ordered.contains(w.data())) ordered.append(w.data());
    for (QWidget* w : stops)
        if (!ordered.contains(w)) ordered.append(w);
    return ordered;
}

// Where `from` stands among the stops: itself or the stop it lies in, the
// label a box open over it stands for; -1 when none.
int placeOf(const QList<QWidget*>& stops, const QWidget* from)
{
    for (const QWidget* w = from; w && !w->isWindow(); w = w->parentWidget()) {
        if (const int i = int(stops.indexOf(const_cast<QWidget*>(w))); i >= 0) return i;
        for (int i = 0; i < stops.size(); ++i)
            if (const TabStand* s = standOf(stops[i]); (s && s->box == w) || standsFor(w, stops[i])) return i;
    }
    return -1;
}

// A stop lying over `w` at its place (stacked above it), the topmost.
QWidget* shownOver(QWidget* w)
{
    if (!w || !w->parentWidget()) return nullptr;
    QWidget* top = nullptr;
    const QObjectList& kin = w->parentWidget()->children();
    for (qsizetype i = kin.indexOf(w) + 1; i > 0 && i < kin.size(); ++i) {
        auto* o = qobject_cast<QWidget*>(kin[i]);
        if (o && o->isVisible() && o->isEnabled() && takesTab(o) && atOnePlace(o, w)) top = o;
    }
    return top;
}

// The stop Tab (forward) or Shift+Tab leads to from `from`; none when the
// window has no other.
QWidget* nextStop(QWidget* window, QWidget* from, bool forward)
{
    const QList<QWidget*> stops = stopsWith(window, nullptr);
    if (stops.isEmpty()) return nullptr;
    const int n = int(stops.size());
    if (const int at = placeOf(stops, from); at >= 0) return stops[(at + (forward ? 1 : n - 1)) % n];
    // No stop itself (a cell editor over a label of no stop): from its own
    // place among them.
    const QList<QWidget*> with = stopsWith(window, from);
    const int at = int(with.indexOf(from));
    if (at < 0) return forward ? stops.first() : stops.last();
    const int m = int(with.size());
    if (m < 2) return nullptr;
    return with[(at + (forward ? 1 : m - 1)) % m];
}

} // namespace

QList<QWidget*> tabStops(QWidget* window) { return window ? stopsWith(window, nullptr) : QList<QWidget*>(); }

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
    QList<QWidget*> group;
    for (QWidget* w : collect(option->window(), nullptr))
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
}

void tabOpensBox(QWidget* label, QWidget* box, std::function<void()> open)
{
    if (!label) return;
    delete standOf(label);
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
