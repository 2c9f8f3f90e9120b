// Number texts on the bytes: the writer gives exactly std::to_chars' text,
// the plain reader exactly std::from_chars' value, over the values a record
// file holds (counts, halves and quarters, amounts with cents, rates) and
// over random bit patterns and decimals.
#include "NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference text. std::to_chars without a format gives the shortest text that reads back to
// the same value; it ends no string, so the returned pointer marks where the text stops.
template <class T>
std::string viaToChars(T v)
{
    char buf[numbertext::kMaxLength];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

template <class T>
std::string viaWriter(T v)
{
    char buf[numbertext::kMaxLength];
    return std::string(buf, numbertext::write(buf, v));
}

template <class T>
void expectSameText(T v)
{
    // NaN equals nothing, itself included, so the texts are compared and not the values. A failure
    // prints the value's bits as an integer and leaves only this helper; the caller's loop goes
    // on.
    ASSERT_EQ(viaWriter(v), viaToChars(v)) << std::bit_cast<std::conditional_t<sizeof(T) == 4, quint32, quint64>>(v);
}

// Whole numbers, halves, quarters, cents and ten-thousandths around every
// size, both signs; the edges of the scientific form; special values.
template <class T>
void writeStructuredValues()
{
    // Steps of 997 from -300000 land on -900, the first value inside the dense range; from there
    // every whole number up to 1000 is tried, then steps of 997 again.
    for (int places : {1, 2, 4, 100, 10000})
        for (int i = -300000; i <= 300000; i += (i > -1000 && i < 1000) ? 1 : 997) {
            expectSameText(static_cast<T>(i) / static_cast<T>(places));
            expectSameText(static_cast<T>(static_cast<double>(i) / places));
        }
    for (double base : {1.0, 2.0, 5.0, 1.5, 0.1, 0.25, 12345.67, 9999.99})
        for (int e = -12; e <= 20; ++e) {
            const double v = base * std::pow(10.0, e);
            expectSameText(static_cast<T>(v));
            expectSameText(static_cast<T>(-v));
        }
    // min() is the smallest positive normal value, not the most negative one. 16777217 is 2^24 +
    // 1, which a float cannot hold: T(16777217) is 16777216 there and exact as a double.
    for (T v : {T(0), -T(0), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                std::numeric_limits<T>::denorm_min(), std::numeric_limits<T>::infinity(),
                -std::numeric_limits<T>::infinity(), std::numeric_limits<T>::quiet_NaN(), T(1e5), T(1e4), T(0.001),
                T(0.01), T(0.0001), T(99999), T(100000), T(16777216), T(16777217)})
        expectSameText(v);
}

TEST(NumberText, WriterGivesTheTextOfToChars)
{
    writeStructuredValues<float>();
    writeStructuredValues<double>();
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 rnd(20270301);
    for (int i = 0; i < 100000; ++i) {
        const quint64 bits = rnd();
        expectSameText(std::bit_cast<float>(static_cast<quint32>(bits)));
        expectSameText(std::bit_cast<double>(bits));
        // Short decimals of every size.
        const double d = static_cast<double>(static_cast<qint64>(bits % 2000000001) - 1000000000) /
                         std::pow(10.0, static_cast<double>((bits >> 60) % 7));
        // The numerator lies within ±1000000000 and the divisor is 10^0 to 10^6: a remainder of
        // 1012345678 with exponent 2 gives 123456.78.
        expectSameText(d);
        expectSameText(static_cast<float>(d));
    }
}

// A refused text passes here, so a reader that took nothing would pass as well; the explicit
// expectations in the test below pin down what must be taken.
template <class T>
void expectSameValue(const std::string& text)
{
    T plain{};
    const bool taken = numbertext::readPlain(text, plain);
    T general{};
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), general);
    if (!taken) return; // left to the general parser
    // A taken text must be a number to its last character: for "1.2.3" std::from_chars stops after
    // "1.2", so taking it would fail here.
    ASSERT_TRUE(ec == std::errc() && p == text.data() + text.size()) << text;
    // Bits are compared because == holds 0.0 and -0.0 equal.
    EXPECT_EQ(std::memcmp(&plain, &general, sizeof(T)), 0) << text;
}

TEST(NumberText, PlainReaderGivesTheValueOfFromChars)
{
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and the last text is beyond 64
    // bits.
    const char* const texts[] = {"0",        "-0",        "-0.0",     "7",         "007",         "2.5",
                                 "0.25",     "-12345.67", "16777216", "16777217",  "0.1",         "0.3",
                                 "3.4e38",   "1.",        ".5",       "-",         "",            "1.2.3",
                                 "1e5",      "+1",        " 1",       "1 ",        "9007199254740993",
                                 "0.1000000000000000055511151231257827", "123456789012345678901",
                                 "0.0000000001", "99999999999999999999"};
    for (const char* t : texts) {
        expectSameValue<float>(t);
        expectSameValue<double>(t);
    }
    // What is taken and what is left.
    float f;
    qint64 n;
    EXPECT_TRUE(numbertext::readPlain("-0.25", f));
    EXPECT_TRUE(std::signbit(f));
    EXPECT_FALSE(numbertext::readPlain("1e5", f));
    EXPECT_FALSE(numbertext::readPlain(" 1", f));
    EXPECT_FALSE(numbertext::readPlain("2.5", n));
    // Ten digits are left although a qint64 holds them; nine are taken, and the sign does not
    // count as a digit.
    EXPECT_FALSE(numbertext::readPlain("1234567890", n));
    EXPECT_TRUE(numbertext::readPlain("-123456789", n));
    EXPECT_EQ(n, -123456789);

    // Random decimals up to the digits the plain reader takes, and beyond.
    std::mt19937_64 rnd(1109);
    for (int i = 0; i < 100000; ++i) {
        const quint64 r = rnd();
        const int digits = 1 + static_cast<int>(r % 19);
        std::string t = (r >> 8) % 4 == 0 ? "-" : "";
        std::string d;
        for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + (rnd() % 10));
        const int point = static_cast<int>((r >> 16) % static_cast<quint64>(digits + 1));
        const auto at = static_cast<size_t>(point);
        // A point at either end is left out, so "12345" with point 2 becomes "12.345" but with 0
        // or 5 stays whole. Forms such as ".5" and "1." come only from the fixed texts above.
        t += point == 0 || point == digits ? d : d.substr(0, at) + "." + d.substr(at);
        expectSameValue<float>(t);
        expectSameValue<double>(t);
    }
}

} // namespace
