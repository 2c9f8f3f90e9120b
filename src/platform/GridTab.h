// Tab inside an entry grid's cell editors.
//
// A cell editor laid over a grid (a text box, a picker) would hand Tab on to
// the window's next control, so the next digits typed would land in another
// box (the date boxes above the grid). Tab and Shift+Tab in a cell editor
// first take what the editor holds (a text box's typed number, a picker's
// choice; a refused number stops there, the box showing what it held), then:
//   - keepTabInGrid(editor, onTab): call onTab(forward); the focus does not
//     move by itself, the handler moves the grid's current cell and opens
//     its editor;
//   - otherwise (tabAsEnter, which openCellEditor sets on every editor it
//     opens): Tab does what Enter does in the editor, and Shift+Tab stays.
// For an editable combo box its edit field is covered too.
#pragma once

#include <QWidget>
#include <functional>

void keepTabInGrid(QWidget* editor, std::function<void(bool forward)> onTab);
// Tab as Enter in an editor that keepTabInGrid has not given steps of its own.
void tabAsEnter(QWidget* editor);
