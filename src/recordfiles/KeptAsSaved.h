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
//
// A window that can also give the image of what its writers write from (a
// copy of the values, far cheaper than their text) is told "as kept" by
// the image alone, nothing written out; only once the image differs do the
// bytes decide.
//
// KeptParts is the same comparison for a window whose file is written part
// by part (a month's days, a month's payslips) and which shows and changes
// one part at a time: a step compares the part it leaves, a question what
// the window touched, never the whole file written out again.
#pragma once

#include "RecordLayout.h"

#include <QByteArray>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class KeptAsSaved {
public:
    using Held = std::function<std::vector<QByteArray>()>;
    // The image of what the window's writers write from, made or compared
    // by the RecordImage given (RecordLayout.h: their walk, or the very
    // values): while it is the one kept, a save would write what the files
    // hold, and nothing is written out to tell.
    using Image = std::function<void(RecordImage&)>;
    explicit KeptAsSaved(Held held, Image image = {}) : m_held(std::move(held)), m_image(std::move(image)) {}

    // The files hold what the window holds now: it has just read them, or a
    // save that stands has just written them.
    void keep()
    {
        m_later = nullptr;
        m_kept = m_held();
        keepImage();
    }
    // The files hold `bytes`: what the window's writers make of what it has
    // just read, taken before it shows any of it (a window whose showing
    // may itself offer a change, as the attendance report's pull-in does).
    void keepAs(std::vector<QByteArray> bytes)
    {
        m_later = nullptr;
        m_kept = std::move(bytes);
        m_keptImage.reset();
    }
    // As keep, for a window that holds a large file: `later` makes the
    // bytes of a copy of what the window holds now, taken as it is called
    // here; they are made only when first compared (with an image, only
    // once the image is no longer the one kept), so a window that opens on
    // a large file need not write it out before it shows, nor as it closes
    // unchanged.
    void keepLater(Held later)
    {
        m_kept.reset();
        m_later = std::move(later);
        keepImage();
    }
    // No file holds what the window holds (a list whose file could not be
    // written): it differs until kept again.
    void forget()
    {
        m_later = nullptr;
        m_kept.reset();
        m_keptImage.reset();
    }
    // Whether a save now would write anything but what the files hold.
    bool differs() const
    {
        if (m_keptImage) {
            RecordImage now(*m_keptImage);
            m_image(now);
            if (now.matches()) return false;
        }
        if (m_later) {
            m_kept = m_later();
            m_later = nullptr;
        }
        return !m_kept || *m_kept != m_held();
    }

private:
    void keepImage()
    {
        if (!m_image) return;
        RecordImage image;
        m_image(image);
        m_keptImage = image.take();
    }
    Held m_held;
    Image m_image;
    mutable Held m_later;
    mutable std::optional<std::vector<QByteArray>> m_kept{std::vector<QByteArray>{}};
    std::optional<std::string> m_keptImage;
};

// Whether a window holds anything its file does not, part by part: the one
// comparison of KeptAsSaved (the bytes a save would write against those the
// file holds as read or last saved), for a file its writer writes from many
// like parts (the days of a month's daily reports with the month values,
// the payslips of a month), of which the window shows one at a time.
//
// The window gives each part as its file's writer writes it: the walk of
// that writer over a file holding the part alone, made or compared by a
// RecordImage (RecordLayout.h: each value's own bytes, and where they
// differ the text the writer writes of it), and how many parts a save would
// write. Every value of a record file is one line and each list's count
// comes before its rows, so a save would write the bytes kept exactly when
// it would write as many parts and each as kept: the answer is the whole
// file's. A part is kept as the image of its values, taken before the
// window may change it; comparing it costs a walk over its values, not
// their text.
//
// The window promises to change only the parts it shows (`show` before it
// changes one); every other part is kept as the window holds it, with
// nothing taken of it. A shown part is compared at every question; a part
// the window leaves (`leave`, once it holds what the window showed) is
// compared once then: as kept, it is again kept as the window holds it;
// otherwise it is known to differ until the window shows it again or keeps.
class KeptParts {
public:
    struct Writers {
        // Puts what the window shows where its save takes it from, as the
        // save does (the day shown into the month); none when the parts a
        // save would write place it themselves. Run before the parts as a
        // save would write them are looked at.
        std::function<void()> gather;
        // The parts a save would write now (`held`: what the window shows
        // gathered, or placed where a save puts it), or the window holds
        // without gathering anything.
        std::function<int(bool held)> count;
        // The writer's walk over part i (as a save would write it now, or
        // as held without gathering), into the image given.
        std::function<void(int i, bool held, RecordImage& image)> image;
    };
    explicit KeptParts(Writers w) : m_w(std::move(w)) {}

    // The file holds what the window holds, nothing gathered and nothing
    // shown yet: it has just read it.
    void keepAsRead()
    {
        m_known = true;
        m_count = m_w.count(false);
        m_kept.clear();
        m_shown.clear();
        m_differ.clear();
    }
    // The file holds what a save would write now: a save that stands has
    // just written it, or nothing differed and the part shown next counts as
    // shown.
    void keep()
    {
        gather();
        m_known = true;
        m_count = m_w.count(true);
        m_kept.clear();
        m_differ.clear();
        for (int i : m_shown)
            if (i < m_count) m_kept[i] = imageOf(i, true);
    }
    // No file holds what the window holds: it differs until kept again.
    void forget() { m_known = false; }
    // The window shows part i and may change it from now on: it is kept as
    // the window holds it now, unless the window keeps (keep) before it
    // changes it (`keptAsShown`).
    void show(int i, bool keptAsShown = false)
    {
        if (!keptAsShown && i < m_count && !m_kept.count(i)) m_kept[i] = imageOf(i, false);
        m_differ.erase(i);
        m_shown.insert(i);
    }
    // The window leaves part i, no longer to change it, once the part holds
    // what it showed (gathered): compared once.
    void leave(int i)
    {
        if (!m_shown.erase(i)) return;
        if (i >= m_count) { // a part the file lacks: one the window holds now differs
            if (i < m_w.count(false)) m_differ.insert(i);
            return;
        }
        if (partDiffers(i, false)) m_differ.insert(i);
        else m_kept.erase(i);
    }
    // Whether part i is compared with an image kept of it (a part shown
    // since the file was kept, or left differing): a part the window
    // changes while it does not show it is then shown and left around the
    // change; any other is held as its file holds it.
    bool keepsImageOf(int i) const { return m_kept.count(i) > 0; }
    // Whether a save now would write anything but what the file holds.
    bool differs()
    {
        gather();
        if (!m_known || !m_differ.empty() || m_w.count(true) != m_count) return true;
        for (int i : m_shown)
            if (i < m_count && partDiffers(i, true)) return true;
        return false;
    }

private:
    void gather()
    {
        if (m_w.gather) m_w.gather();
    }
    std::string imageOf(int i, bool held)
    {
        thread_local RecordImage room; // made in the room the last one took
        room.clear();
        m_w.image(i, held, room);
        return room.take();
    }
    bool partDiffers(int i, bool held)
    {
        RecordImage now(m_kept.at(i));
        m_w.image(i, held, now);
        return !now.matches();
    }

    Writers m_w;
    bool m_known = true;
    int m_count = 0;                   // parts the file holds
    std::map<int, std::string> m_kept; // images of parts kept; every other one as the window holds it
    std::set<int> m_shown;             // parts the window may change
    std::set<int> m_differ;            // parts left that differ from the file
};
