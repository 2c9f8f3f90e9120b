// The wheel turns only what has the focus.
//
// The wheel: a picker (combo box, editable or not), a spin bar (SpinBar.h),
// a row of tabs (TabStrip.h) or any spin box changes by the wheel only while
// it has the focus (the clerk is in it); over one that has not, the turn goes
// on to what lies under it (a list or a grid scrolls) and the control stays as it was. No
// control takes the focus by the wheel either: Qt's own wheel focus, which
// would put the clerk into a picker or spin box the pointer lies over before
// anything else sees the turn, is taken from every widget as it is polished
// (before it is first shown), so the focus stays where the clerk is. A list
// box the clerk is not in scrolls and keeps its choice. One
// application-wide filter does it for every window, installed as the
// application starts.
#pragma once

// Installs the rule for the whole application (once; later calls do
// nothing). Every program that uses the controls has it from its start.
void installWheelRule();
