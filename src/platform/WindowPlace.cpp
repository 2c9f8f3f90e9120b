#include "WindowPlace.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

FrameMarginsSource& source()
{
    static FrameMarginsSource s;
    return s;
}

const char* const kKeeperName = "framePlaceKeeper";
// Set on a window whose frame's place was asked of the window system: until
// the frame is reported, the window's own corner stands for the frame's.
const char* const kPlacedByFrame = "framePlacedByCorner";

// While the window system still draws and reports the frame after the
// window is first shown, the frame is looked at every kLookMs, for
// kSettleMs at most, and put back at most kMaxPuts times.
constexpr int kLookMs = 40;
constexpr int kSettleMs = 3000;
constexpr int kMaxPuts = 4;

QRect clientRectFor(const QWidget* w, QPoint frameCorner, const QMargins& m)
{
    return QRect(frameCorner + QPoint(m.left(), m.top()), w->size());
}

// Looks after a window's frame from its placing until the window system has
// drawn and reported it: whenever the frame is known and not at the place
// asked for (a window system that puts the client area where the frame was
// asked for, or that reports the frame in steps), the frame is put there.
// The window system reports the frame late and often without an event of
// its own (its frame extents arrive silently), so the keeper also looks at
// it on a timer while the window settles. A move of a frame that stays the
// same size after it stood in place is the user's and ends the keeping.
// With a size asked for, the whole frame is given that size too (within the
// screen), whatever margins the window system reports.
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
        m_look.setInterval(kLookMs);
        connect(&m_look, &QTimer::timeout, this, [this] { look(); });
        if (w->isVisible()) shown();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_window) return false;
        switch (e->type()) {
        case QEvent::Show:
            shown();
            look();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            if (m_since.isValid()) look();
            break;
        default: break;
        }
        return false;
    }

private:
    void shown()
    {
        if (m_since.isValid()) return;
        m_since.start();
        m_look.start();
    }

    void look()
    {
        if (m_done) return;
        if (m_since.isValid() && m_since.elapsed() > kSettleMs) return finish();
        // A window the user maximised or minimised has its place from that.
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
            return finish();
        const std::optional<QMargins> m = knownFrameMargins(m_window);
        if (!m) return;
        const QRect frame = m_window->geometry().marginsAdded(*m);
        QRect wanted = m_wantedSize.isValid() ? QRect(m_wanted, m_wantedSize) : frame;
        wanted.moveTopLeft(m_wanted);
        const QRect area = availableAreaFor(wanted);
        wanted = frameInside(m_wantedSize.isValid() ? wanted.intersected(area) : wanted, area);
        const bool inPlace = m_wantedSize.isValid() ? frame == wanted : frame.topLeft() == wanted.topLeft();
        if (inPlace) {
            m_inPlace = m;
            return;
        }
        if ((m_inPlace && *m_inPlace == *m) || m_puts >= kMaxPuts) return finish();
        ++m_puts;
        if (m_wantedSize.isValid())
            m_window->setGeometry(wanted.marginsRemoved(*m));
        else
            m_window->setGeometry(clientRectFor(m_window, wanted.topLeft(), *m));
    }

    void finish()
    {
        m_done = true;
        m_look.stop();
        m_window->removeEventFilter(this);
        deleteLater();
    }

    QWidget* m_window;
    QPoint m_wanted;
    QSize m_wantedSize;
    QTimer m_look;
    QElapsedTimer m_since;           // since the window was first shown
    std::optional<QMargins> m_inPlace; // the frame's margins when it last stood in place
    int m_puts = 0;
    bool m_done = false;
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
    if (const std::optional<QMargins> m = knownFrameMargins(w)) return w->geometry().marginsAdded(*m);
    const QMargins a = assumedFrameMargins();
    if (w->property(kPlacedByFrame).toBool())
        return QRect(w->geometry().topLeft(), w->size().grownBy(a));
    return w->geometry().marginsAdded(a);
}

void setFramePlace(QWidget* w, QPoint p)
{
    if (const std::optional<QMargins> m = knownFrameMargins(w)) {
        w->setGeometry(clientRectFor(w, p, *m));
        return;
    }
    if (!w->testAttribute(Qt::WA_WState_Created)) {
        // Asked of the window system before the window exists: it puts the
        // frame's corner at p (north-west gravity), whatever the frame's
        // size and whenever it draws it.
        w->move(p);
        w->setProperty(kPlacedByFrame, true);
        return;
    }
    // The client area is placed: a window system that ignores a request for
    // the frame's place must not shift the window by its title bar.
    const bool byCorner = w->property(kPlacedByFrame).toBool();
    w->setGeometry(clientRectFor(w, p, byCorner ? QMargins() : assumedFrameMargins()));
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
