// TabStrip: a row of tabs that choose which page a window shows.
//
// Tabs are counted from 1 (SelectedItem 1 is the first tab). Click fires
// synchronously when the chosen tab changes, by the user or by
// setSelectedItem(); choosing the tab already chosen fires nothing. The strip
// only reports the choice: the window shows the page itself.
//
// By keyboard the strip is one Tab stop (its scroll arrows, shown when the
// tabs do not fit, are none); Left and Right on it choose the tab before or
// after, scrolled into view, as a click does.
#pragma once

#include "Controls.h"

#include <QTabBar>

class TabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TabStrip(QWidget* parent = nullptr);

    void addTab(const QString& caption);
    int TabCount() const { return count(); }
    QString TabCaption(int n) const { return tabText(n - 1); }
    // 1..TabCount; 0 while there are no tabs.
    int SelectedItem() const { return currentIndex() + 1; }
    void setSelectedItem(int n);

    Handler onClick;

private:
    bool m_quiet = false;
};
