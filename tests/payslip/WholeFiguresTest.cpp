// Every figure of the payslip window and of its prints whole, up to the
// largest the clerk can type: the window filled with the extremes of its
// fields (nothing cut at the desktop's larger font, on a window that fits
// the smallest screen), fitted again after each recalculation; the compact
// and detailed prints of those figures (no figure across a rule or another
// text); a figure beyond its field refused; and the prints giving the
// window's lines and totals.
#include "Dependants.h"
#include "TypedNumber.h"
#include "SlipFixture.h"

#include "CommonDialogDouble.h"
#include "DetailedRows.h"
#include "FieldRange.h"
#include "ModalDriver.h"
#include "PrintRules.h"
#include "TypedNumber.h"
#include "frmPriMode.h"
#include "frmSentaku.h"
#include "frmSentaku2.h"

#include <QApplication>
#include <QFile>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

constexpr double kLargest = 999999999999999.0; // the largest figure a payslip cell takes

QString digitsOf(double v) { return QString::number(v, 'f', 0); }

// Answers the print choosers of the next print with every item ticked and
// the period button `period` (0 whole month, 1 first half, 2 second half).
template <typename Items>
void chooseAll(int period, bool split)
{
    whenModalShown([period, split](QWidget* w) {
        auto* items = qobject_cast<Items*>(w);
        ASSERT_NE(items, nullptr);
        for (auto* box : items->Check1)
            if (box) box->setValue(1);
        if (split)
            whenModalShown([period](QWidget* m) {
                auto* chooser = qobject_cast<frmPriMode*>(m);
                ASSERT_NE(chooser, nullptr);
                chooser->Command1_Click(period);
            });
        items->Command1_Click();
    });
}

class WholeFigures : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        // The desktop's font is larger than the test program's own.
        m_font = QApplication::font();
        QFont desktop = m_font;
        desktop.setPointSizeF(11);
        QApplication::setFont(desktop);
        auto& g = G();
        g.KyuOpt[7] = 1; // nomination back by points
        g.SimeiKakaku[0] = 3000;
        g.KyuKingaku[18] = 10;  // tax reserve %
        g.KyuKingaku[6] = 1000; // a companion visit
        g.KyuChk[12] = 1;       // transport paid
        addItem(11, 2, 1000, 300, 1);
        addItem(12, 0, -500);
        MeiboRec& a = addPerson(1, 0);
        a.CardText[1] = QStringLiteral("山田花子");
        a.Hoken[0] = 2000;
        a.Ryouhi = 3000;
        a.Kubun[3] = 2;
        a.Koutuhi = 500;
        const int j = attend(dayOf(3), 1, 8, 2);
        order(dayOf(3), j, 11, 2);
        order(dayOf(3), j, 12, 1);
        attend(dayOf(20), 1, 7, 0, 0, 0, 1);
    }
    void TearDown() override
    {
        SlipTest::TearDown();
        QApplication::setFont(m_font);
    }

    std::vector<int> rows() const { return G().HantukiFlag ? std::vector<int>{1, 2} : std::vector<int>{3}; }

    // Every cell the clerk may type into, every insurance and the dependants
    // given v (a count the end of its field of v's sign): the work sums
    // first, so that the pay items and deductions keep the figures typed
    // into them.
    void fill(double v)
    {
        const QString t = digitsOf(v);
        auto end = [v](const FieldRange& f) { return digitsOf(v < 0 ? f.lo : f.hi); };
        for (int r : rows())
            for (int c = 2; c < w->Grid2->Cols(); ++c)
                type(w->Grid2, r, c, c >= 3 && c <= 6 ? end(kNippouCountField) : c >= 9 ? end(kOrderCountField) : t);
        for (int r : rows())
            for (int c = 1; c <= 7; ++c) type(w->Grid4, r, c, t);
        for (int r : rows())
            for (int c = 1; c <= 6; ++c) type(w->Grid5, r, c, t);
        for (TextBox* box : w->Text8) box->setText(t);
        w->Text9->setText(v < 0 ? QStringLiteral("0") : QStringLiteral("7")); // the dependants' ends
    }

    // The room a box has for its text, as the box lays it out.
    static bool boxShowsWhole(const QLineEdit* box)
    {
        QStyleOptionFrame opt;
        opt.initFrom(box);
        opt.rect = box->contentsRect();
        opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
        const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(
            box->textMargins());
        const QFontMetrics fm = box->fontMetrics();
        return fm.horizontalAdvance(box->text()) + 1 + std::max(0, -fm.minRightBearing()) <= r.width() - 4;
    }

    // Every text of every grid whole in its column, every figure caption
    // whole in its frame, every figure box whole, inside a window that fits
    // the smallest screen.
    void expectWhole() const
    {
        EXPECT_LE(w->width(), 1366);
        EXPECT_LE(w->height(), 768);
        for (FlexGrid* g : {w->Grid1, w->Grid2, w->Grid3, w->Grid4, w->Grid5})
            for (int r = 0; r < g->Rows(); ++r)
                for (int c = 0; c < g->Cols(); ++c)
                    EXPECT_TRUE(g->textFits(r, c)) << "\"" << g->TextMatrix(r, c).toStdString() << "\" needs "
                                                   << g->textWidthPx(r, c) << " px of " << g->cellRect(r, c).width();
        QList<QLabel*> totals = {w->Label12, w->Label11, w->Label13};
        for (size_t i = 0; i < 3; ++i) totals << w->Label18[i];
        for (size_t i = 0; i < 2; ++i) totals << w->Label15[i] << w->Label16[i] << w->Label14[i];
        QList<QLabel*> figures = totals;
        figures << w->Label7[0];
        for (size_t i = 0; i < 2; ++i) figures << w->lby[i] << w->lbm[i] << w->lbd[i];
        for (QLabel* l : figures) EXPECT_LE(l->sizeHint().width(), l->width()) << "\"" << l->text().toStdString() << "\"";
        // The totals stay beside the grids, inside the window.
        for (QLabel* l : totals) {
            EXPECT_LE(l->geometry().right(), w->width()) << "\"" << l->text().toStdString() << "\"";
            EXPECT_FALSE(l->geometry().intersects(w->Text7->geometry())) << l->text().toStdString();
            EXPECT_FALSE(l->geometry().intersects(w->Grid5->geometry())) << l->text().toStdString();
        }
        for (QLineEdit* box : {static_cast<QLineEdit*>(w->Text7), static_cast<QLineEdit*>(w->Text9)})
            EXPECT_TRUE(boxShowsWhole(box)) << box->text().toStdString();
        for (TextBox* box : w->Text8) EXPECT_TRUE(boxShowsWhole(box)) << box->text().toStdString();
    }

    // The prints of every period of the store, each checked for figures
    // across rules or texts; the net pay each prints.
    void expectPrintsWhole()
    {
        const bool split = G().HantukiFlag != 0;
        for (int period : split ? std::vector<int>{0, 1, 2} : std::vector<int>{0}) {
            SCOPED_TRACE(period);
            chooseAll<frmSentaku>(period, split);
            w->Command2_Click();
            const RecordingPrinter* compact = dialogs.lastPrinter();
            ASSERT_NE(compact, nullptr);
            EXPECT_EQ(textsCrossingRules(*compact), QStringList());
            EXPECT_EQ(textsOverlapping(*compact), QStringList());
            chooseAll<frmSentaku2>(period, split);
            w->Command8_Click();
            const RecordingPrinter* detailed = dialogs.lastPrinter();
            ASSERT_NE(detailed, nullptr);
            EXPECT_EQ(textsCrossingRules(*detailed), QStringList());
            EXPECT_EQ(textsOverlapping(*detailed), QStringList());
            // The net pay whole, as the window shows it.
            const QLabel* net = !split || period == 0 ? w->Label13 : w->Label14[size_t(period - 1)];
            const PrintOp* printed = detailedAmount(*detailed, 1, 0, 3610);
            ASSERT_NE(printed, nullptr);
            EXPECT_EQ(printedYen(printed->text), qint64(Val(net->text())));
        }
    }

    CommonDialogDouble dialogs;
    QFont m_font;
};

// The largest figures each cell and insurance takes, of either sign (the
// dependants box its 0 and 7), in both pay modes: on screen and on paper, every figure
// whole.
TEST_F(WholeFigures, TheExtremesOfEveryFieldShowWhole)
{
    for (int halves : {0, 1})
        for (double v : {kLargest, -kLargest}) {
            SCOPED_TRACE(QString("halves %1, %2").arg(halves).arg(v).toStdString());
            G().HantukiFlag = static_cast<qint16>(halves);
            G().MeiboData[0].Hoken = {2000, 0, 0, 0};
            G().MeiboData[0].FuyouSu = 0;
            QFile::remove(dat2());
            open();
            {
                MsgBoxScript none; // nothing refused; saved months keep their insurances, at the first typed
                none.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
                fill(v);
            }
            ASSERT_EQ(cell(w->Grid5, rows().back(), 3), digitsOf(v));
            ASSERT_EQ(w->Text8[3]->Text(), digitsOf(v));
            expectWhole();
            expectPrintsWhole();
            closeDropping(w.get());
            EXPECT_FALSE(w->isLoaded());
        }
}

// A recalculation writes wider figures: the columns and the totals grow to
// them at once, and a smaller figure afterwards shows whole as well.
TEST_F(WholeFigures, TheWindowIsFittedAgainAfterARecalculation)
{
    G().HantukiFlag = 1;
    open();
    expectWhole();
    const int basicWidth = w->Grid4->ColWidth(1);
    const int netWidth = w->Label13->width();
    type(w->Grid4, 1, 1, digitsOf(kLargest)); // 基本給 of the first half
    EXPECT_EQ(cell(w->Grid4, 1, 1), digitsOf(kLargest));
    EXPECT_GT(w->Grid4->ColWidth(1), basicWidth);
    EXPECT_GT(w->Label13->width(), netWidth);
    expectWhole();
    type(w->Grid5, 2, 3, digitsOf(-kLargest)); // その他控除 of the second half
    expectWhole();
    type(w->Grid4, 1, 1, QStringLiteral("1000"));
    expectWhole();
}

// A figure corrected back to a small one: its columns narrow again to the
// widths they had, the grid's last column back in view, and the box over
// the cell keeps the cell's place and width throughout, so the figure shows
// once.
TEST_F(WholeFigures, ColumnsNarrowAgainAfterACorrection)
{
    G().HantukiFlag = 1;
    open();
    const auto widths = [](FlexGrid* g) {
        QList<int> w;
        for (int c = 0; c < g->Cols(); ++c) w << g->ColWidth(c);
        return w;
    };
    const QList<int> items = widths(w->Grid4), deductions = widths(w->Grid5);
    const auto boxOnCell = [&] {
        EXPECT_EQ(w->Text4->geometry(),
                  w->Grid4->cellRect(1, 1).translated(w->Grid4->geometry().topLeft()));
    };
    type(w->Grid4, 1, 1, digitsOf(kLargest)); // 基本給 of the first half
    EXPECT_GT(w->Grid4->ColWidth(1), items[1]);
    boxOnCell();
    w->Text4->setText(QStringLiteral("100000")); // corrected in the open box
    EXPECT_EQ(cell(w->Grid4, 1, 1), QStringLiteral("100000"));
    EXPECT_EQ(widths(w->Grid4), items);
    EXPECT_EQ(widths(w->Grid5), deductions);
    boxOnCell();
    expectWhole();
}

// A figure beyond what its cell or box holds, or a fraction (a typed figure
// shows whole in its cell), is refused with the message naming the range:
// the cell and the box keep their figure, nothing is recalculated, and the
// payslip saved afterwards is the one saved before.
TEST_F(WholeFigures, AFigureBeyondItsFieldIsRefused)
{
    G().HantukiFlag = 1;
    open();
    w->Command3_Click();
    QFile file(dat2());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    const QStringList before = values();
    const QString message = beyondFieldMessage(kSlipFigureField);
    ASSERT_EQ(message, QStringLiteral("入力できる値は -999,999,999,999,999 から 999,999,999,999,999 までです。"));

    // An order count is a single, halves taken as in the attendance report:
    // its own range, named as the clerk can type it; a count of nominations
    // is whole, from 0, as there.
    const QString counts = beyondFieldMessage(kOrderCountField);
    ASSERT_EQ(counts, QStringLiteral("入力できる値は 0 から 1,048,576 までです。"));
    const struct {
        const char* what;
        FlexGrid* grid;
        int row, col;
        TextBox* box;
        FieldRange field;
    } cells[] = {
        {"main nominations", w->Grid2, 1, 3, w->Text6, kNippouCountField},
        {"fines of the work sums", w->Grid2, 2, 2, w->Text6, kSlipFigureField},
        {"count of item 11", w->Grid2, 1, 9, w->Text6, kOrderCountField},
        {"basic pay", w->Grid4, 1, 1, w->Text4, kSlipFigureField},
        {"fines of the pay items", w->Grid4, 2, 7, w->Text4, kSlipFigureField},
        {"other deduction", w->Grid5, 2, 3, w->Text5, kSlipFigureField},
    };
    for (const auto& c : cells)
        for (const QString& v : {QStringLiteral("1000000000000000"), QStringLiteral("-1000000000000000"),
                                QStringLiteral("16777217"), QStringLiteral("1e300"), QStringLiteral("2.5")}) {
            if (v == "16777217" && c.field.hi > 16777217) continue;
            if (v == "2.5" && !c.field.whole) continue; // an order count takes a half bottle
            SCOPED_TRACE(QString("%1: %2").arg(c.what, v).toStdString());
            const QString held = cell(c.grid, c.row, c.col);
            MsgBoxScript s;
            s.expect(v.contains('e')   ? notNumberMessage(c.field)
                     : v.contains('.') ? notWholeMessage(c.field)
                                       : beyondFieldMessage(c.field),
                     Msg::OK);
            type(c.grid, c.row, c.col, v);
            s.verify();
            EXPECT_EQ(cell(c.grid, c.row, c.col), held);
            QString figure = held;
            if (c.grid == w->Grid4 && c.col == 7) figure = figure.mid(1);
            EXPECT_EQ(c.box->Text(), Val(figure) != 0 ? figure : QString());
            EXPECT_EQ(values(), before);
        }
    const struct {
        const char* what;
        TextBox* box;
        std::function<double()> field;
        QString message;
    } boxes[] = {
        {"health insurance", w->Text8[0], [] { return G().MeiboData[0].Hoken[0]; }, message},
        {"labour insurance", w->Text8[3], [] { return G().MeiboData[0].Hoken[3]; }, message},
        {"dependants", w->Text9, [] { return G().MeiboData[0].FuyouSu; }, beyondFieldMessage(pay::kDependantsField)},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        const QString held = b.box->Text();
        const double field = b.field();
        MsgBoxScript s;
        s.expect(b.message, Msg::OK);
        b.box->setText(QStringLiteral("-1000000000000000"));
        s.verify();
        EXPECT_EQ(b.box->Text(), held);
        EXPECT_EQ(b.field(), field);
        EXPECT_EQ(values(), before);
    }
    EXPECT_FALSE(w->rosterChanged());

    // The largest figure is taken.
    type(w->Grid5, 2, 3, digitsOf(kLargest));
    EXPECT_EQ(cell(w->Grid5, 2, 3), digitsOf(kLargest));
    type(w->Grid5, 2, 3, QString());

    w->Command3_Click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), saved);
}

// The compact and the detailed print of a corrected payslip print the
// window's figures: its cells on their lines, its gross and net pay.
TEST_F(WholeFigures, ThePrintsGiveTheWindowsLinesAndTotals)
{
    for (int halves : {0, 1}) {
        SCOPED_TRACE(halves);
        G().HantukiFlag = static_cast<qint16>(halves);
        QFile::remove(dat2());
        open();
        const int r = rows().back();
        type(w->Grid2, r, 3, QStringLiteral("5")); // main nominations
        type(w->Grid4, r, 4, QStringLiteral("2500")); // 特別手当
        type(w->Grid5, r, 3, QStringLiteral("1200")); // その他控除
        const auto yen = [](const QLabel* l) { return qint64(Val(l->text())); };
        const bool split = halves != 0;
        for (int period : split ? std::vector<int>{0, 1, 2} : std::vector<int>{0}) {
            SCOPED_TRACE(period);
            const int row = period == 0 ? 3 : period;
            const QLabel* net = period == 0 ? w->Label13 : w->Label14[size_t(period - 1)];
            const QLabel* gross = period == 0 ? w->Label12 : w->Label15[size_t(period - 1)];
            const qint64 transport = qint64(Val(w->Label18[size_t(row - 1)]->text()));

            chooseAll<frmSentaku>(period, split);
            w->Command2_Click();
            const RecordingPrinter* compact = dialogs.lastPrinter();
            ASSERT_NE(compact, nullptr);
            // The pay items of the period on their line, by the cells.
            const double itemsY = split && period == 0 ? 760 : 440;
            QStringList printedItems, shownItems;
            for (const PrintOp& t : compact->texts())
                if (t.y == itemsY && t.x > 250) printedItems << t.text;
            for (int c = 1; c <= 8; ++c) {
                QString v = cell(w->Grid4, row, c);
                if (c == 7) v = v.mid(1);
                shownItems << (c == 7 ? QStringLiteral("▲") : QString()) + Format(Val(v), QStringLiteral("###,###"));
            }
            shownItems.removeAll(QString());
            EXPECT_EQ(printedItems, shownItems);
            const double totalsY = split && period == 0 ? 1160 : 680;
            std::vector<qint64> totals;
            for (const PrintOp& t : compact->texts())
                if (t.y == totalsY && t.text.startsWith(QStringLiteral("¥"))) totals.push_back(printedYen(t.text));
            EXPECT_EQ(totals, (std::vector<qint64>{yen(gross) + transport, yen(net)}));

            chooseAll<frmSentaku2>(period, split);
            w->Command8_Click();
            const RecordingPrinter* detailed = dialogs.lastPrinter();
            ASSERT_NE(detailed, nullptr);
            EXPECT_EQ(printedYen(detailedAmount(*detailed, 1, 0, 3610)->text), yen(net));
            const double fines = Val(cell(w->Grid4, row, 7).mid(1));
            EXPECT_EQ(printedYen(detailedAmount(*detailed, 1, 0, 2210)->text), yen(gross) + transport + qint64(fines));
            EXPECT_EQ(printedYen(detailedAmount(*detailed, 1, 0, 1510)->text), qint64(Val(cell(w->Grid4, row, 4))));
        }
        closeDropping(w.get());
        EXPECT_FALSE(w->isLoaded());
    }
}

} // namespace
