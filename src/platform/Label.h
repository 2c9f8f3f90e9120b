#pragma once

#include "Controls.h"

#include <QLabel>

// Label whose Click fires on a mouse click.
//
// A label the clerk stands on (one a box opens over, once the box closed:
// TabChain.h, GridTab.h) has the focus and draws a focus frame.
//
// FitText (off unless turned on, for labels that show figures): a one-line
// plain text wider than the label's room is painted in a smaller font (its
// point size lowered in quarter points until it fits), so it shows whole
// whatever its length; the label's own font stays as set. Such a label asks
// a layout for its text's width but takes less where there is no more room.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption = QString(), QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }

    bool FitText() const { return m_fitText; }
    void setFitText(bool on);
    // The font the text is painted in: the label's own, or a smaller one
    // with FitText on.
    QFont shownFont() const;
    // The room the text has (labelTextRoom).
    QRect textRoom() const;

    QSize minimumSizeHint() const override;

    Handler onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_fitText = false;
};

// The room a label's text has: its contents without margin and indent.
QRect labelTextRoom(const QLabel* l);
