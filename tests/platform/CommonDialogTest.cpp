/*
 * Checks the wrappers around the file and printer dialogs in two ways. A scripted double replaces
 * the shared dialog table, so the show functions return prepared answers and the requests can be
 * inspected afterwards. The remaining dialog tests call the real table, where a call blocks in the
 * dialog's own event loop. A repeating timer started beforehand runs inside that loop, finds the
 * modal dialog, copies out what it shows and rejects it, so the call returns.
 */
#include "CommonDialog.h"
#include "CommonDialogDouble.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CommonDialog, FilterAsQtTakesIt)
{
    // A label already carrying its pattern keeps it once, while "All|*.*" gets the pattern
    // appended in brackets. Within a pattern, semicolons become spaces; label and pattern pairs
    // are joined by ";;".
    const struct { const char* in; const char* out; } cases[] = {
        {"csvﾌｧｲﾙ (*.csv)|*.csv", "csvﾌｧｲﾙ (*.csv)"},
        {"All|*.*", "All (*.*)"},
        {"Text|*.txt|Pictures|*.bmp;*.jpg", "Text (*.txt);;Pictures (*.bmp *.jpg)"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(qtFileFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
}

TEST(CommonDialog, DoubleAnswersFromItsScript)
{
    // A std::function cannot be compared with another, so the type name of its target stands in
    // for its identity.
    auto before = commonDialogs().save.target_type().name();
    {
        CommonDialogDouble dialogs;
        // Answers are used in order: false is Cancel and gives a null printer, true gives a
        // printer. The cancelled call is recorded too, hence two requests below.
        dialogs.printerAnswers = {false, true};
        dialogs.saveAnswers = {"/tmp/a.csv", ""};
        EXPECT_EQ(showPrinterDialog(nullptr, PrintOrientation::Landscape), nullptr);  // Cancel
        auto printer = showPrinterDialog(nullptr, PrintOrientation::Landscape);
        ASSERT_NE(printer, nullptr);
        EXPECT_EQ(printer->Orientation(), PrintOrientation::Landscape);
        EXPECT_EQ(dialogs.lastPrinter(), printer.get());
        EXPECT_EQ(dialogs.printerRequests.size(), 2u);

        FileDialogRequest req;
        req.filter = "csvﾌｧｲﾙ (*.csv)|*.csv";
        EXPECT_EQ(showSaveDialog(nullptr, req), "/tmp/a.csv");
        EXPECT_EQ(showSaveDialog(nullptr, req), "");  // Cancel
        EXPECT_EQ(showSaveDialog(nullptr, req), "");  // script ran out: Cancel
        // Stops the test here on a wrong count, since the next line indexes the first element.
        ASSERT_EQ(dialogs.saveRequests.size(), 3u);
        EXPECT_EQ(dialogs.saveRequests[0].filter, req.filter);
        EXPECT_EQ(showOpenDialog(nullptr, {}), "");

        dialogs.printerFailAt = 1;
        // Both scripted printer answers are spent by now, yet a printer is expected: an exhausted
        // printer script accepts, whereas an exhausted save script cancels.
        auto failing = showPrinterDialog(nullptr, PrintOrientation::Portrait);
        EXPECT_THROW(failing->Print("x"), PrinterError);
    }
    EXPECT_STREQ(commonDialogs().save.target_type().name(), before);  // real dialogs back
}

// The real save dialog leaves the overwrite question to the windows.
TEST(CommonDialog, RealSaveDialogAsksNoOverwriteQuestion)
{
    bool seen = false, confirmOff = false;
    QStringList filters;
    QTimer timer;
    // Ticks that come before the dialog is up find no matching modal widget and do nothing; a
    // later one does the work. Without the reject, the save call below would never return.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            confirmOff = d->testOption(QFileDialog::DontConfirmOverwrite);
            filters = d->nameFilters();
            d->reject();
        }
    });
    timer.start(20);
    FileDialogRequest req;
    req.filter = "csvﾌｧｲﾙ (*.csv)|*.csv";
    const QString chosen = realCommonDialogs().save(nullptr, req);
    timer.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(confirmOff);
    EXPECT_EQ(filters, QStringList{"csvﾌｧｲﾙ (*.csv)"});
    EXPECT_EQ(chosen, "");  // rejected = Cancel
}

// A start folder that does not exist (no Documents folder in the home
// folder): the dialog opens in the nearest existing parent and proposes no
// file name made from the missing folder's name.
TEST(CommonDialog, MissingStartFolderOpensItsParentWithoutAName)
{
    QTemporaryDir tmp;
    const QString missing = tmp.path() + "/Documents";
    EXPECT_EQ(fileDialogStartFolder(missing), tmp.path());
    EXPECT_EQ(fileDialogStartFolder(missing + "/deeper"), tmp.path());
    EXPECT_EQ(fileDialogStartFolder(tmp.path()), tmp.path());
    EXPECT_EQ(fileDialogStartFolder(QString()), QString());

    // The name starts as "unset" so that a dialog never seen, or a name field not found, fails the
    // final check instead of passing as empty.
    QString dir, name = "unset";
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            dir = d->directory().absolutePath();
            if (auto* edit = d->findChild<QLineEdit*>("fileNameEdit")) name = edit->text();
            d->reject();
        }
    });
    timer.start(20);
    FileDialogRequest req;
    req.filter = "csvﾌｧｲﾙ (*.csv)|*.csv";
    req.initDir = missing;
    realCommonDialogs().save(nullptr, req);
    timer.stop();
    EXPECT_EQ(dir, QDir(tmp.path()).absolutePath());
    EXPECT_EQ(name, "");
}

// The real printer dialog shows the preset orientation; Cancel prints nothing.
TEST(CommonDialog, RealPrinterDialogPresetAndCancel)
{
    bool seen = false, landscape = false, a3 = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            seen = true;
            // Read while the dialog is open, because after Cancel the caller gets no printer to
            // inspect.
            landscape = d->printer()->pageLayout().orientation() == QPageLayout::Landscape;
            a3 = d->printer()->pageLayout().pageSize().id() == QPageSize::A3;
            d->reject();
        }
    });
    timer.start(20);
    const std::shared_ptr<Printer> printer = realCommonDialogs().printer(nullptr, PrintOrientation::Landscape, PaperKind::A3);
    timer.stop();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(landscape);
    EXPECT_TRUE(a3);
    EXPECT_EQ(printer, nullptr);
}
