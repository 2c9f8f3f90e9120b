// PictureBox: a framed panel that holds other controls over a window and
// hands the window the mouse pressed and released on it: MouseDown and
// MouseUp (Controls.h: the button, the keys held, the place in twips from
// the panel's top-left corner). A press or release on the panel, or on a
// control inside it that takes no mouse itself (a label), is the panel's and
// goes no further; a control that takes the mouse (a button, a grid) keeps
// its own.
#pragma once

#include "Controls.h"

#include <QFrame>

class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    MouseHandler onMouseDown, onMouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};
