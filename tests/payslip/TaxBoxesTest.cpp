// The payslip window's tax boxes: the shown person's declaration and
// dependants, whatever the taxation; the declaration read by the rule the
// pay computation reads it by; dependants typed within 0..7; the income tax
// computed, never typed.
#include "Dependants.h"
#include "KeyPresses.h"
#include "SlipFixture.h"
#include "TabChain.h"
#include "TypedNumber.h"

namespace {

class TaxBoxes : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0;
        G().BJikyu = 1500;
    }

    // A part-time B person working ten long days of the month.
    MeiboRec& worker(qint32 id)
    {
        MeiboRec& p = addPerson(id, 3);
        for (int d = 1; d <= 10; ++d) attend(dayOf(d), id, 12);
        return p;
    }

    void showPerson(int idx) { w->Combo2->setListIndex(G().MeiboCount - 1 - idx); }
};

} // namespace

// A hostess-taxed person shown after a declared one shows her own
// declaration and dependants, greyed, not the previous person's.
TEST_F(TaxBoxes, AGreyedBoxShowsThePersonShown)
{
    MeiboRec& a = worker(1);
    a.FuyouSinkoku = 1;
    a.FuyouSu = 2;
    MeiboRec& b = worker(2);
    b.HostessKazei = 1;
    open();
    showPerson(0);
    EXPECT_EQ(w->Check4->Value(), 1);
    EXPECT_EQ(w->Text9->Text(), "2");
    EXPECT_TRUE(w->Text9->isEnabled());
    showPerson(1);
    EXPECT_EQ(w->Label7[0]->text(), "所得税額(ホステス)");
    EXPECT_EQ(w->Check4->Value(), 0);
    EXPECT_EQ(w->Text9->Text(), "");
    EXPECT_FALSE(w->Check4->isEnabled());
    EXPECT_FALSE(w->Text9->isEnabled());
    EXPECT_FALSE(w->rosterChanged());
}

// A declaration flag other than 0 and 1 (left by an earlier version) is no
// declaration: the caption and the box say column 乙, as the pay
// computation taxes it.
TEST_F(TaxBoxes, TheDeclarationIsReadAsThePayComputationReadsIt)
{
    MeiboRec& a = worker(1);
    a.FuyouSinkoku = 2;
    a.FuyouSu = 1;
    open();
    const PayResult r = engine(0);
    ASSERT_GT(r.tax, 0);
    EXPECT_EQ(r.taxKind, TaxKind::Otsu);
    EXPECT_EQ(w->Label7[0]->text(), "所得税額(乙)");
    EXPECT_EQ(w->Check4->Value(), 0);
    EXPECT_EQ(w->Text7->Text(), Format(r.tax, QStringLiteral("######")));
}

// Dependants beyond 0..7, or no number, are refused: the box, the record
// and the tax stay; a number within is taken, full-width digits too.
TEST_F(TaxBoxes, DependantsAreTypedWithinTheirRange)
{
    MeiboRec& a = worker(1);
    a.FuyouSinkoku = 1;
    a.FuyouSu = 1;
    open();
    const QString tax = w->Text7->Text();
    ASSERT_FALSE(tax.isEmpty());
    for (const char16_t* typed : {u"12", u"-3", u"8", u"２人"}) {
        const QString t = QString::fromUtf16(typed);
        SCOPED_TRACE(t.toStdString());
        MsgBoxScript s;
        s.expect(t.endsWith(u'人') ? notNumberMessage(pay::kDependantsField) : beyondFieldMessage(pay::kDependantsField),
                 Msg::OK);
        w->Text9->setText(t);
        s.verify();
        EXPECT_EQ(w->Text9->Text(), "1");
        EXPECT_EQ(G().MeiboData[0].FuyouSu, 1);
        EXPECT_EQ(w->Text7->Text(), tax);
    }
    EXPECT_FALSE(w->rosterChanged());
    w->Text9->setText(QStringLiteral("３"));
    EXPECT_EQ(G().MeiboData[0].FuyouSu, 3);
    const PayResult r = engine(0);
    EXPECT_EQ(w->Text7->Text(), Format(r.tax, QStringLiteral("######")));
    EXPECT_NE(w->Text7->Text(), tax);
}

// 所得税額 is computed, never typed: Tab from 扶養家族 goes past it and so
// does Shift+Tab back, and a click on it leaves the clerk where he was, so
// the digits he types next go where he sees the focus, none dropped in it.
TEST_F(TaxBoxes, TheIncomeTaxIsNoStop)
{
    MeiboRec& a = worker(1);
    a.FuyouSinkoku = 1;
    a.FuyouSu = 1;
    open();
    makeActive(w.get());
    const QString tax = w->Text7->Text();
    ASSERT_FALSE(tax.isEmpty());
    EXPECT_FALSE(tabStops(w.get()).contains(w->Text7));
    w->Text9->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    EXPECT_NE(next, w->Text7);
    EXPECT_NE(next, w->Text9);
    pressKey(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w->Text9);
    clickAt(w->Text7, w->Text7->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), w->Text9);
    typeAtFocus("２");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(G().MeiboData[0].FuyouSu, 2);
    EXPECT_EQ(w->Text7->Text(), Format(engine(0).tax, QStringLiteral("######")));
}
