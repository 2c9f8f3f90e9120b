/*
 * Checks how typed text becomes a field's value. readTypedNumber turns the text into a number or
 * nothing; typedFieldValue then holds it against a FieldRange and, on refusal, gives the message
 * for the clerk; typedFieldEntry also keeps a blank apart from a typed 0. The tests go from the
 * bare reading to the field's rules and end by repeating readings under a locale with a decimal
 * comma.
 */
#include "TypedNumber.h"
#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>
#include <cmath>

TEST(TypedNumber, ReadsWhatAClerkTypesOrNothing)
{
    struct Case { const char16_t* text; std::optional<double> v; };
    // Blank text, the full-width space included, reads as 0 rather than as a refusal. One sign may
    // stand before or after the yen mark, but not on both sides. Full-width digits count, other
    // scripts' digits do not, and exponents are refused, unlike in Val.
    const Case cases[] = {
        {u"", 0.0},             {u"  ", 0.0},           {u"\u3000", 0.0},
        {u"123", 123.0},        {u"１２３", 123.0},      {u"－１２３", -123.0},
        {u"＋５", 5.0},          {u"\u22125", -5.0},     {u"１２．５", 12.5},
        {u"12,345", 12345.0},   {u"１２，３４５", 12345.0}, {u"1,234,567.25", 1234567.25},
        {u"¥1000", 1000.0},     {u"￥1,000", 1000.0},    {u"-¥500", -500.0},
        {u"¥-500", -500.0},     {u" 42 ", 42.0},        {u".5", 0.5},
        {u"7.", 7.0},           {u"-0", -0.0},
        {u"abc", std::nullopt}, {u"0x10", std::nullopt}, {u"--5", std::nullopt},
        {u"1e400", std::nullopt}, {u"1e5", std::nullopt}, {u"1,2", std::nullopt},
        {u"12,34", std::nullopt}, {u"1234,567", std::nullopt}, {u",123", std::nullopt},
        {u"123,", std::nullopt}, {u"1.2.3", std::nullopt}, {u"-", std::nullopt},
        {u"¥", std::nullopt},   {u".", std::nullopt},   {u"12a", std::nullopt},
        {u"1 2", std::nullopt}, {u"-¥-5", std::nullopt}, {u"▲100", std::nullopt},
        {u"\u0661\u0662", std::nullopt},
        // Commas count only where they group digits by thousands.
        {u"7,5", std::nullopt},   {u"1,2,3", std::nullopt}, {u",5", std::nullopt},
        {u"5,", std::nullopt},    {u"1,,000", std::nullopt}, {u"７，５", std::nullopt},
        {u"1,000.5", 1000.5},     {u"1,000,000", 1000000.0},
        // The input method's minus forms before the digits.
        {u"ー５", -5.0},           {u"ｰ5", -5.0},           {u"\u2212１２", -12.0},
        {u"－１，０００", -1000.0}, {u"¥ー500", -500.0},     {u"５ー", std::nullopt},
        {u"ーー５", std::nullopt}, {u"ー", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = readTypedNumber(QString::fromUtf16(c.text));
        // Stops at a mismatch, because the value is taken out of the optional below.
        ASSERT_EQ(got.has_value(), c.v.has_value()) << QString::fromUtf16(c.text).toStdString();
        if (c.v) {
            EXPECT_EQ(*got, *c.v) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

TEST(TypedNumber, ANumberBeyondADoubleIsNoFieldsValue)
{
    // 400 nines are well-formed digits, so the reading succeeds with infinity; the field's range
    // then refuses it, and the clerk is told about the limits instead of being asked for a number.
    const QString huge(400, QLatin1Char('9'));
    const auto v = readTypedNumber(huge);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(std::isinf(*v));
    QString why;
    EXPECT_FALSE(typedFieldValue(huge, kInt32Field, &why).has_value());
    EXPECT_EQ(why, beyondFieldMessage(kInt32Field));
}

TEST(TypedNumber, TheFieldsValueOrWhyNot)
{
    // The field takes whole numbers from 0 to 7, both ends included.
    const FieldRange dependants{0, 7, true};
    QString why;
    EXPECT_EQ(typedFieldValue(QStringLiteral("３"), dependants, &why), 3.0);
    EXPECT_FALSE(typedFieldValue(QStringLiteral("8"), dependants, &why).has_value());
    EXPECT_EQ(why, beyondFieldMessage(dependants));
    EXPECT_FALSE(typedFieldValue(QStringLiteral("abc"), dependants, &why).has_value());
    // The message has two parts parted by a carriage return: what was wrong, then the limits,
    // taken from the FieldRange.
    EXPECT_EQ(why, QStringLiteral("数値を入力してください。\r入力できる値は 0 から 7 までです。"));
    EXPECT_EQ(typedFieldValue(QString(), dependants, &why), 0.0);
}

// A fraction typed into a field of whole numbers is refused with a message
// saying the field takes whole numbers, never rounded; a whole number with a
// point ("3.", "3.00") is no fraction. A field shown to so many decimals
// refuses more the same way. Blank is 0, or no value where the
// field may hold none.
TEST(TypedNumber, AFractionIsNoWholeNumber)
{
    const FieldRange dependants{0, 7, true};
    // The last member is the number of decimals the field takes, here 2.
    const FieldRange hours{-24, 24, false, true, nullptr, 2};
    // The range is held by reference, so the ranges named in the rows must outlive the table.
    struct Case { const char16_t* text; const FieldRange& r; std::optional<double> v; QString why; };
    // The order of the checks decides the message: 7.5 is both a fraction and above 7, and the
    // fraction is what is reported. 8.0 is whole, so only the limit refuses it, and "7,5" already
    // fails as a number.
    const Case cases[] = {
        {u"１．５", dependants, std::nullopt, notWholeMessage(dependants)},
        {u"1,000.5", kInt32Field, std::nullopt, notWholeMessage(kInt32Field)},
        {u"0.5", kInt16Field, std::nullopt, notWholeMessage(kInt16Field)},
        {u"7.5", dependants, std::nullopt, notWholeMessage(dependants)},
        {u"3.", dependants, 3.0, QString()},
        {u"３．００", dependants, 3.0, QString()},
        {u"1,000.5", kMoneyField, 1000.5, QString()},
        {u"0.5", kFloatField, 0.5, QString()},
        {u"8.0", dependants, std::nullopt, beyondFieldMessage(dependants)},
        {u"7,5", kInt32Field, std::nullopt, notNumberMessage(kInt32Field)},
        // A field shown to two decimals takes no third, trailing zeros aside.
        {u"7.25", hours, 7.25, QString()},
        {u"７．２５０", hours, 7.25, QString()},
        {u"7.125", hours, std::nullopt, tooManyPlacesMessage(hours)},
        {u"0.001", hours, std::nullopt, tooManyPlacesMessage(hours)},
        {u"ー0.5", hours, -0.5, QString()},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        // Fresh for each row, since an accepted value is expected to leave the message empty.
        QString why;
        EXPECT_EQ(typedFieldValue(text, c.r, &why), c.v) << text.toStdString();
        EXPECT_EQ(why, c.why) << text.toStdString();
    }
    EXPECT_EQ(notWholeMessage(dependants), QStringLiteral("整数を入力してください。\r入力できる値は 0 から 7 までです。"));
    EXPECT_EQ(tooManyPlacesMessage(hours),
              QStringLiteral("小数点以下は2桁までしか入力できません。\r入力できる値は -24 から 24 までです。"));

    // Three outcomes stay apart: a blank is an entry without a value, a typed 0 is an entry
    // holding 0, and a refused text is no entry.
    EXPECT_EQ(typedFieldEntry(QStringLiteral(" \u3000"), kInt32Field), std::optional<TypedEntry>(TypedEntry{}));
    EXPECT_EQ(typedFieldEntry(QStringLiteral("０"), kInt32Field), std::optional<TypedEntry>(TypedEntry{0.0}));
    EXPECT_EQ(typedFieldEntry(QStringLiteral("1.5"), kInt32Field), std::nullopt);
    EXPECT_TRUE(isBlankTyped(QStringLiteral("\u3000 ")));
    EXPECT_FALSE(isBlankTyped(QStringLiteral("0")));
}

// Qt takes the C library's locale from the clerk's environment: under one
// that writes a decimal comma, a typed number reads as it does in the C
// locale ("12.5" is twelve and a half, "1.1" counts 1.1).
TEST(TypedNumber, TheSameInEveryLocale)
{
    const QStringList texts = {QStringLiteral("12.5"),       QStringLiteral("1.1"),        QStringLiteral("１２．５"),
                               QStringLiteral("1,234.75"),   QStringLiteral(".5"),         QStringLiteral("7."),
                               QStringLiteral("ー3.25"),     QStringLiteral("0.1"),        QStringLiteral("12,5"),
                               QStringLiteral("999999999999999.5"), QString(400, QLatin1Char('9'))};
    std::vector<std::optional<double>> inC;
    // These readings must be taken before DecimalCommaLocale is constructed, as they are what the
    // later ones are compared with.
    for (const QString& t : texts) inC.push_back(readTypedNumber(t));
    // Two readings are pinned to known values; agreement between the locales alone would also hold
    // if both were wrong in the same way.
    ASSERT_EQ(inC[0], 12.5);
    ASSERT_EQ(inC[1], 1.1);
    DecimalCommaLocale de;
    // The locale may not be installed on the machine, and without it the comparison would prove
    // nothing.
    if (!de.active()) GTEST_SKIP() << de.why().toStdString();
    for (qsizetype i = 0; i < texts.size(); ++i) EXPECT_EQ(readTypedNumber(texts[i]), inC[size_t(i)]) << texts[i].toStdString();
    EXPECT_EQ(typedFieldValue(QStringLiteral("1.1"), kFloatField), 1.1);
    QString why;
    // The refusal has to be for the fraction: "12.5" must still be seen as a number with a point,
    // not as malformed text.
    EXPECT_FALSE(typedFieldValue(QStringLiteral("12.5"), kInt32Field, &why).has_value());
    EXPECT_EQ(why, notWholeMessage(kInt32Field));
}
