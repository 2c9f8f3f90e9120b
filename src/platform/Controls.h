// The controls the windows use, with classic event behaviour.
//
// Events are plain std::function members, called synchronously:
//   box->onChange = [this] { Text1_Change(); };
// A value set in code that differs from the current one fires the event at
// once (before the setter returns); setting the value it already has fires
// nothing. User input fires the same events. Handlers may set values again
// (the nested event fires inside the outer one).
//
// Control arrays are std::array<Control*, N> with one handler taking the
// index: bindArray(Text1, &TextBox::onChange, [this](int i) { Text1_Change(i); });
// GotFocus/LostFocus fire when the focus moves between controls, not when
// the window loses or regains activation (another program, a message box),
// a combo's list pops up, or a refusal puts the focus back (TextBox below). KeyDown fires before the control handles the
// key. KeyDown handlers get the key code as in the classic key codes (Enter 13,
// Esc 27, Left 37, Up 38, Right 39, Down 40, Delete 46, F1 112 ...).
//
// Lists (ComboBox, ListBox): items are indexed from 0; ListIndex -1 means
// nothing chosen. AddItem, RemoveItem and Clear fire no Click; Clear and
// removing the chosen item leave ListIndex at -1.
//
// Each control has a file of its own: TextBox.h (the text and number box),
// MemoBox.h, ComboBox.h (the picker), ListBox.h, CheckBox.h (check and
// option buttons), Label.h, PictureBox.h (a panel that takes the mouse);
// the wheel's rule is WheelRule.h. This header
// gives them all, with what they share.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <functional>

using Handler = std::function<void()>;
using KeyHandler = std::function<void(int keyCode)>;
// A text filter applied to every change of an editing box before Change fires.
using TextFilter = std::function<QString(const QString&)>;

// The text without commas (a comma would split a value in the data files).
QString removeCommas(const QString& text);

// Classic key code of a Qt key (Qt::Key_Return -> 13 ...); 0 when it has none.
int classicKeyCode(int qtKey);

// MouseDown and MouseUp (FlexGrid.h, PictureBox.h): the button (1 left,
// 2 right, 4 middle, 0 another), the keys held (1 Shift, 2 Ctrl, 4 Alt, added
// up) and the place in twips within the control.
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;
int classicMouseButton(Qt::MouseButton button);
int classicShiftKeys(Qt::KeyboardModifiers keys);

// Connects one indexed handler to an event of every control of an array:
//   bindArray(Text1, &TextBox::onChange, [this](int i) { Text1_Change(i); });
//   bindArray(Text1, &TextBox::onKeyDown, [this](int i, int k) { Text1_KeyDown(i, k); });
// Null entries are skipped.
template <class Ctl, std::size_t N, class... Args, class F>
void bindArray(const std::array<Ctl*, N>& controls, std::function<void(Args...)> Ctl::*event, F handler)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!controls[i]) continue;
        const int index = int(i);
        (controls[i]->*event) = [handler, index](Args... args) { handler(index, args...); };
    }
}

#include "CheckBox.h"
#include "ComboBox.h"
#include "Label.h"
#include "ListBox.h"
#include "MemoBox.h"
#include "TextBox.h"
