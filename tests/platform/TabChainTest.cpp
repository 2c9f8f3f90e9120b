// The Tab order: the screen's, whatever order the window made its controls
// in; a frame walked whole where it stands; hidden and disabled controls
// passed over; a grid one stop; a window naming its own order; boxes that
// open over labels reached in the labels' places, the clerk left on the
// label when one closes; and the control with the focus scrolled into view.
#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "GridTab.h"
#include "Form.h"
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// Where Tab (or Shift+Tab) leads from each stop, `steps` times from `from`.
QList<QWidget*> walk(QWidget* from, int steps, bool forward = true)
{
    from->setFocus();
    QList<QWidget*> seen;
    for (int i = 0; i < steps; ++i) {
        if (forward) pressAtFocus(Qt::Key_Tab);
        else pressKey(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        seen << focused();
    }
    return seen;
}

} // namespace

// The window makes its controls bottom up and right to left; Tab walks them
// top to bottom and along each row left to right: a box under its caption
// and a frame taller than it share a row, the frame's own boxes walked
// inside it, a note, a grid and the buttons under them. Hidden and disabled
// controls are no stops.
TEST(TabChain, TabWalksTheScreenTopToBottomAndLeftToRight)
{
    Form f;
    auto* g = new QGridLayout(&f);
    auto* ok = new QPushButton(QStringLiteral("OK"), &f);
    auto* back = new QPushButton(QStringLiteral("戻る"), &f);
    g->addWidget(back, 3, 2);
    g->addWidget(ok, 3, 1);
    auto* grid = new FlexGrid(&f);
    grid->setFixedHeight(80);
    g->addWidget(grid, 2, 0, 1, 3);
    auto* hidden = new TextBox(&f);
    auto* disabled = new TextBox(&f);
    auto* note = new MemoBox(&f);
    note->setFixedHeight(50);
    g->addWidget(disabled, 1, 2);
    g->addWidget(hidden, 1, 1);
    g->addWidget(note, 1, 0);
    hidden->hide();
    disabled->setEnabled(false);
    auto* right = new ComboBox(&f);
    g->addWidget(right, 0, 2, Qt::AlignBottom);
    auto* frame = new QGroupBox(QStringLiteral("どこへ"), &f);
    auto* inner = new QGridLayout(frame);
    auto* option2 = new CheckBox(QStringLiteral("どちらか"), frame);
    auto* option1 = new CheckBox(QStringLiteral("両方"), frame); // above the lists, beside their captions
    auto* to = new ComboBox(frame);
    auto* from = new ComboBox(frame);
    inner->addWidget(option2, 1, 2);
    inner->addWidget(option1, 0, 2);
    inner->addWidget(to, 1, 1);
    inner->addWidget(from, 1, 0);
    inner->addWidget(new QLabel(QStringLiteral("どこから"), frame), 0, 0);
    g->addWidget(frame, 0, 1);
    auto* captioned = new QVBoxLayout;
    auto* kind = new ComboBox(&f);
    captioned->addWidget(new QLabel(QStringLiteral("種別"), &f));
    captioned->addWidget(kind);
    g->addLayout(captioned, 0, 0, Qt::AlignBottom);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);

    const QList<QWidget*> order = {option1, from, to, option2, right, note, grid, ok, back, kind};
    EXPECT_EQ(tabStops(&f), (QList<QWidget*>{kind, option1, from, to, option2, right, note, grid, ok, back}));
    EXPECT_EQ(walk(kind, 10), order);
    QList<QWidget*> backwards(order.rbegin(), order.rend());
    backwards.removeFirst();
    backwards << kind;
    EXPECT_EQ(walk(kind, 10, false), backwards);

    // A control shown or enabled again is a stop in its place at once.
    hidden->show();
    disabled->setEnabled(true);
    EXPECT_EQ(walk(note, 3), (QList<QWidget*>{hidden, disabled, grid}));
}

// Controls at places of their own (no layout): a column of boxes standing
// left of a taller grid, with a button under them beside it, is walked
// whole before the grid, and the grid with the button over it (削除) after
// it, as one block; a column right of the grid after it, from the top of the
// button over the grid. Tab and Shift+Tab walk the same order.
TEST(TabChain, AColumnBesideATallerGridIsWalkedWholeWhereItStands)
{
    Form f;
    f.resize(520, 280);
    const auto at = [&f](QWidget* w, int x, int y, int width = 80) {
        w->setParent(&f);
        w->setGeometry(x, y, width, 22);
        return w;
    };
    QList<QWidget*> column;
    for (int i = 0; i < 4; ++i) column << at(new TextBox, 10, 10 + 30 * i);
    column << at(new QPushButton(QStringLiteral("登録")), 10, 130);
    auto* remove = at(new QPushButton(QStringLiteral("削除")), 290, 10, 60);
    auto* grid = new FlexGrid(&f);
    grid->setGeometry(150, 40, 200, 120);
    auto* beside = at(new TextBox, 370, 10);
    auto* beside2 = at(new TextBox, 370, 70);
    auto* under = at(new QPushButton(QStringLiteral("戻る")), 10, 200);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);

    const QList<QWidget*> order = column + QList<QWidget*>{remove, grid, beside, beside2, under};
    EXPECT_EQ(tabStops(&f), order);
    EXPECT_EQ(walk(under, int(order.size())), order);
    QList<QWidget*> back(order.rbegin(), order.rend());
    back.removeFirst();
    back << under;
    EXPECT_EQ(walk(under, int(order.size()), false), back);

    // A box standing above the top of the grid and the button over it is
    // no part of a column: it stands on its row before them.
    remove->move(290, 40);
    grid->move(150, 70);
    EXPECT_EQ(tabStops(&f), (QList<QWidget*>{column[0], beside, column[1], column[2], column[3], column[4], remove,
                                            grid, beside2, under}));
}

// Grids standing one under another are a stack, walked as one taller grid:
// the column of boxes on their right comes after all of them, whichever
// grid each box stands beside, and a button under them after the column. A
// row of boxes between two grids parts them: each grid is then a block of
// its own with the boxes beside it.
TEST(TabChain, AColumnBesideAStackOfGridsIsWalkedWholeAfterIt)
{
    Form f;
    f.resize(520, 360);
    const auto at = [&f](QWidget* w, int x, int y, int width = 80) {
        w->setParent(&f);
        w->setGeometry(x, y, width, 22);
        return w;
    };
    const auto grid = [&f](int y, int width, int height) {
        auto* g = new FlexGrid(&f);
        g->setGeometry(10, y, width, height);
        return g;
    };
    FlexGrid* top = grid(10, 300, 120);
    FlexGrid* middle = grid(134, 300, 60);
    FlexGrid* bottom = grid(198, 200, 60); // narrower, a note beside it
    QList<QWidget*> column;
    for (int y : {20, 140, 170, 230}) column << at(new TextBox, 330, y);
    auto* back = at(new QPushButton(QStringLiteral("戻る")), 10, 300);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);

    const QList<QWidget*> order = QList<QWidget*>{top, middle, bottom} + column + QList<QWidget*>{back};
    EXPECT_EQ(tabStops(&f), order);
    EXPECT_EQ(walk(column[0], 4, false), (QList<QWidget*>{bottom, middle, top, back}));

    // A row of boxes between the first two grids: no stack.
    top->resize(300, 100);
    auto* between = at(new TextBox, 10, 111);
    between->show();
    EXPECT_EQ(tabStops(&f), (QList<QWidget*>{top, column[0], between, middle, bottom, column[1], column[2], column[3],
                                            back}));
}

// A group of options standing together is one neighbour where its options
// stand: a pair of options one over the other, right of a caption row and a
// row of pickers, comes after the pickers, whichever option is chosen; two
// options with a box between them stand each where it is.
TEST(TabChain, AGroupOfOptionsStandsWhereItsOptionsStandTogether)
{
    Form f;
    auto* g = new QGridLayout(&f);
    auto* from = new ComboBox(&f);
    auto* to = new ComboBox(&f);
    auto* both = new OptionButton(QStringLiteral("両方一致"), &f);
    auto* either = new OptionButton(QStringLiteral("どちらか一致"), &f);
    g->addWidget(new QLabel(QStringLiteral("どこから"), &f), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("どこへ"), &f), 0, 1);
    g->addWidget(both, 0, 2);
    g->addWidget(from, 1, 0);
    g->addWidget(to, 1, 1);
    g->addWidget(either, 1, 2);
    auto* under = new TextBox(&f);
    g->addWidget(under, 2, 0);
    both->setValue(true);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);

    EXPECT_EQ(walk(under, 3), (QList<QWidget*>{from, to, both}));
    either->setValue(true);
    EXPECT_EQ(walk(under, 3), (QList<QWidget*>{from, to, either}));
    EXPECT_EQ(groupInScreenOrder(both), (QList<QWidget*>{both, either}));

    // A box standing among them: each option in its own place.
    g->removeWidget(either);
    g->addWidget(either, 2, 2);
    auto* amid = new TextBox(&f);
    g->addWidget(amid, 1, 2);
    amid->show();
    g->activate();
    both->setValue(true);
    EXPECT_EQ(walk(under, 4), (QList<QWidget*>{both, from, to, amid}));
}

namespace {

// Space on a button, as the clerk presses it.
void pressSpace(QWidget* w)
{
    pressKey(w, Qt::Key_Space);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(w, &release);
}

} // namespace

// A panel shown over a window holds the keys while it shows: the focus goes
// to its first stop as it shows; Tab and Shift+Tab walk its stops only, and
// from a control behind it (clicked) go into it; Escape presses its close
// button; as it closes (by Escape, by a button of its own) the focus goes
// back to the button that showed it, or to the window's first stop when
// that button can no longer take it.
TEST(TabChain, APanelShownOverAWindowHoldsTheKeysWhileItShows)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    auto* before = new TextBox(&f);
    auto* opener = new QPushButton(QStringLiteral("一括入力"), &f);
    auto* after = new TextBox(&f);
    for (QWidget* w : std::initializer_list<QWidget*>{before, opener, after}) v->addWidget(w);
    auto* panel = new QFrame(&f);
    auto* pv = new QVBoxLayout(panel);
    auto* add = new QPushButton(QStringLiteral("追加"), panel);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), panel);
    auto* box = new TextBox(panel);
    for (QWidget* w : std::initializer_list<QWidget*>{add, cancel, box}) pv->addWidget(w);
    panel->setGeometry(0, 0, 200, 120);
    panel->hide();
    holdKeysWhileShown(panel, cancel);
    QObject::connect(opener, &QPushButton::clicked, panel, [panel] {
        panel->show();
        panel->raise();
    });
    for (QPushButton* b : {add, cancel}) QObject::connect(b, &QPushButton::clicked, panel, &QWidget::hide);
    f.resize(240, 160);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const QList<QWidget*> inPanel = {add, cancel, box};

    opener->setFocus();
    pressSpace(opener);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(focused(), add);
    EXPECT_EQ(tabStops(&f), inPanel);
    for (bool forward : {true, false}) {
        QSet<QWidget*> reached;
        for (int i = 0; i < 8; ++i) {
            if (forward) pressAtFocus(Qt::Key_Tab);
            else pressKey(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(inPanel.contains(focused())) << (forward ? "Tab " : "Shift+Tab ") << i;
            reached << focused();
        }
        EXPECT_EQ(reached.size(), inPanel.size());
    }
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(focused(), opener);
    EXPECT_EQ(tabStops(&f), (QList<QWidget*>{before, opener, after}));

    // From a control behind it, clicked: Tab into it, at either end.
    pressSpace(opener);
    for (bool forward : {true, false}) {
        after->setFocus(Qt::MouseFocusReason);
        if (forward) pressAtFocus(Qt::Key_Tab);
        else pressKey(after, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), forward ? static_cast<QWidget*>(add) : box);
    }
    // Closed by a button of its own.
    add->setFocus();
    pressAtFocus(Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(focused(), opener);

    // The button that showed it disabled meanwhile: the window's first stop.
    pressSpace(opener);
    opener->setEnabled(false);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(focused(), before);
}

// The order is kept for the window and made again as its controls change:
// a control hidden, disabled, moved, shown again, made anew or removed; a
// button that comes to show nothing or something again; another option of
// a group chosen; an order the window names. Each time the next Tab goes
// where the screen now says.
TEST(TabChain, TheOrderKeptFollowsTheControlsAsTheyChange)
{
    Form f;
    f.resize(300, 360);
    QList<TextBox*> b;
    for (int i = 0; i < 5; ++i) {
        b << new TextBox(&f);
        b.last()->setGeometry(10, 40 + 30 * i, 80, 22);
    }
    TextBox* const last = b[4];
    auto* ok = new QPushButton(QStringLiteral("OK"), &f);
    ok->setGeometry(10, 300, 80, 24);
    auto* o1 = new OptionButton(QStringLiteral("月"), &f);
    auto* o2 = new OptionButton(QStringLiteral("年"), &f);
    o1->setGeometry(10, 200, 60, 22);
    o2->setGeometry(80, 200, 60, 22);
    o1->setValue(true);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    ASSERT_EQ(tabStops(&f), (QList<QWidget*>{b[0], b[1], b[2], b[3], last, o1, ok}));
    ASSERT_EQ(walk(b[0], 7), (QList<QWidget*>{b[1], b[2], b[3], last, o1, ok, b[0]}));

    b[1]->hide();
    EXPECT_EQ(walk(b[0], 1), QList<QWidget*>{b[2]});
    b[2]->setEnabled(false);
    EXPECT_EQ(walk(b[0], 1), QList<QWidget*>{b[3]});
    last->move(10, 5); // now above the first
    EXPECT_EQ(walk(b[0], 1, false), QList<QWidget*>{last});
    b[1]->show();
    EXPECT_EQ(walk(b[0], 1), QList<QWidget*>{b[1]});
    auto* made = new TextBox(&f);
    made->setGeometry(150, 70, 80, 22); // beside b[1]
    made->show();
    EXPECT_EQ(walk(b[1], 1), QList<QWidget*>{made});
    delete b[3]; // it stood between `made` and the options
    EXPECT_EQ(walk(made, 1), QList<QWidget*>{o1});

    o2->setValue(true);
    EXPECT_EQ(walk(made, 1), QList<QWidget*>{o2});
    ok->setText(QString()); // a blank slot: no stop
    EXPECT_EQ(walk(o2, 1), QList<QWidget*>{last});
    ok->setText(QStringLiteral("OK"));
    EXPECT_EQ(walk(o2, 1), QList<QWidget*>{ok});
    setTabChain(&f, {ok, b[0]});
    EXPECT_EQ(walk(ok, 1), QList<QWidget*>{b[0]});
}

// A box the clerk cannot type into (a figure the window computes) is no
// stop, a note as a box: Tab goes past it, and a click on the box leaves
// the clerk where he was. Made editable, the box is a stop in its place.
TEST(TabChain, ABoxTheClerkCannotTypeIntoIsNoStop)
{
    Form f;
    f.resize(300, 300);
    auto* a = new TextBox(&f);
    auto* computed = new TextBox(&f);
    auto* c = new TextBox(&f);
    auto* note = new MemoBox(&f);
    auto* ok = new QPushButton(QStringLiteral("OK"), &f);
    a->setGeometry(10, 40, 80, 22);
    computed->setGeometry(10, 70, 80, 22);
    c->setGeometry(10, 100, 80, 22);
    note->setGeometry(10, 130, 200, 40);
    ok->setGeometry(10, 200, 80, 24);
    computed->setReadOnly(true);
    computed->setText(QStringLiteral("1200"));
    note->setReadOnly(true);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    EXPECT_EQ(tabStops(&f), (QList<QWidget*>{a, c, ok}));
    EXPECT_EQ(walk(a, 3), (QList<QWidget*>{c, ok, a}));
    EXPECT_EQ(walk(c, 1, false), QList<QWidget*>{a});
    clickAt(computed, computed->rect().center());
    EXPECT_EQ(focused(), a);
    computed->setReadOnly(false);
    EXPECT_EQ(walk(a, 1), QList<QWidget*>{computed});
    note->setReadOnly(false);
    EXPECT_EQ(walk(c, 1), QList<QWidget*>{note});
}

// A grid that only shows (a totals line under a list whose cells Tab
// walks) is no stop either: Tab past the list's last cell goes on to the
// button, Shift+Tab from the button comes back into the list's last cell;
// a click on the totals (its Click still heard) leaves the clerk where he
// was, so a figure typed next goes there. Made a grid again, it is a stop
// in its place.
TEST(TabChain, AGridThatOnlyShowsIsNoStopAndTakesNoClick)
{
    Form f;
    f.resize(320, 320);
    auto* box = new TextBox(&f);
    auto* list = new FlexGrid(&f);
    auto* totals = new FlexGrid(&f);
    auto* ok = new QPushButton(QStringLiteral("OK"), &f);
    box->setGeometry(10, 10, 80, 22);
    list->setGeometry(10, 40, 280, 120);
    totals->setGeometry(10, 165, 280, 40);
    ok->setGeometry(10, 240, 80, 24);
    list->setRows(3);
    list->setCols(2);
    totals->setRows(2);
    totals->setCols(2);
    totals->setTextMatrix(1, 1, QStringLiteral("300"));
    auto* cell = new TextBox(list);
    cell->hide();
    useGridRule(list, {[](int r, int c) { return r >= 1 && c == 1; },
                       [list, cell](int r, int c) { openCellEditor(cell, list, r, c); }});
    int clicks = 0;
    totals->onClick = [&clicks] { ++clicks; };
    totals->setDisplayOnly(true);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    EXPECT_EQ(tabStops(&f), (QList<QWidget*>{box, list, ok}));
    box->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), cell);
    EXPECT_EQ(editorCell(cell).row, 1);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(editorCell(cell).row, 2);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), ok);
    pressKey(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), cell);
    EXPECT_EQ(editorCell(cell).row, 2);
    box->setFocus(Qt::TabFocusReason);
    clickAt(totals->viewport(), totals->viewport()->rect().center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(focused(), box);
    typeAtFocus(QStringLiteral("5"));
    EXPECT_EQ(box->Text(), QStringLiteral("5"));
    totals->setDisplayOnly(false);
    EXPECT_EQ(tabStops(&f), (QList<QWidget*>{box, list, totals, ok}));
}

// A window whose design names another order: the stops named in that order,
// then the others as the screen shows them.
TEST(TabChain, AWindowMayNameItsOwnOrder)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    QList<TextBox*> b;
    for (int i = 0; i < 4; ++i) {
        b << new TextBox(&f);
        v->addWidget(b.last());
    }
    setTabChain(&f, {b[2], b[0]});
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    EXPECT_EQ(walk(b[2], 4), (QList<QWidget*>{b[0], b[1], b[3], b[2]}));
}

namespace {

// A window of figures shown on labels, each with its box laid over it when
// the label is clicked and put away when the box is left (the sales
// report's way), between a box and a button.
struct LabelledBoxes : ::testing::Test {
    Form f;
    TextBox* first = new TextBox(&f);
    std::array<Label*, 3> label{};
    std::array<TextBox*, 3> box{};
    std::array<double, 3> kept{};
    QPushButton* button = new QPushButton(QStringLiteral("印刷"), &f);

    void SetUp() override
    {
        auto* v = new QVBoxLayout(&f);
        v->addWidget(first);
        for (size_t i = 0; i < 3; ++i) {
            auto* cell = new QWidget(&f);
            cell->setFixedSize(90, 22);
            label[i] = new Label(QStringLiteral("0"), cell);
            label[i]->setGeometry(0, 0, 90, 22);
            box[i] = new TextBox(cell);
            box[i]->setGeometry(0, 0, 90, 22);
            box[i]->setNumberField(kInt32Field);
            box[i]->setText(QStringLiteral("0"));
            box[i]->hide();
            TextBox* b = box[i];
            b->onLostFocus = [b] { b->hide(); };
            b->onChange = [this, i] {
                if (const std::optional<double> v = box[i]->takeNumber()) kept[i] = *v;
                label[i]->setText(box[i]->Text());
            };
            const auto open = [this, i] { openCellEditor(box[i], label[i]->geometry()); };
            label[i]->onClick = open;
            tabOpensBox(label[i], box[i], open);
            v->addWidget(cell);
        }
        v->addWidget(button);
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
    }
};

} // namespace

// Tab opens each box in its label's place and takes the figure typed there
// as it goes on; Shift+Tab goes back the same way; a figure refused keeps
// the clerk in its box with the figure it held.
TEST_F(LabelledBoxes, TabOpensEachBoxInItsPlaceAndTakesItsFigure)
{
    first->setFocus();
    MsgBoxScript none;
    for (size_t i = 0; i < 3; ++i) {
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(focused(), box[i]);
        EXPECT_TRUE(box[i]->isVisible());
        EXPECT_EQ(box[i]->selectedText(), "0");
        typeAtFocus(QString::number(10 * (int(i) + 1)));
    }
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), button);
    EXPECT_EQ(kept, (std::array<double, 3>{10, 20, 30}));
    for (TextBox* b : box) EXPECT_FALSE(b->isVisible());

    pressKey(button, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), box[2]);
    pressKey(box[2], Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focused(), box[1]);
    EXPECT_FALSE(box[2]->isVisible());

    typeAtFocus("2.5");
    {
        MsgBoxScript s;
        s.expect(notWholeMessage(kInt32Field), Msg::OK);
        pressAtFocus(Qt::Key_Tab);
    }
    EXPECT_EQ(focused(), box[1]);
    EXPECT_EQ(box[1]->selectedText(), "20");
    EXPECT_FALSE(box[2]->isVisible());
    EXPECT_EQ(kept[1], 20);
}

// A box closed by Escape leaves the clerk on its label, which has the focus:
// a figure typed there opens the box with that key, Enter opens it with its
// figure selected, and Tab and Shift+Tab go on from the label's place.
TEST_F(LabelledBoxes, EscapeLeavesTheClerkOnTheLabel)
{
    MsgBoxScript none;
    first->setFocus();
    pressAtFocus(Qt::Key_Tab);
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(focused(), box[1]);
    typeAtFocus("7");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(focused(), label[1]);
    EXPECT_FALSE(box[1]->isVisible());
    EXPECT_EQ(kept[1], 0);
    typeAtFocus("42");
    EXPECT_EQ(focused(), box[1]);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(kept[1], 42);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(focused(), label[1]);
    pressAtFocus(Qt::Key_Return);
    ASSERT_EQ(focused(), box[1]);
    EXPECT_EQ(box[1]->selectedText(), "42");
    pressAtFocus(Qt::Key_Escape);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), box[2]);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(focused(), label[2]);
    pressAtFocus(Qt::Key_Backtab);
    EXPECT_EQ(focused(), box[1]);
}

// A control the focus comes to is scrolled into view, wholly: by Tab and by
// Shift+Tab, a box opened over its label by Tab, and the program's own move
// of the focus.
TEST(TabChain, TheControlWithTheFocusIsScrolledIntoViewWholly)
{
    Form f;
    auto* area = new QScrollArea(&f);
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    QList<QWidget*> boxes;
    for (int i = 0; i < 30; ++i) {
        if (i % 3 == 2) { // a box over its label
            auto* cell = new QWidget(content);
            cell->setFixedSize(120, 22);
            auto* label = new Label(QStringLiteral("0"), cell);
            label->setGeometry(0, 0, 120, 22);
            auto* box = new TextBox(cell);
            box->setGeometry(0, 0, 120, 22);
            box->hide();
            box->onLostFocus = [box] { box->hide(); };
            tabOpensBox(label, box, [box, label] { openCellEditor(box, label->geometry()); });
            v->addWidget(cell);
            boxes << box;
        } else {
            auto* box = new TextBox(content);
            box->setFixedSize(120, 22);
            v->addWidget(box);
            boxes << box;
        }
        v->addSpacing(20);
    }
    area->setWidget(content);
    area->setGeometry(0, 0, 200, 150);
    f.resize(200, 150);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const auto wholeInView = [area](QWidget* w) {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(r);
    };
    boxes.first()->setFocus();
    for (int i = 1; i < 30; ++i) {
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(focused(), boxes[i]);
        EXPECT_TRUE(wholeInView(boxes[i])) << i;
    }
    for (int i = 28; i >= 0; --i) {
        pressAtFocus(Qt::Key_Backtab);
        ASSERT_EQ(focused(), boxes[i]);
        EXPECT_TRUE(wholeInView(boxes[i])) << i;
    }
    boxes[27]->setFocus(); // the program's own move
    EXPECT_TRUE(wholeInView(boxes[27]));
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
}

// The control with the focus stays in view whatever scrolls the window by
// the keys or the wheel: PageDown, PageUp and the wheel turned over the
// window scroll it only as far as the box the clerk is in stays in view, so
// what he types next goes into a box he sees.
TEST(TabChain, TheControlWithTheFocusStaysInViewWhateverScrollsTheWindow)
{
    Form f;
    auto* area = new QScrollArea(&f);
    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    QList<TextBox*> boxes;
    for (int i = 0; i < 30; ++i) {
        auto* box = new TextBox(content);
        box->setFixedSize(120, 22);
        v->addWidget(box);
        v->addSpacing(20);
        boxes << box;
    }
    area->setWidget(content);
    area->setGeometry(0, 0, 200, 150);
    f.resize(200, 150);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const auto wholeInView = [area](QWidget* w) {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(r);
    };
    for (int at : {0, 14, 29}) {
        SCOPED_TRACE(at);
        boxes[at]->setFocus();
        struct Key {
            const char* what;
            std::function<void()> press;
        };
        const Key keys[] = {
            {"PageDown", [] { pressAtFocus(Qt::Key_PageDown); }},
            {"PageDown again", [] { pressAtFocus(Qt::Key_PageDown); }},
            {"PageUp", [] { pressAtFocus(Qt::Key_PageUp); }},
            {"PageUp again", [] { pressAtFocus(Qt::Key_PageUp); }},
            {"the wheel down", [area] { turnWheel(area->viewport(), -3); }},
            {"the wheel up", [area] { turnWheel(area->viewport(), 6); }},
        };
        for (const Key& k : keys) {
            k.press();
            EXPECT_EQ(focused(), boxes[at]) << k.what;
            EXPECT_TRUE(wholeInView(boxes[at])) << k.what;
        }
        typeAtFocus(QStringLiteral("5"));
        EXPECT_EQ(boxes[at]->Text(), QStringLiteral("5"));
    }
}
