#include "FocusReturn.h"

#include "Form.h"
#include "TextBox.h"

#include <QApplication>

ClerkPlace clerkPlace()
{
    QWidget* w = QApplication::activeWindow();
    if (!w) w = QApplication::activeModalWidget();
    if (!w) w = dynamic_cast<QWidget*>(FormBase::activeForm());
    if (!w) {
        // The activation has not come back yet (a box just closed): the
        // window loaded last that shows.
        const QList<FormBase*> forms = FormBase::loadedForms();
        for (auto f = forms.rbegin(); f != forms.rend() && !w; ++f)
            if (auto* fw = dynamic_cast<QWidget*>(*f); fw && fw->isVisible()) w = fw;
    }
    if (w) w = w->window();
    return {w, w ? w->focusWidget() : nullptr};
}

void returnTo(const ClerkPlace& place, bool activate)
{
    QWidget* w = place.window;
    if (!w || !w->isVisible()) return;
    if (activate && QApplication::activeWindow() != w) w->activateWindow();
    QWidget* c = place.control;
    if (!c || c->window() != w || !c->isVisible() || !c->isEnabled()) return;
    if (w->focusWidget() != c || (QApplication::activeWindow() == w && QApplication::focusWidget() != c))
        c->setFocus(Qt::ActiveWindowFocusReason);
}

void backInRefusedBox(QWidget* box)
{
    if (!box || !box->isVisible() || !box->isEnabled()) return;
    if (QApplication::focusWidget() != box) box->setFocus(Qt::ActiveWindowFocusReason);
    if (auto* t = qobject_cast<TextBox*>(box)) t->selectFigure();
    else if (auto* e = qobject_cast<QLineEdit*>(box)) e->selectAll();
}
