#include "FocusMark.h"

#include "ListBox.h"
#include "MemoBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPaintEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kSeenContrast = 3.0;
constexpr int kWidth = 2; // each frame's width, in pixels

double channel(double v)
{
    v /= 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// A frame kWidth pixels wide just inside `r`.
void frame(QPainter& p, const QRect& r, const QColor& c)
{
    if (r.width() <= 0 || r.height() <= 0) return;
    const int w = std::min(kWidth, r.width()), h = std::min(kWidth, r.height());
    p.fillRect(QRect(r.left(), r.top(), r.width(), h), c);
    p.fillRect(QRect(r.left(), r.bottom() - h + 1, r.width(), h), c);
    p.fillRect(QRect(r.left(), r.top(), w, r.height()), c);
    p.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), c);
}

// ---------------------------------------------------------------- the controls the style draws

// Where the mark of a control the style draws lies, and the control's own
// colours there; an empty place: the control is none of them.
struct MarkPlace {
    QRect r;
    QList<QColor> own;
};

MarkPlace placeOf(QWidget* w)
{
    if (auto* tick = qobject_cast<QAbstractButton*>(w); tick && (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))) {
        // Around the box and its caption, which have no face of their own.
        QStyleOptionButton opt;
        opt.initFrom(tick);
        opt.text = tick->text();
        opt.icon = tick->icon();
        opt.iconSize = tick->iconSize();
        const bool isCheck = qobject_cast<QCheckBox*>(w) != nullptr;
        const QRect click =
            w->style()->subElementRect(isCheck ? QStyle::SE_CheckBoxClickRect : QStyle::SE_RadioButtonClickRect, &opt, w);
        const QRect r = click.adjusted(-kWidth, -kWidth, kWidth, kWidth) & w->rect();
        return {r, {colourAround(w)}};
    }
    if (qobject_cast<QAbstractButton*>(w)) return {w->rect(), {w->palette().color(QPalette::Button)}};
    // A list or a note draws the mark inside its frame itself; here the
    // part over the frame, so the mark goes along its edge.
    if (auto* list = qobject_cast<ListBox*>(w)) return {w->rect(), ListBox::markedOn(list)};
    if (qobject_cast<MemoBox*>(w)) return {w->rect(), {w->palette().color(QPalette::Base)}};
    if (auto* picker = qobject_cast<QComboBox*>(w))
        return {w->rect(), {w->palette().color(picker->isEditable() ? QPalette::Base : QPalette::Button)}};
    if (auto* tabs = qobject_cast<QTabBar*>(w))
        return {tabs->currentIndex() >= 0 ? tabs->tabRect(tabs->currentIndex()) : QRect(),
                {w->palette().color(QPalette::Window)}};
    return {};
}

// Draws the mark over the controls the style draws, once they have painted
// themselves, while they have the focus.
class FocusMarks : public QObject {
public:
    static constexpr const char* kName = "lumoraFocusMarks";
    explicit FocusMarks(QObject* app) : QObject(app) { setObjectName(QString::fromLatin1(kName)); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!w->hasFocus()) return false;
        const MarkPlace at = placeOf(w);
        if (at.r.isEmpty()) return false;
        // The control paints itself first (its own event, past this
        // filter), then the mark goes over it within the same paint.
        static_cast<QObject*>(w)->event(e);
        QPainter p(w);
        drawFocusMark(p, at.r, w, at.own, colourAround(w));
        return true;
    }
};

} // namespace

double colourContrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusMarkColour(const QColor& highlight, const QList<QColor>& own, const QColor& around)
{
    // The least contrast of `c` with the control's own colours.
    const auto onOwn = [&own](const QColor& c) {
        double least = 21.0;
        for (const QColor& o : own) least = std::min(least, colourContrast(c, o));
        return least;
    };
    const QColor candidates[] = {highlight, QColor(Qt::black), QColor(Qt::white), QColor(255, 255, 0)};
    for (const QColor& c : candidates)
        if (colourContrast(c, around) >= kSeenContrast && onOwn(c) >= kSeenContrast) return c;
    // None does: seen on the background (black or white always is), in
    // the colour farthest from the control's own, so that its edge is seen
    // to change (yellow, not white, round a white box on blue).
    const auto apart = [&own](const QColor& c) {
        double least = 1e9;
        for (const QColor& o : own)
            least = std::min(least, std::hypot(c.red() - o.red(), c.green() - o.green(), c.blue() - o.blue()));
        return least;
    };
    QColor best;
    double farthest = -1;
    for (const QColor& c : candidates) {
        if (colourContrast(c, around) < kSeenContrast) continue;
        if (const double d = apart(c); d > farthest) {
            best = c;
            farthest = d;
        }
    }
    return best;
}

QColor colourAround(const QWidget* control)
{
    const QWidget* w = control->isWindow() ? control : control->parentWidget();
    while (w && !w->isWindow() && !w->autoFillBackground()) w = w->parentWidget();
    if (!w) w = control;
    return w->palette().color(w->backgroundRole());
}

void drawFocusMark(QPainter& p, const QRect& r, const QWidget* control, const QList<QColor>& own, const QColor& around)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    frame(p, r, focusMarkColour(control->palette().color(QPalette::Active, QPalette::Highlight), own, around));
    p.restore();
}

void installFocusMarks()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !app->findChild<QObject*>(QString::fromLatin1(FocusMarks::kName), Qt::FindDirectChildrenOnly))
        app->installEventFilter(new FocusMarks(app));
}
