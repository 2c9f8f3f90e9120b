#include "TypedNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The input method's minus forms: full-width, the minus sign, and the long
// vowel mark the minus key gives in kana mode (full- and half-width).
bool isMinusForm(char16_t u) { return u == u'－' || u == u'\u2212' || u == u'\u30FC' || u == u'\uFF70'; }

struct Reading {
    double value = 0;
    bool fraction = false; // a digit other than 0 after the point
    int places = 0;        // decimals up to the last digit other than 0
};

// The text read the one way; none when it is no number.
std::optional<Reading> read(const QString& text)
{
    const QString t = halfWidthNumberText(text).trimmed();
    if (t.isEmpty()) return Reading{};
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
    std::string digits; // the number in plain ASCII, for from_chars
    qsizetype run = 0;  // digits since the last comma (or the start)
    bool comma = false, anyDigit = false, wholeDigits = false;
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
            wholeDigits = wholeDigits || c != QLatin1Char('0');
            ++run;
            anyDigit = true;
        }
        ++i;
    }
    if (comma && run != 3) return std::nullopt;
    Reading r;
    if (i < n && t[i] == QLatin1Char('.')) {
        digits += '.';
        ++i;
        for (int place = 1; i < n && t[i].isDigit() && t[i].unicode() < 128; ++place) {
            digits += char(t[i].unicode());
            if (t[i] != QLatin1Char('0')) {
                r.fraction = true;
                r.places = place;
            }
            anyDigit = true;
            ++i;
        }
    }
    if (i != n || !anyDigit) return std::nullopt;
    // from_chars reads the point as the point whatever the locale.
    double v = 0;
    const char* const b = digits.data();
    const auto [end, ec] = std::from_chars(b, b + digits.size(), v, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) v = wholeDigits ? HUGE_VAL : 0.0; // beyond a double, or below its least
    else if (ec != std::errc() || end != b + digits.size()) return std::nullopt;
    r.value = negative ? -v : v;
    return r;
}

} // namespace

QString halfWidthNumberText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u >= u'０' && u <= u'９') out += QChar(char16_t(u'0' + (u - u'０')));
        else if (u == u'＋') out += QLatin1Char('+');
        else if (isMinusForm(u)) out += QLatin1Char('-');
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
    const std::optional<Reading> r = read(text);
    if (!r) return std::nullopt;
    return r->value;
}

bool isBlankTyped(const QString& text) { return halfWidthNumberText(text).trimmed().isEmpty(); }

QString notNumberMessage(const FieldRange& r)
{
    return QStringLiteral("数値を入力してください。\r") + beyondFieldMessage(r);
}

QString notWholeMessage(const FieldRange& r)
{
    if (r.fractionNote) return QString::fromUtf16(r.fractionNote);
    return QStringLiteral("整数を入力してください。\r") + beyondFieldMessage(r);
}

QString tooManyPlacesMessage(const FieldRange& r)
{
    return QStringLiteral("小数点以下は%1桁までしか入力できません。\r").arg(r.places) + beyondFieldMessage(r);
}

std::optional<double> typedFieldValue(const QString& text, const FieldRange& r, QString* why)
{
    const std::optional<Reading> v = read(text);
    if (!v) {
        if (why) *why = notNumberMessage(r);
        return std::nullopt;
    }
    if (r.whole && v->fraction) {
        if (why) *why = notWholeMessage(r);
        return std::nullopt;
    }
    if (!r.whole && r.places >= 0 && v->places > r.places) {
        if (why) *why = tooManyPlacesMessage(r);
        return std::nullopt;
    }
    if (!fitsField(v->value, r)) {
        if (why) *why = beyondFieldMessage(r);
        return std::nullopt;
    }
    return v->value;
}

std::optional<TypedEntry> typedFieldEntry(const QString& text, const FieldRange& r, QString* why)
{
    if (isBlankTyped(text)) return TypedEntry{};
    const std::optional<double> v = typedFieldValue(text, r, why);
    if (!v) return std::nullopt;
    return TypedEntry{*v};
}
