// The list a list editor edits in place: the shared arrays of one list file
// (name, ID and any further fields of each entry), its count, its bound and
// its ID counter. The editors edit no private copy; every access goes to
// the shared state as it is at that moment. Whether the list changed is told
// by its file's bytes (KeptAsSaved, in the editor's window), not here.
//
// The operations below are those every list editor shares: the exact-name
// search, the ID rule for a new entry, insert and remove by shifting whole
// entries, and the four moves through a one-entry buffer.
#pragma once

#include "SharedState.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class EditedList {
public:
    virtual ~EditedList() = default;

    virtual int count() const = 0;
    virtual void setCount(int n) = 0;
    virtual int upper() const = 0; // highest index the arrays hold
    int capacity() const { return upper() + 1; }

    virtual QString name(int i) const = 0;
    virtual void setName(int i, const QString& v) = 0;
    virtual qint32 id(int i) const = 0;
    virtual void setId(int i, qint32 v) = 0;
    virtual qint32& counter() = 0;

    // Whole entries (every field of the list) between places and the buffer.
    virtual void copyEntry(int from, int to) = 0;
    virtual void toBuffer(int i) = 0;
    virtual void fromBuffer(int i) = 0;
    // Sets the fields beyond name and ID of a new entry to empty.
    virtual void clearDetails(int) {}

    // First entry whose name equals `text` exactly (case counts), or -1.
    int find(const QString& text) const;
    // The ID of a new entry: two above the larger of the counter and the
    // largest ID among entries 0..lastIdx; none when that would pass the
    // largest 32-bit number (no ID is left).
    std::optional<qint32> nextId(int lastIdx);
    // Whether a new entry gets an ID (nextId over the whole list); when none
    // is left the clerk is told so (idsExhaustedMessage, through the notice
    // handler).
    bool newIdLeft();
    // Issues that ID: the counter takes it. When none is left the clerk is
    // told so (idsExhaustedMessage, through the notice handler), the counter
    // stays and the result is 0.
    qint32 issueId(int lastIdx);
    // Puts a new entry at `at` (0..count), moving the later ones down; false
    // when the list is full or no ID is left (told as issueId tells it),
    // nothing changed.
    bool insertAt(int at, const QString& name);
    void removeAt(int at);

    // The moves; each returns the entry's new place (its old one when it
    // cannot move).
    int moveUp(int s);
    int moveDown(int s);
    int moveTop(int s);
    int moveBottom(int s);
    // The move of move button `button` (0 ∧ up, 1 ∨ down, 2 ≫ top, 3 ≪
    // bottom); another button moves nothing.
    int moveBy(int s, int button);
};

// A list whose entry reads and writes whole as one record (every field the
// list keeps): the moves go through it, so every field travels with its
// entry.
template <class Rec>
class RecordList : public EditedList {
public:
    virtual Rec record(int i) const = 0;
    virtual void setRecord(int i, const Rec& r) = 0;

    void copyEntry(int from, int to) override { setRecord(to, record(from)); }
    void toBuffer(int i) override { m_buf = record(i); }
    void fromBuffer(int i) override { setRecord(i, m_buf); }

private:
    Rec m_buf{};
};

// The name and ID of an entry; the record of a list that holds more derives
// from it.
struct NameId {
    QString name;
    qint32 id = 0;
    bool operator==(const NameId&) const = default;
};

// A list of name and ID (and, in a list that derives from it, the further
// fields of its record Rec), held in the shared arrays named by member
// pointers (so a fresh shared state is always the one used).
template <class CountT, std::size_t U, class Rec = NameId>
class NameIdList : public RecordList<Rec> {
public:
    NameIdList(CountT SharedState::*count, Arr<QString, U> SharedState::*names, Arr<qint32, U> SharedState::*ids,
               qint32 SharedState::*counter)
        : m_count(count), m_names(names), m_ids(ids), m_counter(counter)
    {
    }
    int count() const override { return static_cast<int>(G().*m_count); }
    void setCount(int n) override { G().*m_count = static_cast<CountT>(n); }
    int upper() const override { return static_cast<int>(U); }
    QString name(int i) const override { return (G().*m_names)[idx(i)]; }
    void setName(int i, const QString& v) override { (G().*m_names)[idx(i)] = v; }
    qint32 id(int i) const override { return (G().*m_ids)[idx(i)]; }
    void setId(int i, qint32 v) override { (G().*m_ids)[idx(i)] = v; }
    qint32& counter() override { return G().*m_counter; }
    // The name and ID of the record; a list whose record holds more adds
    // its fields to these.
    Rec record(int i) const override
    {
        Rec r{};
        r.name = name(i);
        r.id = id(i);
        return r;
    }
    void setRecord(int i, const Rec& r) override
    {
        setName(i, r.name);
        setId(i, r.id);
    }

protected:
    static std::size_t idx(int i) { return static_cast<std::size_t>(i); }

private:
    CountT SharedState::*m_count;
    Arr<QString, U> SharedState::*m_names;
    Arr<qint32, U> SharedState::*m_ids;
    qint32 SharedState::*m_counter;
};
