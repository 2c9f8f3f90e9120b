// The sales list's figures, CSV text and print, without the window.
#include "CsvReader.h"
#include "UitiranList.h"
#include "UriageTestUtil.h"

#include "PrintRules.h"
#include "PrinterRecording.h"
#include "QtPrinters.h"

namespace {

using namespace uitiran;

class UitiranListTest : public UriageTest {};

QString cell(const TotalRows& t, int row, int col)
{
    const auto& v = t[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    return v ? cellText(*v) : QStringLiteral("(empty)");
}

TEST_F(UitiranListTest, DayValuesTakeTheStoredElementsAndTheFourFineLists)
{
    NippouDay d;
    for (int e = 0; e <= 40; ++e) d.Kingaku[static_cast<std::size_t>(e)] = 1000 + e;
    d.Tikoku.Count = 2;
    d.Tikoku.Value[0] = 10;
    d.Tikoku.Value[1] = 5;
    d.Tikoku.Value[2] = 999; // beyond the count
    d.TouKekkin.Count = 1;
    d.TouKekkin.Value[0] = 1;
    d.MuKekkin.Count = 1;
    d.MuKekkin.Value[0] = 2;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Bakkin[0] = 3000;
    const int expected[16] = {0, 0, 1007, 1021, 1012, 1013, 1014, 1017, 1016, 1015, 1019, 1018, 1004, 3018, 1024, 1023};
    for (int c = 2; c <= 15; ++c) EXPECT_EQ(dayValue(d, c), expected[c]) << c;
}

TEST_F(UitiranListTest, TotalsAveragesPerHalfAndTheMonthRatios)
{
    auto m = emptyMonth();
    auto& days = *m;
    sales(days[1], 100000, 4, 10, 5);
    sales(days[15], 50000, 2, 5, 5);  // last day of the first half
    sales(days[16], 30000, 3, 6, 4);  // first day of the second half
    sales(days[28], 0, 1, 2, 3);      // no sales: summed, not counted
    days[28].Kingaku[23] = 7;
    days[20].Kingaku[5] = days[20].Kingaku[7] = -500; // negative sales: not counted either
    const TotalRows t = totals(days, 28);
    // 合計: plain sums, the three ratios from the month's sums.
    EXPECT_EQ(cell(t, 0, 2), "179,500");
    EXPECT_EQ(cell(t, 0, 4), "10");
    EXPECT_EQ(cell(t, 0, 8), "17,950");  // 179,500 / 10 groups
    EXPECT_EQ(cell(t, 0, 9), "7,804");   // 179,500 / 23 guests
    EXPECT_EQ(cell(t, 0, 10), "10,559"); // 179,500 / 17 casts, not by the cast hours
    EXPECT_EQ(cell(t, 0, 15), "7");
    // 上平均 over days 1 and 15; 下平均 over day 16 alone; 平均 over 3 days.
    EXPECT_EQ(cell(t, 1, 2), "75,000");
    EXPECT_EQ(cell(t, 1, 5), "8");       // (10 + 5) / 2 = 7.5 -> 8
    EXPECT_EQ(cell(t, 2, 2), "29,500");  // (30,000 - 500) / 1
    EXPECT_EQ(cell(t, 2, 5), "8");       // (6 + 2) / 1
    EXPECT_EQ(cell(t, 3, 2), "59,833");
    EXPECT_EQ(cell(t, 3, 9), "8,333");   // daily ratios averaged: (10,000 + 10,000 + 5,000) / 3
}

TEST_F(UitiranListTest, AMonthWithoutReportsHasZeroTotalsAndNoAverages)
{
    auto m = emptyMonth();
    const TotalRows t = totals(*m, 31);
    for (int c = 2; c <= 15; ++c) {
        EXPECT_EQ(cell(t, 0, c), "0") << c;
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(cell(t, r, c), "(empty)") << r << " " << c;
    }
    // Sales in the first half only: the second half has no average.
    (*m)[3].Kingaku[5] = (*m)[3].Kingaku[7] = 1234567.5;
    const TotalRows u = totals(*m, 31);
    EXPECT_EQ(cell(u, 1, 2), "1,234,568");
    EXPECT_EQ(cell(u, 2, 2), "(empty)");
    EXPECT_EQ(cell(u, 0, 8), "0"); // no groups: the plain sum of the daily 組単 values
}

TextTable sampleTable(int n)
{
    TextTable t;
    t.nissu = n;
    t.rows.resize(static_cast<std::size_t>(n + 5));
    for (int r = 1; r <= n + 4; ++r)
        for (int c = 2; c <= 15; ++c) t.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = "0";
    t.rows[1][2] = "1,234,567";
    for (int c = 2; c <= 15; ++c) t.rows[static_cast<std::size_t>(n + 3)][static_cast<std::size_t>(c)].clear();
    return t;
}

TEST_F(UitiranListTest, CsvHasATitleHeadsDaysAndTotalRowsOfSixteenFields)
{
    const QString s = csvText(sampleTable(28), 2027, 2, QStringLiteral("テスト店"));
    const QStringList l = s.split("\r\n");
    ASSERT_EQ(l.size(), 2 + 28 + 4 + 1); // the text ends with a line end
    EXPECT_EQ(l.last(), "");
    EXPECT_EQ(l[0], QString::fromUtf8(" 2027年 2月　テスト店"));
    EXPECT_TRUE(l[1].startsWith(QString::fromUtf8(",,総売上,仮想粗利,")));
    EXPECT_TRUE(l[1].endsWith(QString::fromUtf8(",体入費,キャスト時数")));
    EXPECT_EQ(l[2], QString::fromUtf8(" 1,月,1234567,0,0,0,0,0,0,0,0,0,0,0,0,0"));
    EXPECT_TRUE(l[10].startsWith(QString::fromUtf8(" 9,火,")));
    EXPECT_TRUE(l[30].startsWith(QString::fromUtf8("合計,,0,")));
    EXPECT_EQ(l[32], QString::fromUtf8("下平均,,,,,,,,,,,,,,,"));
    for (int i = 1; i < l.size() - 1; ++i) EXPECT_EQ(l[i].count(','), 15) << i;
}

// A store name holding a quote, a comma and a line break stays one field:
// a spreadsheet still reads every day and the total rows.
TEST_F(UitiranListTest, CsvKeepsItsRowsWithAStoreNameOfSpecialCharacters)
{
    const QString store = QString::fromUtf8("\"本店, 2号\r\n館");
    const auto rows = readCsvRows(csvText(sampleTable(28), 2027, 2, store));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2 + 28 + 4);
    EXPECT_EQ((*rows)[0], QStringList{QString::fromUtf8(" 2027年 2月　") + store});
    EXPECT_EQ((*rows)[2].mid(0, 3), (QStringList{" 1", QString::fromUtf8("月"), "1234567"}));
    EXPECT_EQ((*rows)[30][0], QString::fromUtf8("合計"));
    for (int i = 1; i < rows->size(); ++i) EXPECT_EQ((*rows)[i].size(), 16) << i;
}

TEST_F(UitiranListTest, PrintFillsOneSheetScaledToTheMonth)
{
    RecordingPrinter p;
    p.setOrientation(PrintOrientation::Landscape);
    print(p, sampleTable(28), 2027, 2, QStringLiteral("テスト店"));
    p.EndDoc();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_DOUBLE_EQ(p.ScaleHeight(), 70 * 32 + 300);
    EXPECT_DOUBLE_EQ(p.ScaleWidth(), 4450);
    const PrintOp* title = p.findText(QString::fromUtf8(" 2027年 2月　テスト店"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize, 12);
    EXPECT_DOUBLE_EQ(title->x, 1500);
    const PrintOp* day1 = p.findText(QString::fromUtf8(" 1月"));
    ASSERT_NE(day1, nullptr);
    EXPECT_DOUBLE_EQ(day1->y, 250);
    EXPECT_EQ(day1->fontSize, 8);
    const PrintOp* total = p.findText(QString::fromUtf8("合計"));
    ASSERT_NE(total, nullptr);
    EXPECT_DOUBLE_EQ(total->y, 70 * 28 + 250);
    // A value ends at its column's right edge (300c - 80) less a small gap,
    // measured at the font in use.
    const PrintOp* v = p.findText("1,234,567");
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->x + v->width, 600 - 90);
    EXPECT_DOUBLE_EQ(v->y, 250);
    const PrintOp* head = p.findText(QString::fromUtf8("キャスト時数"));
    ASSERT_NE(head, nullptr);
    EXPECT_DOUBLE_EQ(head->x, 4120);
    // The thick frame and the thick rule above 合計.
    int thick = 0;
    for (const PrintOp& l : p.lines()) {
        if (l.drawWidth != 4) continue;
        ++thick;
        if (l.lineKind == LineKind::Box) {
            EXPECT_DOUBLE_EQ(l.y2, 70 * 32 + 250);
        } else {
            EXPECT_DOUBLE_EQ(l.y, 70 * 28 + 240);
        }
    }
    EXPECT_EQ(thick, 2);
    // The empty 下平均 row prints its label and no values.
    int valuesOnRow = 0;
    for (const PrintOp& t : p.texts())
        if (t.y == 70 * 31 + 180 && t.x > 200) ++valuesOnRow;
    EXPECT_EQ(valuesOnRow, 0);
}

// A 31-day month whose figures run to ten digits, negative ones included:
// every figure prints whole, ends at its column's edge and stays inside its
// box; no day label, row label or head crosses a rule.
TEST_F(UitiranListTest, PrintKeepsLargeFiguresInsideTheirBoxes)
{
    TextTable t = sampleTable(31);
    const QString big = cellText(9999999999.0), negative = cellText(-9999999999.0);
    ASSERT_EQ(big, "9,999,999,999");
    ASSERT_EQ(negative, "-9,999,999,999");
    for (int r = 1; r <= 35; ++r)
        for (int c = 2; c <= 15; ++c)
            t.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = (r + c) % 2 ? negative : big;
    // Landscape as the window asks for it, and portrait should the printer
    // dialog turn the sheet.
    for (PrintOrientation o : {PrintOrientation::Landscape, PrintOrientation::Portrait}) {
        SCOPED_TRACE(static_cast<int>(o));
        RecordingPrinter p;
        p.setOrientation(o);
        print(p, t, 2027, 12, QString::fromUtf8("クラブ・ルミナス銀座本店"));
        p.EndDoc();
        EXPECT_EQ(textsCrossingRules(p), QStringList());
        int figures = 0;
        for (const PrintOp& op : p.texts()) {
            if (op.text != big && op.text != negative) continue;
            ++figures;
            const int c = static_cast<int>((op.x + 380) / 300); // the box whose left rule it follows
            EXPECT_NEAR(op.x + op.width, 300.0 * c - 90, 1e-6) << op.text.toStdString();
            EXPECT_LE(op.fontSize, 8);
        }
        EXPECT_EQ(figures, 35 * 14);
        for (const QString& label : {QString::fromUtf8(" 31金"), QString::fromUtf8("下平均"), QString::fromUtf8("キャスト時数")})
            EXPECT_NE(p.findText(label), nullptr) << label.toStdString();
    }
}

} // namespace
