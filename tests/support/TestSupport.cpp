#include "TestSupport.h"

#include "Paths.h"
#include "RecordCodec.h"
#include "RootListFiles.h"

#include <QDir>
#include <QFile>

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
}

TempDrive::~TempDrive()
{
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
        g.TenpoId[static_cast<size_t>(i)] = i + 1;
    }
    g.FilePath = rootFile("misena.dat");
    EXPECT_TRUE(hozonMisena());
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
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

int runAsOrdinaryUser(const QStringList& paths, const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            for (const QString& p : paths) {
                if (::lchown(QFile::encodeName(p).constData(), nobody, nobody) != 0) _exit(126);
            }
            if (setgid(nobody) != 0 || setuid(nobody) != 0) _exit(126);
        }
        _exit(body());
    }
    if (pid < 0) return -1;
    int status = -1;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
