// Corrections typed key by key as a clerk types them into the payslip
// window: taken whole when the clerk is done with the box (Enter, Tab), as
// the one reading reads them, or refused with one message, and then the box,
// the cell, every total, the payslip saved and the roster written at closing
// are what they were before the edit began.
#include "Dependants.h"
#include "KeyPresses.h"
#include "SlipFixture.h"
#include "TypedNumber.h"

#include <QFile>

namespace {

class TypedCorrections : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0; // one period: row 3
        G().BJikyu = 1500;
        MeiboRec& p = addPerson(1, 3);
        p.Hoken[0] = 2000;
        p.FuyouSinkoku = 1;
        p.FuyouSu = 1;
        for (int d = 1; d <= 10; ++d) attend(dayOf(d), 1, 8);
    }

    // Opens the editor of a cell of Grid4 (pay items) or Grid5 (deductions).
    TextBox* editor(FlexGrid* g, int r, int c)
    {
        g->setRow(r);
        g->setCol(c);
        if (g == w->Grid4) w->Grid4_Click();
        else w->Grid5_Click();
        TextBox* box = g == w->Grid4 ? w->Text4 : w->Text5;
        EXPECT_TRUE(box->isVisibleTo(w.get()));
        return box;
    }

    QByteArray file(const QString& path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    QString meibo() const { return storeFolder(0).value() + "meibo.dat"; }
};

// Types `keys` over the box key by key, checking after each key that nothing
// moved yet, then finishes with Enter (or Tab).
void typeOver(TextBox* box, const QString& keys, const std::function<void()>& unchanged, bool tab = false)
{
    box->selectAll();
    if (keys.isEmpty()) pressKey(box, Qt::Key_Backspace);
    for (QChar ch : keys) {
        typeKeys(box, QString(ch));
        unchanged();
    }
    if (tab) focusOutOf(box);
    else pressKey(box, Qt::Key_Return);
}

} // namespace

TEST_F(TypedCorrections, ARefusedCorrectionLeavesThePayslipAsItWas)
{
    open();
    w->Command3_Click(); // saved as computed
    const QByteArray saved = file(dat2());
    ASSERT_FALSE(saved.isEmpty());
    const QByteArray roster = file(meibo());
    const QStringList before = values();
    const QString basic = cell(w->Grid4, 3, 1);
    ASSERT_EQ(basic, "120000");
    const QString notNumber = notNumberMessage(kSlipFigureField), beyond = beyondFieldMessage(kSlipFigureField);

    struct Case {
        const char* what;
        FlexGrid* grid;
        int col;
        const char16_t* keys;
        QString message;
        bool tab;
    };
    const Case cases[] = {
        {"basic pay, a number then a bad key", w->Grid4, 1, u"38250x", notNumber, false},
        {"basic pay, a comma inside a group", w->Grid4, 1, u"7,5", notNumber, false},
        {"basic pay, commas not grouping", w->Grid4, 1, u"1,2,3", notNumber, true},
        {"basic pay, a leading comma", w->Grid4, 1, u",5", notNumber, false},
        {"basic pay, a trailing comma", w->Grid4, 1, u"5,", notNumber, false},
        {"basic pay, two commas", w->Grid4, 1, u"1,,000", notNumber, false},
        {"basic pay, beyond its field", w->Grid4, 1, u"1000000000000000", beyond, false},
        {"other deduction, a blank inside", w->Grid5, 3, u"１２ ３４", notNumber, false},
        {"other deduction, 20 digits", w->Grid5, 3, u"12345678901234567890", beyond, true},
        {"other deduction, full-width commas not grouping", w->Grid5, 3, u"１，２", notNumber, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextBox* box = editor(c.grid, 3, c.col);
        const QString held = box->Text();
        MsgBoxScript s;
        s.expect(c.message, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        typeOver(box, QString::fromUtf16(c.keys), [&] { EXPECT_EQ(values(), before) << "taken key by key"; }, c.tab);
        s.verify();
        EXPECT_EQ(box->Text(), held);
        EXPECT_EQ(values(), before);
    }
    EXPECT_EQ(cell(w->Grid4, 3, 1), basic);

    // 健康保険 cleared and "a" typed: refused, the insurance and every total
    // as they were, and the roster written at closing unchanged.
    {
        MsgBoxScript s;
        s.expect(notNumberMessage(fieldRange(MeiboRec{}.Hoken[0])), Msg::OK);
        typeOver(w->Text8[0], QStringLiteral("a"), [&] { EXPECT_EQ(values(), before); });
        s.verify();
    }
    EXPECT_EQ(w->Text8[0]->Text(), "2000");
    EXPECT_EQ(G().MeiboData[0].Hoken[0], 2000);
    // Dependants are whole people: a fraction is refused, never rounded.
    {
        MsgBoxScript s;
        s.expect(notWholeMessage(pay::kDependantsField), Msg::OK);
        typeOver(w->Text9, QStringLiteral("１．５"), [&] { EXPECT_EQ(values(), before); });
        s.verify();
    }
    EXPECT_EQ(w->Text9->Text(), "1");
    EXPECT_EQ(G().MeiboData[0].FuyouSu, 1);
    EXPECT_EQ(values(), before);
    EXPECT_FALSE(w->rosterChanged());

    w->Command3_Click();
    EXPECT_EQ(file(dat2()), saved);
    {
        MsgBoxScript none;
        EXPECT_TRUE(w->Unload());
    }
    EXPECT_EQ(file(meibo()), roster);
}

TEST_F(TypedCorrections, ACorrectionIsTakenAsItReadsWhenTheClerkIsDone)
{
    open();
    const QStringList before = values();
    const QString net = w->Label13->text();
    TextBox* box = editor(w->Grid4, 3, 1);
    // Typed over key by key: the payslip moves only at Enter, to the whole.
    typeOver(box, QStringLiteral("４０，０００"), [&] { EXPECT_EQ(values(), before); });
    EXPECT_EQ(cell(w->Grid4, 3, 1), "40000");
    EXPECT_NE(w->Label13->text(), net);
    // The input method's minus before the digits is a minus.
    box = editor(w->Grid5, 3, 3);
    typeOver(box, QStringLiteral("ー５００"), [] {}, true);
    EXPECT_EQ(cell(w->Grid5, 3, 3), "-500");
    // An insurance typed and left by Tab reaches the roster record.
    MsgBoxScript told;
    told.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
    typeOver(w->Text8[0], QStringLiteral("２，５００"), [] {}, true);
    EXPECT_EQ(G().MeiboData[0].Hoken[0], 2500);
    EXPECT_TRUE(w->rosterChanged());
}

namespace {

// One day of eight hours with two main nominations.
class OpenedCell : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0; // one period: row 3
        G().BJikyu = 1500;
        addPerson(1, 3);
        attend(dayOf(1), 1, 8, 2);
    }
};

} // namespace

// A click on a cell opens its editor with the figure selected: the ６ the
// clerk types replaces the 2, and Enter takes 6 (not 26) into the payslip.
TEST_F(OpenedCell, AFigureTypedIntoAnOpenedCellReplacesIt)
{
    open();
    makeActive(w.get());
    ASSERT_EQ(cell(w->Grid2, 3, 3), "2");
    clickCell(w->Grid2, 3, 3);
    ASSERT_EQ(QApplication::focusWidget(), w->Text6);
    EXPECT_EQ(w->Text6->selectedText(), "2");
    typeAtFocus(QStringLiteral("６"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(cell(w->Grid2, 3, 3), "6");
}

// A figure typed in full-width shows, once taken, in its editor as in its
// cell, as the program writes it: 納税準備金 "１０" as 10, the basic pay
// "３０００" as 3000.
TEST_F(OpenedCell, AFigureTakenShowsAsTheProgramWritesIt)
{
    open();
    makeActive(w.get());
    struct Case {
        FlexGrid* grid;
        int col;
        TextBox* box;
        const char16_t* typed;
        const char* shown;
    };
    const Case cases[] = {{w->Grid5, 4, w->Text5, u"１０", "10"}, {w->Grid4, 1, w->Text4, u"３０００", "3000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        clickCell(c.grid, 3, c.col);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        typeAtFocus(QString::fromUtf16(c.typed));
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(c.box->Text(), c.shown);
        EXPECT_EQ(cell(c.grid, 3, c.col), c.shown);
    }
}

// A wheel notch over 従業員形態 while the clerk is typing corrections: the
// pay class stays, nothing is computed again, the correction stays and the
// clerk stays in his cell.
TEST_F(TypedCorrections, AWheelTurnOverThePayClassChangesNothing)
{
    open();
    makeActive(w.get());
    TextBox* box = editor(w->Grid4, 3, 1);
    typeOver(box, QStringLiteral("40000"), [] {});
    ASSERT_EQ(cell(w->Grid4, 3, 1), "40000");
    const QStringList corrected = values();
    const int payClass = w->Combo3->ListIndex();
    QWidget* at = QApplication::focusWidget();
    ASSERT_NE(at, nullptr);
    for (int notches : {-1, 1, -1}) turnWheel(w->Combo3, notches);
    EXPECT_EQ(w->Combo3->ListIndex(), payClass);
    EXPECT_EQ(QApplication::focusWidget(), at);
    EXPECT_EQ(values(), corrected);
    EXPECT_EQ(cell(w->Grid4, 3, 1), "40000");
}

namespace {

// One day with half a bottle of an item paying a fixed back per bottle.
class OrderCounts : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0; // one period: row 3
        G().BJikyu = 1500;
        addItem(11, 2, 1000, 300, 1);
        addPerson(1, 3);
        order(dayOf(1), attend(dayOf(1), 1, 8), 11, 0.5f);
    }
};

} // namespace

// An order count takes in the payslip what the attendance report takes (one
// range for both): the half bottle shows as 0.5, and 1.5 typed over it is
// taken, with the payslip recalculated from it.
TEST_F(OrderCounts, AHalfBottleCountsInThePayslipAsInTheReport)
{
    open();
    EXPECT_EQ(cell(w->Grid2, 3, 9), "0.5");
    const QStringList before = values();
    MsgBoxScript none;
    w->Grid2->setRow(3);
    w->Grid2->setCol(9);
    w->Grid2_Click();
    ASSERT_TRUE(w->Text6->isVisibleTo(w.get()));
    retype(w->Text6, QStringLiteral("1.5"));
    EXPECT_EQ(cell(w->Grid2, 3, 9), "1.5");
    EXPECT_NE(values(), before);
}

// Which column of the work sums is an order count is declared once
// (isSlipOrderCount): a figure typed into an order count's cell is read as
// that item's count (a half bottle taken, its back or expense worked out by
// the pay computation from it, the record saved keeping it; a count beyond
// a single's range or below 0 refused), a count of nominations as the
// attendance report's (whole, from 0), a figure typed into any other work
// cell as a payslip figure (a fraction refused, money's range taken, of
// either sign); no item's figure moved but by its own count.
TEST_F(OrderCounts, TheOrderCountsAreTheColumnsOfTheirOneDeclaration)
{
    addItem(12, 0, -500); // item 1: an expense of 500 a count
    open();
    makeActive(w.get());
    ASSERT_EQ(w->sheet.lastCol(PayslipSheet::Work), slipOrderCol(1));
    for (int c = 2; c <= slipOrderCol(1); ++c) {
        const bool count = c >= slipOrderCol(0);
        SCOPED_TRACE(QString("column %1%2").arg(c).arg(count ? ", an order count" : "").toStdString());
        EXPECT_EQ(isSlipOrderCount(PayslipSheet::Work, c), count);
        // A count of nominations, extensions, in-house nominations or
        // companion visits is whole from 0, as in the attendance report.
        const bool nominations = c >= 3 && c <= 6;
        const FieldRange& field = count ? kOrderCountField : nominations ? kNippouCountField : kSlipFigureField;
        // Typed: a half, one beyond a single's range, one below 0.
        for (const QString& typed : {QStringLiteral("2.5"), QStringLiteral("16777217"), QStringLiteral("-1")}) {
            SCOPED_TRACE(typed.toStdString());
            const QString held = cell(w->Grid2, 3, c);
            const pay::ItemAmounts items = w->sheet.itemGaku[0];
            QString why;
            if (typed == "2.5" && !count) why = notWholeMessage(field);
            if ((typed == "16777217" && count) || (typed == "-1" && (count || nominations)))
                why = beyondFieldMessage(field);
            const bool taken = why.isEmpty();
            MsgBoxScript s;
            if (!taken) s.expect(why, Msg::OK);
            clickOverCell(w->Grid2, 3, c);
            ASSERT_TRUE(w->Text6->isVisibleTo(w.get()));
            retype(w->Text6, typed);
            s.verify();
            EXPECT_EQ(cell(w->Grid2, 3, c), taken ? typed : held);
            if (taken) {
                EXPECT_EQ(w->sheet.value(PayslipSheet::Work, 3, c), typed.toDouble());
                EXPECT_EQ(w->sheet.record(MeisaiRec{}).Koumoku[0][3][size_t(c)], typed.toDouble());
            }
            // The item of the column, and it alone, is worked out from the
            // count taken: item 0 pays 300 a bottle, item 1 costs 500.
            pay::ItemAmounts expected = items;
            if (count && taken) expected[size_t(c - slipOrderCol(0))] = c == slipOrderCol(0) ? 750 : 1250;
            EXPECT_EQ(w->sheet.itemGaku[0], expected);
        }
    }
}
