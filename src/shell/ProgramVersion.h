// The program's version (major.minor.revision) as the main window, the
// splash and the About box show it: the project's version set in
// CMakeLists.txt.
#pragma once

#include <QString>

inline QString programVersion() { return QStringLiteral(LUMORA_VERSION); }
