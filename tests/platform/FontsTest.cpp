/*
 * Checks how design fonts, twips and backslashes reach the screen: font names resolve to IPA
 * families, lengths scale by the screen's DPI, and a backslash shows as a yen sign.
 */
#include "Fonts.h"
#include "Twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

TEST(Fonts, WindowsJapaneseFontsMapToTheIpaFonts)
{
    // A leading @ is dropped before the lookup, and a name with no mapping, such as Century, comes
    // back unchanged.
    const struct { const char* design; const char* family; } cases[] = {
        {"ＭＳ ゴシック", "IPAGothic"},   {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},       {"MS Mincho", "IPAMincho"},
        {"@ＭＳ ゴシック", "IPAGothic"},  {"Century", "Century"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        EXPECT_EQ(fontFamilyFor(QString::fromUtf8(c.design)), c.family);
    }
    for (const char* installed : {"IPAGothic", "IPAPGothic", "IPAMincho"})
        EXPECT_TRUE(QFontDatabase::families().contains(installed)) << installed;
    const QFont f = makeFont("ＭＳ Ｐゴシック", 9.75, true);
    // QFontInfo reports the font actually matched, so a missing family would show up here as its
    // substitute.
    EXPECT_EQ(QFontInfo(f).family(), "IPAPGothic");
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 9.75);
    EXPECT_TRUE(f.bold());
}

TEST(Twips, PixelsFromTheScreensLogicalDpi)
{
    const double dpi = screenDpiX();
    EXPECT_GT(dpi, 0);
    EXPECT_EQ(twipsToPixelsX(1440), int(std::lround(dpi)));
    EXPECT_EQ(twipsToPixelsX(0), 0);
    EXPECT_DOUBLE_EQ(pixelsToTwipsX(dpi), 1440);
    // Rounding comes after the multiplication: at 96.2 dpi three inches make 289 pixels, not 3 *
    // 96 = 288.
    EXPECT_EQ(twipsToPixelsY(1440 * 3), int(std::lround(screenDpiY() * 3)));
    const QRect r = twipsRect(1440, 720, 2880, 1440);
    EXPECT_EQ(r.x(), twipsToPixelsX(1440));
    // The width is the distance between the rounded edges, 1440 and 1440 + 2880, so adjoining
    // rectangles meet without a gap.
    EXPECT_EQ(r.width(), twipsToPixelsX(4320) - twipsToPixelsX(1440));
}

TEST(Fonts, BackslashShowsAsTheYenSign)
{
    EXPECT_EQ(shownText(QStringLiteral("時給\\")), QStringLiteral("時給¥"));
    EXPECT_EQ(shownText(QStringLiteral("\\1,500")), QStringLiteral("¥1,500"));
    EXPECT_EQ(shownText(QStringLiteral("円")), QStringLiteral("円"));
}
