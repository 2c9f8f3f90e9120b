// The messages a save tells, held while a window finishes the act they
// belong to, so that what the window has to add of the same act (a folder
// it made that could not go again) is told in the same message, not in a
// second box.
//
// While a HeldNotices lives, the write-failure notice and the other
// messages (RecordNotices::writeFailed, ::message) are kept, not shown; the
// questions (a file found damaged) are asked as ever. text() is what the
// clerk would have read, each message whole, in order; release() tells
// them as they would have been told. What is neither taken (take()) nor
// released is released when it ends, so nothing is lost.
#pragma once

#include "RecordCodec.h"

#include <QString>
#include <vector>

class HeldNotices {
public:
    HeldNotices();
    ~HeldNotices();
    HeldNotices(const HeldNotices&) = delete;
    HeldNotices& operator=(const HeldNotices&) = delete;

    // What was held, as the clerk would have read it (empty: nothing).
    QString text() const;
    // Gives the handlers back; what was held is the caller's to tell.
    QString take();
    // Gives the handlers back and tells what was held through them.
    void release();

private:
    struct Held {
        bool writeFailed = false;
        QString path, text; // writeFailed: the file and the error; else the message
    };
    void restore();
    RecordNotices m_saved;
    std::vector<Held> m_held;
    bool m_holding = true;
};
