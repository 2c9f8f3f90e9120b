// What the employee card (frmpers) and the customer card (frmpers2) share:
// the opening on a record of their list or on a new one, the paging (▲▲ the
// first, ▲ the one before, ▼ the one after, ▼▼ the last), 新規追加 and the
// closing, over the list in the shared state (the records `data`, the count
// in use `count`, both members of SharedState) and the record shown,
// PersIdx.
//
// A new record stands last in the list and waits, with no ID, until the card
// leaves it (pages away, makes the next one, closes): kept, and given the ID
// `issueId` gives then, when it holds anything but what it was made with;
// else dropped, its place cleared and the count back, so a new card closed
// untouched adds nobody and takes no ID. A list that is full, or no ID left,
// refuses a new record with a message, nothing added. The card never moves
// or removes a record. Whether the card changed the list is told by what
// the list holds against its file, by the window that saves it, not here.
#pragma once

#include "CardFields.h"
#include "CardLookups.h"
#include "ClearTables.h"
#include "MsgBox.h"
#include "SharedState.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace cardfields {

template <class Rec, class Data>
class CardList {
public:
    struct Card {
        Data SharedState::*data;
        qint32 SharedState::*count;
        int capacity;
        QString fullMessage;      // a new record refused: the list is full
        QString notListedMessage; // the record to open is not in the list
        std::function<bool()> idLeft;    // whether a new record can take an ID (told when not)
        std::function<qint32()> issueId; // the ID a new record takes as it is kept (0: none, told)
        // The card's own part of a new record: the defaults into the record
        // (cleared already) and every control, as the card fills them.
        std::function<void(Rec&)> fillNew;
        std::function<void()> show;       // shows record PersIdx (Hyouji)
        std::function<void()> toFirstBox; // the box a new record is typed into first
    };
    explicit CardList(Card card) : m_card(std::move(card)) {}

    // The opening (Form_Load): a new record when `isNew`, else record
    // PersIdx. False when the card refuses to open (it was told): the card
    // unloads, and closing it then keeps nothing.
    bool open(bool isNew)
    {
        m_refused = true;
        if (isNew) {
            if (count() >= m_card.capacity) {
                MsgBox(m_card.fullMessage, Msg::OKOnly | Msg::Exclamation);
                return false;
            }
            if (!makeNew()) return false;
            m_card.toFirstBox();
        } else {
            const qint32 shown = G().PersIdx;
            if (shown < 0 || shown >= count()) {
                MsgBox(m_card.notListedMessage, Msg::OKOnly | Msg::Exclamation);
                return false;
            }
            m_card.show();
        }
        m_refused = false;
        return true;
    }

    // A new record at the list's end, shown (the card's sinki); false when
    // no ID is left (told), nothing added.
    bool makeNew()
    {
        if (!m_card.idLeft()) return false;
        auto& g = G();
        g.PersIdx = count();
        g.*m_card.count = count() + 1;
        Rec& r = record(g.PersIdx);
        clearValue(r);
        m_card.fillNew(r);
        m_new = Made{g.PersIdx, r};
        return true;
    }

    // A paging button: the record it leads to shown; the new record left
    // (it is the last: ▼▼ on it stays on it).
    void page(CardPage p)
    {
        auto& g = G();
        qint32 to = g.PersIdx;
        if (!pageTo(p, to, count(), m_card.capacity)) return;
        if (m_new && m_new->at == to) return;
        leaveNew();
        g.PersIdx = to;
        m_card.show();
    }

    // 新規追加: the new record shown left, then another made.
    void newEntry()
    {
        leaveNew();
        if (count() >= m_card.capacity) {
            MsgBox(m_card.fullMessage, Msg::OKOnly | Msg::Exclamation);
            return;
        }
        if (makeNew()) m_card.toFirstBox();
    }

    // The closing (Form_QueryUnload): the card's look-up lists saved
    // (`saveLookups`), then whether the card may close (lists not saved
    // keep it open unless the clerk says so), the new record left.
    bool close(const std::function<SaveOutcome()>& saveLookups)
    {
        if (m_refused) return true;
        if (!CardLookups::mayClose(saveLookups())) return false;
        leaveNew();
        return true;
    }

    // The new record waiting, if one is, kept with its ID or dropped.
    void leaveNew()
    {
        if (!m_new) return;
        const int at = m_new->at;
        Rec& r = record(at);
        const bool keep = !(r == m_new->made);
        m_new.reset();
        if (keep) {
            r.Id = m_card.issueId();
            if (r.Id != 0) return;
        }
        clearValue(r);
        G().*m_card.count = at;
    }

private:
    struct Made {
        int at;
        Rec made;
    };
    int count() const { return std::clamp<int>(G().*m_card.count, 0, m_card.capacity); }
    Rec& record(int i) { return (G().*m_card.data)[static_cast<std::size_t>(i)]; }

    Card m_card;
    std::optional<Made> m_new;
    bool m_refused = false;
};

} // namespace cardfields
