/*
 * Switches the application's wait cursor as one shared flag flips.
 */
#include "Busy.h"

#include <QCursor>
#include <QGuiApplication>

namespace {
bool g_busy = false;
}

void setBusy(bool busy)
{
    // Qt stacks override cursors, so a repeated push would outlast the single restore.
    if (busy == g_busy) return;
    g_busy = busy;
    if (!qGuiApp) return;
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool isBusy() { return g_busy; }
