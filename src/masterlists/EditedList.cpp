/*
 * Edits a list in place through the accessors a derived list supplies, keeping its entries gapless
 * from 0. Insert and remove shift whole entries, then set the count; the moves lift one entry into
 * the buffer, shift the others over its place and put it back. A new ID comes from the counter and
 * the IDs present, and the counter advances only when one is issued.
 */
#include "EditedList.h"

#include "Lookups.h"
#include "RecordCodec.h"

#include <algorithm>
#include <limits>

int EditedList::find(const QString& text) const
{
    for (int i = 0; i < count(); ++i)
        if (name(i) == text) return i;
    return -1;
}

std::optional<qint32> EditedList::nextId(int lastIdx)
{
    qint32 m = 0;
    for (int i = 0; i <= lastIdx; ++i) m = std::max(m, id(i));
    const qint32 top = std::max(counter(), m);
    // Tested before adding, as top + 2 could overflow. With counter 4 and IDs 2 and 8, top is 8
    // and the result 10.
    if (top > std::numeric_limits<qint32>::max() - 2) return std::nullopt;
    return top + 2;
}

bool EditedList::newIdLeft()
{
    if (nextId(count() - 1)) return true;
    noticeMessage(idsExhaustedMessage());
    return false;
}

qint32 EditedList::issueId(int lastIdx)
{
    const std::optional<qint32> next = nextId(lastIdx);
    if (!next) {
        noticeMessage(idsExhaustedMessage());
        return 0;
    }
    counter() = *next;
    return *next;
}

bool EditedList::insertAt(int at, const QString& text)
{
    const int n = count();
    if (n >= capacity() || at < 0 || at > n) return false;
    // The entry moved down keeps its ID in place: the largest ID is that of
    // the list as it is.
    if (!newIdLeft()) return false;
    // From the end down, so that each entry is read before it is overwritten.
    for (int i = n - 1; i >= at; --i) copyEntry(i, i + 1);
    setName(at, text);
    clearDetails(at);
    // The grown list (insert before) or the old entries (append) count for
    // the largest ID; at `at` the moved entry's ID is still in place.
    const qint32 newId = issueId(at < n ? n : n - 1);
    setId(at, newId);
    setCount(n + 1);
    return true;
}

void EditedList::removeAt(int at)
{
    const int n = count();
    if (at < 0 || at >= n) return;
    // The last entry's old fields stay in the arrays, beyond the new count.
    for (int i = at; i < n - 1; ++i) copyEntry(i + 1, i);
    setCount(n - 1);
}

int EditedList::moveUp(int s)
{
    if (s <= 0 || s >= count()) return s;
    toBuffer(s);
    copyEntry(s - 1, s);
    fromBuffer(s - 1);
    return s - 1;
}

int EditedList::moveDown(int s)
{
    if (s < 0 || s >= count() - 1) return s;
    toBuffer(s);
    copyEntry(s + 1, s);
    fromBuffer(s + 1);
    return s + 1;
}

int EditedList::moveTop(int s)
{
    if (s <= 0 || s >= count()) return s;
    toBuffer(s);
    // For s = 2, A B C D becomes C A B D.
    for (int i = s - 1; i >= 0; --i) copyEntry(i, i + 1);
    fromBuffer(0);
    return 0;
}

int EditedList::moveBottom(int s)
{
    const int n = count();
    if (s < 0 || s >= n - 1) return s;
    toBuffer(s);
    for (int i = s + 1; i <= n - 1; ++i) copyEntry(i, i - 1);
    fromBuffer(n - 1);
    return n - 1;
}

int EditedList::moveBy(int s, int button)
{
    // An unchanged index tells the caller that nothing moved.
    switch (button) {
    case 0: return moveUp(s);
    case 1: return moveDown(s);
    case 2: return moveTop(s);
    case 3: return moveBottom(s);
    default: return s;
    }
}
