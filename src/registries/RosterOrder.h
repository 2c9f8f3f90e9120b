#pragma once

// What the two roster windows (employees, customers) share: the move button
// whose caption is drawn turned a quarter turn to the left ("≫" points up,
// "≪" down), and the edits of a list kept in its stored order.

#include "RosterFiles.h"

#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <utility>

class TurnedCaptionButton : public QPushButton {
public:
    TurnedCaptionButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(-90);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRectF(-height() / 2.0, -width() / 2.0, height(), width()), Qt::AlignCenter, text());
    }
};

// Moves record i of the n records rec(0..n-1) as move button Index says
// (0 one up, 1 one down, 2 to the top, 3 to the bottom), using held for the
// record in transit (left empty afterwards). Returns where the record now
// stands, or -1 when nothing moved.
template <class At, class Rec>
int moveRosterRecord(At rec, int n, int i, int Index, Rec& held)
{
    if (i < 0 || i >= n) return -1;
    int to = i;
    switch (Index) {
    case 0:
        if (i == 0) return -1;
        std::swap(rec(i - 1), rec(i));
        to = i - 1;
        break;
    case 1:
        if (i == n - 1) return -1;
        std::swap(rec(i), rec(i + 1));
        to = i + 1;
        break;
    case 2:
        if (i == 0) return -1;
        held = std::move(rec(i));
        for (int j = i; j >= 1; --j) rec(j) = std::move(rec(j - 1));
        rec(0) = std::move(held);
        to = 0;
        break;
    case 3:
        if (i == n - 1) return -1;
        held = std::move(rec(i));
        for (int j = i; j <= n - 2; ++j) rec(j) = std::move(rec(j + 1));
        rec(n - 1) = std::move(held);
        to = n - 1;
        break;
    default:
        return -1;
    }
    held = Rec();
    return to;
}

// Removes record k of the n records rec(0..n-1): the later ones close up and
// the freed last slot is emptied whole. Returns the new count, n - 1.
template <class At>
int removeRosterRecord(At rec, int n, int k)
{
    for (int j = k; j < n - 1; ++j) rec(j) = std::move(rec(j + 1));
    clearValue(rec(n - 1));
    return n - 1;
}
