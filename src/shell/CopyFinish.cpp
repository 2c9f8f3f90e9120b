// The finish of a copy over a folder that a crash interrupted, read from
// the names of the folders beside it (CopyFolders.h), and what the clerk is
// told of it.
#include "BackupCopy.h"

#include "CopyFolders.h"
#include "FilePlace.h"
#include "SystemReason.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

using namespace copyFolders;

namespace {

// The folder and the name a copy over `parentIn`/`nameIn` works in: those of
// the folder a link in its place leads to (copyFolderOver builds its copy
// beside that folder), else the parent where the system finds it. A look
// on the way that fails (a link that cannot be read) is its error: where
// the copy works is not known then.
struct CopyPlace {
    QString parent, name;
    int error = 0;
};
CopyPlace copyPlace(const QString& parentIn, const QString& nameIn)
{
    const ResolvedPath behind = fileBehindLinks(QDir::cleanPath(parentIn) + "/" + nameIn);
    if (behind.found()) {
        const qsizetype slash = behind.path.lastIndexOf(u'/');
        return {behind.path.left(slash), behind.path.mid(slash + 1)};
    }
    if (behind.error != ENOENT && behind.error != ENOTDIR) return {QDir::cleanPath(parentIn), nameIn, behind.error};
    const QString real = QFileInfo(parentIn).canonicalFilePath();
    return {real.isEmpty() ? QDir::cleanPath(parentIn) : real, nameIn};
}

// A ready folder an earlier version left beside its destination: its copy
// bore no mark, so it is the complete copy or the folder it replaced.
QString unknownCopyNote(const QString& path)
{
    return QStringLiteral("%1 は、以前の版の Lumora のコピーが途中で止まったときのフォルダです。"
                          "コピーした内容か、その前の内容かが分からないため、そのままにしました。"
                          "中を確かめて、要らなければ手で消してください。")
        .arg(shown(path));
}

// A folder beside the destination that a look kept from being told apart.
struct Unopened {
    QString path;
    const char* state;
    int error;
};

// A folder beside the destination, held by this program: its name, the
// state its name says, and its descriptor (the hold's).
struct Found {
    QString name;
    const char* state;
    int fd;
};

// What lies beside a copy's destination, each held by this program.
struct Beside {
    QList<Found> staging;  // unfinished copies: never swapped in
    QList<Found> copies;   // complete copies not swapped in (their mark inside)
    QList<Found> swapped;  // the previous folder of a copy in place whose end the copy did not reach
                           // (the copy's mark in the destination): under the ready or the previous name
    QList<Found> previous; // other previous folders
    QList<Found> unknown;  // ready folders with no mark anywhere (an earlier version's)
    QList<Found> removing; // what a removal a crash stopped left, no longer wanted
    std::vector<Unopened> unopened; // could not be opened, locked or looked into: left as they are
};

// One finish over parent/name: what lies beside is read and held, told
// apart by its name and the copy's mark, then finished or undone. Every
// step is taken from the folder holding the destination, opened once, and
// from the folders held: a rename, a removal, a look inside.
class Finish {
public:
    Finish(const QString& parentIn, const QString& nameIn)
    {
        const CopyPlace place = copyPlace(parentIn, nameIn);
        m_parent = place.parent;
        m_name = place.name;
        m_dest = m_parent + "/" + m_name;
        m_placeError = place.error;
    }
    CopyFinish run();

private:
    enum class Look { Done, Again, Go };
    Look look();
    Look lookAtDestination();
    Look holdAll(const std::vector<std::pair<QString, const char*>>& found);
    void tellApart();
    void settleBesideWhole();
    void putInPlace();
    bool putBack(const Found& from);
    void discardFound(const Found& f);
    void settleFound(const Found& f);
    void removeLoneMarks();
    Kind markInDestination(const QString& x) const;
    void fail(const QString& reason, CopyFinish::Failure failure);
    QString unflushedChangeNote(int err) const;
    QStringList dataFolders() const;
    CopyFinish result();
    CopySite site() const { return {m_at.get(), m_parent, m_name}; }
    QString pathOf(const QString& entry) const { return m_parent + "/" + entry; }

    QString m_parent, m_name, m_dest;
    int m_placeError = 0;     // why the folder the destination leads to is not known
    Descriptor m_at;          // the folder holding the destination, opened once
    Descriptor m_destOpened;  // the destination as found, when it is a folder
    int m_destFd = -1;        // the destination now (as found, or the folder put in its place)
    int m_destError = 0;      // why it is not open, when it is there
    bool m_destThere = false;
    bool m_destFolder = false;
    bool m_removed = false;   // something beside was removed
    bool m_putBack = false;   // a folder beside was put in the destination's place
    std::vector<HeldFolder> m_held;
    std::vector<Found> m_taken; // held, with their states
    Beside m_b;
    LeftOver m_left;
    CopyFinish m_r;
};

// Every copy beside the folder is held first. One that another program
// holds is a copy under way: it is never put back, removed or taken, and
// nothing beside it is touched either. One that vanished in the instant
// between (renamed by its program) is looked for again under its new name.
// (A folder still under the making name is no copy yet: never looked at.)
CopyFinish Finish::run()
{
    // Where the destination leads is not known: nothing is looked at beside
    // it, nor taken for missing.
    if (m_placeError != 0) {
        fail(lookFailed(m_dest, m_placeError), CopyFinish::Failure::Look);
        return result();
    }
    for (int round = 0;; ++round) {
        m_held.clear();
        m_taken.clear();
        m_b = Beside{};
        m_left = LeftOver{};
        m_r = CopyFinish{};
        const Look l = look();
        if (l == Look::Done) return result();
        if (l == Look::Go) break;
        if (round == 2) {
            // Folders that keep being renamed: a program is at work on them.
            m_r.outcome = InterruptedCopy::Held;
            return result();
        }
    }
    tellApart();
    if (m_destThere) settleBesideWhole();
    else putInPlace();
    // What a power cut keeps of the removals, the next start removes again.
    // A flush that fails is told as that, whether or not anything changed:
    // a folder put back in place, what was removed, or nothing.
    if (m_r.outcome != InterruptedCopy::Failed)
        if (const int err = site().flush(); err != 0) m_left.notes << unflushedChangeNote(err);
    return result();
}

CopyFinish Finish::result()
{
    m_r.leftOver = m_left.folders;
    m_r.notes = m_left.notes;
    return m_r;
}

// The destination and the folders beside it that bear a copy's name, each
// looked at and held. A look that fails is told with its reason: the
// destination's fails the finish, one beside it leaves that folder as it is.
Finish::Look Finish::look()
{
    if (const Look l = lookAtDestination(); l != Look::Go) return l;
    std::vector<std::pair<QString, const char*>> found;
    QStringList names;
    if (const int err = namesAt(m_at.get(), names); err != 0) {
        // With the destination whole the data is there: what may lie
        // beside it is named. Without it, nothing may be made in its place.
        if (m_destThere) m_left.notes << unlistedNote(m_parent, err);
        else fail(sysErrorOf(QStringLiteral("フォルダ %1 の中を読めません"), m_parent, err), CopyFinish::Failure::Look);
        return Look::Done;
    }
    for (const QString& n : names) {
        for (const char* state : {kStaging, kReady, kPrevious, kRemoving}) {
            if (!n.startsWith(stem(m_name, state))) continue;
            const Kind k = kindAt(m_at.get(), n);
            const int err = errno;
            if (k == Kind::Folder) found.push_back({n, state});
            else if (k == Kind::Error) m_b.unopened.push_back({pathOf(n), state, err});
        }
    }
    return holdAll(found);
}

// The folder holding the destination, opened once, and the destination in
// it (opened when it is a folder, for the copy's marks in it).
Finish::Look Finish::lookAtDestination()
{
    m_at.reset(::open(QFile::encodeName(m_parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const int openError = m_at.get() < 0 ? errno : 0;
    const Kind destKind = openError == 0 ? kindAt(m_at.get(), m_name) : kindOf(m_dest);
    if (destKind == Kind::Error) {
        fail(lookFailed(m_dest, errno), CopyFinish::Failure::Look);
        return Look::Done;
    }
    m_destThere = destKind != Kind::Missing;
    m_destFolder = destKind == Kind::Folder;
    if (openError != 0) {
        if (m_destThere) m_left.notes << unlistedNote(m_parent, openError);
        else fail(sysErrorOf(QStringLiteral("フォルダ %1 の中を読めません"), m_parent, openError), CopyFinish::Failure::Look);
        return Look::Done;
    }
    m_destError = m_destThere && !m_destFolder ? ENOTDIR : 0;
    if (m_destFolder) {
        m_destOpened.reset(::openat(m_at.get(), QFile::encodeName(m_name).constData(),
                                    O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (m_destOpened.get() < 0) m_destError = errno;
    }
    m_destFd = m_destOpened.get();
    return Look::Go;
}

Finish::Look Finish::holdAll(const std::vector<std::pair<QString, const char*>>& found)
{
    for (const auto& [name, state] : found) {
        HeldFolder h;
        int err = 0;
        switch (holdFolder(m_at.get(), name, LOCK_EX, h, err)) {
        case Hold::Taken:
            m_held.push_back(std::move(h));
            m_taken.push_back({name, state, m_held.back().fd()});
            break;
        case Hold::Held: m_r.outcome = InterruptedCopy::Held; return Look::Done;
        case Hold::Gone: return Look::Again;
        case Hold::Error: m_b.unopened.push_back({pathOf(name), state, err}); break;
        }
    }
    return Look::Go;
}

// What lies under the name of copy X's mark in the destination (Error, with
// errno the reason, when it could not be looked into).
Kind Finish::markInDestination(const QString& x) const
{
    if (m_destFd < 0) {
        errno = m_destError;
        return Kind::Error;
    }
    return markAt(m_destFd, x);
}

// Each folder held told apart by its name and the copy's mark (in it, or in
// the destination after the exchange). A mark a look cannot find for
// certain leaves its folder as it is, named.
void Finish::tellApart()
{
    auto told = [this](Kind k, const Found& of) {
        if (k == Kind::Error) m_b.unopened.push_back({pathOf(of.name), of.state, errno});
        return k;
    };
    for (const Found& f : m_taken) {
        const QString x = lettersOf(f.name);
        if (f.state == kStaging) {
            m_b.staging << f;
        } else if (f.state == kReady) {
            const Kind inside = told(markAt(f.fd, x), f);
            if (inside == Kind::File) m_b.copies << f;
            else if (inside == Kind::Error) continue;
            else if (!m_destThere) m_b.unknown << f;
            else if (const Kind d = told(markInDestination(x), f); d == Kind::File) m_b.swapped << f; // right after the exchange
            else if (d != Kind::Error) m_b.unknown << f;
        } else if (f.state == kPrevious) {
            const Kind d = m_destThere ? told(markInDestination(x), f) : Kind::Missing;
            if (d == Kind::File) {
                m_b.swapped << f;
            } else if (d != Kind::Error) {
                QStringList inside;
                if (namesAt(f.fd, inside) != 0 || !inside.isEmpty()) m_b.previous << f;
                // A name an earlier version reserved and never used.
                else if (::unlinkat(m_at.get(), QFile::encodeName(f.name).constData(), AT_REMOVEDIR) == 0) m_removed = true;
                else if (errno != ENOENT) m_left.folders << leftFolderNote(pathOf(f.name), errno);
            }
        } else if (m_destThere && markInDestination(x) == Kind::File) {
            // A removal a crash stopped, with the copy's mark still in the
            // destination: the previous folder of a copy in place.
            m_b.swapped << f;
        } else {
            // Whatever is left of that folder is no copy, whatever it holds.
            m_b.removing << f;
        }
    }
    for (const Found& f : m_b.removing + m_b.staging) discardFound(f);
    // Which of the two an earlier version's ready folder is cannot be told:
    // it stays, said, and is never put in place.
    for (const Found& f : m_b.unknown) m_left.folders << unknownCopyNote(pathOf(f.name));
}

void Finish::discardFound(const Found& f)
{
    discard(site(), f.name, f.fd, m_left);
    m_removed = true;
}

void Finish::settleFound(const Found& f)
{
    settlePrevious(site(), f.name, f.fd, m_destFd, m_left);
    m_removed = true;
}

// Marks in the destination whose copy has nothing left beside it; one that
// stays is noted.
void Finish::removeLoneMarks()
{
    QStringList names;
    if (const int err = m_destFd < 0 ? m_destError : namesAt(m_destFd, names); err != 0) {
        m_left.notes << unlistedNote(m_dest, err);
        return;
    }
    for (const QString& n : names) {
        if (!isCopyMark(n)) continue;
        const QString x = markLetters(n);
        const Kind ready = kindAt(m_at.get(), besideName(m_name, kReady, x));
        const Kind previous = ready == Kind::Missing ? kindAt(m_at.get(), besideName(m_name, kPrevious, x)) : ready;
        if (ready == Kind::Missing && previous == Kind::Missing) removeMark(m_destFd, m_dest, x, m_left);
    }
}

// The destination is whole: the copy stands in it (its previous folder
// goes), or it was never replaced (the copy begun goes). A folder a look
// kept from being told apart stays as it is, named: the data is whole.
void Finish::settleBesideWhole()
{
    if (!m_b.swapped.isEmpty()) m_r.outcome = InterruptedCopy::InPlace;
    else if (!m_b.staging.isEmpty() || !m_b.copies.isEmpty()) m_r.outcome = InterruptedCopy::Discarded;
    for (const Found& f : m_b.copies) discardFound(f);
    for (const Found& f : m_b.swapped + m_b.previous) settleFound(f);
    for (const Unopened& u : m_b.unopened) m_left.folders << unopenedNote(u.path, u.error);
    if (m_destFolder) removeLoneMarks();
}

// The destination is missing: the complete copy, known whole by its mark,
// takes its place (killed between the two renames), or else the one
// previous folder comes back. What is not known whole, or more than one
// candidate, is left for a person to decide; so is a ready folder a look
// kept from being told apart, and a previous one unless one complete copy
// is there.
void Finish::putInPlace()
{
    QStringList blocking;
    for (const Unopened& u : m_b.unopened) {
        if (u.state == kReady || (u.state == kPrevious && m_b.copies.size() != 1))
            blocking << lookFailed(u.path, u.error);
        else
            m_left.folders << unopenedNote(u.path, u.error);
    }
    if (!blocking.isEmpty()) {
        fail(blocking.join(QStringLiteral("\r")), CopyFinish::Failure::Missing);
        return;
    }
    if (m_b.copies.size() == 1) {
        if (!putBack(m_b.copies.first())) return;
        m_r.outcome = InterruptedCopy::Finished;
        for (const Found& f : m_b.previous) settleFound(f);
        removeLoneMarks();
    } else if (m_b.previous.size() == 1) {
        if (!putBack(m_b.previous.first())) return;
        m_r.outcome = InterruptedCopy::Undone;
        for (const Found& f : m_b.copies) discardFound(f);
    } else if (!m_b.copies.isEmpty() || !m_b.previous.isEmpty() || !m_b.unknown.isEmpty()) {
        fail(QString(), CopyFinish::Failure::Missing);
    }
}

// A folder put back in the destination's place (never over anything put
// there meanwhile) is on disk before what else lies beside it goes.
bool Finish::putBack(const Found& from)
{
    if (const int err = renameNoReplace(m_at.get(), from.name, m_name); err != 0) {
        fail(sysErrorOf(QStringLiteral("%1 を元の名前に戻せません"), pathOf(from.name), err), CopyFinish::Failure::Missing);
        return false;
    }
    m_destFd = from.fd;
    m_destError = 0;
    m_putBack = true;
    if (const int err = site().flush(); err != 0) {
        // Back in place, not known to be on disk: the next start finds it
        // there and tidies what lies beside it.
        fail(sysErrorOf(QStringLiteral("%1 をディスクに書き出せません"), m_parent, err), CopyFinish::Failure::NotOnDisk);
        return false;
    }
    return true;
}

// The last flush of the folder holding the destination failed (`err`): what
// the finish changed there may not be on disk yet, or (nothing changed) the
// folder alone is told.
QString Finish::unflushedChangeNote(int err) const
{
    if (!m_putBack) return m_removed ? unflushedNote(m_parent, err) : unflushedFolderNote(m_parent, err);
    return QStringLiteral("%1 に置いたフォルダを、ディスクに書き出せませんでした（%2）。"
                          "この変更は、まだディスクにないことがあります。電源が切れたときは、次の起動でもう一度置き直します%3。"
                          "ドライブのつなぎ方やディスクの状態を確かめてください。")
        .arg(shown(m_dest), systemReason(err),
             m_removed ? QStringLiteral("（消したものが残っていれば、それも消します）") : QString());
}

void Finish::fail(const QString& reason, CopyFinish::Failure failure)
{
    m_r.outcome = InterruptedCopy::Failed;
    m_r.reason = reason;
    m_r.failure = failure;
    m_r.dataIn = failure == CopyFinish::Failure::Missing ? dataFolders() : QStringList();
}

// The folders beside the destination that may hold its data.
QStringList Finish::dataFolders() const
{
    QStringList out;
    for (const Found& f : m_b.copies + m_b.previous + m_b.unknown) out << pathOf(f.name);
    for (const Unopened& u : m_b.unopened)
        if (u.state == kReady || u.state == kPrevious) out << u.path;
    out.removeDuplicates();
    out.sort();
    return out;
}

} // namespace

CopyFinish finishInterruptedCopy(const QString& parent, const QString& name) { return Finish(parent, name).run(); }

QString interruptedCopyMessage(const QString& parent, const QString& name, const CopyFinish& finish)
{
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(parent + "/" + name));
    QString m;
    switch (finish.outcome) {
    case InterruptedCopy::None:
    case InterruptedCopy::Held: break;
    case InterruptedCopy::Finished:
        m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                           "コピーは済んでいたため、その内容に切り替えました。")
                .arg(where);
        break;
    case InterruptedCopy::InPlace:
        m = QStringLiteral("%1 へのデータのコピーが、終わる前に止まっていました。\r"
                           "入れ替えは済んでいたため、%1 はコピーした内容になっています。")
                .arg(where);
        break;
    case InterruptedCopy::Undone:
        m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                           "コピーは完了していないため、元のデータに戻しました。")
                .arg(where);
        break;
    case InterruptedCopy::Discarded:
        m = QStringLiteral("%1 へのデータのコピーが、途中で止まっていました。\r"
                           "コピーは入れ替える前だったため、%1 は元のデータのままです。")
                .arg(where);
        break;
    case InterruptedCopy::Failed: {
        switch (finish.failure) {
        case CopyFinish::Failure::Look: m = QStringLiteral("%1 のデータを確かめられませんでした。").arg(where); break;
        case CopyFinish::Failure::Missing:
            m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r%1 を元に戻せませんでした。")
                    .arg(where);
            break;
        case CopyFinish::Failure::NotOnDisk:
            m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                               "%1 を元に戻しましたが、ディスクに書き出せたか確かめられませんでした。")
                    .arg(where);
            break;
        }
        QStringList in;
        for (const QString& p : finish.dataIn) in << shown(p);
        if (!in.isEmpty()) m += QStringLiteral("データは %1 に残っています。").arg(in.join(QStringLiteral("、")));
        // What to do: mend the cause, or (several copies, none known to be
        // the one) choose one by its name; the next try finishes the rest.
        if (!finish.reason.isEmpty())
            m += "\r" + QStringLiteral("原因：%1").arg(finish.reason)
                 + QStringLiteral("\r原因を取り除いてから、もう一度やり直してください。");
        else
            m += QStringLiteral("\rそのうちの使うフォルダの名前を %1 に変えてから、もう一度やり直してください。")
                     .arg(copyPlace(parent, name).name);
        break;
    }
    }
    if (!finish.leftOver.isEmpty()) {
        if (!m.isEmpty()) m += "\r";
        m += QStringLiteral("%1 の横に、データのコピーのフォルダが残っています。\r").arg(where)
             + finish.leftOver.join(QStringLiteral("\r"));
    }
    // What else is so (a removal not known to be on disk, a copy's mark
    // that stays), each in its own words: no folder is said to be left.
    for (const QString& note : finish.notes) m += (m.isEmpty() ? "" : "\r") + note;
    return m;
}
