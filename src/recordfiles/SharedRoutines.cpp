#include "SharedRoutines.h"

#include "RecordCodec.h"
#include "SharedState.h"

#include <QDate>

#include <iconv.h>

QString CommaKesi(const QString& text)
{
    QString r = text;
    r.remove(u',');
    return r;
}

std::optional<qint16> ZeiRitu(qint32 year, qint32 month, qint32 day)
{
    const auto& g = G();
    const QDate d(static_cast<qint16>(year), static_cast<qint16>(month), static_cast<qint16>(day));
    if (!d.isValid()) return std::nullopt;
    const int n = std::min<int>(g.ZeiCount, static_cast<int>(g.ZeiYear.size()));
    for (int r = n - 1; r >= 0; --r) {
        const QDate s(g.ZeiYear[r], g.ZeiMonth[r], g.ZeiDay[r]);
        if (!s.isValid()) continue;
        if (d >= s) return g.ZeiRate[r];
    }
    return std::nullopt;
}

namespace {

// The text with every character that is followed by combining marks (a "か"
// and a separate voiced mark U+3099, as pasted or typed text may hold it) put
// into its composed form (NFC), so CP932 can hold it. Every other character
// stays as it is: NFC would also replace single characters that CP932 holds
// as they are, such as "Å" (U+212B) and the IBM kanji (U+FA10 and others).
QString composeMarks(const QString& text)
{
    auto length = [&](qsizetype i) {
        return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    };
    auto codePoint = [&](qsizetype i) -> char32_t {
        return length(i) == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    };
    QString out;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype start = i;
        i += length(i);
        while (i < text.size() && QChar::combiningClass(codePoint(i)) != 0) i += length(i);
        if (i - start == length(start)) continue;
        out += QStringView(text).mid(copied, start - copied);
        out += text.mid(start, i - start).normalized(QString::NormalizationForm_C);
        copied = i;
    }
    if (copied == 0) return text;
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace

QByteArray encodeCp932(const QString& given, qsizetype* unencodable)
{
    const QString text = composeMarks(given);
    qsizetype replaced = 0;
    QByteArray out;
    iconv_t cd = iconv_open("CP932", "UTF-16LE");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        // No converter: plain ASCII passes, everything else is replaced.
        for (QChar ch : text) {
            if (ch.isLowSurrogate()) continue;
            if (ch.unicode() < 0x80) {
                out += static_cast<char>(ch.unicode());
            } else {
                out += '?';
                ++replaced;
            }
        }
    } else {
        out.reserve(text.size() * 2);
        char buf[16];
        for (qsizetype i = 0; i < text.size(); ++i) {
            // One character (a surrogate pair counts as one) at a time.
            const qsizetype units = (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
            const char16_t* src = reinterpret_cast<const char16_t*>(text.constData() + i);
            char* in = reinterpret_cast<char*>(const_cast<char16_t*>(src));
            size_t inLeft = static_cast<size_t>(units) * 2;
            char* o = buf;
            size_t outLeft = sizeof buf;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
            if (r == static_cast<size_t>(-1) || inLeft != 0) {
                out += '?';
                ++replaced;
            } else {
                out.append(buf, static_cast<qsizetype>(o - buf));
            }
            i += units - 1;
        }
        iconv_close(cd);
    }
    if (unencodable) *unencodable = replaced;
    return out;
}

QString csvUnencodableMessage()
{
    return QStringLiteral("Shift_JIS(CP932)で表せない文字は「?」に置き換えて書き出しました。");
}

QString csvField(const CsvCell& cell)
{
    // A text a spreadsheet would take for a formula is written as text: a
    // leading apostrophe, which the spreadsheet shows no more.
    static const QString formula = QStringLiteral("=+-@\t\r");
    const QString& text = cell.value;
    const bool guarded = !cell.figure && !text.isEmpty() && formula.contains(text[0]);
    const QString field = guarded ? QLatin1Char('\'') + text : text;
    static const QString special = QStringLiteral("\",\r\n");
    bool plain = true;
    for (const QChar c : field)
        if (special.contains(c)) plain = false;
    if (plain) return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csvField(const QString& text) { return csvField(textCell(text)); }

QString csvLine(const std::vector<CsvCell>& cells)
{
    QString line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += QLatin1Char(',');
        line += csvField(cells[i]);
    }
    return line;
}

QString csvLine(const QStringList& texts)
{
    std::vector<CsvCell> cells;
    cells.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& t : texts) cells.push_back(textCell(t));
    return csvLine(cells);
}

bool hozonCsv(const QString& path, const QString& text, qsizetype* unencodable)
{
    return writeFileAtomically(path, encodeCp932(text + QStringLiteral("\r\n"), unencodable));
}

int kinmuColorIndex(int kindIndex)
{
    if (kindIndex < 0 || kindIndex > 55) return 0;
    const int k = kindIndex % 14;
    return k < 7 ? k : k + 1;
}
