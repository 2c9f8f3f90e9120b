#include "WindowPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

FrameMarginsSource& source()
{
    static FrameMarginsSource s;
    return s;
}

const char* const kKeeperName = "framePlaceKeeper";

// Waits on a window for the first report of its frame and then puts the
// frame where it was asked for (and gives it the size asked for, if any).
class FramePlaceKeeper : public QObject {
public:
    FramePlaceKeeper(QWidget* w, QPoint wanted, QSize wantedSize = QSize())
        : QObject(w)
        , m_window(w)
        , m_wanted(wanted)
        , m_wantedSize(wantedSize)
    {
        setObjectName(QString::fromLatin1(kKeeperName));
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_window && (e->type() == QEvent::Move || e->type() == QEvent::Show)
            && knownFrameMargins(m_window)) {
            m_window->removeEventFilter(this);
            if (m_wantedSize.isValid()) {
                QRect frame(m_wanted, m_wantedSize);
                const QRect area = availableAreaFor(frame);
                frame = frameInside(frame.intersected(area), area);
                m_window->setGeometry(frame.marginsRemoved(*knownFrameMargins(m_window)));
            } else {
                // The window may have grown when it was laid out to be shown.
                QRect frame = frameRectOf(m_window);
                const QRect now = frame;
                frame.moveTopLeft(m_wanted);
                frame = frameInside(frame, availableAreaFor(frame));
                if (frame.topLeft() != now.topLeft()) setFramePlace(m_window, frame.topLeft());
            }
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_window;
    QPoint m_wanted;
    QSize m_wantedSize;
};

} // namespace

QMargins assumedFrameMargins() { return {4, 30, 4, 4}; }

std::optional<QMargins> knownFrameMargins(const QWidget* w)
{
    if (source()) return source()(w);
    if (!w || !w->isWindow() || !w->testAttribute(Qt::WA_WState_Created)) return std::nullopt;
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    if (f == g) return std::nullopt;
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
}

void setFrameMarginsSource(FrameMarginsSource s) { source() = std::move(s); }

QRect frameRectOf(const QWidget* w)
{
    return w->geometry().marginsAdded(knownFrameMargins(w).value_or(assumedFrameMargins()));
}

void setFramePlace(QWidget* w, QPoint p)
{
    // The client area is placed: a window system that ignores a request for
    // the frame's place must not shift the window by its title bar.
    const QMargins m = knownFrameMargins(w).value_or(assumedFrameMargins());
    w->setGeometry(QRect(p + QPoint(m.left(), m.top()), w->size()));
}

QRect frameInside(const QRect& frame, const QRect& area)
{
    QRect r = frame;
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

QRect availableAreaFor(const QRect& frame)
{
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* s : QGuiApplication::screens()) {
        const QRect common = s->geometry().intersected(frame);
        const qint64 a = qint64(common.width()) * common.height();
        if (a > bestArea) {
            bestArea = a;
            best = s;
        }
    }
    if (!best) best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : frame;
}

void keepFrameOnScreen(QWidget* w)
{
    const QRect frame = frameRectOf(w);
    const QRect placed = frameInside(frame, availableAreaFor(frame));
    if (placed != frame) setFramePlace(w, placed.topLeft());
}

void placeFrameOnScreen(QWidget* w, QPoint p)
{
    delete w->findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly);
    QRect frame = frameRectOf(w);
    frame.moveTopLeft(p);
    const QPoint placed = frameInside(frame, availableAreaFor(frame)).topLeft();
    setFramePlace(w, placed);
    if (!knownFrameMargins(w)) new FramePlaceKeeper(w, placed);
}

void setFrameRect(QWidget* w, const QRect& frame)
{
    delete w->findChild<QObject*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly);
    const QMargins m = knownFrameMargins(w).value_or(assumedFrameMargins());
    w->setGeometry(frame.marginsRemoved(m));
    if (!knownFrameMargins(w)) new FramePlaceKeeper(w, frame.topLeft(), frame.size());
}
