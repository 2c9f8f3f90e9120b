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

private:
    QTemporaryDir m_dir;
};

// Whole-file helpers for tests.
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);
// Joins values with CR LF, each line ended: lines({"1","a"}) == "1\r\na\r\n".
QByteArray lines(const QStringList& values);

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

// Runs `body` in a forked child process as an ordinary user, for checks of
// what the program may not do with a file (root may do everything): when the
// tests run as root, the child first hands `paths` (files and folders the
// check makes) to the user nobody and becomes nobody; otherwise it stays the
// user running the tests. Returns the child's exit status, the body's
// result; -1 when the child did not end by itself, 126 when it could not
// become nobody.
int runAsOrdinaryUser(const QStringList& paths, const std::function<int()>& body);

class DriveTest : public ::testing::Test {
protected:
    TempDrive drive;
};
