// The mark of the focus as the clerk sees it on the windows' own
// backgrounds: the main menu's blue (its 優先表示店舗 box and its buttons),
// 銀行登録's blue, 勘定科目登録's cyan, a rename dialog's red and a window of
// the plain colour (仕入先登録). Each window is drawn offscreen with one of
// its stops focused and again with the focus elsewhere; the pixels the
// focus changed to a colour that stands out (3:1) from the window's
// background are the mark, which must go round the control, at least two
// pixels thick on every side.
#include "EveryWindow.h"
#include "FocusMark.h"
#include "KeyPresses.h"
#include "ListBox.h"
#include "MsgBoxScript.h"
#include "TabChain.h"
#include "TestSupport.h"

#include <QApplication>
#include <QImage>

namespace {

// What the focus drew on `control`, seen on the background `bg`.
struct SeenMark {
    int pixels = 0;        // changed to a colour standing out from bg
    QRect bounds;          // their bounds
    int thinnestSide = 0;  // the thinnest of its four sides at their middles
};

SeenMark markOf(QWidget* window, QWidget* control, QWidget* away, const QColor& bg)
{
    away->setFocus(Qt::TabFocusReason);
    const QRect r(control->mapTo(window, QPoint(0, 0)), control->size());
    const QImage without = window->grab(r).toImage();
    control->setFocus(Qt::TabFocusReason);
    const QImage with = window->grab(r).toImage();
    const auto mark = [&](int x, int y) {
        const QColor c = with.pixelColor(x, y);
        return c != without.pixelColor(x, y) && colourContrast(c, bg) >= 3.0;
    };
    SeenMark seen;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (mark(x, y)) {
                ++seen.pixels;
                seen.bounds |= QRect(x, y, 1, 1);
            }
    if (seen.pixels == 0) return seen;
    // From each side of the bounds inwards along its middle: the mark's
    // thickness there.
    const QRect& b = seen.bounds;
    const QPoint mid = b.center();
    const auto run = [&](QPoint p, QPoint step) {
        int n = 0;
        while (b.contains(p) && mark(p.x(), p.y())) {
            ++n;
            p += step;
        }
        return n;
    };
    seen.thinnestSide = std::min({run({mid.x(), b.top()}, {0, 1}), run({mid.x(), b.bottom()}, {0, -1}),
                                  run({b.left(), mid.y()}, {1, 0}), run({b.right(), mid.y()}, {-1, 0})});
    return seen;
}

// Every stop of `window` (its grids but their cells' marks apart) shows its
// mark on `bg`: round it, two pixels thick or more.
void everyStopMarked(QWidget* window, const QColor& bg)
{
    makeActive(window);
    const QList<QWidget*> stops = tabStops(window);
    ASSERT_GE(stops.size(), 2);
    for (QWidget* control : stops) {
        SCOPED_TRACE(control->metaObject()->className() + std::string(" ") +
                     (control->property("text").toString().isEmpty() ? control->objectName().toStdString()
                                                                       : control->property("text").toString().toStdString()));
        QWidget* away = control == stops.first() ? stops.last() : stops.first();
        const SeenMark seen = markOf(window, control, away, bg);
        ASSERT_EQ(QApplication::focusWidget(), control);
        EXPECT_GE(seen.thinnestSide, 2) << "a mark round it, more than a hair's width";
        EXPECT_GE(seen.pixels, 2 * (seen.bounds.width() + seen.bounds.height())) << "a mark all round it";
        EXPECT_GE(seen.bounds.height(), control->height() / 2);
    }
}

class FocusMarkSeen : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"本店", "二号店"});
        G().YusenTenpo = 0;
    }
};

} // namespace

TEST_F(FocusMarkSeen, OnTheMainMenusBlue)
{
    frmMain m;
    ASSERT_TRUE(m.showMain());
    ASSERT_EQ(m.Combo1->ListCount(), 2);
    everyStopMarked(&m, QColor(0, 0, 255));
    m.hide();
}

TEST_F(FocusMarkSeen, OnTheListEditorsBlueCyanAndPlainAndTheRenameDialogsRed)
{
    auto& g = G();
    g.KouzaCount = 1;
    g.KouzaName[0] = "中央銀行";
    g.KouzaId[0] = 2;
    g.TekiyouCount = 1;
    g.TekiyouName[0] = "水道光熱費";
    g.TekiyouId[0] = 2;
    g.SiireCount = 1;
    g.SiireName[0] = "酒屋";
    g.SiireId[0] = 2;
    g.SiireKubun[0] = 0;
    ASSERT_TRUE(hozonKouza(rootFile("kouza.dat")) && hozonTekiyou(rootFile("tekiyou.dat")) &&
                hozonSiire(rootFile("siire.dat")));
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ListEditorFrame>()> make;
        QColor bg;
    };
    const Case cases[] = {
        {"銀行登録", [] { return std::make_unique<frmiinGK>(); }, QColor(0, 0, 255)},
        {"勘定科目登録", [] { G().TourokuMode = 2; return std::make_unique<frmiin>(); }, QColor(0, 255, 255)},
        {"仕入先登録", [] { return std::make_unique<frmiin2>(); }, QApplication::palette().color(QPalette::Window)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<ListEditorFrame> w = c.make();
        ASSERT_TRUE(w->showModeless());
        // Every button armed: an entry chosen, a name typed.
        w->List1->setListIndex(0);
        w->Text1->setFocus(Qt::TabFocusReason);
        typeKeys(w->Text1, "新顔");
        ASSERT_TRUE(w->cmdname[0]->isEnabled());
        everyStopMarked(w.get(), c.bg);
        MsgBoxScript none; // nothing changed
        w->Unload();
    }
    g.TourokuMode = 2;
    g.HenkouIdx = 0;
    frmMeibo rename;
    ASSERT_TRUE(rename.showModeless());
    everyStopMarked(&rename, QColor(255, 0, 0));
    rename.hide();
}
