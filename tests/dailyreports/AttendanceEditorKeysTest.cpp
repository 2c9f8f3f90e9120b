// The attendance report's cell editors through their whole life, driven as
// a clerk drives them: a cell clicked, keys typed one by one, then Escape,
// Enter or an arrow key.
#include "CellEditor.h"
#include "KeyPresses.h"
#include "TabChain.h"
#include "TypedNumber.h"
#include "frmNippouFixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <array>
#include <tuple>

namespace {

class AttendanceKeys : public frmNippouTest {
protected:
    // Day 5 with attendees of the roster (場内 1, 2, ... row by row) and a
    // lateness fine of 1000 for ゆな; the window opened on it, active.
    void openDay(frmNippou& f, const std::vector<qint32>& ids)
    {
        auto& d = G().NippouData[5];
        d.Ninzu = qint32(ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            d.SyukkinId[i] = ids[i];
            d.Jyonai[i] = double(i + 1);
        }
        d.KinmuNaiyou[0] = QStringLiteral("早19: 0～23: 0");
        d.Tikoku.Count = 1;
        d.Tikoku.Id[0] = 103;
        d.Tikoku.Value[0] = 1000;
        writeMonth(2026, 3);
        open(f, false);
        makeActive(&f);
    }
    static const NippouDay& day() { return G().NippouData[5]; }
};

} // namespace

// 場内 1, ３ typed, Escape, another cell clicked: the cell and the day keep
// 1. The same for the work text (taken key by key: Escape takes back its
// start) and a fine's value. Escape closes the editor.
TEST_F(AttendanceKeys, EscapePutsBackWhatTheCellHeldAndTakesNothing)
{
    frmNippou f;
    openDay(f, {101});
    struct Case {
        const char* what;
        FlexGrid* grid;
        int r, c;
        TextBox* box;
        const char16_t* keys;
    };
    const Case cases[] = {
        {"場内", f.Grid1, 1, 6, f.Text24[4], u"３"},
        {"勤務内容", f.Grid1, 1, 2, f.Text24[0], u"遅番"},
        {"遅刻の罰金", f.Grid2, 1, 1, f.Text25, u"2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = c.grid->TextMatrix(c.r, c.c);
        clickCell(c.grid, c.r, c.c);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        typeAtFocus(QString::fromUtf16(c.keys));
        pressAtFocus(Qt::Key_Escape);
        EXPECT_EQ(c.box->Text(), before);
        EXPECT_FALSE(c.box->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.grid);
        EXPECT_EQ(c.grid->TextMatrix(c.r, c.c), before);
        clickCell(f.Grid1, 1, 7); // another cell
        EXPECT_EQ(c.grid->TextMatrix(c.r, c.c), before);
    }
    f.preHozon();
    EXPECT_EQ(day().Jyonai[0], 1);
    EXPECT_EQ(day().KinmuNaiyou[0], QStringLiteral("早19: 0～23: 0"));
    EXPECT_EQ(day().Tikoku.Value[0], 1000);
}

// A fine of 1000: 1500.5 is refused and the box shows 1000 selected; the
// cell clicked (the editor still on it) and 1500 typed replace it: 1500,
// not 10001500.
TEST_F(AttendanceKeys, ARefusedFigureIsReplacedByWhatIsTypedNext)
{
    frmNippou f;
    openDay(f, {101});
    clickCell(f.Grid2, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), f.Text25);
    {
        MsgBoxScript s;
        s.expect(notWholeMessage(kInt32Field), Msg::OK);
        typeAtFocus("1500.5");
        pressAtFocus(Qt::Key_Return);
        s.verify();
    }
    EXPECT_EQ(f.Text25->Text(), "1000");
    EXPECT_EQ(f.Text25->selectedText(), "1000");
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "1000");
    clickOverCell(f.Grid2, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), f.Text25);
    typeAtFocus("1500");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "1500");
    f.preHozon();
    EXPECT_EQ(day().Tikoku.Value[0], 1500);
}

// Four attendees: each Down moves the editor one row, the grid's current
// cell with it, and Up one row back; a figure typed goes to its own row. A
// fine list, whose editors name no move of their own, moves by the grid
// rule: Down takes the figure and goes one row down, to the entry row, and
// no further.
TEST_F(AttendanceKeys, AnArrowMovesOneCellPerPress)
{
    frmNippou f;
    openDay(f, {101, 102, 103, 104});
    clickCell(f.Grid1, 1, 6);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24[4]);
    auto onCell = [&](int r) {
        EXPECT_EQ(f.Grid1->Row(), r);
        EXPECT_EQ(f.Grid1->Col(), 6);
        EXPECT_EQ(QApplication::focusWidget(), f.Text24[4]);
        EXPECT_EQ(f.Text24[4]->geometry(), f.Grid1->cellRect(r, 6));
    };
    for (int r = 2; r <= 4; ++r) {
        SCOPED_TRACE(r);
        pressAtFocus(Qt::Key_Down);
        onCell(r);
        EXPECT_EQ(f.Text24[4]->selectedText(), QString::number(r));
    }
    pressAtFocus(Qt::Key_Up);
    onCell(3);
    typeAtFocus("9");
    pressAtFocus(Qt::Key_Up);
    onCell(2);
    EXPECT_EQ(f.Grid1->TextMatrix(3, 6), "9");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "2");
    EXPECT_EQ(f.Grid1->TextMatrix(4, 6), "4");

    clickCell(f.Grid2, 1, 1);
    typeAtFocus("1200");
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "1200");
    EXPECT_EQ(f.Grid2->Row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f.Text25);
    EXPECT_EQ(f.Text25->geometry(), f.Grid2->cellRect(2, 1));
    pressAtFocus(Qt::Key_Down); // the entry row is the last
    EXPECT_EQ(f.Grid2->Row(), 2);
    EXPECT_EQ(f.Grid2->Rows(), 3);
    EXPECT_EQ(QApplication::focusWidget(), f.Text25);
}

// The name picker is a cell: Down and Up move between the rows and change
// no name. Alt+Down opens its list, where Down shows the next name; Escape
// closes the list, a second Escape the picker, the row keeping its name.
// Down and Enter in the list take the name shown; Enter then moves on to
// the row's 勤務内容.
TEST_F(AttendanceKeys, APickersEscapePutsBackItsChoice)
{
    frmNippou f;
    openDay(f, {101});
    ComboBox* picker = f.Combo2[0];
    clickCell(f.Grid1, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), picker);
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(f.Grid1->Row(), 2);
    EXPECT_EQ(QApplication::focusWidget(), picker);
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(f.Grid1->Row(), 1);
    EXPECT_EQ(picker->currentText(), "あい");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "あい");
    EXPECT_EQ(day().SyukkinId[0], 101);
    pressKey(picker, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(picker->view()->isVisible());
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(picker->view()->currentIndex().data().toString(), "ゆな");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "あい");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(picker->view()->isVisible());
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(picker->currentText(), "あい");
    EXPECT_FALSE(picker->isVisible());
    clickCell(f.Grid1, 1, 3);
    f.preHozon();
    EXPECT_EQ(day().SyukkinId[0], 101);
    EXPECT_FALSE(f.changed());

    clickCell(f.Grid1, 1, 1);
    pressKey(picker, Qt::Key_Down, Qt::AltModifier);
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "ゆな");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.Text24[0]);
    f.preHozon();
    EXPECT_EQ(day().SyukkinId[0], 103);
}

// The clerk turns the wheel over the attendee grid while a figure is half
// typed in its editor: the grid scrolls and the window puts its editors
// away; the figure is taken and the keys are the grid's (not the window's
// next control's): Down moves the current cell, a figure typed opens the
// editor there, Escape puts it back and closes it.
TEST_F(AttendanceKeys, AnEditorPutAwayAsTheGridScrollsLeavesTheKeysToTheGrid)
{
    frmNippou f;
    std::vector<qint32> ids;
    for (int i = 0; i < 60; ++i) ids.push_back(i % 2 ? 101 : 103);
    openDay(f, ids);
    clickCell(f.Grid1, 1, 6);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24[4]);
    typeAtFocus("7");
    const int top = f.Grid1->TopRow();
    turnWheel(f.Grid1->viewport());
    ASSERT_GT(f.Grid1->TopRow(), top);
    EXPECT_FALSE(f.Text24[4]->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.Grid1);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 6), "7");
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(f.Grid1->Row(), 2);
    EXPECT_EQ(f.Grid1->Col(), 6);
    typeAtFocus("5");
    ASSERT_EQ(QApplication::focusWidget(), f.Text24[4]);
    EXPECT_EQ(f.Text24[4]->Text(), "5");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f.Grid1);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "2");
    f.preHozon();
    EXPECT_EQ(day().Jyonai[0], 7);
    EXPECT_EQ(day().Jyonai[1], 2);
}

// A fine or a try-out amount stored below 0 opens its editor with its
// sign, as its cell shows it; Enter takes nothing new.
TEST_F(AttendanceKeys, AFigureBelowZeroOpensItsEditorWithItsSign)
{
    auto& d = G().NippouData[5];
    d.Ninzu = 1;
    d.SyukkinId[0] = 101;
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 103;
    d.Tikoku.Value[0] = -15;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = -1000;
    d.Taiken.Zeinuki[0] = -900;
    writeMonth(2026, 3);
    frmNippou f;
    open(f, false);
    makeActive(&f);
    struct Case {
        FlexGrid* grid;
        int c;
        TextBox* box;
        const char* shown;
    };
    for (const Case& c : {Case{f.Grid2, 1, f.Text25, "-15"}, Case{f.Grid7, 1, f.Text2, "-1000"},
                          Case{f.Grid7, 3, f.Text1, "-900"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(c.grid->TextMatrix(1, c.c), c.shown);
        clickCell(c.grid, 1, c.c);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        EXPECT_EQ(c.box->selectedText(), c.shown);
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(c.grid->TextMatrix(1, c.c), c.shown);
    }
    EXPECT_FALSE(f.changed());
}

// A new row's name picker in the 遅刻 and その他 grids opens by Alt+Down with
// no name highlighted: the first Down takes the first name of the list
// (いちか, not うらら), the first Up the last.
TEST_F(AttendanceKeys, AnEmptyPickersFirstDownTakesTheFirstName)
{
    clearMeibo();
    addPerson(0, 201, "いちか", 0, "C1");
    addPerson(1, 202, "うらら", 0, "C2");
    addPerson(2, 203, "えみ", 0, "C3");
    G().MeiboCount = 3;
    ASSERT_TRUE(hozonMeibo(storeFile(0, "meibo.dat").value()));
    frmNippou f;
    open(f);
    makeActive(&f);
    for (auto [grid, picker, key, name] : {std::tuple{f.Grid2, f.Combo2[1], Qt::Key_Down, "いちか"},
                                           std::tuple{f.Grid5, f.Combo2[4], Qt::Key_Up, "えみ"}}) {
        SCOPED_TRACE(name);
        clickCell(grid, 1, 0);
        ASSERT_EQ(QApplication::focusWidget(), picker);
        ASSERT_EQ(picker->ListIndex(), -1);
        pressKey(picker, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(picker->view()->isVisible());
        EXPECT_FALSE(picker->view()->currentIndex().isValid());
        pressAtFocus(key);
        EXPECT_EQ(picker->view()->currentIndex().data().toString(), QString::fromUtf8(name));
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(grid->TextMatrix(1, 0), QString::fromUtf8(name));
    }
    f.preHozon();
    EXPECT_EQ(day().Tikoku.Count, 1);
    EXPECT_EQ(day().Tikoku.Id[0], 201);
    EXPECT_EQ(day().SonotaBakkin.Id[0], 203);
}

// The name cell reached by the arrows (the clerk standing on the grid once
// Escape closed an editor): Alt+Down opens its picker and its list at once,
// as on a cell reached by Tab; F4 alike on the next row, reached by Down.
// Down in the list and Enter take the name shown.
TEST_F(AttendanceKeys, APickerCellReachedByTheArrowsOpensItsListByAltDownOrF4)
{
    frmNippou f;
    openDay(f, {101, 103});
    ComboBox* picker = f.Combo2[0];
    clickCell(f.Grid1, 1, 3);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), f.Grid1);
    pressAtFocus(Qt::Key_Left);
    pressAtFocus(Qt::Key_Left);
    ASSERT_EQ(f.Grid1->Col(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.Grid1);
    pressKey(f.Grid1, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(editorCell(picker).row, 1);
    ASSERT_TRUE(picker->view()->isVisible());
    EXPECT_EQ(f.Grid1->Row(), 1);
    pressAtFocus(Qt::Key_Escape); // the list closed
    pressAtFocus(Qt::Key_Escape); // the picker closed, the clerk on its cell
    ASSERT_EQ(QApplication::focusWidget(), f.Grid1);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "あい");

    pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(f.Grid1->Row(), 2);
    pressAtFocus(Qt::Key_F4);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(editorCell(picker).row, 2);
    ASSERT_TRUE(picker->view()->isVisible());
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Return);
    EXPECT_FALSE(picker->view()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), picker);
    EXPECT_NE(f.Grid1->TextMatrix(2, 1), "ゆな");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 1), picker->currentText());
}

// The totals row under the attendees is no stop and takes no click: Tab
// past the attendee grid's last cell goes on to 選択データの削除, Shift+Tab
// from there comes back to that cell, and a click on the totals leaves the
// clerk where he was.
TEST_F(AttendanceKeys, TheTotalsRowIsNoStopAndTakesNoClick)
{
    frmNippou f;
    openDay(f, {101});
    EXPECT_FALSE(tabStops(&f).contains(f.Grid6));
    f.Command2[0]->setFocus(Qt::TabFocusReason);
    pressKey(f.Command2[0], Qt::Key_Backtab, Qt::ShiftModifier);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(isCellEditor(editor));
    EXPECT_EQ(editorCell(editor).sheet, f.Grid1);
    EXPECT_EQ(editorCell(editor).row, f.Grid1->Rows() - 1);
    EXPECT_EQ(editorCell(editor).col, f.Grid1->Cols() - 1);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Command2[0]);
    clickCell(f.Grid6, 1, 3);
    EXPECT_EQ(QApplication::focusWidget(), f.Command2[0]);
    clickCell(f.Grid1, 1, 6);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24[4]);
    clickCell(f.Grid6, 1, 6);
    EXPECT_FALSE(f.Grid6->hasFocus());
}

// Every grid with a 削除 of its own (the attendees' 選択データの削除, the
// four fine lists', the try-outs'): 削除 takes only a row the clerk chose
// and sees. Tab into the grid and out of it, or on into its second row,
// nothing typed: 削除 asks nothing and takes nothing. Down, or a click and
// Escape: it asks, and takes that row. The clerk goes from the grid to its
// 削除 by Ctrl+Tab (Ctrl+Shift+Tab where 削除 stands over its grid) and
// presses Enter. The day saved holds what the delete left.
TEST_F(AttendanceKeys, EachDeleteTakesOnlyARowTheClerkChose)
{
    struct GridOf {
        const char* name;
        int button; // its 削除, the list's index
        bool buttonAfter;
        int cells;  // the editable cells of a row the Tab walks
    };
    const GridOf grids[] = {{"出勤者", 0, true, 0}, {"遅刻", 1, false, 2}, {"当日欠勤", 2, false, 2},
                            {"無断欠勤", 3, false, 2}, {"その他", 4, false, 3}, {"体験入店", 5, false, 2}};
    enum Path { PassedByTab, TabOnIntoRow2, TabDown, ClickEscape };
    const std::pair<Path, const char*> paths[] = {{PassedByTab, "Tab in, nothing typed"},
                                                   {TabOnIntoRow2, "Tab on into row 2, nothing typed"},
                                                   {TabDown, "Tab in, Down"},
                                                   {ClickEscape, "a click on row 1, Escape"}};
    for (const GridOf& gr : grids) {
        for (const auto& [path, what] : paths) {
            SCOPED_TRACE(testing::Message() << gr.name << ": " << what);
            auto& d = G().NippouData[5];
            d = NippouDay{};
            d.Ninzu = 2;
            d.SyukkinId[0] = 101;
            d.SyukkinId[1] = 103;
            for (NippouBakkinList* l : {&d.Tikoku, &d.TouKekkin, &d.MuKekkin}) {
                l->Count = 2;
                l->Id[0] = 101;
                l->Id[1] = 103;
                l->Value[0] = 1;
                l->Value[1] = 2;
            }
            d.SonotaBakkin.Count = 2;
            d.SonotaBakkin.Id[0] = 101;
            d.SonotaBakkin.Id[1] = 103;
            d.SonotaBakkin.Naiyou[0] = QStringLiteral("一");
            d.SonotaBakkin.Naiyou[1] = QStringLiteral("二");
            d.Taiken.Count = 2;
            d.Taiken.Sougaku[0] = 1000;
            d.Taiken.Sougaku[1] = 2000;
            d.Taiken.Zeinuki[0] = 900;
            d.Taiken.Zeinuki[1] = 1800;
            writeMonth(2026, 3);
            frmNippou f;
            open(f, false);
            makeActive(&f);
            FlexGrid* grid = std::array<FlexGrid*, 6>{f.Grid1, f.Grid2, f.Grid3, f.Grid4, f.Grid5, f.Grid7}[size_t(gr.button)];
            QPushButton* del = f.Command2[size_t(gr.button)];
            const QList<QWidget*> stops = tabStops(&f);
            const qsizetype at = stops.indexOf(grid);
            ASSERT_GT(at, 0);
            stops[at - 1]->setFocus();
            pressAtFocus(Qt::Key_Tab);
            ASSERT_TRUE(isCellEditor(QApplication::focusWidget()));
            ASSERT_EQ(grid->Row(), 1);
            const int cells = gr.cells > 0 ? gr.cells : grid->Cols() - 1;
            switch (path) {
            case PassedByTab: break;
            case TabOnIntoRow2:
                for (int i = 0; i < cells; ++i) pressAtFocus(Qt::Key_Tab);
                ASSERT_EQ(grid->Row(), 2);
                break;
            case TabDown: pressAtFocus(Qt::Key_Down); break;
            case ClickEscape:
                clickCell(grid, 1, gr.button == 5 ? 1 : gr.button == 0 ? 3 : 0);
                pressAtFocus(Qt::Key_Escape);
                break;
            }
            QWidget* now = QApplication::focusWidget();
            ASSERT_TRUE(now == grid || (isCellEditor(now) && editorCell(now).sheet == grid));
            EXPECT_GE(grid->Row(), 1);
            pressKey(now, Qt::Key_Tab, gr.buttonAfter ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), del);
            const int chosen = path == TabDown ? 2 : path == ClickEscape ? 1 : -1;
            EXPECT_EQ(grid->chosenRow(), chosen);
            MsgBoxScript script;
            if (chosen > 0) script.expect(QStringLiteral("本当に削除しますか"), Msg::Yes, "削除確認");
            pressAtFocus(Qt::Key_Return);
            script.verify();
            EXPECT_EQ(grid->Rows(), chosen > 0 ? 3 : 4);
            EXPECT_EQ(grid->chosenRow(), -1);
            if (chosen > 0) script.expect(kSave, Msg::Yes);
            EXPECT_TRUE(f.Unload());
            script.verify();
            readMonth("A", 2026, 3);
            const NippouDay& saved = G().NippouData[5];
            // The first of each list's two rows, or the second, left.
            const int left = chosen == 1 ? 1 : 0;
            const int count = std::array<int, 6>{saved.Ninzu, saved.Tikoku.Count, saved.TouKekkin.Count,
                                                 saved.MuKekkin.Count, saved.SonotaBakkin.Count,
                                                 saved.Taiken.Count}[size_t(gr.button)];
            EXPECT_EQ(count, chosen > 0 ? 1 : 2);
            if (chosen < 0) continue;
            switch (gr.button) {
            case 0: EXPECT_EQ(saved.SyukkinId[0], left ? 103 : 101); break;
            case 1: EXPECT_EQ(saved.Tikoku.Id[0], left ? 103 : 101); break;
            case 2: EXPECT_EQ(saved.TouKekkin.Id[0], left ? 103 : 101); break;
            case 3: EXPECT_EQ(saved.MuKekkin.Id[0], left ? 103 : 101); break;
            case 4: EXPECT_EQ(saved.SonotaBakkin.Naiyou[0], left ? QStringLiteral("二") : QStringLiteral("一")); break;
            default: EXPECT_EQ(saved.Taiken.Sougaku[0], left ? 2000 : 1000); break;
            }
        }
    }
}
