#include "TypedNumber.h"

#include <cmath>
#include <string>

QString halfWidthNumberText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= u'０' && u <= u'９') out += QChar(char16_t(u'0' + (u - u'０')));
        else if (u == u'＋') out += QLatin1Char('+');
        else if (u == u'－' || u == u'\u2212') out += QLatin1Char('-');
        else if (u == u'．') out += QLatin1Char('.');
        else if (u == u'，') out += QLatin1Char(',');
        else if (u == u'￥') out += QChar(u'¥');
        else if (u == u'\u3000') out += QLatin1Char(' ');
        else out += ch;
    }
    return out;
}

std::optional<double> readTypedNumber(const QString& text)
{
    const QString t = halfWidthNumberText(text).trimmed();
    if (t.isEmpty()) return 0.0;
    qsizetype i = 0;
    const qsizetype n = t.size();
    bool negative = false, signSeen = false;
    auto sign = [&] {
        if (i < n && !signSeen && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) {
            negative = t[i] == QLatin1Char('-');
            signSeen = true;
            ++i;
        }
    };
    sign();
    if (i < n && (t[i] == QChar(u'¥') || t[i] == QLatin1Char('\\'))) {
        ++i;
        sign();
    }
    std::string digits; // the number in the C locale's form, for strtod
    qsizetype run = 0;  // digits since the last comma (or the start)
    bool comma = false, anyDigit = false;
    while (i < n && (t[i].isDigit() || t[i] == QLatin1Char(','))) {
        const QChar c = t[i];
        if (c == QLatin1Char(',')) {
            // Between digits, after 1..3 digits (the first group) or exactly 3.
            if (run == 0 || (comma && run != 3) || (!comma && run > 3)) return std::nullopt;
            comma = true;
            run = 0;
        } else {
            if (c.unicode() > 127) return std::nullopt; // other scripts' digits
            digits += char(c.unicode());
            ++run;
            anyDigit = true;
        }
        ++i;
    }
    if (comma && run != 3) return std::nullopt;
    if (i < n && t[i] == QLatin1Char('.')) {
        digits += '.';
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            digits += char(t[i].unicode());
            anyDigit = true;
            ++i;
        }
    }
    if (i != n || !anyDigit) return std::nullopt;
    const double v = std::strtod(digits.c_str(), nullptr); // HUGE_VAL beyond a double
    return negative ? -v : v;
}

bool beginsTypedNumber(const QString& text)
{
    if (readTypedNumber(text)) return false;
    // Whatever is still missing is at most a sign's digit or a group of three.
    for (const QString& more : {QStringLiteral("0"), QStringLiteral("00"), QStringLiteral("000")})
        if (readTypedNumber(text + more)) return true;
    return false;
}

QString notNumberMessage(const FieldRange& r)
{
    return QStringLiteral("数値を入力してください。\r") + beyondFieldMessage(r);
}

std::optional<double> typedFieldValue(const QString& text, const FieldRange& r, QString* why)
{
    const std::optional<double> v = readTypedNumber(text);
    if (!v) {
        if (why) *why = notNumberMessage(r);
        return std::nullopt;
    }
    if (!fitsField(*v, r)) {
        if (why) *why = beyondFieldMessage(r);
        return std::nullopt;
    }
    return v;
}
