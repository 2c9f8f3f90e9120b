/*
 * Two classes answer message boxes by swapping the global handler in their constructor and putting
 * the previous one back in their destructor, so nested objects must end in reverse order. The
 * scripted one takes each box as a handler call and compares it with a queue, m_next marking the
 * next expected entry. The other installs an empty handler and clicks real boxes from a timer.
 * closeDropping makes the same swap around a single Unload.
 */
#include "MsgBoxScript.h"

#include "Form.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

RealMsgBoxes::RealMsgBoxes() : m_previous(setMsgBoxHandler({})), m_answer(new QTimer)
{
    m_answer->setInterval(5);
    QObject::connect(m_answer, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->buttons().isEmpty()) return;
        texts << box->text();
        QAbstractButton* first = box->defaultButton();
        (first ? first : box->buttons().first())->click();
    });
    m_answer->start();
}

RealMsgBoxes::~RealMsgBoxes()
{
    delete m_answer;
    setMsgBoxHandler(std::move(m_previous));
}

MsgBoxScript::MsgBoxScript()
{
    m_previous = setMsgBoxHandler([this](const QString& text, int flags, const QString& title) {
        return answer(text, flags, title);
    });
}

MsgBoxScript::~MsgBoxScript()
{
    // expect() and answer() both clear m_verified, so a script already checked by hand is checked
    // again here just when something was added or came since.
    if (!m_verified) verify();
    setMsgBoxHandler(std::move(m_previous));
}

MsgBoxScript& MsgBoxScript::expect(const QString& text, int answer, const QString& title, int flags)
{
    m_expected.append({text, title, answer, flags});
    m_verified = false;
    return *this;
}

void MsgBoxScript::verify()
{
    m_verified = true;
    for (qsizetype i = m_next; i < m_expected.size(); ++i)
        ADD_FAILURE() << "expected message box never came: \"" << m_expected.at(i).text.toStdString() << "\"";
    // Moves past the missing boxes, so that a later verify() does not report them twice and
    // remaining() gives 0.
    m_next = m_expected.size();
}

int MsgBoxScript::answer(const QString& text, int flags, const QString& title)
{
    shown.append({text, title, flags});
    m_verified = false;
    auto fallback = [&] { return cautiousAnswer(text, flags, title); };
    if (m_next >= m_expected.size()) {
        ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\" (title \"" << title.toStdString()
                      << "\")";
        return fallback();
    }
    // The entry is used up even when the text differs: with A and B expected, a box X fails
    // against A, and a following B still matches.
    const Expected& e = m_expected.at(m_next++);
    if (e.text != text) {
        ADD_FAILURE() << "message box text: expected \"" << e.text.toStdString() << "\", got \"" << text.toStdString()
                      << "\"";
        return fallback();
    }
    // A null title accepts any, while an empty but non-null one is compared. A wrong title or
    // wrong flags fail the test, yet the scripted answer is still given.
    if (!e.title.isNull() && e.title != title)
        ADD_FAILURE() << "message box \"" << text.toStdString() << "\": expected title \"" << e.title.toStdString()
                      << "\", got \"" << title.toStdString() << "\"";
    if (e.flags >= 0 && e.flags != flags)
        ADD_FAILURE() << "message box \"" << text.toStdString() << "\": expected flags " << e.flags << ", got "
                      << flags;
    return e.answer;
}

void closeDropping(FormBase* window)
{
    if (!window || !window->isLoaded()) return;
    const MsgBoxHandler before = setMsgBoxHandler([](const QString&, int flags, const QString&) {
        // The low three bits select the buttons; the mask drops the icon bits, which would
        // otherwise send every box with an icon to the default case.
        switch (flags & 0x7) {
        case Msg::YesNoCancel: return int(Msg::No);
        case Msg::YesNo: return int(Msg::Yes);
        default: return int(Msg::OK);
        }
    });
    window->Unload();
    setMsgBoxHandler(before);
}

int cautiousAnswer(const QString&, int flags, const QString&)
{
    switch (flags & 0x7) {
    case Msg::OKCancel:
    case Msg::YesNoCancel: return int(Msg::Cancel);
    case Msg::YesNo: return int(Msg::No);
    default: return int(Msg::OK);
    }
}
