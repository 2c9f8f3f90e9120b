// ModalScript: drives the modal windows a piece of code opens, one step per
// window in the order expected. Each step waits until a window of its class
// is shown, then acts on it (typing, clicking); the action is expected to
// close it or leave it to the next step. A window shown that is not the next step's is a test failure and
// is unloaded, so a test never hangs on it. The destructor checks that every
// step ran.
#pragma once

#include "Form.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

// Keeps what an earlier test closed or ended from ending the event loops of
// this one: no quit when the last window closes, no quit request pending,
// and no quit left over from QCoreApplication::exit() called while no
// application loop ran (every later event loop would return at once; one
// short run of the application loop clears it).
inline void isolateEventLoops()
{
    QApplication::setQuitOnLastWindowClosed(false);
    QCoreApplication::removePostedEvents(qApp, QEvent::Quit);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

class ModalScript {
public:
    ModalScript()
    {
        isolateEventLoops();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    ~ModalScript()
    {
        m_timer.stop();
        EXPECT_EQ(m_next, m_steps.size()) << "a window expected was never shown";
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    template <class W>
    ModalScript& on(std::function<void(W&)> action)
    {
        m_steps.push_back({[](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; },
                           [action](QWidget* w) { action(*dynamic_cast<W*>(w)); }, typeid(W).name()});
        return *this;
    }
    size_t done() const { return m_next; }
    QStringList unexpected;

private:
    struct Step {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
        const char* name;
    };

    void tick()
    {
        if (m_busy) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        m_busy = true;
        if (m_next < m_steps.size() && m_steps[m_next].matches(modal)) {
            const Step step = m_steps[m_next++];
            step.act(modal);
        } else {
            unexpected << QString::fromLatin1(typeid(*modal).name());
            ADD_FAILURE() << "unexpected window " << typeid(*modal).name();
            if (auto* f = dynamic_cast<FormBase*>(modal)) f->Unload();
            else modal->close();
        }
        // A window the action left open (a refused password) is the next
        // step's.
        m_busy = false;
    }

    QTimer m_timer;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    bool m_busy = false;
};
