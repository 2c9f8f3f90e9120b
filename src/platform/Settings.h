// The per-user settings store: QSettings with organisation and application
// "Lumora", group "Settings" (the main window's position and size).
#pragma once

#include <QString>

QString getSetting(const QString& key, const QString& defaultValue = QString());
void saveSetting(const QString& key, const QString& value);
