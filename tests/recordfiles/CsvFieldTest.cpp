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
// an apostrophe; a number as the program writes one stays a number.
TEST(CsvField, FormulaLikeTextIsWrittenAsText)
{
    struct Case { QString in, out; };
    const Case cases[] = {
        {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
        {"=1+1", "'=1+1"},
        {"+81 90", "'+81 90"},
        {"-ママ", "'-ママ"},
        {"-", "'-"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"a=b", "a=b"},
        {"-1234", "-1234"},
        {"+5", "+5"},
        {"-0.5", "-0.5"},
        {"-.5", "-.5"},
        {"-1.5E+07", "-1.5E+07"},
        {"-12%", "-12%"},
        {"-1,234", "\"-1,234\""},
        {"-1,", "\"'-1,\""},
        {"-1E", "'-1E"},
    };
    for (const Case& c : cases) EXPECT_EQ(csvField(c.in), c.out) << c.in.toStdString();
}

TEST(CsvField, LinesReadBackAsTheirFields)
{
    const QStringList fields = {"\"ママ", "A,B", "上\r\n下", "", "1500", "合計"};
    EXPECT_EQ(csvLine({"a", "", "b"}), "a,,b");
    const QString text = csvLine(fields) + "\r\n" + csvLine({"x", "y"}) + "\r";
    const auto rows = readCsvRows(text);
    ASSERT_TRUE(rows);
    EXPECT_EQ(*rows, (QList<QStringList>{fields, {"x", "y"}}));
}
