#include "WheelRule.h"

#include "SpinBar.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTabBar>

// ---------------------------------------------------------------- the wheel

namespace {

// A control whose value a wheel turn changes.
bool turnsByWheel(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const SpinBar*>(o) || qobject_cast<const QTabBar*>(o);
}

// The wheel changes only what has the focus: over any other picker, spin
// box, spin bar or row of tabs the turn goes on to what lies under it (a list scrolls),
// and the control is left as it was.
class WheelRule : public QObject {
public:
    static constexpr const char* kName = "lumoraWheelRule";
    // What Qt::WheelFocus adds to Qt::StrongFocus.
    static constexpr int kWheelOnly = Qt::WheelFocus & ~Qt::StrongFocus;
    explicit WheelRule(QObject* app) : QObject(app) { setObjectName(QString::fromLatin1(kName)); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Qt gives the focus to a widget with wheel focus under the pointer
        // before any filter sees the turn: no widget keeps that focus.
        if (e->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->focusPolicy() & kWheelOnly) w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~kWheelOnly));
            return false;
        }
        if (e->type() != QEvent::Wheel || !turnsByWheel(watched)) return false;
        const auto* w = static_cast<const QWidget*>(watched);
        const QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == w || w->isAncestorOf(focus))) return false;
        e->ignore(); // passed on to the parent
        return true;
    }
};

} // namespace

void installWheelRule()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && !app->findChild<QObject*>(QString::fromLatin1(WheelRule::kName), Qt::FindDirectChildrenOnly))
        app->installEventFilter(new WheelRule(app));
}
