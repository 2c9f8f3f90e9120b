// whenModalShown: runs a step on the next modal window that opens, for tests
// that drive a window which opens another one modally:
//
//   whenModalShown([](QWidget* w) { static_cast<frmX*>(w)->Unload(); });
//   window.Command3_Click();   // opens frmX modally; the step closes it
//
// The step runs from the event loop of the modal window once it is shown.
// When no new modal window shows within `timeoutMs`, the test fails and the
// waiting ends.
#pragma once

#include <QWidget>
#include <functional>

void whenModalShown(std::function<void(QWidget*)> step, int timeoutMs = 5000);
