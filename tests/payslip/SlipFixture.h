// The payslip window over the small store of the pay tests: the store's
// files and two months are written, then the window opens on the shown
// month, offscreen.
#pragma once

#include "../payengine/PayFixture.h"
#include "MsgBoxScript.h"
#include "Runtime.h"
#include "frmMeisai2.h"

#include <memory>

class SlipTest : public PayTest {
protected:
    void TearDown() override
    {
        if (w && w->isLoaded()) {
            closeDropping(w.get());
        }
        w.reset();
    }

    // Writes the store and the months, then opens the window.
    void open()
    {
        reload();
        auto& g = G();
        g.TodayY = static_cast<qint16>(year);
        g.TodayM = static_cast<qint16>(month);
        g.YomiYear = g.YomiMonth = 0;
        w = std::make_unique<frmMeisai2>();
        ASSERT_TRUE(w->showModeless());
    }

    // The engine's result for roster index idx, as the window asks for it.
    PayResult engine(int idx, const std::function<void(PayRequest&)>& tweak = {})
    {
        PayRequest rq = PayRequest::forPerson(idx, year, month, prev.get(), shown.get());
        if (tweak) tweak(rq);
        PayEngine e(PayStore::of(G()));
        return e.compute(rq);
    }

    // Every data cell of Grid2..Grid5 and every figure caption.
    QStringList screen() const
    {
        QStringList s;
        for (FlexGrid* g : {w->Grid2, w->Grid3, w->Grid4, w->Grid5})
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c < g->Cols(); ++c) s << g->TextMatrix(r, c);
        for (QLabel* l : {w->Label18[0], w->Label18[1], w->Label18[2], w->Label15[0], w->Label15[1], w->Label16[0],
                          w->Label16[1], w->Label14[0], w->Label14[1], w->Label12, w->Label11, w->Label13, w->Label7[0]})
            s << l->text();
        s << w->Text7->Text();
        return s;
    }
    // The same as values (a cell's number; captions as texts).
    QStringList values() const
    {
        QStringList s;
        for (FlexGrid* g : {w->Grid2, w->Grid3, w->Grid4, w->Grid5})
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c < g->Cols(); ++c) {
                    QString t = g->TextMatrix(r, c);
                    if (g == w->Grid4 && c == 7) t = t.mid(1);
                    s << QString::number(Val(t));
                }
        for (QLabel* l : {w->Label18[0], w->Label18[1], w->Label18[2], w->Label15[0], w->Label15[1], w->Label16[0],
                          w->Label16[1], w->Label14[0], w->Label14[1], w->Label12, w->Label11, w->Label13, w->Label7[0]})
            s << l->text();
        s << w->Text7->Text();
        return s;
    }

    QString cell(FlexGrid* g, int r, int c) const { return g->TextMatrix(r, c); }

    // Clicks a cell and types a text into the editor it opens.
    void type(FlexGrid* g, int r, int c, const QString& text)
    {
        g->setRow(r);
        g->setCol(c);
        TextBox* box = nullptr;
        if (g == w->Grid2) {
            w->Grid2_Click();
            box = w->Text6;
        } else if (g == w->Grid4) {
            w->Grid4_Click();
            box = w->Text4;
        } else {
            w->Grid5_Click();
            box = w->Text5;
        }
        ASSERT_TRUE(box->isVisibleTo(w.get())) << "no editor on " << r << "," << c;
        box->setText(text);
    }

    QString dat2() const { return monthFile(storeFolder(0).value(), "", year, month, ".dat2"); }

    std::unique_ptr<frmMeisai2> w;
};

inline const QString kF = QStringLiteral("######");
inline const QString kH = QStringLiteral("######.##");
inline const QString kO = QStringLiteral("#####0.#");
inline const QString kM = QStringLiteral("###,###");
