// Keystrokes as the user makes them, sent straight to a widget (offscreen
// windows need no focus for it): typed characters, and single keys such as
// Enter, Tab and Shift+Tab; and the focus coming to a control or leaving it
// as a Tab moves it.
#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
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
