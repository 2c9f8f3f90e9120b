// The sales report worked over the days of a month by keys: a day chosen
// in its date box, a figure typed into a box, the window closed by 戻る
// with the save question answered.
#pragma once

#include "KeyPresses.h"
#include "SalesReportFixture.h"

#include <QApplication>
#include <optional>

class SalesDays : public SalesReport {
protected:
    frmNippou2& openActive()
    {
        frmNippou2& f = open();
        makeActive(&f);
        return f;
    }
    static void toDay(frmNippou2& f, int day)
    {
        f.txd->setFocus();
        retype(f.txd, QString::number(day));
        ASSERT_EQ(G().SelDay, day);
    }
    static void typeBox(frmNippou2& f, int box, const QString& figure)
    {
        f.Label10_Click(box);
        ASSERT_EQ(QApplication::focusWidget(), f.txt[size_t(box)]);
        typeAtFocus(figure);
        pressAtFocus(Qt::Key_Tab);
    }
    // 戻る, the save question answered `answer` (none: not asked).
    void close(frmNippou2& f, std::optional<Msg::Result> answer)
    {
        {
            MsgBoxScript s;
            if (answer) s.expect(kSave, *answer, kSaveTitle);
            f.Command1->setFocus();
            spaceAtFocus();
        }
        ASSERT_FALSE(f.isLoaded());
        win.reset();
    }
    static double day(int d, int box) { return G().NippouData[size_t(d)].Kingaku[size_t(box)]; }
};
