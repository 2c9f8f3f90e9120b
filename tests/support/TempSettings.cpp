#include "TempSettings.h"

#include <QSettings>

namespace {

// Removes every value of the program's settings store.
void clearStore()
{
    QSettings s(QStringLiteral("Lumora"), QStringLiteral("Lumora"));
    s.clear();
    s.sync();
}

} // namespace

TempSettings::TempSettings() { clearStore(); }
TempSettings::~TempSettings() { clearStore(); }
