// What a box shows is what the window keeps: a value typed into a box that
// waits for Enter or for the focus to leave, and the window then closed by
// its close box (or Esc, where Esc closes), is taken before the window closes
// or saves: the customer card, the employee card and the fiscal closing date
// window. A report's month only chooses what is shown: it is not taken, the
// window closes on the month it showed.
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RosterFiles.h"
#include "SharedState.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"
#include "frmKoguti.h"
#include "frmUriage.h"
#include "frmpers.h"
#include "frmpers2.h"

#include <functional>
#include <memory>

namespace {

class TypedOnClose : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"本店"});
        auto& g = G();
        g.TenpoIdx = 0;
        g.YusenTenpo = 0;
        g.TodayY = 2027;
        g.TodayM = 2;
        g.TodayD = 10;
        g.PersCaller = 0;
        g.PersSinki = 0;
        g.PersIdx = 0;
        clearMeibo();
        g.MeiboCount = 1;
        g.MeiboData[0].TennaiMei = "あい";
        g.MeiboData[0].Id = 11;
        g.MeiboData[0].Hiduke.Year[2] = 2020;
        g.MeiboData[0].Hiduke.Month[2] = 4;
        g.MeiboData[0].Hiduke.Day[2] = 1;
        clearKokyaku();
        g.KokyakuCount = 1;
        g.KokyakuData[0].Simei = "青木";
        g.KokyakuData[0].Id = 31;
        g.KokyakuData[0].Hiduke.Year[0] = 2009;
        g.KokyakuData[0].Hiduke.Month[0] = 1;
        g.KokyakuData[0].Hiduke.Day[0] = 31;
        setKesanDefaults();
    }
};

// A window, the box to type into, and what the window then keeps.
struct Window {
    const char* name;
    std::function<std::unique_ptr<Form>()> open;
    std::function<TextBox*(Form&)> box;
    QString typed;
    std::function<QString()> kept;
    bool choosesView = false; // the box only chooses what the window shows
};

} // namespace

TEST_F(TypedOnClose, TheTypedValueIsKeptWhenTheWindowIsClosed)
{
    const QString kesan = storeFile(0, "kesan.dat").value();
    const QList<Window> windows = {
        {"customer card: first visit year", [] { return std::make_unique<frmpers2>(); },
         [](Form& f) { return static_cast<frmpers2&>(f).txy[0]; }, "2011",
         [] { return QString::number(G().KokyakuData[0].Hiduke.Year[0]); }},
        {"employee card: joining month", [] { return std::make_unique<frmpers>(); },
         [](Form& f) { return static_cast<frmpers&>(f).txm[2]; }, "9",
         [] { return QString::number(G().MeiboData[0].Hiduke.Month[2]); }},
        {"fiscal closing date: month", [] { return std::make_unique<frmKoguti>(); },
         [](Form& f) { return static_cast<frmKoguti&>(f).txm; }, "12",
         [kesan] {
             const QList<QByteArray> l = readBytes(kesan).split('\n');
             return QString::fromUtf8(l.value(0).trimmed());
         }},
        {"sales report: month", [] { return std::make_unique<frmUriage>(); },
         [](Form& f) { return static_cast<frmUriage&>(f).txm; }, "11",
         [] { return QString::number(G().SelMonth); }, true},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        SetUp();
        std::unique_ptr<Form> f = w.open();
        ASSERT_TRUE(f->showModeless());
        TextBox* box = w.box(*f);
        const QString before = w.kept();
        box->selectAll();
        typeKeys(box, w.typed);
        EXPECT_EQ(box->Text(), w.typed);
        f->close(); // the close box
        EXPECT_FALSE(f->isLoaded());
        EXPECT_EQ(w.kept(), w.choosesView ? before : w.typed);
    }
}
