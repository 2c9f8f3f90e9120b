/*
 * Splits an amount that includes tax into its net amount and its tax. journalEntryFigures rounds
 * the amount to whole yen first, then uses the stored tax or journalZeinuki, and gets the other
 * figure by subtraction. journalZeinuki divides decimal digits as 128-bit integers, because binary
 * floating point could lift a whole quotient slightly and round it one yen off.
 */
#include "JournalTax.h"

#include "Runtime.h"
#include "SharedRoutines.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using i128 = __int128;

i128 pow10(int n)
{
    i128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// num / den rounded down (floor) or up (ceiling); den > 0.
i128 divRounded(i128 num, i128 den, bool up)
{
    // Integer division truncates towards zero, so each direction corrects one sign only: -7 / 2
    // gives -3, which floor lowers to -4 and ceiling keeps.
    i128 q = num / den;
    const i128 r = num % den;
    if (r != 0) {
        if (up && num > 0) ++q;
        if (!up && num < 0) --q;
    }
    return q;
}

// The shortest decimal form of a finite value as mantissa x 10^exponent.
bool decimalParts(double v, long long& mantissa, int& exponent)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    if (res.ec != std::errc()) return false;
    const std::string s(buf, res.ptr);
    const auto ePos = s.find('e');
    if (ePos == std::string::npos) return false;
    std::string digits;
    bool negative = false;
    int fraction = 0;
    bool afterPoint = false;
    for (size_t i = 0; i < ePos; ++i) {
        const char c = s[i];
        if (c == '-') negative = true;
        else if (c == '.') afterPoint = true;
        else {
            digits += c;
            if (afterPoint) ++fraction;
        }
    }
    if (digits.size() > 18) return false;
    mantissa = std::stoll(digits);
    if (negative) mantissa = -mantissa;
    // 1234.5 prints as 1.2345e+03: digits 12345, four of them after the point, so the exponent is
    // 3 - 4 = -1.
    exponent = std::atoi(s.c_str() + ePos + 1) - fraction;
    return true;
}

} // namespace

double journalZeinuki(double amount, bool exempt, int rate, qint16 zeiHasuu)
{
    if (!std::isfinite(amount)) amount = 0;
    if (exempt || 100 + rate <= 0) return amount;
    const bool up = zeiHasuu != 1;
    long long mantissa = 0;
    int exponent = 0;
    // With at most 18 digits, mantissa x 100 x 10^18 stays below 10^38, inside the i128 limit of
    // about 1.7 x 10^38.
    if (decimalParts(amount, mantissa, exponent) && exponent <= 18 && exponent >= -30) {
        i128 num = i128(mantissa) * 100;
        i128 den = 100 + rate;
        if (exponent >= 0) num *= pow10(exponent);
        else den *= pow10(-exponent);
        // 1000 at 10 % is 100000 / 110, or 909 remainder 10: 910 rounded up, 909 rounded down.
        return double(divRounded(num, den, up));
    }
    // Beyond every yen amount: plain floating point.
    const double x = amount * 100.0 / double(100 + rate);
    return up ? std::ceil(x) : std::floor(x);
}

int journalRate(int year, int month, int day)
{
    return ZeiRitu(year, month, day).value_or(0);
}

double journalShownYen(double amount)
{
    return std::isfinite(amount) ? shownWholeYen(amount) : 0;
}

JournalFigures journalEntryFigures(double amount, double storedTax, bool exempt, int rate, qint16 zeiHasuu)
{
    JournalFigures f;
    f.gaku = journalShownYen(amount);
    if (exempt) {
        f.zeinuki = f.gaku;
    } else if (std::isfinite(storedTax) && storedTax != 0) {
        f.zei = journalShownYen(storedTax);
        f.zeinuki = f.gaku - f.zei;
    } else {
        f.zeinuki = journalZeinuki(f.gaku, false, rate, zeiHasuu);
        // For 1000 at 10 %, net 910 leaves tax 90 and net 909 leaves 91.
        f.zei = f.gaku - f.zeinuki;
    }
    return f;
}
