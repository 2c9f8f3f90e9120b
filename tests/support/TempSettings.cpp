#include "TempSettings.h"

#include "Settings.h"

TempSettings::TempSettings() { clearSettings(); }
TempSettings::~TempSettings() { clearSettings(); }
