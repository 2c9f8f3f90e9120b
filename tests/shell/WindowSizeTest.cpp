// Every window fits a 1366 x 768 screen: its minimum size and its size at
// rest, and its whole frame (title bar and borders as a window system draws
// them) lies on the screen with the size and place it opens with. Windows
// are opened as the main menu opens them, loaded on the demonstration data:
// many size and place themselves only when they load.
#include "Sentaku.h"
#include "Meibo.h"
#include "Shift.h"
#include "frmFRT.h"
#include "frmGHJ2.h"
#include "frmKG.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmNippou.h"
#include "frmNippou2.h"
#include "frmOdBk.h"
#include "frmPriMode.h"
#include "frmSMBk.h"
#include "frmSentaku.h"
#include "frmSentaku2.h"
#include "frmSiire.h"
#include "frmUitiran.h"
#include "frmPoint.h"
#include "frmPoint2.h"
#include "frmPoint3.h"
#include "frmPost.h"
#include "frmSeiseki.h"
#include "frmSougei.h"
#include "frmUriage.h"
#include "frmYHJ.h"
#include "frmZei2.h"
#include "sonneki.h"
#include "TestSupport.h"
#include "frmAbout.h"
#include "frmBuckUp.h"
#include "frmKinmu.h"
#include "frmKoguti.h"
#include "frmLogin.h"
#include "frmLogin2.h"
#include "frmMain.h"
#include "frmMeibo.h"
#include "frmMeibo2.h"
#include "frmMeibo3.h"
#include "frmMeibo5.h"
#include "frmMeibogk.h"
#include "frmMeisi.h"
#include "frmOptions.h"
#include "frmRecov.h"
#include "frmSime.h"
#include "frmSplash.h"
#include "frmbusyo.h"
#include "frmbusyo2.h"
#include "frmiin.h"
#include "frmiin2.h"
#include "frmiin3.h"
#include "frmiinGK.h"
#include "frmpers.h"
#include "frmpers2.h"
#include "frmtenpo.h"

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

namespace {

template <class W>
std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> window(const char* name)
{
    return {name, [] { return std::unique_ptr<QWidget>(std::make_unique<W>()); }};
}

// Opens w as the main menu does (loaded, without a modal loop); false when
// its loading refused to open it.
bool openLoaded(QWidget* w)
{
    if (auto* f = dynamic_cast<Form*>(w)) return f->showModeless();
    if (auto* m = dynamic_cast<MainForm*>(w)) return m->showMain();
    w->show();
    return true;
}

} // namespace

TEST(WindowSize, EveryWindowFitsA1366By768Screen)
{
    TempDrive drive;
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
        window<frmMain>("frmMain"),       window<frmSplash>("frmSplash"),   window<frmLogin>("frmLogin"),
        window<frmLogin2>("frmLogin2"),   window<Sentaku>("Sentaku"),       window<frmAbout>("frmAbout"),
        window<frmBuckUp>("frmBuckUp"),   window<frmRecov>("frmRecov"),     window<frmtenpo>("frmtenpo"),
        window<frmiin>("frmiin"),         window<frmiin2>("frmiin2"),       window<frmiin3>("frmiin3"),
        window<frmiinGK>("frmiinGK"),     window<frmKinmu>("frmKinmu"),     window<frmKoguti>("frmKoguti"),
        window<frmOptions>("frmOptions"), window<frmSime>("frmSime"),       window<frmMeibo>("frmMeibo"),
        window<frmMeibo2>("frmMeibo2"),   window<frmMeibo3>("frmMeibo3"),   window<frmMeibo5>("frmMeibo5"),
        window<frmMeibogk>("frmMeibogk"), window<frmbusyo>("frmbusyo"),     window<frmpers>("frmpers"),
        window<frmMeisi>("frmMeisi"),     window<frmbusyo2>("frmbusyo2"),   window<frmpers2>("frmpers2"),
        window<Meibo>("Meibo"),           window<frmKyuyo>("frmKyuyo"),     window<frmKyuyo2>("frmKyuyo2"),
        window<frmKyuyo3>("frmKyuyo3"),   window<frmFRT>("frmFRT"),         window<frmSMBk>("frmSMBk"),
        window<frmOdBk>("frmOdBk"),       window<Shift>("Shift"),
        window<frmNippou>("frmNippou"),   window<frmNippou2>("frmNippou2"), window<frmSiire>("frmSiire"),
        window<frmGHJ2>("frmGHJ2"),       window<frmYHJ>("frmYHJ"),         window<frmKG>("frmKG"),
        window<sonneki>("sonneki"),       window<frmMeisai2>("frmMeisai2"), window<frmSentaku>("frmSentaku"),
        window<frmSentaku2>("frmSentaku2"), window<frmPriMode>("frmPriMode"), window<frmMItiran>("frmMItiran"),
        window<frmZei2>("frmZei2"),       window<frmUitiran>("frmUitiran"), window<frmUriage>("frmUriage"),
        window<frmSeiseki>("frmSeiseki"), window<frmPost>("frmPost"),       window<frmPoint>("frmPoint"),
        window<frmPoint2>("frmPoint2"),   window<frmPoint3>("frmPoint3"),   window<frmSougei>("frmSougei"),
    };
    // The demonstration store, today's month of it shown.
    auto& g = G();
    g.TodayY = 2026;
    g.TodayM = 4;
    g.TodayD = 15;
    sampleSakusei();
    g.RootFolder = QStringLiteral("vorndal/sample");
    ASSERT_EQ(yomiMisena(rootFile(QStringLiteral("misena.dat"))), ReadStatus::Ok);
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
