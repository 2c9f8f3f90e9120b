// The sales report of 10 April 2024 and the purchase journal it opens
// (伝票入力), worked by keys as a clerk works: payout lines and boxes typed,
// the report saved at 戻る, the journal opened on the 10th.
#pragma once

#include "KeyPresses.h"
#include "ModalDriver.h"
#include "SalesReportFixture.h"
#include "frmSiire.h"

#include <QAbstractItemView>
#include <QApplication>

class ReportAndJournal : public SalesReport {
protected:
    QString journal() const { return month(0, 2024, 4, "u.dat"); }

    frmNippou2& openActive()
    {
        win.reset();
        frmNippou2& f = open();
        makeActive(&f);
        return f;
    }
    // A payout line typed on `row`: the supplier's list opened, Down until
    // `supplier` is marked, Enter, Tab, the amount, Tab.
    static void typePayout(frmNippou2& f, int row, const QString& supplier, const QString& amount)
    {
        typeLine(f.Grid2, f.Combo2, f.Text25, row, supplier, amount);
    }
    // A credit sale typed on `row`, its customer picked as a supplier is.
    static void typeCreditSale(frmNippou2& f, int row, const QString& customer, const QString& amount)
    {
        typeLine(f.Grid5, f.Combo5, f.Text4, row, customer, amount);
    }
    static void typeLine(FlexGrid* grid, ComboBox* picker, TextBox* amountBox, int row, const QString& name,
                         const QString& amount)
    {
        ::clickCell(grid, row, 0);
        ASSERT_EQ(QApplication::focusWidget(), picker);
        pressKey(picker, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(picker->view()->isVisible());
        for (int i = 0; i < 8 && picker->view()->currentIndex().data().toString() != name; ++i)
            pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Return);
        ASSERT_EQ(grid->TextMatrix(row, 0), name);
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), amountBox);
        typeAtFocus(amount);
        pressAtFocus(Qt::Key_Tab);
    }
    // A figure typed into a box opened from its label, and Tab.
    static void typeBox(frmNippou2& f, int box, const QString& figure)
    {
        f.Label10_Click(box);
        ASSERT_EQ(QApplication::focusWidget(), f.txt[size_t(box)]);
        typeAtFocus(figure);
        pressAtFocus(Qt::Key_Tab);
    }
    // 戻る, answering はい to the save question; `told`: what the save tells.
    void closeSaving(frmNippou2& f, const QString& told = {})
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        if (!told.isEmpty()) s.expect(told, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f.Command1->setFocus();
        spaceAtFocus();
        ASSERT_FALSE(f.isLoaded());
    }
    // The purchase journal opened by 伝票入力 (on today's date), 10 April
    // 2024 typed into its date boxes; `work` done there.
    void inTheJournal(frmNippou2& f, const std::function<void(frmSiire&)>& work)
    {
        bool ran = false;
        whenModalShown([&](QWidget* w) {
            auto* j = dynamic_cast<frmSiire*>(w);
            ASSERT_NE(j, nullptr);
            makeActive(j);
            for (const auto& [box, text] : {std::pair{j->txy, "2024"}, {j->txm, "4"}, {j->txd, "10"}}) {
                box->setFocus();
                retype(box, text);
            }
            ASSERT_EQ(G().SelYear, 2024);
            ASSERT_EQ(G().SelMonth, 4);
            ASSERT_EQ(G().SelDay, 10);
            work(*j);
            ran = true;
        });
        f.Command4->setFocus();
        spaceAtFocus();
        EXPECT_TRUE(ran);
        makeActive(&f); // the report active again once the journal is closed
    }
    static void closeJournalSaving(frmSiire& j)
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        j.Command3->setFocus();
        spaceAtFocus();
    }
};
