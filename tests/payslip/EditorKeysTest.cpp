// The payslip window's correction editors through their whole life, driven
// as a clerk drives them: a cell clicked, keys typed one by one, then Escape
// or Enter, and the cell clicked again.
#include "KeyPresses.h"
#include "SlipFixture.h"

#include <QApplication>

namespace {

class PayslipEditorKeys : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0; // one period: row 3
        G().BJikyu = 1500;
        MeiboRec& p = addPerson(1, 3);
        p.Hoken[0] = 2000;
        for (int d = 1; d <= 10; ++d) attend(dayOf(d), 1, 8);
        open();
        makeActive(w.get());
    }
};

} // namespace

// 基本給 120,000 (and a deduction): ９ typed, Escape, another cell clicked:
// every figure of the payslip is what it was, and the editor is closed.
TEST_F(PayslipEditorKeys, EscapePutsBackTheFigureAndTakesNothing)
{
    const QStringList before = values();
    ASSERT_EQ(cell(w->Grid4, 3, 1), "120000");
    struct Case {
        const char* what;
        FlexGrid* grid;
        int col;
        TextBox* box;
    };
    const Case cases[] = {
        {"基本給", w->Grid4, 1, w->Text4},
        {"その他控除", w->Grid5, 3, w->Text5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickCell(c.grid, 3, c.col);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        typeAtFocus(QStringLiteral("９"));
        pressAtFocus(Qt::Key_Escape);
        EXPECT_FALSE(c.box->isVisible());
        EXPECT_EQ(values(), before);
        clickCell(w->Grid4, 3, 2); // another cell
        EXPECT_EQ(values(), before);
        EXPECT_FALSE(w->corrected);
    }
}

// Enter takes 100,000 and leaves the editor over its cell, the figure
// selected: the cell clicked again and 2, 1 typed give 21, not a figure
// with 21 put into it.
TEST_F(PayslipEditorKeys, AfterEnterAClickAndTypingReplaceTheFigure)
{
    clickCell(w->Grid4, 3, 1);
    typeAtFocus("100000");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(cell(w->Grid4, 3, 1), "100000");
    ASSERT_TRUE(w->Text4->isVisible());
    EXPECT_EQ(w->Text4->selectedText(), "100000");
    clickOverCell(w->Grid4, 3, 1);
    ASSERT_EQ(QApplication::focusWidget(), w->Text4);
    typeAtFocus("2");
    typeAtFocus("1");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(cell(w->Grid4, 3, 1), "21");
    // Tab takes a figure as Enter does and stays in the cell.
    typeAtFocus("300");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(cell(w->Grid4, 3, 1), "300");
    EXPECT_EQ(QApplication::focusWidget(), w->Text4);
}
