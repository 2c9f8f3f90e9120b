// The wheel turns only what has the focus.
//
// The wheel: a combo box, a spin bar (SpinBar.h) or any spin box changes by
// the wheel only while it has the focus (the clerk is in it); over one
// that has not, the turn goes on to what lies under it and the control
// stays as it was. One application-wide filter does it for every window,
// installed as the application starts.
#pragma once

// Installs the rule for the whole application (once; later calls do
// nothing). Every program that uses the controls has it from its start.
void installWheelRule();
