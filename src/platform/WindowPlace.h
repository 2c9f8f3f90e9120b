// Places of top-level windows on the desktop, frame included. A window
// system draws its frame (title bar, borders) around a window and says how
// big only some time after the window is first shown; until then an assumed
// frame stands in, so that a window's title bar and buttons are on the
// screen at the place it opens.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

class QWidget;

// The frame assumed while the window system has not said: a title bar and
// thin borders.
QMargins assumedFrameMargins();

// The margins of top-level window w's frame as the window system reports
// them; none while it has not said (before the window is shown).
std::optional<QMargins> knownFrameMargins(const QWidget* w);

// Stands in for the window system's report of frames (tests: offscreen
// windows have no frame); an empty source restores the window system's.
using FrameMarginsSource = std::function<std::optional<QMargins>(const QWidget*)>;
void setFrameMarginsSource(FrameMarginsSource source);

// The rectangle of w's frame at w's place (the assumed frame while the
// real one is not known).
QRect frameRectOf(const QWidget* w);

// Puts w so that its frame's top-left corner is at p.
void setFramePlace(QWidget* w, QPoint p);

// `frame` moved as little as possible to lie inside `area`; a frame larger
// than the area keeps to the area's top and left edges.
QRect frameInside(const QRect& frame, const QRect& area);

// The available area (without task bars) of the screen holding most of
// `frame`, or of the primary screen when no screen holds any of it.
QRect availableAreaFor(const QRect& frame);

// Moves w, when need be, so that its whole frame is on its screen.
void keepFrameOnScreen(QWidget* w);

// Puts w's frame with its top-left corner at p, or, when that would put
// part of it off the screen, as near p as the screen allows. Before the
// window system has reported the frame, the place is taken again at its
// first report: some window systems put the client area where the frame
// was asked for.
void placeFrameOnScreen(QWidget* w, QPoint p);

// Gives w the frame rectangle `frame` (title bar and borders included): the
// client area is what the frame's margins leave of it. Before the window
// system has reported the frame, the rectangle is taken again at its first
// report, with the real margins (held to the screen holding it).
void setFrameRect(QWidget* w, const QRect& frame);
