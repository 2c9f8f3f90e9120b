#pragma once

#include "Controls.h"

#include <QPlainTextEdit>

// Multi-line text box (notes). Text() gives line breaks as CR LF; setText
// takes CR LF, CR or LF. Change fires on every change of the text. Tab and
// Shift+Tab move on to the window's next control, as from any box (Enter
// breaks the line). With the focus it draws its mark along its edge
// (FocusMark.h).
class MemoBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MemoBox(QWidget* parent = nullptr);
    QString Text() const;
    void setText(const QString& t);
    void setFilter(TextFilter f);
    void setRemoveCommas(bool on = true);

    Handler onChange, onGotFocus, onLostFocus;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void contentsWereChanged();
    TextFilter m_filter;
    QString m_last;
    bool m_filtering = false;
};
