// Nothing found damaged is lost: a file cut inside a value is damaged, and
// whatever a save replaces of a file found damaged is at hand as a file of
// its own (a kept copy is a regular file under that name alone).
#include "../../bench/common/FileKinds.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SystemReason.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A month file kind's name around its stem (2026, January), as
// readMonthFile takes it; empty for the other kinds.
struct MonthName {
    bool month = false;
    QString prefix, suffix;
};
MonthName monthNameOf(const FileKind& k)
{
    const QString name = QString::fromLatin1(k.fileName);
    const qsizetype at = name.indexOf(monthStem(2026, 1));
    if (at < 0) return {};
    return {true, name.left(at), name.mid(at + monthStem(2026, 1).size())};
}

class DamagedFileSafety : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot();
        folder = dataRoot();
        // The questions before a damaged month is saved, with the copy each
        // names; `during` runs while a question is open.
        recordNotices().saveOverDamaged = [this](const QString& damaged, const QString& copy, const QString&) {
            questions << damaged;
            namedCopies << copy;
            if (during) during();
            return answer;
        };
    }
    // Reads the file of kind k as the program does: a month through
    // readMonthFile (which makes a damaged month's save ask).
    ReadStatus read(const FileKind& k) const
    {
        const MonthName m = monthNameOf(k);
        if (m.month) return readMonthFile(k.read, folder, m.prefix, 2026, 1, m.suffix);
        return k.read(folder + k.fileName);
    }
    bool save(const FileKind& k) const { return k.write(folder + k.fileName); }
    QStringList copiesOf(const QString& path) const
    {
        return QDir(folder).entryList({QFileInfo(path).fileName() + ".damaged-*"},
                                      QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
    }

    QString folder;
    QStringList questions, namedCopies;
    bool answer = false;
    std::function<void()> during;
};

bool isPlainFile(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
}

} // namespace

// Every record file cut inside its last value, between CR and LF, or with
// only its last line end missing, is damaged: reported, kept aside byte for
// byte, and its save (whichever window makes it: every editor saves through
// these writers) asks first and writes nothing on No. (The cut once read as
// a smaller number: 12345 as 12; and only the months asked, so the roster
// window wrote an empty roster over a damaged meibo.dat.)
TEST_F(DamagedFileSafety, EveryFileCutInsideItsLastValueIsDamagedAndItsSaveAsks)
{
    int months = 0;
    for (const FileKind& k : fileKinds()) {
        SCOPED_TRACE(k.name);
        const QString path = folder + k.fileName;
        months += monthNameOf(k).month;
        // The file as its writer writes it, its last value 12345 (the
        // daily reports' last field, a day's kind of 前日残現金, takes 0 to
        // 2: 2, in five digits).
        writeBytes(path, k.generate(storegen::Size::Small));
        ASSERT_EQ(read(k), ReadStatus::Ok);
        ASSERT_TRUE(save(k));
        QByteArray whole = readBytes(path);
        ASSERT_TRUE(whole.endsWith("\r\n"));
        const QByteArray last = QByteArray(k.name) == "nippou" ? "00002" : "12345";
        whole = whole.left(whole.lastIndexOf('\n', whole.size() - 2) + 1) + last + "\r\n";
        writeBytes(path, whole);
        ASSERT_EQ(read(k), ReadStatus::Ok);

        const QByteArray cuts[] = {whole.chopped(5), whole.chopped(1), whole.chopped(2)};
        for (const QByteArray& cut : cuts) {
            SCOPED_TRACE(cut.right(8).toStdString());
            writeBytes(path, cut);
            const qsizetype notices = drive.damagedNotices.count(path), asked = questions.size();
            EXPECT_EQ(read(k), ReadStatus::Damaged);
            EXPECT_EQ(drive.damagedNotices.count(path), notices + 1);
            const QString copy = keptDamagedCopy(path);
            ASSERT_FALSE(copy.isEmpty());
            EXPECT_EQ(readBytes(copy), cut);
            EXPECT_FALSE(save(k));
            EXPECT_EQ(questions.size(), asked + 1);
            EXPECT_EQ(questions.value(asked), path);
            EXPECT_EQ(namedCopies.value(asked), copy);
            EXPECT_EQ(readBytes(path), cut);
        }
        EXPECT_EQ(copiesOf(path).size(), 3);
        // Yes saves; the copy stays, and the saved file asks no more.
        answer = true;
        const qsizetype asked = questions.size();
        EXPECT_TRUE(save(k));
        EXPECT_EQ(questions.size(), asked + 1);
        EXPECT_EQ(read(k), ReadStatus::Ok);
        EXPECT_TRUE(save(k));
        EXPECT_EQ(questions.size(), asked + 1);
        EXPECT_EQ(copiesOf(path).size(), 3);
        answer = false;
        EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
    }
    EXPECT_EQ(months, 7);
}

// The damaged month is replaced from outside while its save question is
// open: its new content is kept under a copy of its own and the question
// asked again, naming that copy. After No, a restore of other damaged
// content: the next save keeps it too and names its copy.
TEST_F(DamagedFileSafety, ContentPutInPlaceAfterItsCopyIsKeptBeforeASaveReplacesIt)
{
    const FileKind& k = *findFileKind("siwake");
    const QString path = folder + k.fileName;
    const QByteArray first = "x\r\n1\r\n", second = "y\r\n2\r\n", third = "z\r\n3\r\n";

    // Changed during the question.
    writeBytes(path, first);
    ASSERT_EQ(read(k), ReadStatus::Damaged);
    const QString firstCopy = keptDamagedCopy(path);
    answer = true;
    bool changed = false;
    during = [&] {
        if (!changed) writeBytes(path, second);
        changed = true;
    };
    EXPECT_TRUE(save(k));
    ASSERT_EQ(namedCopies.size(), 2);
    EXPECT_EQ(namedCopies[0], firstCopy);
    EXPECT_NE(namedCopies[1], firstCopy);
    EXPECT_EQ(readBytes(firstCopy), first);
    EXPECT_EQ(readBytes(namedCopies[1]), second);
    EXPECT_TRUE(isPlainFile(namedCopies[1]));
    during = nullptr;
    EXPECT_EQ(read(k), ReadStatus::Ok);

    // Replaced after No.
    writeBytes(path, first);
    ASSERT_EQ(read(k), ReadStatus::Damaged);
    EXPECT_EQ(keptDamagedCopy(path), firstCopy); // the same content keeps its one copy
    answer = false;
    EXPECT_FALSE(save(k));
    writeBytes(path, third);
    answer = true;
    EXPECT_TRUE(save(k));
    ASSERT_EQ(namedCopies.size(), 4);
    EXPECT_EQ(namedCopies[2], firstCopy);
    EXPECT_EQ(readBytes(namedCopies[3]), third);
    EXPECT_EQ(copiesOf(path).size(), 3);
    for (const QString& c : copiesOf(path)) EXPECT_TRUE(isPlainFile(folder + c));

    // A file that is no month keeps what a save replaces alike.
    const FileKind& roster = *findFileKind("meibo");
    const QString meibo = folder + roster.fileName;
    writeBytes(meibo, first);
    ASSERT_EQ(read(roster), ReadStatus::Damaged);
    writeBytes(meibo, second);
    EXPECT_TRUE(save(roster));
    EXPECT_EQ(questions.size(), 5);
    QList<QByteArray> kept;
    for (const QString& c : copiesOf(meibo)) kept << readBytes(folder + c);
    EXPECT_EQ(kept.size(), 2);
    EXPECT_TRUE(kept.contains(first) && kept.contains(second));
    // Saved over once, the roster is no damaged file any more.
    writeBytes(meibo, third);
    EXPECT_TRUE(save(roster));
    EXPECT_EQ(questions.size(), 5);
    EXPECT_EQ(copiesOf(meibo).size(), 2);
}

// A damaged file whose copy's name cannot be looked up (a 4,080-byte path:
// the copy's name would pass the system's limit) returns from its read; the
// user hears that nothing could be kept, and its save is refused with the
// file left as it is. (Picking the copy's name once looped for good.)
TEST_F(DamagedFileSafety, ADamagedFileUnderAVeryLongPathReturnsAndRefusesItsSave)
{
    const QString file = QStringLiteral("meibo.dat");
    QString dir = folder;
    for (qsizetype left; (left = 4080 - dir.size() - file.size()) > 0;)
        dir += QString(left > 250 ? 200 : left - 1, u'd') + u'/';
    const QString path = dir + file;
    ASSERT_EQ(QFile::encodeName(path).size(), 4080);
    ASSERT_TRUE(QDir().mkpath(dir));
    writeBytes(path, "x\r\n");
    EXPECT_EQ(yomiMeibo(path), ReadStatus::Damaged);
    EXPECT_EQ(drive.damagedNotices, QStringList{path});
    EXPECT_TRUE(keptDamagedCopy(path).isEmpty());
    EXPECT_TRUE(damagedFileMessage(path, QString()).contains(QStringLiteral("残せませんでした")));
    answer = true;
    EXPECT_FALSE(hozonMeibo(path));
    EXPECT_EQ(drive.writeFailedNotices, QStringList{path});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(readBytes(path), "x\r\n");
}

// A save that cannot keep what the damaged file holds now (a full disk)
// writes nothing and says so, before any question; with room again it goes
// on.
TEST_F(DamagedFileSafety, ASaveThatCannotKeepTheReplacedContentWritesNothing)
{
    const FileKind& k = *findFileKind("nippou");
    const QString path = folder + k.fileName;
    writeBytes(path, "x\r\n");
    ASSERT_EQ(read(k), ReadStatus::Damaged);
    const QByteArray restored = "y" + QByteArray(3000, 'z') + "\r\n";
    writeBytes(path, restored);
    answer = true;
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(save(k));
    }
    EXPECT_EQ(drive.writeFailedNotices, QStringList{path});
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(readBytes(path), restored);
    EXPECT_TRUE(damagedNotKeptReason().contains(QStringLiteral("もう一度保存")));
    EXPECT_TRUE(save(k));
    ASSERT_EQ(namedCopies.size(), 1);
    EXPECT_EQ(readBytes(namedCopies[0]), restored);
}

// A content that cannot be kept (a write refused for its size) is told
// with the save's own reason: at the read that found the file damaged, and
// at the save refused over it. (The clerk heard only that it could not be
// kept.)
TEST_F(DamagedFileSafety, AContentThatCannotBeKeptIsToldWithItsReason)
{
    const FileKind& k = *findFileKind("nippou");
    const QString path = folder + k.fileName;
    QStringList reasons;
    recordNotices().writeFailed = [&](const QString& p, const QString& error) {
        drive.writeFailedNotices << p;
        reasons << error;
    };
    const QByteArray damaged = "y" + QByteArray(3000, 'z') + "\r\n";
    writeBytes(path, damaged);
    const QString tooLarge = systemReason(EFBIG);
    {
        FileSizeLimit limit(1000);
        ASSERT_EQ(read(k), ReadStatus::Damaged);
        EXPECT_TRUE(keptDamagedCopy(path).isEmpty());
        const QString told = damagedFileMessage(path, QString());
        EXPECT_TRUE(told.contains(tooLarge)) << qPrintable(told);
        answer = true;
        EXPECT_FALSE(save(k));
    }
    ASSERT_EQ(reasons.size(), 1);
    EXPECT_TRUE(reasons[0].contains(tooLarge)) << qPrintable(reasons[0]);
    EXPECT_EQ(readBytes(path), damaged);
    EXPECT_TRUE(questions.isEmpty());
}

// Only a regular file under that name alone is a kept copy. A link to the
// month file itself named like a copy before the read, and whatever takes
// the kept copy's place after it (a link to the month file, a second name
// of it, a folder, other bytes), is passed over: the damaged bytes are kept
// in a copy of their own, which the question names, and stay after Yes.
TEST_F(DamagedFileSafety, ALinkUnderACopysNameIsNoCopy)
{
    const FileKind& k = *findFileKind("sif");
    const QString path = folder + k.fileName;
    const QByteArray damaged = "x\r\n";
    const auto name = [](const QString& p) { return QFile::encodeName(p); };
    const auto symlinkToMonth = [&](const QString& at) {
        return ::symlink(name(path).constData(), name(at).constData()) == 0;
    };
    const struct {
        const char* what;
        bool beforeRead; // named like a copy before the read, or in the kept copy's place after it
        std::function<bool(const QString&)> put;
        std::function<bool(const QString&)> leftAsItWas;
    } cases[] = {
        {"a link to the month file", true, symlinkToMonth, [](const QString& at) { return QFileInfo(at).isSymLink(); }},
        {"a link to the month file", false, symlinkToMonth, [](const QString& at) { return QFileInfo(at).isSymLink(); }},
        {"a second name of the month file", false,
         [&](const QString& at) { return ::link(name(path).constData(), name(at).constData()) == 0; },
         [&](const QString& at) { return QFileInfo(at).isFile(); }},
        {"a folder", false, [](const QString& at) { return QDir().mkdir(at); },
         [](const QString& at) { return QFileInfo(at).isDir(); }},
        {"other bytes", false,
         [](const QString& at) {
             writeBytes(at, "other\r\n");
             return true;
         },
         [](const QString& at) { return readBytes(at) == "other\r\n"; }},
    };
    answer = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << (c.beforeRead ? " before the read" : " after the read"));
        writeBytes(path, damaged);
        const QString lure = path + ".damaged-20000101-000000";
        if (c.beforeRead) {
            ASSERT_TRUE(c.put(lure));
        }
        ASSERT_EQ(read(k), ReadStatus::Damaged);
        const QString copy = keptDamagedCopy(path);
        if (!c.beforeRead) {
            ASSERT_TRUE(QFile::remove(copy) && c.put(copy));
        }
        const QString replaced = c.beforeRead ? lure : copy;
        EXPECT_NE(copy, lure);
        EXPECT_TRUE(save(k));
        const QString named = namedCopies.last();
        EXPECT_NE(named, replaced);
        EXPECT_TRUE(isPlainFile(named));
        EXPECT_EQ(readBytes(named), damaged);
        EXPECT_NE(readBytes(path), damaged);
        EXPECT_TRUE(c.leftAsItWas(replaced));
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    EXPECT_EQ(namedCopies.size(), 5);
}

// What the save path knows of a damaged file it knows by the file behind
// the links, whatever path spells it: kanri.dat read through a link in its
// place, through a link to its store's folder or under a second name is
// damaged (its copy kept), and saved under the file's own path it asks and
// No leaves it byte for byte; read under its own path, a save through any
// of those spellings asks too. (Read through a link and saved by its own
// path, the file was once written with no question.)
TEST_F(DamagedFileSafety, ADamagedFileIsKnownWhateverPathSpellsIt)
{
    const QByteArray cut = lines({"2", "A", "3", "B"}) + "4"; // its last line end missing
    const struct {
        const char* what;
        std::function<QString(const QString& base, const QString& real)> make;
    } spellings[] = {
        {"a link in its place",
         [](const QString& base, const QString&) {
             QFile::link("lists/kanri.dat", base + "/kanri.dat");
             return base + "/kanri.dat";
         }},
        {"a link to its folder",
         [](const QString& base, const QString&) {
             QFile::link("lists", base + "/store");
             return base + "/store/kanri.dat";
         }},
        {"a second name of the file",
         [](const QString& base, const QString& real) {
             const QString second = base + "/kanri-second.dat";
             EXPECT_EQ(::link(QFile::encodeName(real).constData(), QFile::encodeName(second).constData()), 0);
             return second;
         }},
    };
    int n = 0;
    for (const auto& s : spellings) {
        for (const bool readByLink : {true, false}) {
            SCOPED_TRACE(std::string(s.what) + (readByLink ? ", read through it" : ", saved through it"));
            const QString base = folder + "case" + QString::number(++n);
            const QString real = base + "/lists/kanri.dat";
            ASSERT_TRUE(QDir().mkpath(base + "/lists"));
            writeBytes(real, cut);
            const QString other = s.make(base, real);
            const QString readPath = readByLink ? other : real, savePath = readByLink ? real : other;
            ASSERT_EQ(yomiKanri(readPath), ReadStatus::Damaged);
            const QString copy = keptDamagedCopy(readPath);
            ASSERT_FALSE(copy.isEmpty());
            EXPECT_EQ(readBytes(copy), cut);
            EXPECT_EQ(keptDamagedCopy(savePath), copy);
            const qsizetype asked = questions.size();
            EXPECT_FALSE(hozonKanri(savePath));
            ASSERT_EQ(questions.size(), asked + 1);
            EXPECT_EQ(namedCopies.value(asked), copy);
            EXPECT_EQ(readBytes(real), cut);
        }
    }
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
}

// A file found unreadable is refused by whatever path spells it: read
// through a link while this user could not read it, it is not written under
// its own path even once it may be read (what the window holds was never
// read from it).
TEST_F(DamagedFileSafety, AnUnreadableFileIsRefusedWhateverPathSpellsIt)
{
    const QString real = folder + "lists/kanri.dat", link = folder + "kanri.dat";
    ASSERT_TRUE(QDir().mkpath(folder + "lists"));
    writeBytes(real, lines({"1", "A", "3"}));
    ASSERT_TRUE(QFile::link("lists/kanri.dat", link));
    ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::WriteOwner));
    const int failed = asOrdinaryUser(folder, [&]() -> int {
        if (yomiKanri(link) != ReadStatus::Unreadable) return 1;
        if (!QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return 2;
        G().KanriCount = 0;
        if (hozonKanri(real)) return 3;
        return readBytes(real) == lines({"1", "A", "3"}) ? 0 : 4;
    });
    EXPECT_EQ(failed, 0);
}

// Files saved as one (saveTogether) are written all or none, whichever of
// them is in the way: No to the question over a damaged one, one whose
// writes are refused (found unreadable) and one that cannot be written (a
// full disk) each leave every file as it was. Every question is asked
// before any file is written.
TEST_F(DamagedFileSafety, FilesSavedAsOneAreWrittenAllOrNone)
{
    const QString paths[] = {folder + "a.dat", folder + "b.dat", folder + "c.dat"};
    // Each a list of one manager, which reads whole.
    const QByteArray old[] = {lines({"1", "A", "1"}), lines({"1", "B", "2"}), lines({"1", "C", "3"})};
    auto reset = [&] {
        for (int i = 0; i < 3; ++i) writeBytes(paths[i], old[i]);
    };
    auto unchanged = [&] {
        for (int i = 0; i < 3; ++i)
            if (readBytes(paths[i]) != old[i]) return false;
        return true;
    };
    // The file in the way gets content larger than the file-size limit below.
    auto save = [&](int inTheWay) {
        return saveTogether([&] {
                   for (int i = 0; i < 3; ++i)
                       EXPECT_TRUE(writeFileAtomically(paths[i], i == inTheWay ? QByteArray(64 * 1024, 'n') : "new\r\n"));
                   return true;
               })
            .ok();
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        reset();
        keepDamagedCopy(paths[i], old[i]);
        answer = false;
        during = [&] { EXPECT_TRUE(unchanged()); };
        EXPECT_FALSE(save(i));
        EXPECT_EQ(questions, QStringList{paths[i]});
        EXPECT_TRUE(unchanged());
        EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
        questions.clear();

        refuseWritesUntilRead(paths[i]);
        EXPECT_FALSE(save(i));
        EXPECT_TRUE(questions.isEmpty()); // refused before any question
        EXPECT_EQ(drive.writeFailedNotices, QStringList{paths[i]});
        EXPECT_TRUE(unchanged());
        drive.writeFailedNotices.clear();
        ASSERT_EQ(yomiKanri(paths[i]), ReadStatus::Ok); // read whole: no longer refused, no longer damaged

        {
            FileSizeLimit disk(4096);
            EXPECT_FALSE(save(i));
        }
        EXPECT_EQ(drive.writeFailedNotices, QStringList{paths[i]});
        EXPECT_TRUE(unchanged());
        drive.writeFailedNotices.clear();
    }
    during = nullptr;
    EXPECT_TRUE(save(-1));
    for (const QString& p : paths) EXPECT_EQ(readBytes(p), "new\r\n");
    // Nothing left beside them but the copies kept.
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    left.removeIf([](const QString& n) { return n == "a.dat" || n == "b.dat" || n == "c.dat" || n.contains(".damaged-"); });
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

// A save whose writes say one of them was not taken writes nothing, and so
// does the save around a save inside it that was given up: every file as
// it was, the save ended as not saved.
TEST_F(DamagedFileSafety, ASaveWhoseWriteWasNotTakenWritesNothing)
{
    const QString a = folder + "a.dat", b = folder + "b.dat";
    writeBytes(a, "old a\r\n");
    writeBytes(b, "old b\r\n");
    const SaveOutcome alone = saveTogether([&] {
        EXPECT_TRUE(writeFileAtomically(a, "new a\r\n"));
        return false;
    });
    EXPECT_EQ(alone.end, SaveOutcome::End::NotSaved);
    const SaveOutcome outer = saveTogether([&] {
        EXPECT_TRUE(writeFileAtomically(a, "new a\r\n"));
        const SaveOutcome inner = saveTogether([&] {
            EXPECT_TRUE(writeFileAtomically(b, "new b\r\n"));
            return false;
        });
        EXPECT_FALSE(inner.pending());
        return inner.pending();
    });
    EXPECT_EQ(outer.end, SaveOutcome::End::NotSaved);
    EXPECT_EQ(readBytes(a), "old a\r\n");
    EXPECT_EQ(readBytes(b), "old b\r\n");
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
}
