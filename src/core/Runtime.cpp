#include "Runtime.h"

#include <QByteArray>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

double roundHalfEven(double v)
{
    return std::nearbyint(v); // the default rounding mode: to nearest, ties to even
}

template <class T>
T clampedRound(double v)
{
    if (std::isnan(v)) return 0;
    const double r = roundHalfEven(v);
    if (r <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return T(r);
}

// A decimal number as digits: value = 0.digits * 10^exp10 (digits without
// leading zeros; empty for zero).
struct Decimal {
    bool negative = false;
    QString intDigits;  // without leading zeros
    QString fracDigits; // without trailing zeros
};

// Splits the shortest round-trip text of a number into its digits.
Decimal toDecimal(const QString& shortestFixed)
{
    Decimal d;
    QString s = shortestFixed;
    if (s.startsWith('-')) {
        d.negative = true;
        s.remove(0, 1);
    }
    const int dot = s.indexOf('.');
    QString ip = dot < 0 ? s : s.left(dot);
    QString fp = dot < 0 ? QString() : s.mid(dot + 1);
    while (ip.startsWith('0')) ip.remove(0, 1);
    while (fp.endsWith('0')) fp.chop(1);
    d.intDigits = ip;
    d.fracDigits = fp;
    return d;
}

// Rounds to `decimals` fractional digits, halves away from zero.
void roundDecimal(Decimal& d, int decimals)
{
    if (d.fracDigits.size() <= decimals) return;
    const bool up = d.fracDigits.at(decimals) >= QLatin1Char('5');
    QString digits = d.intDigits + d.fracDigits.left(decimals);
    if (up) {
        int i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
            digits[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[i] = QChar(digits.at(i).unicode() + 1);
    }
    const int intLen = digits.size() - decimals;
    d.intDigits = digits.left(intLen);
    d.fracDigits = digits.mid(intLen);
    while (d.intDigits.startsWith('0')) d.intDigits.remove(0, 1);
    while (d.fracDigits.endsWith('0')) d.fracDigits.chop(1);
}

bool isDigitPlaceholder(QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); }

QString formatDecimal(Decimal d, const QString& picture)
{
    // Split the picture into literal text before, the number part, and after.
    QString prefix, suffix;
    int intPlaceholders = 0, firstIntZero = -1, fracPlaceholders = 0, fracZeros = 0;
    bool hasPoint = false, grouping = false, numberSeen = false, numberDone = false;
    bool pendingComma = false;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        QString literal;
        if (c == QLatin1Char('\\')) {
            if (i + 1 < picture.size() && !isDigitPlaceholder(picture.at(i + 1)) &&
                picture.at(i + 1) != QLatin1Char('.') && picture.at(i + 1) != QLatin1Char(',')) {
                literal = picture.at(++i);
            } else {
                literal = c; // a backslash before a placeholder is written itself
            }
        } else if (!numberDone && (isDigitPlaceholder(c) || (c == QLatin1Char('.') && !hasPoint) ||
                                   (c == QLatin1Char(',') && numberSeen && !hasPoint))) {
            numberSeen = true;
            if (c == QLatin1Char('.')) {
                hasPoint = true;
            } else if (c == QLatin1Char(',')) {
                pendingComma = true;
            } else if (hasPoint) {
                ++fracPlaceholders;
                if (c == QLatin1Char('0')) fracZeros = fracPlaceholders;
            } else {
                if (pendingComma) grouping = true;
                pendingComma = false;
                if (c == QLatin1Char('0') && firstIntZero < 0) firstIntZero = intPlaceholders;
                ++intPlaceholders;
            }
            continue;
        } else {
            literal = c;
        }
        if (numberSeen) {
            numberDone = true;
            suffix += literal;
        } else {
            prefix += literal;
        }
    }
    // Every placeholder from the first '0' on writes a digit.
    const int minIntDigits = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
    if (!numberSeen) return (d.negative ? QStringLiteral("-") : QString()) + prefix + suffix;

    roundDecimal(d, fracPlaceholders);
    QString ip = d.intDigits;
    while (ip.size() < minIntDigits) ip.prepend(QLatin1Char('0'));
    if (grouping) {
        for (int pos = ip.size() - 3; pos > 0; pos -= 3) ip.insert(pos, QLatin1Char(','));
    }
    QString fp = d.fracDigits;
    while (fp.size() < fracZeros) fp.append(QLatin1Char('0'));
    const bool isZero = d.intDigits.isEmpty() && d.fracDigits.isEmpty();
    QString out = prefix + ip + (hasPoint ? QStringLiteral(".") : QString()) + fp + suffix;
    if (d.negative && !isZero) out.prepend(QLatin1Char('-'));
    return out;
}

QString removeThousands(QString t) { return t.remove(QLatin1Char(',')); }

QString shortestFixed(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }

// The classic Str form of a number with `sig` significant digits.
QString strForm(double v, int sig)
{
    if (std::isnan(v)) return QStringLiteral(" NaN");
    if (std::isinf(v)) return v < 0 ? QStringLiteral("-Inf") : QStringLiteral(" Inf");
    if (v == 0) return QStringLiteral(" 0");
    // Mantissa digits and exponent, rounded to `sig` significant digits
    // (d.ddddde+XX), a half rounded away from zero: the quick conversion
    // rounds a half to even, so a value whose next digit is a 5 takes the
    // conversion that rounds it away.
    char e[64];
    const double a = std::fabs(v);
    const char* end = std::to_chars(e, e + sizeof e, a, std::chars_format::scientific, sig).ptr;
    if (*(std::find(static_cast<const char*>(e), end, 'e') - 1) == '5') {
        const QByteArray q = QByteArray::number(a, 'e', sig - 1);
        end = std::copy(q.cbegin(), q.cend(), e);
    } else {
        end = std::to_chars(e, e + sizeof e, a, std::chars_format::scientific, sig - 1).ptr;
    }
    const char* const ePos = std::find(static_cast<const char*>(e), end, 'e');
    const char* x = ePos + 1;
    if (*x == '+') ++x;
    int exp10 = 0;
    std::from_chars(x, end, exp10);
    char digits[64];
    int n = 0;
    for (const char* p = e; p < ePos; ++p)
        if (*p != '.') digits[n++] = *p;
    while (n > 1 && digits[n - 1] == '0') --n;
    char out[96];
    int o = 0;
    out[o++] = v < 0 ? '-' : ' ';
    if (exp10 >= sig || exp10 < -4) {
        // Exponent form: 1E+15, 1.5E-05.
        out[o++] = digits[0];
        if (n > 1) {
            out[o++] = '.';
            for (int i = 1; i < n; ++i) out[o++] = digits[i];
        }
        out[o++] = 'E';
        out[o++] = exp10 < 0 ? '-' : '+';
        if (std::abs(exp10) < 10) out[o++] = '0';
        o = int(std::to_chars(out + o, out + sizeof out, std::abs(exp10)).ptr - out);
    } else if (exp10 >= 0) {
        for (int i = 0; i <= exp10; ++i) out[o++] = i < n ? digits[i] : '0';
        if (n > exp10 + 1) {
            out[o++] = '.';
            for (int i = exp10 + 1; i < n; ++i) out[o++] = digits[i];
        }
    } else {
        out[o++] = '.';
        for (int i = 0; i < -exp10 - 1; ++i) out[o++] = '0';
        for (int i = 0; i < n; ++i) out[o++] = digits[i];
    }
    return QString::fromLatin1(out, o);
}

// The plain form of a number with `sig` significant digits: Str's digits
// without the sign position, a zero before the decimal point.
QString plainForm(double v, int sig)
{
    if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
    const QString s = strForm(v, sig).mid(1); // Str without its sign position
    return (v < 0 ? QStringLiteral("-") : QString()) + (s.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + s : s);
}

// The shortest digits that read back to v in its own type, never in
// exponent form.
template <class F>
QString digitsForm(F v)
{
    if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
    char buf[400]; // the longest fixed form of a double
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

} // namespace

qint16 CInt(double v) { return clampedRound<qint16>(v); }
qint32 CLng(double v) { return clampedRound<qint32>(v); }

double Int(double v) { return std::floor(v); }

double Val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        s += c;
    }
    int i = 0;
    const int n = s.size();
    if (n >= 2 && s.at(0) == QLatin1Char('&')) {
        // &H hexadecimal or &O octal digits, up to the first that is not one.
        const QChar kind = s.at(1).toUpper();
        const int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        if (base == 0) return 0;
        double v = 0;
        for (i = 2; i < n; ++i) {
            const char16_t c = s.at(i).toUpper().unicode();
            const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : base;
            if (d >= base) break;
            v = v * base + d;
        }
        return std::isfinite(v) ? v : 0;
    }
    auto isDigit = [&](int k) { return k < n && s.at(k) >= QLatin1Char('0') && s.at(k) <= QLatin1Char('9'); };
    QString num;
    if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) num += s.at(i++);
    bool any = false;
    while (isDigit(i)) {
        num += s.at(i++);
        any = true;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        num += QLatin1Char('.');
        ++i;
        while (isDigit(i)) {
            num += s.at(i++);
            any = true;
        }
    }
    if (!any) return 0;
    if (i < n && (s.at(i).toUpper() == QLatin1Char('E') || s.at(i).toUpper() == QLatin1Char('D'))) {
        int j = i + 1;
        QString ex = QStringLiteral("e");
        if (j < n && (s.at(j) == QLatin1Char('-') || s.at(j) == QLatin1Char('+'))) ex += s.at(j++);
        if (isDigit(j)) {
            while (isDigit(j)) ex += s.at(j++);
            num += ex;
        }
    }
    bool ok = false;
    const double v = num.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    return v;
}

QString Str(double v) { return strForm(v, 15); }
QString Str(float v) { return strForm(double(v), 7); }

QString CStr(double v) { return plainForm(v, 15); }
QString CStr(float v) { return plainForm(double(v), 7); }
QString plainDigits(double v) { return digitsForm(v); }
QString plainDigits(float v) { return digitsForm(v); }

QString Format(double v, const QString& picture)
{
    if (!std::isfinite(v)) return QString();
    return formatDecimal(toDecimal(shortestFixed(v)), picture);
}

QString Format(float v, const QString& picture)
{
    if (!std::isfinite(v)) return QString();
    // The float's own shortest decimal form (2.675f is "2.675", not 2.67499..).
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return formatDecimal(toDecimal(QString::fromLatin1(buf, int(res.ptr - buf))), picture);
}

double shownFigure(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('\\'));
    return Val(t); // Val takes the commas off
}

double shownValue(double v, const QString& picture) { return shownFigure(Format(v, picture)); }
double shownValue(float v, const QString& picture) { return shownFigure(Format(v, picture)); }
double shownValue(double v) { return shownFigure(CStr(v)); }
double shownValue(float v) { return shownFigure(CStr(v)); }

double shownWholeYen(double v)
{
    // What "######" shows, read back: the shortest decimal form of v rounded
    // to whole, a half away from zero (0 for -0, nothing for NaN or an
    // infinity). That is std::round of v itself: a value with a fraction is
    // below 2^52, where the integers and the halves between them are all
    // doubles, so its shortest form lies on the same side of each as v does.
    // Lists of a year of journal entries ask this of every amount.
    if (!std::isfinite(v)) return 0;
    const double r = std::round(v);
    return r == 0 ? 0.0 : r;
}

QString Format(const QString& text, const QString& picture)
{
    bool ok = false;
    // A number text may carry thousands commas ("1,234").
    const double v = removeThousands(text.trimmed()).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return text;
    return Format(v, picture);
}

int daysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
    return days[m - 1];
}

bool IsDate(int y, int m, int d)
{
    return y >= 0 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m);
}

int Weekday(int y, int m, int d)
{
    if (!IsDate(y, m, d)) return 0;
    // Sakamoto's method, valid for the proleptic Gregorian calendar (year 0 too).
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // 400 Gregorian years are a whole number of weeks; the shift keeps the
    // year positive for January and February of the year 0.
    int yy = y + 400;
    if (m < 3) yy -= 1;
    const int w = (yy + yy / 4 - yy / 100 + yy / 400 + t[m - 1] + d) % 7; // 0 = Sunday
    return w + 1;
}

int Weekday(const QDate& d) { return d.isValid() ? Weekday(d.year(), d.month(), d.day()) : 0; }

QString weekdayKanji(int y, int m, int d)
{
    static const QString names = QStringLiteral("日月火水木金土");
    const int w = Weekday(y, m, d);
    return w ? QString(names.at(w - 1)) : QString();
}

QString weekdayKanji(const QDate& d) { return d.isValid() ? weekdayKanji(d.year(), d.month(), d.day()) : QString(); }
