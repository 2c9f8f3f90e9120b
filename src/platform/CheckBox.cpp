#include "CheckBox.h"

#include "ControlEvents.h"
#include "TabChain.h"

#include <QButtonGroup>
#include <QKeyEvent>

using namespace controlEvents;

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : QCheckBox(caption, parent)
{
    connect(this, &QCheckBox::stateChanged, this, [this](int state) {
        const int v = state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
        if (v == m_value) return;
        m_value = v;
        fire(onClick);
    });
}

void CheckBox::setValue(int v)
{
    if (v == 2) setTristate(true);
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void CheckBox::nextCheckState()
{
    // A click toggles between unchecked and checked (also from grey).
    setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// ---------------------------------------------------------------- OptionButton

namespace {

const char* const kOptionGroup = "optionButtonGroup";

// The group of the option buttons directly inside `parent`. (Qt's automatic
// exclusivity would take the buttons of every frame inside the parent as
// one group, so that a selected button clicked again lost its selection to
// a button of another frame.)
QButtonGroup* optionGroupOf(QWidget* parent)
{
    auto* g = parent->findChild<QButtonGroup*>(QLatin1String(kOptionGroup), Qt::FindDirectChildrenOnly);
    if (!g) {
        g = new QButtonGroup(parent);
        g->setObjectName(QLatin1String(kOptionGroup));
        g->setExclusive(true);
    }
    return g;
}

} // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent)
{
    setAutoExclusive(false); // the parent's group keeps the buttons exclusive
    joinParentsGroup();
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on == m_value) return;
        m_value = on;
        if (on) fire(onClick);
    });
}

void OptionButton::joinParentsGroup()
{
    QWidget* p = parentWidget();
    if (group() && (!p || group()->parent() != p)) group()->removeButton(this);
    if (p && !group()) optionGroupOf(p)->addButton(this);
}

void OptionButton::changeEvent(QEvent* e)
{
    QRadioButton::changeEvent(e);
    if (e->type() == QEvent::ParentChange) joinParentsGroup(); // laid into a frame after it was made
}

void OptionButton::setValue(bool v)
{
    if (v == isChecked()) return;
    if (!v) {
        // An exclusive group keeps its selected button; none selected is allowed here.
        QButtonGroup* g = group();
        if (g) g->setExclusive(false);
        setChecked(false);
        if (g) g->setExclusive(true);
        return;
    }
    setChecked(true);
}

void OptionButton::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!arrow || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QRadioButton::keyPressEvent(e);
        return;
    }
    e->accept();
    const QList<QWidget*> group = groupInScreenOrder(this);
    const qsizetype at = group.indexOf(this);
    if (at < 0 || group.size() < 2) return;
    const qsizetype step = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : group.size() - 1;
    auto* next = static_cast<QAbstractButton*>(group[(at + step) % group.size()]);
    next->setFocus(Qt::OtherFocusReason);
    next->click();
}
