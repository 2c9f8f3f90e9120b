/*
 * Prints windows to recording doubles rather than a real printer. The first test checks the size
 * and proportions of the single image drawn; the second checks the return value, the ended page
 * and document, and the messages shown on failure.
 */
#include "PrinterRecording.h"
#include "Twips.h"
#include "WindowImage.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(WindowImage, PrintsTheWindowAtItsScreenSizeOrShrunkToThePage)
{
    struct Case { int w, h; bool shrinks; };
    // The second window is wider than the page, so its height must shrink by the same factor: 4000
    // by 1000 stays 4 to 1.
    for (const Case& c : {Case{200, 100, false}, Case{4000, 1000, true}}) {
        SCOPED_TRACE(c.w);
        QWidget window;
        window.resize(c.w, c.h);
        window.setStyleSheet("background: red");
        RecordingPrinter printer;  // default scale: twips
        printWindowImage(printer, &window);
        ASSERT_EQ(printer.ops.size(), 1u);
        const PrintOp& op = printer.ops[0];
        EXPECT_EQ(op.kind, PrintOp::Image);
        // The image is in device pixels: at a ratio of 2, 200 by 100 becomes 400 by 200.
        EXPECT_EQ(op.imageSize, QSize(c.w, c.h) * window.devicePixelRatio());
        EXPECT_DOUBLE_EQ(op.x, 0);
        EXPECT_DOUBLE_EQ(op.y, 0);
        const double width = op.x2 - op.x, height = op.y2 - op.y;
        EXPECT_NEAR(width / height, double(c.w) / c.h, 1e-6);  // proportions kept
        if (c.shrinks) {
            EXPECT_NEAR(width, printer.ScaleWidth(), 1e-6);
        } else {
            EXPECT_NEAR(width, pixelsToTwipsX(c.w), 1e-6);
        }
    }
}

#include "CommonDialogDouble.h"
#include "MsgBox.h"

TEST(WindowImage, WindowPrintGoesToTheDefaultPrinterOrSaysThereIsNone)
{
    QStringList shown;
    // Answers OK at once, so no message box waits for a user.
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString& text, int, const QString&) {
        shown << text;
        return int(Msg::OK);
    });
    QWidget window;
    window.resize(300, 200);
    {
        CommonDialogDouble dialogs;
        EXPECT_TRUE(printWindowOnDefaultPrinter(&window));
        ASSERT_NE(dialogs.lastPrinter(), nullptr);
        EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 1);
        EXPECT_EQ(dialogs.lastPrinter()->pagesEnded, 1);
        EXPECT_TRUE(shown.isEmpty());
        dialogs.noDefaultPrinter = true;
        EXPECT_FALSE(printWindowOnDefaultPrinter(&window));
        dialogs.noDefaultPrinter = false;
        dialogs.printerFailAt = 1;
        EXPECT_FALSE(printWindowOnDefaultPrinter(&window));
        EXPECT_EQ(dialogs.printerRequests.size(), 0u);  // never a dialog
    }
    // One message per failed print: first without a default printer, then with the failing one.
    EXPECT_EQ(shown, QStringList({"プリンターが接続されていません", "プリンターが接続されていません"}));
    // The handler refers to the local list, so it must not outlive this test.
    setMsgBoxHandler(previous);
}
