// MsgBoxScript: answers the program's message boxes from a script for the
// life of the object (RAII), and fails the test on any box it did not expect.
//
//   MsgBoxScript script;
//   script.expect("データを保存しますか", Msg::Yes, "確認");
//   window.Command6_Click();
//
// Boxes must come in the order expected and with the text expected (and the
// title and button/icon flags, when given). An unexpected box, a wrong text,
// or an expected box that never came (checked when the script ends) is a
// test failure. An unexpected box is answered Cancel (No for Yes/No boxes,
// OK for OK-only boxes). `shown` records every box that came.
#pragma once

#include "MsgBox.h"

#include <QList>
#include <QString>
#include <QStringList>

class MsgBoxScript {
public:
    MsgBoxScript();
    ~MsgBoxScript();
    MsgBoxScript(const MsgBoxScript&) = delete;
    MsgBoxScript& operator=(const MsgBoxScript&) = delete;

    // The next box: its text, the answer to give, optionally its title ("Lumora"
    // when the program gives none) and its flags (buttons | icon); -1 = any.
    MsgBoxScript& expect(const QString& text, int answer, const QString& title = QString(), int flags = -1);
    // Checks now that every expected box came (the destructor does it too).
    void verify();
    int remaining() const { return int(m_expected.size() - m_next); }

    struct Shown {
        QString text, title;
        int flags;
    };
    QList<Shown> shown;

private:
    int answer(const QString& text, int flags, const QString& title);
    struct Expected {
        QString text, title;
        int answer, flags;
    };
    QList<Expected> m_expected;
    qsizetype m_next = 0;
    MsgBoxHandler m_previous;
    bool m_verified = false;
};

// Real boxes, as a clerk sees them, for the life of the object: each one
// shown (a QMessageBox over his window) is answered by its default button
// (the first: OK, はい) once it shows, its text recorded. For tests of where the clerk
// is once a box has closed (a real box takes the activation and the keys
// while it shows; a scripted one does not).
class RealMsgBoxes {
public:
    RealMsgBoxes();
    ~RealMsgBoxes();
    RealMsgBoxes(const RealMsgBoxes&) = delete;
    RealMsgBoxes& operator=(const RealMsgBoxes&) = delete;
    QStringList texts; // line breaks as the box shows them (LF)

private:
    MsgBoxHandler m_previous;
    class QTimer* m_answer;
};

// Closes a window a failed step left open, answering its closing questions
// so that what it holds is dropped (No to a save, はい to not saving it), so
// that a failure never leaves a test waiting in the window's modal loop.
class FormBase;
void closeDropping(FormBase* window);

// The answer that changes nothing: Cancel where there is one, No for a
// Yes/No box, else OK. A message-box handler for tests that open windows
// without a script.
int cautiousAnswer(const QString& text, int flags, const QString& title);
