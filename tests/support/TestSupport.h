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
#include <gtest/gtest.h>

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

class DriveTest : public ::testing::Test {
protected:
    TempDrive drive;
};
