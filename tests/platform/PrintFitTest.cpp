// Texts fitted into the boxes of a ruled print at the font in use, and the
// checks the print tests make of them.
#include "PrintFit.h"
#include "PrintRules.h"
#include "PrinterRecording.h"

#include <gtest/gtest.h>

namespace {

RecordingPrinter& page(RecordingPrinter& p)
{
    p.Scale(0, 0, 1000, 1000);
    p.setFontSize(10);
    return p;
}

// A name is cut to the longest leading part that fits; a figure keeps every character and is made smaller instead;
// the font size in use is the same afterwards.
TEST(PrintFit, NamesAreCutAndFiguresMadeSmaller)
{
    RecordingPrinter p;
    page(p);
    const QString name = QString::fromUtf8("株式会社ルミナス酒類販売");
    const double room = p.TextWidth(name.left(8)) + 1;
    const QString cut = textCutToWidth(p, name, room);
    EXPECT_EQ(cut, name.left(8));
    EXPECT_EQ(textCutToWidth(p, name, p.TextWidth(name)), name);
    EXPECT_EQ(textCutToWidth(p, name, 0), QString());

    printCutAt(p, 100, 100 + room, 50, name);
    printRightFitted(p, 500, 600, 50, "\\9,999,999,999");
    printRightFitted(p, 500, 900, 150, "\\12");
    printLeftFitted(p, 300, 250, 450, 250, "12/ 31");  // fits where it stands
    printLeftFitted(p, 300, 250, 290, 350, "12/ 31");  // moved left, made smaller
    printRightFitted(p, 0, 100, 450, QString());         // nothing
    const auto t = p.texts();
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0].text, cut);
    EXPECT_EQ(t[1].text, QString::fromUtf8("¥9,999,999,999"));
    EXPECT_LT(t[1].fontSize, 10);
    EXPECT_GE(t[1].x, 500);
    EXPECT_DOUBLE_EQ(t[1].x + t[1].width, 600);
    EXPECT_EQ(t[2].fontSize, 10);
    EXPECT_DOUBLE_EQ(t[2].x + t[2].width, 900);
    EXPECT_EQ(t[3].x, 300);
    EXPECT_EQ(t[3].fontSize, 10);
    EXPECT_LT(t[4].fontSize, 10);
    EXPECT_GE(t[4].x, 250);
    EXPECT_LE(t[4].x + t[4].width, 290);
    EXPECT_EQ(p.FontSize(), 10);
    EXPECT_DOUBLE_EQ(fontSizeToFit(p, "12", 1000), 10);
}

} // namespace

// The print checks of the tests: a text across a rule beside it, and texts
// over each other, are found; texts side by side and a heading printed again
// on itself are not.
// The cut is the longest leading part whose own width fits, whatever the
// mix of wide, narrow and paired characters and wherever the room ends.
TEST(PrintFit, ANameIsCutToTheLongestLeadingPartThatFits)
{
    RecordingPrinter p;
    page(p);
    const QString names[] = {QString::fromUtf8("山田花子12; ｻｸﾗ　Lumière 34"), QString::fromUtf8("ﾚｷﾞｭﾗｰ😀ゆり😀😀Wi"),
                             QString::fromUtf8("iiiiWWWWiiii山山山")};
    for (const QString& name : names) {
        const double whole = p.TextWidth(name);
        for (double room = 0; room <= whole + 10; room += whole / 97) {
            qsizetype longest = 0;
            for (qsizetype n = 1; n <= name.size(); ++n)
                if (!name.at(n - 1).isHighSurrogate() && p.TextWidth(name.left(n)) <= room) longest = n;
            EXPECT_EQ(textCutToWidth(p, name, room), name.left(longest)) << name.toStdString() << " " << room;
        }
    }
}

TEST(PrintRules, FindTextsAcrossRulesAndOverEachOther)
{
    RecordingPrinter p;
    page(p);
    const auto at = [&](double x, double y, const QString& t) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.Print(t);
    };
    p.Line(300, 0, 300, 100);  // a column rule
    p.Line(0, 100, 1000, 100); // a row rule
    at(300 - p.TextWidth("12,345") - 1, 20, "12,345");            // ends before the rule
    at(300 - p.TextWidth("-12,345") / 2, 40, "-12,345");          // across it
    at(400, 20, QString::fromUtf8("合計"));                       // a name, apart
    at(400 + p.TextWidth(QString::fromUtf8("合計")), 20, "9,999"); // touching it
    at(600, 20, QString::fromUtf8("見出し"));
    at(600, 20, QString::fromUtf8("見出し")); // again on itself
    at(700, 60, "1,000");
    at(700 + p.TextWidth("1,000") / 2, 60, QString::fromUtf8("名前")); // a name over a figure
    at(800, 60, QString::fromUtf8("名前"));
    at(800 + p.TextWidth(QString::fromUtf8("名前")) / 2, 60, QString::fromUtf8("名前")); // two names

    EXPECT_EQ(figuresCrossingRules(p).size(), 1);
    EXPECT_TRUE(figuresCrossingRules(p).value(0).startsWith("1: -12,345"));
    EXPECT_EQ(textsCrossingRules(p), figuresCrossingRules(p));
    const QStringList figures = figuresOverlappingTexts(p);
    ASSERT_EQ(figures.size(), 1);
    EXPECT_TRUE(figures[0].startsWith("1: 1,000 700.."));
    const QStringList texts = textsOverlapping(p);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], figures[0]);
    EXPECT_TRUE(texts[1].startsWith(QString::fromUtf8("1: 名前 800..")));
}
