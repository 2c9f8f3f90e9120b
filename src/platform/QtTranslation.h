// Qt's own dialogs and buttons in Japanese: the printer, page and file
// dialogs and the standard buttons take their texts from Qt's Japanese
// translation (qtbase_ja in Qt's translations folder) once it is installed
// in the application. The texts that translation lacks (the print dialog's
// page range and double-sided options, the printer properties' advanced
// page, their conflict messages, the file dialog's kinds of entry) come from
// the program's own table, installed after Qt's translation so that it is
// asked first. Without Qt's file the table still answers, with no message.
#pragma once

class QCoreApplication;

// Installs Qt's Japanese translation and the program's own table in the
// application; true when Qt's translation was found and installed.
// Installing a second time changes nothing.
bool installQtJapanese(QCoreApplication& app);
