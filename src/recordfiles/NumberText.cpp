#include "NumberText.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// ---- Writing

// x rounded to a whole number, halves to even (|x| below 2^51).
double roundWhole(double x)
{
    constexpr double shift = 0x1.8p52;
    return (x + shift) - shift;
}

// A value that is a decimal of at most four places, as the whole number c
// of its digits and its places k (c without a last digit 0 when k > 0):
//  - float: v * 10^k is exact in double, so the first k for which it is a
//    whole number gives v's own decimal;
//  - double: c = v * 10^4 rounded; when c / 10^4 (one correctly rounded
//    division of exact numbers) is v, that decimal reads back to v, and any
//    decimal of at most four places that does lands on that c.
// With c far below 2^(precision) (2^20 for float, 2^49 for double), v's
// spacing is below a tenth of the last place, so no decimal of fewer digits
// reads back to v: c's digits are v's shortest.
template <class T>
bool shortDecimal(T v, quint64& c, int& k)
{
    const double a = std::fabs(static_cast<double>(v));
    if constexpr (std::is_same_v<T, float>) {
        for (int j = 0; j <= 4; ++j) {
            const double x = a * kPow10[j];
            if (!(x < 0x1p20)) return false; // also for nan and infinity
            if (roundWhole(x) == x) {
                c = static_cast<quint64>(x);
                k = j;
                return true;
            }
        }
        return false;
    } else {
        const double x = roundWhole(a * 1e4);
        if (!(x < 0x1p49) || x / 1e4 != a) return false; // also for nan and infinity
        c = static_cast<quint64>(x);
        for (k = 4; k > 0 && c % 10 == 0; --k) c /= 10;
        return true;
    }
}

template <class T>
char* writeDecimal(char* out, T v)
{
    quint64 c;
    int k;
    if (shortDecimal(v, c, k)) {
        char digits[24];
        const int nd = static_cast<int>(std::to_chars(digits, digits + sizeof digits, c).ptr - digits);
        int significant = nd;
        while (significant > 1 && digits[significant - 1] == '0') --significant;
        const int fixedLength = std::max(nd - k, 1) + (k > 0 ? 1 + k : 0);
        const int scientificLength = significant + (significant > 1 ? 1 : 0) + 4; // d.ddde+XX
        // std::to_chars takes the shorter form; where the scientific one is
        // as short or shorter, it writes the text itself.
        if (fixedLength < scientificLength) {
            char* p = out;
            if (std::signbit(v)) *p++ = '-';
            if (nd <= k) {
                *p++ = '0';
                *p++ = '.';
                for (int z = nd; z < k; ++z) *p++ = '0';
                std::memcpy(p, digits, static_cast<size_t>(nd));
                return p + nd;
            }
            std::memcpy(p, digits, static_cast<size_t>(nd - k));
            p += nd - k;
            if (k > 0) {
                *p++ = '.';
                std::memcpy(p, digits + nd - k, static_cast<size_t>(k));
                p += k;
            }
            return p;
        }
    }
    return std::to_chars(out, out + numbertext::kMaxLength, v).ptr;
}

// ---- Reading

// x / 10^k (x a whole number up to 2^24, k 0..10), correctly rounded to
// float. The product with the double nearest 10^-k lies within a few units
// of double's last place of the true quotient, so its rounding to float is
// the quotient's own unless it lies that close to the midpoint of two
// floats; only then does the (slower) float division decide.
float floatQuotient(float x, int k)
{
    static constexpr double kInv10[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10};
    const double q = static_cast<double>(x) * kInv10[k];
    // The 29 bits of the double below the float's last place: 2^28 is a midpoint.
    const quint64 below = std::bit_cast<quint64>(q) & ((quint64(1) << 29) - 1);
    const quint64 midpoint = quint64(1) << 28;
    if (below - (midpoint - 16) <= 32) return x / kPow10f[k];
    return static_cast<float>(q);
}

// [-]digits[.digits] (no point when !decimal): the digits as one whole
// number m, their count and the places after the point.
bool plainDigits(std::string_view t, bool decimal, bool& negative, quint64& m, int& digits, int& places)
{
    const char* s = t.data();
    const size_t n = t.size();
    size_t i = 0;
    negative = n > 0 && s[0] == '-';
    i += negative;
    m = 0;
    digits = places = 0;
    for (unsigned c; i < n && (c = static_cast<unsigned char>(s[i]) - unsigned('0')) <= 9; ++i, ++digits)
        m = m * 10 + c;
    if (digits == 0) return false;
    if (decimal && i < n && s[i] == '.') {
        for (unsigned c; ++i < n && (c = static_cast<unsigned char>(s[i]) - unsigned('0')) <= 9; ++places)
            m = m * 10 + c;
        if (places == 0) return false;
        digits += places;
    }
    return i == n && digits <= 19; // m has not overflowed
}

} // namespace

namespace numbertext {

char* write(char* out, float v) { return writeDecimal(out, v); }
char* write(char* out, double v) { return writeDecimal(out, v); }

// The digits and the power of ten are exact in the type, so one correctly
// rounded division (for float: floatQuotient) gives the correctly rounded
// value, which is what std::from_chars gives.
bool readPlain(std::string_view text, float& v)
{
    bool negative;
    quint64 m;
    int digits, places;
    if (!plainDigits(text, true, negative, m, digits, places) || m > (quint64(1) << 24) || places > 10) return false;
    const float x = floatQuotient(static_cast<float>(m), places);
    v = negative ? -x : x;
    return true;
}

bool readPlain(std::string_view text, double& v)
{
    bool negative;
    quint64 m;
    int digits, places;
    if (!plainDigits(text, true, negative, m, digits, places) || m > (quint64(1) << 53) || places > 22) return false;
    const double x = static_cast<double>(m) / kPow10[places];
    v = negative ? -x : x;
    return true;
}

bool readPlain(std::string_view text, qint64& v)
{
    bool negative;
    quint64 m;
    int digits, places;
    if (!plainDigits(text, false, negative, m, digits, places) || digits > 9) return false;
    v = negative ? -static_cast<qint64>(m) : static_cast<qint64>(m);
    return true;
}

} // namespace numbertext
