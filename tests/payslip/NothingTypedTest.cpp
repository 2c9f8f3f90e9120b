// The payslip changes only by what the clerk types: a walk round the
// window by Tab (its editors moved on from cell to cell, one closed by
// Escape, its grid left by Ctrl+Tab) and 戻る ask nothing; a figure retyped
// as its cell shows it marks nothing; another figure marks the payslip
// changed and closing asks. Ctrl+Tab leaves every grid of the payslip.
#include "CellEditor.h"
#include "KeyPresses.h"
#include "SlipFixture.h"
#include "TabChain.h"

#include <QApplication>

namespace {

const QString kSaveQuestion = QStringLiteral("後変更したデータを保存しますか");

// A store paid in halves (March 2027: the 1st to the 15th, the 16th to the
// 31st); one person with days in both halves and a day payment of 5,000 in
// the first.
class PayslipNothingTyped : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 1;
        G().BJikyu = 1500;
        addPerson(1, 3);
        attend(dayOf(2), 1, 8, 1, 0, 0, 0, 5000);
        attend(dayOf(5), 1, 8, 1);
        attend(dayOf(17), 1, 8);
        openActive();
    }
    void openActive()
    {
        open();
        makeActive(w.get());
    }
    // The stop the focus stands for: a cell editor its grid.
    static QWidget* standsFor(QWidget* focus)
    {
        return isCellEditor(focus) && focus->isVisible() ? editorCell(focus).sheet : focus;
    }
};

} // namespace

// Saved with 保存, then once round by Tab from 保存 back to it: every
// correction cell entered and left, 日払金's cell closed by Escape and its
// grid left by Ctrl+Tab, through the column on the right; then 戻る by
// Enter closes the window without a question.
TEST_F(PayslipNothingTyped, AWalkRoundByTabAndEscapeAsksNothing)
{
    ASSERT_EQ(cell(w->Grid5, 1, 5), "5000");
    w->Command3->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Return); // 保存
    ASSERT_FALSE(w->changed());
    const QStringList shown = screen();
    MsgBoxScript none;
    int cells = 0;
    bool escaped = false;
    for (int i = 0; i < 300; ++i) {
        QWidget* f = QApplication::focusWidget();
        const EditorCell at = editorCell(f);
        if (isCellEditor(f)) ++cells;
        if (f == w->Text5 && at.row == 1 && at.col == 5) {
            pressAtFocus(Qt::Key_Escape);
            ASSERT_EQ(QApplication::focusWidget(), w->Grid5);
            pressKey(w->Grid5, Qt::Key_Tab, Qt::ControlModifier);
            escaped = true;
        } else {
            pressAtFocus(Qt::Key_Tab);
        }
        if (QApplication::focusWidget() == w->Command3) break;
    }
    ASSERT_EQ(QApplication::focusWidget(), w->Command3) << "not round";
    EXPECT_TRUE(escaped);
    EXPECT_GT(cells, 20);
    EXPECT_FALSE(w->changed());
    EXPECT_EQ(screen(), shown);
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->Command5);
    pressAtFocus(Qt::Key_Return); // 戻る
    EXPECT_FALSE(w->isLoaded());
}

// A figure typed into a cell and taken by Enter: retyped as the cell shows
// it (however written, or 0 into a cell showing nothing) it changes nothing
// and closing asks nothing; another figure marks the payslip changed, and
// closing asks.
TEST_F(PayslipNothingTyped, OnlyAFigureTypedDifferentlyMarksThePayslipChanged)
{
    struct Case {
        const char* what;
        int r, c; // a cell of the deductions
        const char16_t* typed;
        bool changed;
    };
    const Case cases[] = {
        {"日払金 as shown", 1, 5, u"5000", false},
        {"日払金 in full-width with a comma", 1, 5, u"５，０００", false},
        {"諸経費 0 into nothing", 1, 1, u"0", false},
        {"日払金 another figure", 1, 5, u"5001", true},
        {"諸経費 a figure", 1, 1, u"300", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = values();
        clickCell(w->Grid5, c.r, c.c);
        ASSERT_EQ(QApplication::focusWidget(), w->Text5);
        typeAtFocus(QString::fromUtf16(c.typed));
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(w->changed(), c.changed);
        if (!c.changed) {
            EXPECT_EQ(values(), before);
        }
        MsgBoxScript script;
        if (c.changed) script.expect(kSaveQuestion, Msg::Cancel, QStringLiteral("確認"));
        w->Unload();
        script.verify();
        EXPECT_EQ(w->isLoaded(), c.changed);
        if (w->isLoaded()) {
            closeDropping(w.get());
        }
        openActive();
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab leave each of the five grids for the stop
// after (before) it, from the grid itself and from a cell's open editor.
TEST_F(PayslipNothingTyped, CtrlTabLeavesEveryGrid)
{
    const QList<QWidget*> stops = tabStops(w.get());
    for (FlexGrid* g : {w->Grid1, w->Grid2, w->Grid3, w->Grid4, w->Grid5}) {
        const qsizetype at = stops.indexOf(g);
        ASSERT_GT(at, 0);
        ASSERT_LT(at + 1, stops.size());
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(testing::Message() << "grid " << at << (forward ? " Ctrl+Tab" : " Ctrl+Shift+Tab"));
            QWidget* to = stops[forward ? at + 1 : at - 1];
            const Qt::KeyboardModifiers mods = forward ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier;
            // Entered by Tab (a cell's editor open where the grid has one).
            tabOn(stops[at - 1], true);
            ASSERT_EQ(standsFor(QApplication::focusWidget()), g);
            if (isCellEditor(QApplication::focusWidget())) pressAtFocus(Qt::Key_Escape);
            ASSERT_EQ(QApplication::focusWidget(), g);
            pressKey(g, forward ? Qt::Key_Tab : Qt::Key_Backtab, mods);
            EXPECT_EQ(standsFor(QApplication::focusWidget()), to) << "from the grid";
            tabOn(stops[at - 1], true);
            if (!isCellEditor(QApplication::focusWidget())) continue;
            pressKey(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab, mods);
            EXPECT_EQ(standsFor(QApplication::focusWidget()), to) << "from an open cell";
        }
    }
    EXPECT_FALSE(w->changed());
}

// The month's payslips are held until saved: a correction typed and typed
// back, an insurance typed and typed back, the month left and come back
// to, then closing, asks nothing and writes neither the payslips nor the
// roster again; a correction left standing is asked about, and はい saves
// it.
TEST_F(PayslipNothingTyped, ACorrectionTypedBackAsksNothingAndWritesNothing)
{
    w->Command3_Click(); // the payslip confirmed: the month's file as saved
    const QString roster = storeFolder(0).value() + "meibo.dat";
    const FileOnDisk payslips = fileOnDisk(dat2()), before = fileOnDisk(roster);
    ASSERT_FALSE(payslips.bytes.isEmpty());
    {
        MsgBoxScript none; // but that saved months keep their insurances, at the first typed
        none.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
        clickCell(w->Grid5, 1, 1);
        typeAtFocus(QStringLiteral("300"));
        pressAtFocus(Qt::Key_Return);
        clickCell(w->Grid5, 1, 1);
        typeAtFocus(QStringLiteral("0"));
        pressAtFocus(Qt::Key_Return);
        retype(w->Text8[0], QStringLiteral("1,000"));
        retype(w->Text8[0], QString());
        w->VSm->stepUp();
        w->VSm->stepDown();
        EXPECT_TRUE(w->Unload());
    }
    EXPECT_TRUE(fileOnDisk(dat2()) == payslips) << "the payslips written again";
    EXPECT_TRUE(fileOnDisk(roster) == before) << "the roster written again";

    openActive();
    clickCell(w->Grid5, 1, 1);
    typeAtFocus(QStringLiteral("300"));
    pressAtFocus(Qt::Key_Return);
    {
        MsgBoxScript script;
        script.expect(kSaveQuestion, Msg::Yes, QStringLiteral("確認"));
        EXPECT_TRUE(w->Unload());
    }
    clearMeisaiData();
    ASSERT_EQ(yomiMeisai(dat2()), ReadStatus::Ok);
    ASSERT_EQ(G().MeisaiCount, 1);
    EXPECT_EQ(G().MeisaiData[0].Koumoku[3][1][1], 300);
}
