// The main of every test program: one QApplication (offscreen), settings and
// data kept away from the user's own, a print to a file put in place where
// the program's start does not run (PlainPrintFileWriter.h), a message box no
// test asked for failing its test rather than waiting for a click that never
// comes (MsgBoxScript.h: a test that wants the real box says so), then
// GoogleTest.
#include "MsgBoxScript.h"
#include "PlainPrintFileWriter.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    // Settings and data of the tests never touch the user's own folders.
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("LUMORA_DRIVE", (home.path() + "/drive").toUtf8());
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Lumora");
    QApplication::setApplicationName("Lumora");
    printFileWriter() = plainPrintFileWriter();
    setMsgBoxHandler([](const QString& text, int flags, const QString& title) {
        ADD_FAILURE() << "message box no test expected: \"" << text.toStdString() << "\" (title \""
                      << title.toStdString() << "\")";
        return cautiousAnswer(text, flags, title);
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
