#include "TabStrip.h"

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent)
{
    setExpanding(false);
    setUsesScrollButtons(true);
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
