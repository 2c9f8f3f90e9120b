// The Tab order: the screen's, in every window.
//
// Tab and Shift+Tab walk a window's stops in the order the screen shows
// them: top to bottom, and along a row left to right. A frame (a group box,
// a panel, a scroll area's content, or a row or column the window's layout
// groups: the boxes of a panel beside a list) is walked whole where it
// stands among its neighbours, its own controls in the same order inside it. Two
// neighbours (stops, or frames holding stops: a caption takes no part) stand
// on one row when they overlap from top to bottom by half the height of the
// lower one or more, so a box under its caption, a taller frame and a button
// beside them are one row; a row begins with the highest neighbour left and
// is as high as its lowest member.
//
// Where controls stand at places of their own (no layout groups them), a
// column beside a taller list or grid is walked whole too: the list or grid
// with the command buttons standing just over it (a 削除 over its lines) is
// one block; the neighbours standing left of it within its height (from the
// top of those buttons to its bottom), and those right of it, are each
// another; each block is walked whole, its own controls in the screen's
// order, the blocks as they stand (the column left of a grid before it, the
// column right of it after). So the sales report's 売上 frame goes 現金売上,
// カード売上, 売掛金合計, 総売上, 売掛用お客様登録, then 削除 and the grid of
// its lines. Lists and grids standing one under another (each overlapping
// the one over it by half the narrower's width or more, with a gap of at
// most half the shorter's height that holds nothing but the buttons over
// the lower) are a stack, one block as one taller grid is: the column beside
// the stack is walked whole before or after all of it. So the payslip goes
// through its five grids, then the column on their right: the wage list, the
// period, 期間給与計算, the insurances, the tax kind, 扶養.
//
// The options of a group standing together (no other neighbour among them)
// are one neighbour where they stand: a pair of options, one over the
// other, beside two rows (a caption row and a row of pickers) comes after
// the pickers on its left.
//
// A stop is a control the clerk types into or presses, as it stands when
// the key comes: one that takes the focus by Tab (a text box, a picker, a
// list, a check or option button, a command button, a tab strip, a grid),
// shown and enabled. A grid is one stop: its cells are walked by the grid
// rule (GridTab.h), which Tab reaching the grid enters at its first editable
// cell (Shift+Tab at its last) and which leaves it on to the next (previous)
// stop. A cell editor is never a stop (its cell is), nor is anything inside
// it, nor a hidden or disabled control, or one inside a hidden or disabled
// frame (a section the window disables whole), nor a command button showing
// nothing (a blank slot of a row of buttons), nor a control the clerk
// cannot type into: a read-only box (a figure the window computes), which
// takes no focus at all (TextBox.h), and a grid that only shows (a totals
// line: FlexGrid::setDisplayOnly), which takes none either, by a click
// too; nor, as the key comes, a grid with no cell for the clerk now (one
// with the grid rule and no cell the keys stop on, GridTab.h; one without
// it and no scrolling cell: headings alone), so no stop rests on a
// heading.
//
// Each control is one stop, once:
//   - a group of options (OptionButton, CheckBox.h) is one stop, at its
//     chosen option wherever that lies, else at its first, however the
//     options came to be chosen (a record shown, a new one made); the
//     arrows move within it (CheckBox.h);
//   - two controls at one place (a list shown over its box when the box
//     takes the focus) are one stop: Tab reaching the place gives the focus
//     to what the clerk sees on top there, and the next Tab goes on past
//     the place.
// The order is made when a key first asks for it, from the controls as they
// stand then (a page shown, a frame hidden), so opening a window costs
// nothing for it, and kept for the window while it shows; it is made again
// once a control of the window shows or hides, is enabled or disabled,
// made read-only or editable, moves or is resized, is raised, or comes or goes, once a command button
// comes to show nothing or something, and once another option of a group is
// chosen (then only the group's stop moves). A control takes or leaves Tab
// by its focus policy as it is made, not later. Making the order costs about
// as much as the controls are many, and a key in a window whose order is
// kept costs about as much as its buttons and options are many.
//
// A window whose design names another order says so once (setTabChain): the
// stops named, in that order, then any other stop in the screen's order.
//
// A box laid over a label of the window's own, opened when the label is
// clicked (a cell of no grid: CellEditor.h), is a stop in the label's place
// (tabOpensBox): Tab or Shift+Tab reaching the label opens the box, and
// from the open box the keys go on from the label's place, the box's
// figure taken first (a refusal keeps the clerk in it). Once the box
// closes (Escape) the clerk stands on the label, which has the focus and
// shows it: a figure typed there opens the box with that key, as does
// Enter (or F2) without it, and Tab goes on from the label.
//
// A panel shown over a window (a frame the window shows over its other
// controls, and hides: the bulk input of attendees, a list to look at)
// holds the keys while it shows (holdKeysWhileShown): as it shows, the focus
// goes to its first stop; Tab and Shift+Tab walk its stops only (from a
// control behind it, clicked, they go into it); Escape presses its close
// button (Form.h); as it hides with the focus in it, the focus goes back to
// the control that had it when the panel showed (else the window's first
// stop). tabStops() are the panel's stops while it shows.
//
// The control that gets the focus is scrolled into view, wholly where it
// fits, in every scroll area it lies in (scrollIntoView): by Tab here, and
// by every other move of the focus but a click (Form.h). And it stays in
// view: a key (PageDown, PageUp) or a turn of the wheel that scrolls a
// window's scroll area scrolls it only as far as the control with the
// focus stays in view (keepFocusInView), so no key goes to a control the
// clerk cannot see; the mouse on a scroll bar scrolls it freely.
//
// Form and MainForm walk their stops so; Qt's own moves of the focus (a
// control with the focus hidden or disabled) stay Qt's.
#pragma once

#include <QList>
#include <functional>

class QAbstractButton;
class QWidget;

// The window's stops in Tab order.
QList<QWidget*> tabStops(QWidget* window);
// The same made afresh from the controls as they stand, whatever order is
// kept (what the kept order must always equal).
QList<QWidget*> tabStopsAfresh(QWidget* window);

// Tab (forward) or Shift+Tab from `from`, the control with the focus in its
// window: the focus goes to the next (previous) stop, from the last back to
// the first (the first to the last). From a control that is no stop (a box
// open over a label, a cell editor) the keys go on from its place. False
// when the window has no stop.
bool tabOn(QWidget* from, bool forward);

// The options of `option`'s group the clerk can choose now (shown and
// enabled), in the screen's order; none when it is no option of a group.
QList<QWidget*> groupInScreenOrder(QWidget* option);

// The order the window's design names for its stops (see above).
void setTabChain(QWidget* window, const QList<QWidget*>& order);

// `panel`, a frame shown over its window, holds the keys while it shows
// (see above); `close` (in it) closes it, pressed by Escape.
void holdKeysWhileShown(QWidget* panel, QAbstractButton* close);
// The panel holding `window`'s keys now (shown); none when none shows.
QWidget* panelHoldingKeys(const QWidget* window);
// The button that closes `panel` (holdKeysWhileShown); none.
QAbstractButton* panelCloseButton(const QWidget* panel);

// `label` stands for `box` in the Tab order; `open` opens the box over it,
// focused (what a click on the label does).
void tabOpensBox(QWidget* label, QWidget* box, std::function<void()> open);
// The label a box stands in (tabOpensBox); none for another widget.
QWidget* tabStandFor(const QWidget* box);
// `label` is a stop (a sheet's place: GridTab.h) that Tab reaching it
// enters by `enter(true)`, Shift+Tab by `enter(false)`; its keys are the
// sheet's own.
void tabEntersAt(QWidget* label, std::function<void(bool forward)> enter);

// Scrolls `w` into view in every scroll area it lies in: wholly where it
// fits, else its top left; a grid's current cell for a grid.
void scrollIntoView(QWidget* w);
// The scroll areas of `window` (each once, however often asked) keep the
// control with the focus in view (above) after every scroll but one the
// mouse's buttons make.
void keepFocusInView(QWidget* window);
