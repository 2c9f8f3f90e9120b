#include "CommonDialog.h"
#include "CommonDialogDouble.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CommonDialog, FilterAsQtTakesIt)
{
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
    auto before = commonDialogs().save.target_type().name();
    {
        CommonDialogDouble dialogs;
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
        ASSERT_EQ(dialogs.saveRequests.size(), 3u);
        EXPECT_EQ(dialogs.saveRequests[0].filter, req.filter);
        EXPECT_EQ(showOpenDialog(nullptr, {}), "");

        dialogs.printerFailAt = 1;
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

// The real printer dialog shows the preset orientation; Cancel prints nothing.
TEST(CommonDialog, RealPrinterDialogPresetAndCancel)
{
    bool seen = false, landscape = false, a3 = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            seen = true;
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
