#include "StoreFolders.h"

#include "Paths.h"
#include "RecordCodec.h"
#include "SharedState.h"
#include "SystemReason.h"
#include "AtomicSave.h"
#include "FileGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString storeNameProblem(const QString& name, int selfIdx)
{
    switch (storeNameFault(name)) {
    case StoreNameFault::None: break;
    case StoreNameFault::Empty: return QStringLiteral("店舗名を入力してください。");
    case StoreNameFault::DotName: return QStringLiteral("「%1」は店舗名に使えません。").arg(name);
    // A name beginning with a dot is hidden, and the program's own (its
    // commit record, its temporary files) begin so: the saves, the backup
    // and the recovery would take such a folder for one of them.
    case StoreNameFault::LeadingDot: return QString::fromUtf8(storeFolderNameRefused);
    case StoreNameFault::ControlCharacter: return QStringLiteral("店舗名に制御文字は使えません。");
    case StoreNameFault::ForbiddenCharacter:
        return QStringLiteral("店舗名に次の文字は使えません。\r/ \\ : * ? \" < > |");
    case StoreNameFault::TrailingBlankOrDot: return QStringLiteral("店舗名の最後に空白やピリオドは使えません。");
    case StoreNameFault::RootFolder:
        return QStringLiteral("「%1」はデータ用のフォルダ名なので店舗名に使えません。").arg(name);
    // A folder under the name of a file the root keeps, there yet or not,
    // would make every save of that file fail.
    case StoreNameFault::RootFile:
        return QStringLiteral("「%1」はデータのファイル名なので店舗名に使えません。").arg(name);
    case StoreNameFault::TooLong:
        return QStringLiteral("店舗名が長すぎます。フォルダ名に使えるのは255バイト（全角で85文字）までです。");
    }
    const auto& g = G();
    // A file of the root (ttid.dat, misena.dat) or a link can never be a
    // store folder. A folder is the rename's own test; a new store takes
    // over a folder left behind by a deleted store.
    const QFileInfo there(dataRoot() + name);
    if (there.isSymLink() || (there.exists() && !there.isDir()))
        return QStringLiteral("データのフォルダに「%1」という名前のファイルが既にあるため、店舗名に使えません。").arg(name);
    for (int i = 0; i < g.TenpoCount && i < static_cast<int>(g.TenpoName.size()); ++i) {
        if (i == selfIdx) continue;
        const QString& other = g.TenpoName[static_cast<size_t>(i)];
        if (other == name) continue; // the list's own test
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("大文字と小文字の違いだけの店舗「%1」があります。同じフォルダになるため使えません。")
                .arg(other);
        // An older store's name opens its folder without the blanks and dots
        // at its end.
        const QString folder = olderStoreFolderName(other);
        if (folder.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("店舗「%1」のフォルダ「%2」と同じフォルダになるため使えません。").arg(other, folder);
    }
    return QString();
}

bool createStoreFolder(const QString& name, QString* why)
{
    const StoreFolder path = storeFolderFor(name);
    if (!path) {
        if (why) *why = QString::fromUtf8(storeFolderNameRefused);
        return false;
    }
    // A folder left behind by a deleted store of the same name is used again.
    const FolderMade made = makeFolderInDataFolder(*path);
    if (why && !made.ok()) *why = made.reason();
    return made.ok();
}

namespace {

QString renameRefused(const QString& why)
{
    return QStringLiteral("店舗のフォルダの名前を変更できませんでした。") + "\r" + why + "\r" +
           QStringLiteral("店舗名は変更していません。");
}

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

// What stands at `path`, not through a link there; `st` gets its look.
enum class Look { Missing, Folder, Link, Other, Unknown };
Look lookAt(const QString& path, struct stat& st, int& err)
{
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        err = errno;
        // Nothing can be there: a file on the way, a path longer than the
        // system takes.
        return err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG ? Look::Missing : Look::Unknown;
    }
    if (S_ISLNK(st.st_mode)) return Look::Link;
    return S_ISDIR(st.st_mode) ? Look::Folder : Look::Other;
}

// The names in the folder `path`; false, with the system's error, when it
// cannot be read.
bool namesIn(const QString& path, QStringList& names, int& err)
{
    DIR* d = ::opendir(QFile::encodeName(path).constData());
    if (!d) {
        err = errno;
        return false;
    }
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        const QString n = QFile::decodeName(e->d_name);
        if (n != QLatin1String(".") && n != QLatin1String("..")) names << n;
        errno = 0;
    }
    err = errno;
    ::closedir(d);
    return err == 0;
}

// The whole content of the file `path` (links followed); false, with the
// system's error, when it cannot be read.
bool readWhole(const QString& path, QByteArray& bytes, int& err)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bytes.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        bytes.append(buf, n);
    }
    ::close(fd);
    return err == 0;
}

// The data root, made absolute as storeFolderFor makes it.
QString rootPath() { return QDir::cleanPath(QDir(dataRoot()).absolutePath()); }

// Where the data of a store named `name` lies, as an older installation
// kept it (storeNamePlace, Paths.h): its own folder; or, for a name the rule
// refuses, the folder its system made of it: one the rename may move (a
// hidden name: ".隠し店"), else a folder whose files are copied (one of the
// root's own folders: "sample", "Data."; a root file's name; a folder
// inside another: "本/店").
StoreNamePlace olderStoreData(const QString& name) { return storeNamePlace(dataRoot(), name); }

// Whether a store of the list other than the one at `idx` opens the folder
// `from` (looked at as `fromSt`): older names the earlier program gave one
// folder ("本店." and "本店 ", "Sample" and "sample").
bool sharedWithAnother(int idx, const QString& from, const struct stat& fromSt)
{
    const auto& g = G();
    for (int i = 0; i < g.TenpoCount && i < static_cast<int>(g.TenpoName.size()); ++i) {
        if (i == idx) continue;
        const std::optional<QString> other = olderStoreData(g.TenpoName[static_cast<size_t>(i)]).path;
        if (!other) continue;
        struct stat st {};
        if (*other == from || (::stat(QFile::encodeName(*other).constData(), &st) == 0 && st.st_dev == fromSt.st_dev &&
                              st.st_ino == fromSt.st_ino))
            return true;
    }
    return false;
}

} // namespace

StoreFolderRename::StoreFolderRename(int idx, const QString& oldName, const QString& newName)
{
    const StoreFolder to = storeFolderFor(newName);
    if (!to || storeNameFault(newName) != StoreNameFault::None) {
        m_problem = renameRefused(QStringLiteral("店舗名がフォルダ名として使えません。"));
        return;
    }
    m_to = *to;
    const StoreNamePlace data = olderStoreData(oldName);
    planFrom(idx, oldName, data.path, data.storeOwn || data.movable, data.outside);
    if (m_problem.isEmpty() && m_way != Way::Keep) planTo(newName);
}

void StoreFolderRename::planFrom(int idx, const QString& oldName, const std::optional<QString>& place, bool own,
                                 bool outside)
{
    m_way = Way::Make;
    // An older store whose name leads out of the data root: the program
    // never looks there.
    if (outside) {
        m_leftBehind = QStringLiteral("店舗「%1」の名前はデータのフォルダ %2 の外を指すため、そこにあるデータは"
                                      "新しい名前の店舗には移りません。")
                           .arg(oldName, shownPath(rootPath()));
        return;
    }
    if (!place) return;
    const QString& from = *place;
    struct stat st {};
    int err = 0;
    const Look look = lookAt(from, st, err);
    if (look == Look::Unknown) {
        m_problem = renameRefused(QStringLiteral("店舗「%1」のフォルダ %2 を確かめられませんでした（%3）。")
                                      .arg(oldName, shownPath(from), systemReason(err)));
        return;
    }
    if (look == Look::Missing || look == Look::Other) return;
    if (from == m_to) {
        m_way = Way::Keep;
        return;
    }
    const bool shared = sharedWithAnother(idx, from, st);
    if (own && !shared && look == Look::Folder) {
        m_from = from;
        m_way = Way::Move;
        return;
    }
    // A store's own folder that is a link stays where it leads.
    if (own && !shared && storeFolderFor(oldName)) {
        m_problem = renameRefused(
            QStringLiteral("店舗「%1」のフォルダ %2 はリンクのため、名前を変えられません。").arg(oldName, shownPath(from)));
        return;
    }
    // A folder not the store's own: its files are copied, the folder stays
    // where it is, whatever it is (a link to one followed, as its readers
    // followed it).
    if (::stat(QFile::encodeName(from).constData(), &st) != 0) {
        err = errno;
        if (err == ENOENT) return; // a link that leads nowhere
        m_problem = renameRefused(QStringLiteral("店舗「%1」のフォルダ %2 を確かめられませんでした（%3）。")
                                      .arg(oldName, shownPath(from), systemReason(err)));
        return;
    }
    if (S_ISDIR(st.st_mode)) {
        m_way = Way::CopyFiles;
        m_from = from;
    }
}

void StoreFolderRename::planTo(const QString& newName)
{
    struct stat to {}, from {};
    int err = 0;
    const Look there = lookAt(m_to, to, err);
    if (there == Look::Missing) return;
    if (there == Look::Unknown) {
        m_problem = renameRefused(
            QStringLiteral("「%1」があるかどうかを確かめられませんでした（%2）。").arg(shownPath(m_to), systemReason(err)));
        return;
    }
    // On a file system that ignores case, a new name differing only in case
    // finds the store's own folder: that is no clash.
    if (m_way == Way::Move && ::lstat(QFile::encodeName(m_from).constData(), &from) == 0 &&
        from.st_dev == to.st_dev && from.st_ino == to.st_ino)
        return;
    // A folder made for the new name and left empty (a rename the save
    // refused, a crash before it) is taken, as a new store takes one.
    QStringList names;
    if (m_way != Way::Move && there == Look::Folder) {
        if (!namesIn(m_to, names, err)) {
            m_problem = renameRefused(
                QStringLiteral("フォルダ %1 の中を確かめられませんでした（%2）。").arg(shownPath(m_to), systemReason(err)));
            return;
        }
        if (names.isEmpty()) {
            m_toThere = true;
            return;
        }
    }
    m_problem = renameRefused(QStringLiteral("「%1」という名前のフォルダが既にあります。").arg(newName));
}

bool StoreFolderRename::readFiles()
{
    QStringList names;
    int err = 0;
    if (!namesIn(m_from, names, err)) {
        m_problem = renameRefused(
            QStringLiteral("フォルダ %1 の中を確かめられませんでした（%2）。").arg(shownPath(m_from), systemReason(err)));
        return false;
    }
    names.sort();
    for (const QString& name : names) {
        if (!isStoreFileName(name)) continue;
        const QString path = m_from + "/" + name;
        struct stat st {};
        err = 0;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0) err = errno;
        if (err == 0 && !S_ISREG(st.st_mode)) continue;
        QByteArray bytes;
        if (err != 0 || !readWhole(path, bytes, err)) {
            m_problem = renameRefused(QStringLiteral("ファイル %1 を読み込めませんでした（%2）。")
                                          .arg(shownPath(path), systemReason(err)));
            return false;
        }
        m_files.emplace_back(name, std::move(bytes));
    }
    return true;
}

bool StoreFolderRename::prepare()
{
    if (!m_problem.isEmpty()) return false;
    if (m_way == Way::CopyFiles && !readFiles()) return false;
    if ((m_way == Way::Make || m_way == Way::CopyFiles) && !m_toThere) {
        const FolderMade made = makeFolderInDataFolder(m_to);
        if (!made.ok()) {
            m_problem = renameRefused(QStringLiteral("フォルダ %1 を作成できませんでした（%2）。")
                                          .arg(shownPath(m_to), made.reason()));
            return false;
        }
        m_made = true;
    }
    return true;
}

bool StoreFolderRename::gather() const
{
    // Each a step of the store list's save, pending until it ends; one that
    // was not taken into it (made alone, outside a save) stops the rest.
    if (m_way == Way::Move && !renameFolderInSave(m_from, m_to).pending()) return false;
    for (const auto& [name, bytes] : m_files)
        if (!writeRecordBytes(m_to + "/" + name, bytes)) return false;
    return true;
}

QString StoreFolderRename::dropPrepared()
{
    if (!m_made) return QString();
    m_made = false;
    // Only an empty folder goes; from the data folder the program holds, in
    // which it was made, never from one put under its path meanwhile.
    const int err = removeFolderInDataFolder(m_to);
    if (err == 0 || err == ENOENT) return QString();
    return QStringLiteral("新しい店舗名のために作ったフォルダ %1 を取り除けませんでした（%2）。")
        .arg(shownPath(m_to), systemReason(err));
}
