// A clerk's choice in a list, kept by what it is rather than by where it
// stands. A window that opens another window able to change the list it
// shows (the employee card over the roster, a list editor over its list)
// remembers the ID of the entry chosen before it opens it; once that window
// has closed and the list is refreshed, it finds the entry again where it
// now stands (the first entry holding the ID, as every look-up by ID does).
// Only when the entry is gone does the window move, and then the clerk is
// told so, once (goneMessage). Nothing typed afterwards is ever filed under
// another entry's ID.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class KeptChoice {
public:
    KeptChoice() = default; // nothing chosen
    KeptChoice(qint32 id, QString name) : m_id(id), m_name(std::move(name)) {}

    bool chosen() const { return m_id.has_value(); }
    qint32 id() const { return m_id.value_or(0); }
    // The name the entry showed when it was chosen (what the clerk knows it by).
    const QString& name() const { return m_name; }

    // Where the entry stands among `count` entries whose IDs `idAt` gives:
    // the first that holds its ID; none when nothing was chosen or it is gone.
    std::optional<int> placeIn(int count, const std::function<qint32(int)>& idAt) const;
    // Chosen, and no entry holds its ID any more.
    bool goneFrom(int count, const std::function<qint32(int)>& idAt) const
    {
        return chosen() && !placeIn(count, idAt);
    }

    // What the clerk is told when the entry is gone: its name, the list it
    // was in (名簿, シフト表, ...) and what the window does instead.
    QString goneMessage(const QString& list, const QString& instead) const;

private:
    std::optional<qint32> m_id;
    QString m_name;
};

// The same told at once of several entries gone from one list (their names
// as the clerk knew them, in the order the window shows them).
QString choicesGoneMessage(const QStringList& names, const QString& list, const QString& instead);
