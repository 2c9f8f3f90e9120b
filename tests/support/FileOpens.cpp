#include "FileOpens.h"

#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

FileOpens::FileOpens(const QString& folder)
{
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0) {
        ADD_FAILURE() << "inotify: " << std::strerror(errno);
        return;
    }
    // The closes are watched too: the system folds an event into an equal
    // one still unread before it, so two opens of a file in a row would
    // count once; a close between them keeps them apart.
    if (inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE_NOWRITE | IN_CLOSE_WRITE) < 0)
        ADD_FAILURE() << "cannot watch " << folder.toStdString() << ": " << std::strerror(errno);
}

FileOpens::~FileOpens()
{
    if (m_fd >= 0) close(m_fd);
}

void FileOpens::take()
{
    if (m_fd < 0) return;
    alignas(inotify_event) char buf[64 * 1024];
    for (;;) {
        const ssize_t n = read(m_fd, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
            if (e->mask & IN_Q_OVERFLOW) ADD_FAILURE() << "inotify: events were lost";
            if ((e->mask & IN_OPEN) && !(e->mask & IN_ISDIR) && e->len > 0) ++m_opens[QFile::decodeName(e->name)];
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

int FileOpens::of(const QString& name)
{
    take();
    return m_opens.value(QFileInfo(name).fileName(), 0);
}

int FileOpens::total()
{
    take();
    int n = 0;
    for (int v : std::as_const(m_opens)) n += v;
    return n;
}

void FileOpens::reset()
{
    take();
    m_opens.clear();
}
