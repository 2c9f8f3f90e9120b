// Places of top-level windows on the desktop, frame included. A window
// system draws its frame (title bar, borders) around a window and says how
// big only some time after the window is first shown, often in steps and
// without an event of its own. A window placed before it exists asks the
// window system for its frame's place (X11: north-west gravity), which puts
// the frame's corner there whatever the frame's size; a window system that
// puts the client area there instead is corrected once it reports the frame.
// While nothing is known, an assumed frame stands in for the room a frame
// takes, so that a window's title bar and buttons are on the screen.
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
// real one is not known; for a window whose frame's place was asked of the
// window system, the window's corner stands for the frame's).
QRect frameRectOf(const QWidget* w);

// Puts w so that its frame's top-left corner is at p: with the known frame
// around the client area; before the window exists by asking the window
// system for the frame's place.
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
// part of it off the screen, as near p as the screen allows. Until the
// window system has drawn and reported the frame (its reports are looked
// for at the window's moves, resizes and activation and on a short timer
// for a few seconds after the first show), the frame is put back at that
// place whenever a report finds it elsewhere, also when a report changes
// the frame's size; a move of an unchanged frame that stood in place is the
// user's and is kept.
void placeFrameOnScreen(QWidget* w, QPoint p);

// Gives w the frame rectangle `frame` (title bar and borders included): the
// client area is what the frame's margins leave of it. Before the window
// system has reported the frame, the rectangle is taken again at its first
// report, with the real margins (held to the screen holding it).
void setFrameRect(QWidget* w, const QRect& frame);
