// Whether a window holds anything its files do not: the one comparison
// behind every save question.
//
// A window says what its save would write now (`held`: the bytes of each
// file, made by the very writers its save uses, recordBytesOf), and
// KeptAsSaved keeps those bytes as the window read its files or last saved
// them. The window differs from its files while a save would write other
// bytes: a figure typed and typed back, a choice made and unmade, a move
// and the move back leave nothing to ask and nothing to rewrite, and
// anything a save would change does differ, however it came about. A
// window with nothing loaded holds nothing (`held` gives no files) and
// differs in nothing.
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

class KeptAsSaved {
public:
    using Held = std::function<std::vector<QByteArray>()>;
    explicit KeptAsSaved(Held held) : m_held(std::move(held)) {}

    // The files hold what the window holds now: it has just read them, or a
    // save that stands has just written them.
    void keep()
    {
        m_later = nullptr;
        m_kept = m_held();
    }
    // The files hold `bytes`: what the window's writers make of what it has
    // just read, taken before it shows any of it (a window whose showing
    // may itself offer a change, as the attendance report's pull-in does).
    void keepAs(std::vector<QByteArray> bytes)
    {
        m_later = nullptr;
        m_kept = std::move(bytes);
    }
    // As keep, for a window that holds a large file: `later` makes the
    // bytes of a copy of what the window holds now, taken as it is called
    // here; they are made only when first compared, so a window that opens
    // on a large month need not write it out before it shows.
    void keepLater(Held later)
    {
        m_kept.reset();
        m_later = std::move(later);
    }
    // No file holds what the window holds (a list whose file could not be
    // written): it differs until kept again.
    void forget()
    {
        m_later = nullptr;
        m_kept.reset();
    }
    // Whether a save now would write anything but what the files hold.
    bool differs() const
    {
        if (m_later) {
            m_kept = m_later();
            m_later = nullptr;
        }
        return !m_kept || *m_kept != m_held();
    }

private:
    Held m_held;
    mutable Held m_later;
    mutable std::optional<std::vector<QByteArray>> m_kept{std::vector<QByteArray>{}};
};
