// Message boxes.
//
// MsgBox(text, buttons | icon, title) shows a modal box and returns the
// button pressed (Msg::OK, Cancel, Yes, No). Buttons read "OK", "キャンセル",
// "はい", "いいえ". A lone CR in the text is a line break (CR LF and LF are
// too). An empty title means "Lumora". Closing the box with its close box or
// Esc answers Cancel where there is a Cancel button, else OK (OKOnly) or No
// (YesNo). The first button is the default one unless DefaultButton2 or
// DefaultButton3 says otherwise. The box is wide enough for its whole title
// (titleWidth), however short its text: the frame never elides the title.
// The box stands over the clerk's window; once it closes he is back where he
// was when it opened (FocusReturn.h), whoever answered it.
//
// Tests replace the box with a handler (tests/support: MsgBoxScript).
#pragma once

#include <QFont>
#include <QString>
#include <functional>

namespace Msg {
enum : int {
    OKOnly = 0,
    OKCancel = 1,
    YesNoCancel = 3,
    YesNo = 4,
    Critical = 16,
    Question = 32,
    Exclamation = 48,
    Information = 64,
    DefaultButton2 = 256,
    DefaultButton3 = 512,
};
enum Result : int { OK = 1, Cancel = 2, Yes = 6, No = 7 };
} // namespace Msg

int MsgBox(const QString& text, int flags = Msg::OKOnly, const QString& title = QString());

// Replaces the shown box: every MsgBox call goes to the handler (with the
// title already defaulted) and returns its answer. An empty handler restores
// the real box. Returns the previous handler.
using MsgBoxHandler = std::function<int(const QString& text, int flags, const QString& title)>;
MsgBoxHandler setMsgBoxHandler(MsgBoxHandler handler);

// The width a box takes for its title to show whole in the frame's title bar
// beside the frame's icon and buttons.
int titleWidth(const QString& title, const QFont& font);

// The program's title, used where a box has no title of its own.
inline QString programTitle() { return QStringLiteral("Lumora"); }
