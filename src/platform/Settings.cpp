/*
 * Reads and writes text settings through a QSettings opened in each call; both functions must name
 * the same group to find each other's values.
 */
#include "Settings.h"

#include <QSettings>

QString getSetting(const QString& key, const QString& defaultValue)
{
    QSettings s(QStringLiteral("Lumora"), QStringLiteral("Lumora"));
    s.beginGroup(QStringLiteral("Settings"));
    return s.value(key, defaultValue).toString();
}

void saveSetting(const QString& key, const QString& value)
{
    QSettings s(QStringLiteral("Lumora"), QStringLiteral("Lumora"));
    s.beginGroup(QStringLiteral("Settings"));
    s.setValue(key, value);
    s.endGroup();
    s.sync();
}
