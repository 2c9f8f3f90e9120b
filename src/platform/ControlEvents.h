// How the controls fire their events (for the controls' own files).
#pragma once

#include "Controls.h"

#include "CellEditor.h"

#include <QFocusEvent>
#include <QWidget>

namespace controlEvents {

inline void fire(const Handler& h)
{
    if (h) h();
}

// GotFocus/LostFocus are about the focus moving between controls: a window
// losing or regaining activation (another program, a message box) or a popup
// list opening is no such move.
inline bool isFocusMove(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

inline void fireFocus(const Handler& h, const QFocusEvent* e)
{
    if (isFocusMove(e)) fire(h);
}

// The cursor position after filtering: the filtered length of what stood
// before the cursor.
inline int filteredCursor(const TextFilter& f, const QString& before, int cursor)
{
    return int(f(before.left(cursor)).size());
}

// What a key handler may do to the box it runs for: open it over another
// cell, put it away, or give the focus to another control. Any of them
// means the window has handled the key.
struct KeyWatch {
    explicit KeyWatch(QWidget* w)
        : w(w), openings(cellEditorOpenings(w)), visible(w->isVisible()), focused(w->window()->focusWidget() == w)
    {
    }
    bool moved() const
    {
        return cellEditorOpenings(w) != openings || (visible && !w->isVisible()) ||
               (focused && w->window()->focusWidget() != w);
    }
    QWidget* w;
    int openings;
    bool visible;
    bool focused;
};

} // namespace controlEvents
