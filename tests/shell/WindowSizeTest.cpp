// Every window fits a 1366 x 768 screen: its minimum size and its size at
// rest, and its whole frame (title bar and borders as a window system draws
// them) lies on the screen with the size and place it opens with. Windows
// are opened as the main menu opens them, loaded on the demonstration data:
// many size and place themselves only when they load.
#include "EveryWindow.h"
#include "TestSupport.h"

#include "Form.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SampleData.h"
#include "WindowPlace.h"
#include "MsgBoxScript.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <functional>
#include <memory>
#include <string_view>

TEST(WindowSize, EveryWindowFitsA1366By768Screen)
{
    TempDrive drive;
    const std::vector<WindowMaker> windows = everyWindow();
    // The demonstration store, today's month of it shown.
    auto& g = G();
    ASSERT_TRUE(openDemonstrationStore());
    const MsgBoxHandler before = setMsgBoxHandler(cautiousAnswer);
    // Offscreen windows have no frame: one as a window system draws it.
    const QMargins frame = assumedFrameMargins();
    setFrameMarginsSource([frame](const QWidget*) { return frame; });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen, QRect(0, 0, 1366, 768)); // the shell tests' screen
    for (const auto& [name, make] : windows) {
        SCOPED_TRACE(name);
        // The customer card opens as the customer roster opens it: on a new customer.
        g.PersSinki = std::string_view(name) == "frmpers2" ? 1 : 0;
        auto w = make();
        if (w->layout()) w->layout()->activate();
        const QSize min = w->minimumSize().expandedTo(w->minimumSizeHint());
        EXPECT_LE(min.width() + frame.left() + frame.right(), 1366);
        EXPECT_LE(min.height() + frame.top() + frame.bottom(), 768);
        // The frame as it opens: loaded, sized and placed by the window.
        if (!openLoaded(w.get())) {
            ADD_FAILURE() << "did not open";
            continue;
        }
        const QRect placed = frameRectOf(w.get());
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                             << placed.height();
        w->hide();
        w->adjustSize();
        const QSize adjusted = w->size();
        EXPECT_LE(adjusted.width() + frame.left() + frame.right(), 1366);
        EXPECT_LE(adjusted.height() + frame.top() + frame.bottom(), 768);
    }
    setFrameMarginsSource({});
    setMsgBoxHandler(before);
}
