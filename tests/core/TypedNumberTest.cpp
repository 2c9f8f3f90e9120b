#include "TypedNumber.h"

#include <gtest/gtest.h>
#include <cmath>

TEST(TypedNumber, ReadsWhatAClerkTypesOrNothing)
{
    struct Case { const char16_t* text; std::optional<double> v; };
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
    };
    for (const Case& c : cases) {
        const auto got = readTypedNumber(QString::fromUtf16(c.text));
        ASSERT_EQ(got.has_value(), c.v.has_value()) << QString::fromUtf16(c.text).toStdString();
        if (c.v) {
            EXPECT_EQ(*got, *c.v) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

TEST(TypedNumber, ANumberBeyondADoubleIsNoFieldsValue)
{
    const QString huge(400, QLatin1Char('9'));
    const auto v = readTypedNumber(huge);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(std::isinf(*v));
    QString why;
    EXPECT_FALSE(typedFieldValue(huge, kInt32Field, &why).has_value());
    EXPECT_EQ(why, beyondFieldMessage(kInt32Field));
}

// What a box holds halfway through typing a number, and what no typing
// turns into one.
TEST(TypedNumber, TheBeginningOfANumber)
{
    for (const char16_t* t : {u"-", u"－", u"¥", u"-¥", u"¥-", u"12,", u"1,2", u"１２，３４", u"1,234,", u" -"})
        EXPECT_TRUE(beginsTypedNumber(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
    for (const char16_t* t : {u"", u"12", u"-5", u"7.", u"abc", u"--", u"1e", u"0x", u"1234,", u"12,3456", u"1.2.", u"- "})
        EXPECT_FALSE(beginsTypedNumber(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
}

TEST(TypedNumber, TheFieldsValueOrWhyNot)
{
    const FieldRange dependants{0, 7, true};
    QString why;
    EXPECT_EQ(typedFieldValue(QStringLiteral("３"), dependants, &why), 3.0);
    EXPECT_FALSE(typedFieldValue(QStringLiteral("8"), dependants, &why).has_value());
    EXPECT_EQ(why, beyondFieldMessage(dependants));
    EXPECT_FALSE(typedFieldValue(QStringLiteral("abc"), dependants, &why).has_value());
    EXPECT_EQ(why, QStringLiteral("数値を入力してください。\r入力できる値は 0 から 7 までです。"));
    EXPECT_EQ(typedFieldValue(QString(), dependants, &why), 0.0);
}
