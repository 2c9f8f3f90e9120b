#include "TabStrip.h"

#include <QToolButton>

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent)
{
    setExpanding(false);
    setUsesScrollButtons(true);
    // The strip is one stop: its scroll arrows are for the mouse (Left and
    // Right on the strip turn its pages).
    for (QToolButton* arrow : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) arrow->setFocusPolicy(Qt::NoFocus);
    connect(this, &QTabBar::currentChanged, this, [this](int) {
        if (!m_quiet && onClick) onClick();
    });
}

void TabStrip::addTab(const QString& caption)
{
    // The first tab added becomes current without a Click.
    m_quiet = true;
    QTabBar::addTab(caption);
    m_quiet = false;
}

void TabStrip::setSelectedItem(int n)
{
    if (n < 1 || n > count() || n == SelectedItem()) return;
    setCurrentIndex(n - 1);
}
