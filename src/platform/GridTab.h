// Tab inside an entry grid's cell editors.
//
// A cell editor laid over a grid (a text box, a picker) would hand Tab on to
// the window's next control, so the next digits typed would land in another
// box (the date boxes above the grid). keepTabInGrid makes Tab and Shift+Tab
// in the editor call onTab(forward) instead; the focus does not move by
// itself, the handler moves the grid's current cell and opens its editor.
// For an editable combo box its edit field is covered too.
#pragma once

#include <QWidget>
#include <functional>

void keepTabInGrid(QWidget* editor, std::function<void(bool forward)> onTab);
