// CSV fields: only a field holding a double quote, a comma or a line break
// is quoted, a text a spreadsheet would run is written as text, and a
// spreadsheet's reading gives back every field whole.
#include "CsvReader.h"
#include "QtPrinters.h"
#include "SharedRoutines.h"

#include <gtest/gtest.h>

TEST(CsvField, QuotesOnlyFieldsThatNeedIt)
{
    struct Case { QString in, out; };
    const Case cases[] = {
        {"", ""},
        {"山田花子; ﾏﾏ", "山田花子; ﾏﾏ"},
        {" 2027年 4月　本店", " 2027年 4月　本店"},
        {"'single' ;tab\there", "'single' ;tab\there"},
        {"\"ママ", "\"\"\"ママ\""},
        {"A,B", "\"A,B\""},
        {"1,500", "\"1,500\""},
        {"上\r\n下", "\"上\r\n下\""},
        {"上\r下", "\"上\r下\""},
        {"上\n下", "\"上\n下\""},
        {"say \"hi\", ok", "\"say \"\"hi\"\", ok\""},
        {"\"", "\"\"\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(csvField(c.in), c.out) << c.in.toStdString();
}

// A text a spreadsheet would run as a formula is written as text, behind
// an apostrophe, whatever follows its first character; a figure the
// program wrote stays a figure, negative or yen-marked alike.
TEST(CsvField, TextsAreGuardedFiguresNever)
{
    struct Case { QString in, text, figure; };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\"",
         "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=1+1", "'=1+1", "=1+1"},
        {"+81 90", "'+81 90", "+81 90"},
        {"-ママ", "'-ママ", "-ママ"},
        {"-", "'-", "-"},
        {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
        {"\tx", "'\tx", "\tx"},
        {"\rx", "\"'\rx\"", "\"\rx\""},
        {"a=b", "a=b", "a=b"},
        {"1500", "1500", "1500"},
        {"-1234", "'-1234", "-1234"},
        {"-1.5E+07", "'-1.5E+07", "-1.5E+07"},
        {"-1,234", "\"'-1,234\"", "\"-1,234\""},
        {"\\35000", "\\35000", "\\35000"},
        {"-\\5", "'-\\5", "-\\5"},
        {" 3", " 3", " 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(csvField(c.in), c.text) << c.in.toStdString();
        EXPECT_EQ(csvField(textCell(c.in)), c.text) << c.in.toStdString();
        EXPECT_EQ(csvField(figureCell(c.in)), c.figure) << c.in.toStdString();
    }
    EXPECT_EQ(csvLine({textCell("-x"), figureCell("-\\5"), figureCell(""), textCell("合計")}), "'-x,-\\5,,合計");
}

TEST(CsvField, LinesReadBackAsTheirFields)
{
    const QStringList fields = {"\"ママ", "A,B", "上\r\n下", "", "1500", "合計"};
    EXPECT_EQ(csvLine(QStringList{"a", "", "b"}), "a,,b");
    const QString text = csvLine(fields) + "\r\n" + csvLine(QStringList{"x", "y"}) + "\r";
    const auto rows = readCsvRows(text);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (QList<QStringList>{fields, {"x", "y"}}));
}
