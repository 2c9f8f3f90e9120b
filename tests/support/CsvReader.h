// A small RFC 4180 reader for tests of the CSV exports: fields split at
// commas, a field in double quotes may hold commas, line breaks and doubled
// quotes; a row ends at CR LF, a lone CR or a lone LF outside quotes. An
// unclosed quote makes the text unreadable (no rows).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

inline std::optional<QList<QStringList>> readCsvRows(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, wasQuoted = false, any = false;
    const auto endField = [&] {
        row << field;
        field.clear();
        wasQuoted = false;
    };
    const auto endRow = [&] {
        endField();
        rows << row;
        row.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        any = true;
        if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (quoted) return std::nullopt;
    if (any) endRow();
    return rows;
}
