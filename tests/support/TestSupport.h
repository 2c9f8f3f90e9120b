// Test fixtures shared by every test program.
//
// TempDrive: a fresh data drive (a temporary folder) and a fresh shared
// state for one test; the notices of damaged, unreadable files, failed
// writes and other messages are recorded instead of shown.
#pragma once

#include "SharedState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

class TempDrive {
public:
    TempDrive();
    ~TempDrive();
    QString path() const { return m_dir.path(); }
    // Makes Drive/vorndal (and the store folders named) and sets RootFolder.
    void makeRoot(const QStringList& storeFolders = {});
    // makeRoot with those store folders, and the store list of those names
    // (IDs 1, 2, ...) in memory and in misena.dat.
    void makeStores(const QStringList& names);

    QStringList damagedNotices;
    QStringList writeFailedNotices;
    QStringList unreadableNotices;
    QStringList messages; // other messages for the user
    // The questions before a damaged month is saved (the path each save
    // writes), answered with saveOverDamagedAnswer (No unless a test says).
    QStringList saveOverDamagedQuestions;
    bool saveOverDamagedAnswer = false;

private:
    QTemporaryDir m_dir;
};

// Whole-file helpers for tests.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// What tells a file written again, the same bytes too: its bytes, its
// inode (a save puts another file in its place) and its modification time;
// a missing file has none of them.
struct FileOnDisk {
    QByteArray bytes;
    quint64 inode = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileOnDisk&) const = default;
};
FileOnDisk fileOnDisk(const QString& path);
// Joins values with CR LF, each line ended: lines({"1","a"}) == "1\r\na\r\n".
QByteArray lines(const QStringList& values);
// A record file's bytes as the program writes them for `content` (UTF-8):
// the UTF-8 mark first when anything in it is not ASCII.
QByteArray ownBytes(const QByteArray& content);

// Runs `body` in a forked copy of this test program as an ordinary user, so
// that file permissions hold (root reads and enters everything). Run as
// root, the copy first hands `tree` and everything in it to the user nobody
// and lets everyone enter the folders above it, then becomes that user.
// Returns body's result (the copy's exit code; 0 for success), or -1 when
// the copy did not end normally. Afterwards every folder of `tree` may be
// entered again, whatever body left. Use no gtest assertion inside body.
int asOrdinaryUser(const QString& tree, const std::function<int()>& body);

// Lowers the file-size limit of this process (a full disk in miniature; it
// holds for root too) until the end of the scope; SIGXFSZ is ignored, so a
// write past the limit fails with an error instead.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim = m_old;
        lim.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

class DriveTest : public ::testing::Test {
protected:
    TempDrive drive;
};
