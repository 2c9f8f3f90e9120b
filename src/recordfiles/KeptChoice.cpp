/*
 * Finds a remembered entry again by its ID, and words the message for entries that are gone.
 */
#include "KeptChoice.h"

std::optional<int> KeptChoice::placeIn(int count, const std::function<qint32(int)>& idAt) const
{
    if (!m_id) return std::nullopt;
    for (int i = 0; i < count; ++i)
        if (idAt(i) == *m_id) return i;
    return std::nullopt;
}

QString KeptChoice::goneMessage(const QString& list, const QString& instead) const
{
    return choicesGoneMessage({m_name}, list, instead);
}

QString choicesGoneMessage(const QStringList& names, const QString& list, const QString& instead)
{
    QStringList quoted;
    for (const QString& n : names) quoted << QStringLiteral("「%1」").arg(n);
    // Both places are filled in one call, so a "%2" inside a name is left as typed.
    return QStringLiteral("選んでいた%1は%2にもうありません。").arg(quoted.join(QChar(u'、')), list) + instead;
}
