#include "Fonts.h"

#include <QHash>

namespace {
QString normalise(QString name)
{
    name = name.trimmed();
    if (name.startsWith(QLatin1Char('@'))) name.remove(0, 1);
    // Full-width letters and blanks to their half-width forms, so that
    // "ＭＳ Ｐゴシック" and "MS Pゴシック" compare alike.
    QString out;
    out.reserve(name.size());
    for (QChar ch : name) {
        const ushort u = ch.unicode();
        // Full-width forms lie 0xFEE0 above ASCII: U+FF30 becomes U+0050, "P". Katakana fall
        // outside the range and stay.
        if (u >= 0xFF01 && u <= 0xFF5E) out += QChar(u - 0xFEE0);
        else if (u == 0x3000) out += QLatin1Char(' ');
        else out += ch;
    }
    return out.simplified().toUpper();
}

const QHash<QString, QString>& table()
{
    // Keys must be spelled as normalise returns them, in upper case with half-width Latin, or they
    // are never found.
    static const QHash<QString, QString> t = {
        {"MS ゴシック", "IPAGothic"},   {"MS GOTHIC", "IPAGothic"},
        {"MS Pゴシック", "IPAPGothic"}, {"MS PGOTHIC", "IPAPGothic"},
        {"MS 明朝", "IPAMincho"},       {"MS MINCHO", "IPAMincho"},
        {"MS P明朝", "IPAPMincho"},     {"MS PMINCHO", "IPAPMincho"},
        {"MS UI GOTHIC", "IPAPGothic"},
    };
    return t;
}
} // namespace

QString fontFamilyFor(const QString& designName)
{
    const auto it = table().find(normalise(designName));
    if (it != table().end()) return it.value();
    // Starts again from designName, so an unknown name keeps its case and width.
    QString kept = designName.trimmed();
    if (kept.startsWith(QLatin1Char('@'))) kept.remove(0, 1);
    return kept;
}

QFont makeFont(const QString& designName, double points, bool bold)
{
    QFont f(fontFamilyFor(designName));
    // Zero or less leaves QFont's default size.
    if (points > 0) f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QString shownText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QChar(0x00A5));
    return t;
}
