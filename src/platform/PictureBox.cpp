/*
 * Passes Qt mouse presses and releases to the panel's handlers, with positions in twips.
 */
#include "PictureBox.h"

#include "Twips.h"

#include <QMouseEvent>

namespace {

void fireMouse(const MouseHandler& h, QMouseEvent* e)
{
    const QPointF p = e->position();
    if (h) h(classicMouseButton(e->button()), classicShiftKeys(e->modifiers()), pixelsToTwipsX(p.x()), pixelsToTwipsY(p.y()));
    // Accepted even with no handler set, so the parent widget never gets the event.
    e->accept();
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QFrame(parent) {}

void PictureBox::mousePressEvent(QMouseEvent* e) { fireMouse(onMouseDown, e); }

void PictureBox::mouseReleaseEvent(QMouseEvent* e) { fireMouse(onMouseUp, e); }
