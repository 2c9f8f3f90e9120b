/*
 * Keeps a working copy of one day's entries with its own entry count and turns edits of single
 * rows into changes of that copy. A saved day comes in through load(). The setters check the
 * position, write their field and, apart from the exempt tick and the typed tax, let touch()
 * decide whether the entry row has just become an entry. totals() reads the working copy, and
 * gather() copies it out with the count and the taxes from the rate filled in.
 */
#include "JournalDay.h"

#include "JournalTax.h"
#include "MonthFiles.h"

#include <algorithm>
#include <cmath>

void JournalDay::load(const SiwakeDay& day)
{
    m_d = day;
    m_count = std::clamp<int>(day.Kensu, 0, kPositions);
    // An exempt entry has no tax.
    const SiwakeDay& held = m_d;
    for (int k = 0; k < m_count; ++k)
        if (held.Hikazei[size_t(k)] != 0 && held.Zei[size_t(k)] != 0) m_d.Zei[size_t(k)] = 0;
}

// True just for the position right after the last entry: with 3 entries, pos 3 makes a fourth and
// returns true, while pos 1 returns false although its edit has been stored.
bool JournalDay::touch(int pos)
{
    if (pos != m_count || m_count >= kPositions) return false;
    ++m_count;
    return true;
}

bool JournalDay::setKind(int pos, int kind)
{
    if (!editable(pos)) return false;
    const size_t p = size_t(pos);
    m_d.Kubun[p] = qint16(kind);
    // A kind below 3 also clears an exemption ticked by hand; the stored tax which that tick
    // dropped does not come back.
    setExempt(pos, kind >= 3);
    return touch(pos);
}

bool JournalDay::setFrom(int pos, qint16 kubun, qint32 id)
{
    if (!editable(pos)) return false;
    m_d.FromKubun[size_t(pos)] = kubun;
    m_d.FromId[size_t(pos)] = id;
    return touch(pos);
}

bool JournalDay::setTo(int pos, qint16 kubun, qint32 id)
{
    if (!editable(pos)) return false;
    m_d.ToKubun[size_t(pos)] = kubun;
    m_d.ToId[size_t(pos)] = id;
    return touch(pos);
}

bool JournalDay::setItem(int pos, qint32 id)
{
    if (!editable(pos)) return false;
    const size_t p = size_t(pos);
    // Compared before the new item is stored; afterwards the two would be equal and the old item's
    // sub-account would stay.
    if (std::as_const(m_d).KamokuId[p] != id) m_d.HojoId[p] = 0;
    m_d.KamokuId[p] = id;
    return touch(pos);
}

bool JournalDay::setSub(int pos, qint32 id)
{
    if (!editable(pos)) return false;
    m_d.HojoId[size_t(pos)] = id;
    return touch(pos);
}

bool JournalDay::setNote(int pos, const QString& note)
{
    if (!editable(pos)) return false;
    m_d.Bikou[size_t(pos)] = note;
    return touch(pos);
}

void JournalDay::setExempt(int pos, bool exempt)
{
    if (!editable(pos)) return;
    const size_t p = size_t(pos);
    m_d.Hikazei[p] = exempt ? 1 : 0;
    if (exempt && std::as_const(m_d).Zei[p] != 0) m_d.Zei[p] = 0;
}

bool JournalDay::setAmount(int pos, double amount, bool begins)
{
    if (!editable(pos)) return false;
    const size_t p = size_t(pos);
    m_d.Kingaku[p] = std::isfinite(amount) ? amount : 0;
    // The row's tax follows the rate again until one is typed.
    if (std::as_const(m_d).Zei[p] != 0) m_d.Zei[p] = 0;
    // An empty text on the entry row still stores its amount there but begins no entry.
    return begins && touch(pos);
}

void JournalDay::setTax(int pos, double tax)
{
    if (!editable(pos)) return;
    const size_t p = size_t(pos);
    m_d.Zei[p] = std::as_const(m_d).Hikazei[p] != 0 || !std::isfinite(tax) ? 0 : tax;
}

bool JournalDay::begin(int pos)
{
    return editable(pos) && touch(pos);
}

bool JournalDay::remove(int pos)
{
    if (pos < 0 || pos >= m_count) return false;
    removeSiwakeEntry(m_d, pos, m_count);
    --m_count;
    return true;
}

JournalTotals JournalDay::totals(JournalTotalsInput in) const
{
    in.shown = &m_d;
    in.shownRows = rows();
    return journalTotals(in);
}

void JournalDay::gather(SiwakeDay& day, int rate, qint16 zeiHasuu) const
{
    day = m_d;
    // touch() raises m_count alone, so the count inside the copied record can lag behind the
    // entries.
    day.Kensu = qint16(m_count);
    const SiwakeDay& d = m_d;
    for (int k = 0; k < m_count; ++k) {
        const size_t p = size_t(k);
        // A stored tax stays as it is held; a tax from the rate becomes the
        // stored one as its row shows it.
        if (std::isfinite(d.Zei[p]) && d.Zei[p] != 0 && d.Hikazei[p] == 0) continue;
        day.Zei[p] = journalEntryFigures(d.Kingaku[p], 0, d.Hikazei[p] != 0, rate, zeiHasuu).zei;
    }
}
