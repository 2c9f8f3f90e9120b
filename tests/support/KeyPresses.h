// Keystrokes as the user makes them, sent straight to a widget (offscreen
// windows need no focus for it): typed characters, and single keys such as
// Enter, Tab and Shift+Tab; and the focus coming to a control or leaving it
// as a Tab moves it. And as the clerk works a window made active: a mouse
// click on a grid's cell or inside a widget, a turn of the wheel, and keys
// typed one by one into whatever holds the focus.
#pragma once

#include "FlexGrid.h"
#include "WheelTurn.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QWidget>

// Types each character of `text` into `w`.
inline void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

inline void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
}

// Replaces a box's text by typing `text` over it key by key (an empty text:
// the text deleted), then presses Enter.
template <class Box>
void retype(Box* box, const QString& text, bool enter = true)
{
    box->selectAll();
    if (text.isEmpty()) pressKey(box, Qt::Key_Backspace);
    typeKeys(box, text);
    if (enter) pressKey(box, Qt::Key_Return);
}

// The focus moving into `w` or out of it (as a Tab moves it).
inline void focusInto(QWidget* w)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &in);
}

inline void focusOutOf(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// The window becomes the active one, so the focus set in it is the
// application's.
inline void makeActive(QWidget* window)
{
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
}

// A left click at `pos` (the widget's own coordinates): the press gives the
// focus as a click gives it, then the press and the release.
inline void clickAt(QWidget* w, QPoint pos)
{
    const QPointF p(pos), global(w->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QWidget* focus = w->focusProxy() ? w->focusProxy() : w;
    for (QWidget* up = focus; up; up = up->parentWidget())
        if (up->focusPolicy() & Qt::ClickFocus) {
            up->setFocus(Qt::MouseFocusReason);
            break;
        }
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A drag with `button` held: pressed at `from`, released at `to` (the
// widget's own coordinates; the release goes where the press went, as the
// mouse's grab sends it).
inline void dragOn(QWidget* w, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(w->mapToGlobal(from)), button, button,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), QPointF(w->mapToGlobal(to)), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// A click on the centre of cell (r, c) of a grid.
inline void clickCell(FlexGrid* grid, int r, int c)
{
    clickAt(grid->viewport(), grid->viewport()->mapFrom(grid, grid->cellRect(r, c).center()));
}

// A click on the centre of cell (r, c) where the clerk sees it: on what lies
// on top there (an editor left open over the cell), else on the grid.
inline void clickOverCell(FlexGrid* grid, int r, int c)
{
    QWidget* window = grid->window();
    const QPoint p = grid->mapTo(window, grid->cellRect(r, c).center());
    QWidget* top = window->childAt(p);
    if (!top) top = grid->viewport();
    clickAt(top, top->mapFrom(window, p));
}

// Characters typed one by one, and a single key, where the focus is.
inline void typeAtFocus(const QString& text)
{
    for (QChar c : text) {
        QWidget* w = QApplication::focusWidget();
        if (!w) return;
        typeKeys(w, QString(c));
    }
}

inline void pressAtFocus(int key)
{
    if (QWidget* w = QApplication::focusWidget()) pressKey(w, key);
}

// A menu item chosen by its keys, as the clerk types them where the focus
// is: Alt and the menu's letter (the menu opens), then the item's letter in
// the menu.
inline void chooseByMenuKeys(QChar menu, QChar item)
{
    const auto letter = [](QChar c) { return Qt::Key_A + (c.toUpper().unicode() - 'A'); };
    if (QWidget* w = QApplication::focusWidget()) {
        QKeyEvent alt(QEvent::KeyPress, letter(menu), Qt::AltModifier, QString(menu));
        QApplication::sendEvent(w, &alt);
    }
    if (QWidget* m = QApplication::activePopupWidget()) {
        QKeyEvent press(QEvent::KeyPress, letter(item), Qt::NoModifier, QString(item));
        QApplication::sendEvent(m, &press);
    }
}

// Alt pressed and let go alone where the focus is: the menu bar takes the
// keys.
inline void altAlone()
{
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Space pressed and let go where the focus is, as the clerk presses it (a
// button acts as the key goes up).
inline void spaceAtFocus()
{
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}
