/*
 * Translates Qt's keys, mouse buttons and modifiers into the classic numbers the handlers receive,
 * and strips commas from text. The conversions keep no state, and a key or button without a number
 * gives 0, which ComboBox takes as nothing to report to onKeyDown. The file also registers the
 * wheel rule and focus marks to run when the application object is created.
 */
#include "Controls.h"
#include "FocusMark.h"
#include "WheelRule.h"

#include <QCoreApplication>

QString removeCommas(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t;
}

int classicMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int classicShiftKeys(Qt::KeyboardModifiers keys)
{
    // The values are separate bits, so Shift with Alt gives 1 + 4 = 5.
    return (keys & Qt::ShiftModifier ? 1 : 0) | (keys & Qt::ControlModifier ? 2 : 0) | (keys & Qt::AltModifier ? 4 : 0);
}

int classicKeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;   // 65..90
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;   // 48..57
    // Qt numbers the function keys in sequence: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both give 9.
    case Qt::Key_Backtab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

// Every program that uses the controls has the wheel's rule and the marks of
// the focus from its start.
Q_COREAPP_STARTUP_FUNCTION(installWheelRule)
Q_COREAPP_STARTUP_FUNCTION(installFocusMarks)
