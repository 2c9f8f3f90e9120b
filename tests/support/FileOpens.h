// FileOpens: the opens of the files of one folder, as the system reports
// them (inotify), while an instance lives. A test tells by it whether a
// window or a reader read a file again, without the program counting
// anything for it.
//
// A file that is not there opens nothing, so a read of a missing month
// counts no open. Only the folder itself is watched, not the folders in it.
#pragma once

#include <QHash>
#include <QString>

class FileOpens {
public:
    explicit FileOpens(const QString& folder);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // The opens of the file `name` (a name in the folder, or a path in it)
    // since the watch began or was last reset.
    int of(const QString& name);
    // The opens of every file of the folder.
    int total();
    void reset();

private:
    void take();

    int m_fd = -1;
    QHash<QString, int> m_opens;
};
