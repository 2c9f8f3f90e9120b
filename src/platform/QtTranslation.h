// Qt's own dialogs and buttons in Japanese: the printer, page and file
// dialogs and the standard buttons take their texts from Qt's Japanese
// translation (qtbase_ja in Qt's translations folder) once it is installed
// in the application. Without the file everything stays as it was, with no
// message.
#pragma once

class QCoreApplication;

// Installs Qt's Japanese translation in the application; true when it was
// found and installed. Installing it a second time changes nothing.
bool installQtJapanese(QCoreApplication& app);
