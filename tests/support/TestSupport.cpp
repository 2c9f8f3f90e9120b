/*
 * Gives tests a temporary drive, raw file helpers and a way to run code without root rights.
 * TempDrive resets the shared state, points it at its own folder and routes the record notices
 * into its lists; makeRoot and makeStores then fill that folder. The byte helpers read, write and
 * compose file contents, and asOrdinaryUser runs a body in a forked child whose exit code is the
 * result.
 */
#include "TestSupport.h"

#include "Paths.h"
#include "RecordCodec.h"
#include "RootListFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TempDrive::TempDrive()
{
    resetSharedState();
    G().Drive = m_dir.path();
    G().RootFolder = "vorndal";
    recordNotices().damaged = [this](const QString& p, const QString&) { damagedNotices << p; };
    recordNotices().writeFailed = [this](const QString& p, const QString&) { writeFailedNotices << p; };
    recordNotices().unreadable = [this](const QString& p) { unreadableNotices << p; };
    recordNotices().message = [this](const QString& m) { messages << m; };
    recordNotices().saveOverDamaged = [this](const QString&, const QString&, const QString& savePath) {
        saveOverDamagedQuestions << savePath;
        return saveOverDamagedAnswer;
    };
}

TempDrive::~TempDrive()
{
    // The notices capture this object, so they must be replaced before it goes, or a later notice
    // would write into dead lists.
    recordNotices() = RecordNotices{};
    resetSharedState();
}

void TempDrive::makeRoot(const QStringList& storeFolders)
{
    QDir d(m_dir.path());
    d.mkpath("vorndal/sample");
    for (const QString& s : storeFolders) d.mkpath("vorndal/" + s);
}

void TempDrive::makeStores(const QStringList& names)
{
    makeRoot(names);
    auto& g = G();
    g.TenpoCount = static_cast<qint32>(names.size());
    for (int i = 0; i < names.size(); ++i) {
        g.TenpoName[static_cast<size_t>(i)] = names[i];
        // Ids count from 1 while the arrays count from 0: the names A and B get ids 1 and 2.
        g.TenpoId[static_cast<size_t>(i)] = i + 1;
    }
    EXPECT_TRUE(hozonMisena(rootFile("misena.dat")));
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

FileOnDisk fileOnDisk(const QString& path)
{
    FileOnDisk f;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return f;
    f.bytes = readBytes(path);
    f.inode = st.st_ino;
    // Seconds and nanoseconds become one number, so two saves within the same second can still
    // differ: 2 s and 5 ns give 2000000005.
    f.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return f;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray lines(const QStringList& values)
{
    QByteArray b;
    for (const QString& v : values) b += v.toUtf8() + "\r\n";
    return b;
}

QByteArray ownBytes(const QByteArray& content)
{
    // Content with a byte outside ASCII gets the UTF-8 byte order mark, plain ASCII stays as it
    // is. The cast matters where char is signed, as such bytes would be negative and fail the
    // comparison.
    for (const char c : content)
        if (static_cast<uchar>(c) >= 0x80) return "\xEF\xBB\xBF" + content;
    return content;
}

namespace {

// Lets the owner into every folder of `dir` again, top down.
void openFolders(const QString& dir)
{
    ::chmod(QFile::encodeName(dir).constData(), 0700);
    // Listed after the chmod above, because a folder closed to its owner cannot be read.
    const QStringList subs = QDir(dir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& s : subs) openFolders(dir + "/" + s);
}

} // namespace

int asOrdinaryUser(const QString& tree, const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            // Every folder above the tree gets read and search rights, so that the unprivileged
            // user can reach it: 0700 becomes 0755.
            for (QString p = QFileInfo(tree).absolutePath(); p != "/" && !p.isEmpty(); p = QFileInfo(p).path()) {
                struct stat st;
                if (::stat(QFile::encodeName(p).constData(), &st) == 0)
                    ::chmod(QFile::encodeName(p).constData(), (st.st_mode & 07777) | 0555);
            }
            if (::chown(QFile::encodeName(tree).constData(), nobody, nobody) != 0) _exit(124);
            QDirIterator it(tree, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                if (::lchown(QFile::encodeName(it.next()).constData(), nobody, nobody) != 0) _exit(124);
            // The group goes first, since after setuid the process no longer has the right to
            // change it. Both come after the chown calls, which need root as well.
            if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(125);
        }
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // test program. The parent receives the low 8 bits alone, so a result of 256 arrives as 0.
        _exit(body());
    }
    int status = -1;
    const bool ended = pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status);
    // Runs however the child ended, so that folders the body closed can be read and removed again.
    openFolders(tree);
    return ended ? WEXITSTATUS(status) : -1;
}
