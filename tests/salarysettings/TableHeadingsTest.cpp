// The headings of the rate tables and of the back tables show whole in
// their cells, wrapped as the grid paints them: at the program's font and
// at a larger desktop font, over a table with rows and over an empty one;
// the windows stay within a 1366 x 768 screen.
#include "SalaryTestUtil.h"
#include "StoreSettingsFiles.h"
#include "frmKyuyo.h"
#include "frmOdBk.h"
#include "frmSMBk.h"

#include <QApplication>
#include <QFontMetrics>
#include <functional>

namespace {

// Every heading (row 0) of the grid, laid out as the grid paints it: the
// text wrapped into the cell's width less the grid's text margins, and all
// its lines inside the cell above its bottom line.
void expectHeadingsWhole(const FlexGrid* grid, const std::string& where)
{
    const QFontMetrics fm(grid->font(), grid->viewport());
    for (int c = 0; c < grid->Cols(); ++c) {
        const QString text = grid->TextMatrix(0, c);
        const QRect cell = grid->cellRect(0, c);
        const int room = cell.width() - FlexGrid::kTextMarginPx;
        const QRect painted = fm.boundingRect(QRect(0, 0, room, 1 << 20), Qt::TextWordWrap, text);
        SCOPED_TRACE(where + " \"" + text.toStdString() + "\"");
        EXPECT_FALSE(text.isEmpty());
        EXPECT_LE(painted.width(), room);
        EXPECT_LE(painted.height(), cell.height() - 1) << "in a cell " << cell.width() << "x" << cell.height();
    }
}

// The application's font for the windows opened while it lives.
class AppFont {
public:
    explicit AppFont(double points) : m_before(QApplication::font())
    {
        QFont f = m_before;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    ~AppFont() { QApplication::setFont(m_before); }
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont m_before;
};

class TableHeadings : public SalaryStores {
protected:
    void SetUp() override
    {
        SalaryStores::SetUp();
        // Store A has rows in the first hourly rate table and in both back
        // tables; store B has no table at all.
        writeSettings(0, [](SharedState& g) {
            KyuTblRec& t = g.KyuTbl0;
            t.Count = 2;
            for (int r = 0; r < 2; ++r) {
                t.c[0][r] = 100 * (r + 1);
                for (int c = 1; c <= 8; ++c) t.c[c][r] = 1000 * c + r;
            }
        });
        auto& g = G();
        clearSmbk();
        g.SmbkCount = 1;
        g.SmbkPoint[0] = 100;
        g.SmbkRitu[0] = 10;
        ASSERT_TRUE(hozonSmbk(storeFile(0, "smbk.dat").value()));
        clearSmbk();
        clearOdbk();
        g.OdbkCount = 1;
        g.OdbkPoint[0] = 100;
        g.OdbkRitu[0] = 5;
        g.OdbkRituHeikin[0] = 3;
        ASSERT_TRUE(hozonOdbk(storeFile(0, "odbk.dat").value()));
        clearOdbk();
    }
};

} // namespace

TEST_F(TableHeadings, RateAndBackTableHeadingsShowWhole)
{
    for (const double points : {9.0, 11.0}) {
        const AppFont font(points);
        for (const int store : {0, 1}) {
            const std::string at = std::to_string(points) + " pt, store " + std::to_string(store);
            G().YusenTenpo = static_cast<qint16>(store);
            {
                frmKyuyo w;
                ASSERT_TRUE(w.showModeless());
                expectFitsScreen(w);
                for (int k = 0; k < 8; ++k) expectHeadingsWhole(w.grdSet[size_t(k)], at + ", rate table " + std::to_string(k));
                EXPECT_EQ(w.grdSet[0]->TextMatrix(0, 3), QStringLiteral("合計P本指バック"));
                EXPECT_EQ(w.grdSet[4]->TextMatrix(0, 7), QStringLiteral("合計P日給割増"));
                EXPECT_TRUE(w.Unload());
            }
            {
                frmSMBk w;
                ASSERT_TRUE(w.showModeless());
                expectFitsScreen(w);
                expectHeadingsWhole(w.grdSet, at + ", nomination backs");
                EXPECT_TRUE(w.Unload());
            }
            {
                frmOdBk w;
                ASSERT_TRUE(w.showModeless());
                expectFitsScreen(w);
                expectHeadingsWhole(w.grdSet, at + ", order backs");
                EXPECT_EQ(w.grdSet->TextMatrix(0, 1), QStringLiteral("合計Pバック率（％）"));
                EXPECT_TRUE(w.Unload());
            }
        }
    }
}
