// The sales report worked by keyboard: Tab reaches every box from the first
// in the order the screen shows them, frame by frame, each opening over its
// figure and taking what is typed there; and a figure refused when the day
// is to be saved stops the save with the clerk in its box.
#include "CellEditor.h"
#include "FieldRange.h"
#include "GridTab.h"
#include "KeyPresses.h"
#include "SalesReportFixture.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QFile>

namespace {

// The box the focus is in; -1 for none.
int boxIndex(const frmNippou2& f, const QWidget* focus)
{
    for (int i = 0; i < 39; ++i)
        if (f.txt[size_t(i)] == focus) return i;
    return -1;
}

} // namespace

TEST_F(SalesReport, TabReachesEveryBoxFromTheFirstAndTakesWhatIsTypedThere)
{
    frmNippou2& f = open();
    makeActive(&f);
    f.Label10_Click(0); // the clerk clicks the first box
    MsgBoxScript none;
    QList<int> reached;
    for (int step = 0; step < 200 && reached.size() < 37; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        const int i = boxIndex(f, focus);
        if (i >= 0 && !reached.contains(i)) {
            EXPECT_TRUE(focus->isVisible()) << i;
            const int figure = 100 + int(reached.size());
            typeAtFocus(QString::number(figure));
            pressAtFocus(Qt::Key_Tab);
            EXPECT_EQ(f.boxes.value(i), figure) << i;
            EXPECT_EQ(f.txt[size_t(i)]->isVisible(), i == 23) << i; // put away once left
            reached << i;
            continue;
        }
        // A grid's cells are walked by the grid rule: past its last cell
        // Tab goes on.
        if (hasGridRule(focus) || (isCellEditor(focus) && hasGridRule(editorCell(focus).sheet))) {
            QWidget* grid = hasGridRule(focus) ? focus : editorCell(focus).sheet;
            tabOn(grid, true);
        } else {
            pressAtFocus(Qt::Key_Tab);
        }
    }
    // 出金, 売上, 集計 (row by row), then 収支: 店舗保留金, レジ現金, the
    // balance and 閉店後処理. The hidden boxes 17 and 20 are no stops.
    EXPECT_EQ(reached, (QList<int>{0,  1,  24, 2,  3,  4,  5,  6,  37, 7,  12, 18, 13, 19, 14, 15, 21, 16, 22,
                                   23, 25, 34, 36, 35, 38, 26, 27, 8,  9,  11, 10, 31, 28, 29, 30, 32, 33}));
    EXPECT_EQ(f.HenkouFlag, 1);
}

// Enter keeps the design's own travel; Tab goes on as the screen shows.
TEST_F(SalesReport, EnterKeepsItsOwnTravelAndTabTheScreens)
{
    frmNippou2& f = open();
    makeActive(&f);
    f.Label10_Click(1);
    MsgBoxScript none;
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[24]);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
    f.Label10_Click(16);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[23]);
    f.Label10_Click(16);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[22]);
    pressKey(f.txt[22], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[16]);
}

// A figure waiting in a box when a month step asks to save the day: refused,
// it stops the step there. Nothing is asked or written, the month stays, and
// the clerk is in the box with the figure it held selected; typed again as
// the box takes it, the same step saves.
TEST_F(SalesReport, AFigureRefusedStopsTheSave)
{
    frmNippou2& f = open();
    makeActive(&f);
    MsgBoxScript script;
    f.Label10_Click(5);
    typeAtFocus("1200");
    pressAtFocus(Qt::Key_Return); // on to the card sales
    typeAtFocus("300");
    pressAtFocus(Qt::Key_Return);
    f.Label10_Click(6);
    ASSERT_EQ(QApplication::focusWidget(), f.txt[6]);
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.VSm->stepUp();
    script.verify();
    EXPECT_EQ(f.date->month(), 4);
    EXPECT_FALSE(QFile::exists(month(0, 2024, 4)));
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);
    EXPECT_EQ(f.txt[6]->Text(), "300");
    EXPECT_EQ(f.txt[6]->selectedText(), "300");
    EXPECT_EQ(f.boxes.value(6), 300);
    EXPECT_EQ(f.boxes.value(7), 1500);

    // Printing meets it too: nothing is printed.
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.Command5_Click();
    script.verify();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);

    typeAtFocus("350");
    script.expect(kSave, Msg::Yes, kSaveTitle);
    f.VSm->stepUp();
    EXPECT_EQ(f.date->month(), 5);
    win->HenkouFlag = 0;
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Kingaku[6], 350);
    EXPECT_EQ(G().NippouData[10].Kingaku[7], 1550);
}

// A figure refused when the window is closed, by its close box or by 戻る:
// the window stays with the clerk in the box; Escape puts its figure back,
// and the window then closes as ever.
TEST_F(SalesReport, AFigureRefusedKeepsTheWindowOpen)
{
    frmNippou2& f = open();
    makeActive(&f);
    MsgBoxScript script;
    f.Label10_Click(6);
    typeAtFocus("12");
    pressAtFocus(Qt::Key_Return);
    f.Label10_Click(6);
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.close();
    script.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);
    EXPECT_EQ(f.boxes.value(6), 12);
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.Command1->click();
    script.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(f.txt[6]->Text(), "12");
    script.expect(kSave, Msg::No, kSaveTitle);
    f.Command1->click();
    script.verify();
    EXPECT_FALSE(f.isVisible());
}
