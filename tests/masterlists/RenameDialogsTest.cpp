// The five rename dialogs: the list each reads, and the hand-over through
// HenkouIdx and HenkouName.
#include "KeyPresses.h"
#include "ListTestUtil.h"
#include "frmMeibo.h"
#include "frmMeibo2.h"
#include "frmMeibo3.h"
#include "frmMeibo5.h"
#include "frmMeibogk.h"

#include <QKeyEvent>
#include <memory>

namespace {

// Drives the rename dialogs directly, without the editors that normally open them. A table pairs
// each list with a dialog, an entry number and the name expected there, and two tests run every
// row through one loop, using only what the common base RenameDialog offers. The entry number goes
// in through HenkouIdx before the dialog exists, and HenkouName carries the current name or the
// accepted one back.
struct DialogCase {
    const char* what;
    std::function<void()> setUp;                     // fills the list, sets the modes
    std::function<std::unique_ptr<RenameDialog>()> make;
    int index;
    QString expected;
};

// Where two lists share a dialog class, a mode picks the list. The supplier and sub-account rows
// also put "x" at the same index of the other list, so reading the wrong one gives "x" instead of,
// say, "酒屋" at 500.
std::vector<DialogCase> cases()
{
    return {
        {"stores", [] { G().TourokuMode = 0; G().TenpoName[2] = "本店"; },
         [] { return std::make_unique<frmMeibo>(); }, 2, "本店"},
        {"managers", [] { G().TourokuMode = 1; G().KanriName[300] = "佐藤"; },
         [] { return std::make_unique<frmMeibo>(); }, 300, "佐藤"},
        {"account items", [] { G().TourokuMode = 2; G().TekiyouName[2000] = "雑費"; },
         [] { return std::make_unique<frmMeibo>(); }, 2000, "雑費"},
        {"suppliers", [] { G().HojoHenkou = 0; G().SiireName[500] = "酒屋"; G().TyName[500] = "x"; },
         [] { return std::make_unique<frmMeibo2>(); }, 500, "酒屋"},
        {"sub-accounts", [] { G().HojoHenkou = 1; G().TyName[7] = "電気"; G().SiireName[7] = "x"; },
         [] { return std::make_unique<frmMeibo2>(); }, 7, "電気"},
        {"work kinds", [] { G().KinmuName[100] = "遅番"; }, [] { return std::make_unique<frmMeibo3>(); }, 100,
         "遅番"},
        {"order items", [] { G().FrtData[3].Name = "ボトル"; }, [] { return std::make_unique<frmMeibo5>(); }, 3,
         "ボトル"},
        {"bank accounts", [] { G().KouzaName[1] = "みずほ"; }, [] { return std::make_unique<frmMeibogk>(); }, 1,
         "みずほ"},
    };
}

class RenameDialogsTest : public ListTest {};

} // namespace

TEST_F(RenameDialogsTest, EachStartsWithItsListsNameAndReturnsTheTypedName)
{
    for (const DialogCase& c : cases()) {
        SCOPED_TRACE(c.what);
        // Clears what the previous row left in the shared state; it has to come before setUp,
        // which fills that state again.
        resetSharedState();
        c.setUp();
        G().HenkouIdx = c.index;
        auto d = c.make();
        // A dialog that fails to show ends the whole test, as the checks below need it loaded.
        ASSERT_TRUE(d->showModeless());
        EXPECT_EQ(d->Text1->Text(), c.expected);
        EXPECT_EQ(G().HenkouName, c.expected);
        // The box drops the comma, so "新,しい名前" becomes "新しい名前" before OK hands it over.
        d->Text1->setText("新,しい名前");
        EXPECT_EQ(d->Text1->Text(), "新しい名前");
        d->Command1_Click();
        EXPECT_FALSE(d->isLoaded());
        EXPECT_EQ(G().HenkouName, "新しい名前");
    }
}

// A name typed in any rename dialog, Enter in its box presses OK: the name
// is taken and the dialog closes. Enter on the focused キャンセル cancels.
TEST_F(RenameDialogsTest, EnterInTheNameBoxPressesOk)
{
    for (const DialogCase& c : cases()) {
        SCOPED_TRACE(c.what);
        resetSharedState();
        c.setUp();
        G().HenkouIdx = c.index;
        auto d = c.make();
        ASSERT_TRUE(d->showModeless());
        makeActive(d.get());
        d->Text1->setFocus(Qt::TabFocusReason);
        // With the old name selected, typing replaces it instead of adding to it.
        d->Text1->selectAll();
        typeAtFocus("新しい名前");
        pressAtFocus(Qt::Key_Return);
        EXPECT_FALSE(d->isLoaded());
        EXPECT_EQ(G().HenkouName, "新しい名前");
    }
    G().TourokuMode = 1;
    G().KanriName[0] = "佐藤";
    G().HenkouIdx = 0;
    frmMeibo d;
    ASSERT_TRUE(d.showModeless());
    makeActive(&d);
    d.Text1->setFocus(Qt::TabFocusReason);
    d.Text1->selectAll();
    typeAtFocus("鈴木");
    // Focus leaves the name box with 鈴木 already typed, so Enter now acts on this button and the
    // typed name is discarded.
    d.Command2->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Return);
    EXPECT_FALSE(d.isLoaded());
    EXPECT_EQ(G().HenkouName, "佐藤");
}

// Three ways type 鈴木 first, so getting 佐藤 back shows the typed text was dropped; EmptyOk goes
// through OK, where an empty box keeps the current name.
TEST_F(RenameDialogsTest, CancelEscAndAnEmptyBoxReturnTheCurrentName)
{
    enum Way { Cancel, Esc, EmptyOk, CloseBox };
    for (Way way : {Cancel, Esc, EmptyOk, CloseBox}) {
        SCOPED_TRACE(int(way));
        G().TourokuMode = 1;
        G().KanriName[0] = "佐藤";
        G().HenkouIdx = 0;
        frmMeibo d;
        ASSERT_TRUE(d.showModeless());
        switch (way) {
        case Cancel:
            d.Text1->setText("鈴木");
            d.Command2_Click();
            break;
        case Esc: {
            d.Text1->setText("鈴木");
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // Delivered synchronously and straight to the box, so the dialog needs no focus and
            // the checks below already see the result.
            QApplication::sendEvent(d.Text1, &esc);
            break;
        }
        case EmptyOk:
            d.Text1->setText("");
            d.Command1_Click();
            break;
        case CloseBox:
            d.Text1->setText("鈴木");
            d.close();
            break;
        }
        EXPECT_FALSE(d.isLoaded());
        EXPECT_EQ(G().HenkouName, "佐藤");
        EXPECT_EQ(G().KanriName[0], "佐藤"); // the dialog never changes its list
    }
}
