// Check boxes and option buttons.
#pragma once

#include "Controls.h"

#include <QCheckBox>
#include <QRadioButton>

// Check box: Value 0 unchecked, 1 checked. Click fires when the value
// changes (user or code).
class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption = QString(), QWidget* parent = nullptr);
    int Value() const { return m_value; }
    // 0 unchecked, 1 checked, 2 grey; a click toggles between 0 and 1.
    void setValue(int v);

    Handler onClick;

protected:
    void nextCheckState() override;

private:
    int m_value = 0;
};

// Option button: Click fires when the button becomes selected (user or
// code); the button that loses the selection gets no event. The option
// buttons with the same parent widget form one group (those inside a frame
// within that parent form a group of their own); clicking the selected one
// keeps it selected. setValue(false) may leave a group with none selected.
// By keyboard a group is one Tab stop, at its chosen option (TabChain.h);
// Down and Right choose the next option of the group in the screen's order
// (from the last, the first), Up and Left the one before, passing over
// options hidden or disabled, each choice a click.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = QString(), QWidget* parent = nullptr);
    bool Value() const { return isChecked(); }
    void setValue(bool v);

    Handler onClick;

protected:
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void joinParentsGroup();
    bool m_value = false;
};
