// The one comparison behind every save question: the bytes a window's
// writers would write, taken without writing, against those kept as its
// files were read or last saved.
#include "KeptAsSaved.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "TestSupport.h"

#include <QFile>
#include <cstring>
#include <limits>
#include <memory>
#include <variant>

namespace {

class KeptAsSavedTest : public DriveTest {
protected:
    void SetUp() override { drive.makeRoot(); }
    static void setManagers(const QStringList& names)
    {
        auto& g = G();
        g.KanriCount = qint32(names.size());
        for (int i = 0; i < names.size(); ++i) {
            g.KanriName[size_t(i)] = names[i];
            g.KanriId[size_t(i)] = i + 1;
        }
    }
};

} // namespace

// What the writers would write is taken whole and in order, and nothing is
// written, inside a save of several files too; the bytes are those a real
// write leaves in the file.
TEST_F(KeptAsSavedTest, TheBytesOfAWriteAreTakenAndNothingIsWritten)
{
    setManagers({"佐藤", "鈴木"});
    const QString kanri = rootFile("kanri.dat"), kouza = rootFile("kouza.dat");
    const std::vector<QByteArray> taken = recordBytesOf([&] { return hozonKanri(kanri) && hozonKouza(kouza); });
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_FALSE(QFile::exists(kanri));
    EXPECT_FALSE(QFile::exists(kouza));
    std::vector<QByteArray> inSave;
    const SaveOutcome out = saveTogether([&] {
        inSave = recordBytesOf([&] { return hozonKanri(kanri); });
        return hozonKouza(kouza);
    });
    EXPECT_TRUE(out.newStands());
    EXPECT_EQ(inSave, std::vector<QByteArray>{taken[0]});
    EXPECT_FALSE(QFile::exists(kanri)); // taken, not gathered into the save
    ASSERT_TRUE(hozonKanri(kanri));
    EXPECT_EQ(readBytes(kanri), taken[0]);
    EXPECT_EQ(readBytes(kouza), taken[1]);
    EXPECT_EQ(bytesOfFiles({{kanri, hozonKanri}}), std::vector<QByteArray>{taken[0]});
}

// A change is what a save would write differently: an edit and the edit
// back is none; a list no file holds differs until it is kept again; a
// window with nothing loaded differs in nothing.
TEST_F(KeptAsSavedTest, ItDiffersOnlyWhileASaveWouldWriteOtherBytes)
{
    bool loaded = false;
    KeptAsSaved kept([&] {
        return loaded ? bytesOfFiles({{rootFile("kanri.dat"), hozonKanri}}) : std::vector<QByteArray>{};
    });
    EXPECT_FALSE(kept.differs());
    loaded = true;
    setManagers({"佐藤", "鈴木"});
    kept.keep();
    struct Step {
        QStringList names;
        bool differs;
    };
    const Step steps[] = {
        {{"佐藤", "鈴木"}, false},
        {{"鈴木", "佐藤"}, true}, // moved
        {{"佐藤", "鈴木"}, false}, // and moved back
        {{"佐藤", "鈴木", "高橋"}, true},
        {{"佐藤"}, true},
        {{"佐藤", "鈴木"}, false},
    };
    for (const Step& s : steps) {
        setManagers(s.names);
        EXPECT_EQ(kept.differs(), s.differs) << qPrintable(s.names.join(','));
    }
    kept.forget();
    EXPECT_TRUE(kept.differs());
    kept.keep();
    EXPECT_FALSE(kept.differs());
}

// Kept for later: the bytes are those of the list as it stood when kept,
// made once, at the first comparison, though the list changed meanwhile;
// a keep or a forget in between puts them aside unmade.
TEST_F(KeptAsSavedTest, BytesKeptForLaterAreThoseOfTheListAsItStoodWhenKept)
{
    const auto bytes = [] { return bytesOfFiles({{rootFile("kanri.dat"), hozonKanri}}); };
    bool made = false;
    const auto later = [&] {
        auto copy = std::make_shared<const std::vector<QByteArray>>(bytes()); // the copy, taken as kept
        return [&made, copy] {
            made = true;
            return *copy;
        };
    };
    KeptAsSaved kept(bytes);
    setManagers({"佐藤", "鈴木"});
    kept.keepLater(later());
    setManagers({"鈴木", "佐藤"});
    EXPECT_FALSE(made);
    EXPECT_TRUE(kept.differs());
    EXPECT_TRUE(made);
    setManagers({"佐藤", "鈴木"});
    EXPECT_FALSE(kept.differs());

    made = false;
    kept.keepLater(later());
    setManagers({"佐藤"});
    kept.keep(); // the pending bytes never made
    EXPECT_FALSE(kept.differs());
    kept.keepLater(later());
    kept.forget();
    EXPECT_TRUE(kept.differs());
    EXPECT_FALSE(made);
}

// With an image of what the writers write from: while it is the one kept,
// nothing is written out to tell; once it differs the bytes decide, those
// as kept made from the copy taken then.
TEST_F(KeptAsSavedTest, AnImageAsKeptWritesNothingOut)
{
    int written = 0;
    const auto bytes = [&] {
        ++written;
        return bytesOfFiles({{rootFile("kanri.dat"), hozonKanri}});
    };
    // The image of the names as the writer writes them (a comma it cuts
    // writes the same).
    const auto image = [](RecordImage& image) {
        for (int i = 0; i < G().KanriCount; ++i) image.put(G().KanriName[size_t(i)]);
    };
    KeptAsSaved kept(bytes, image);
    setManagers({"佐藤", "鈴木"});
    auto copy = std::make_shared<const std::vector<QByteArray>>(bytesOfFiles({{rootFile("kanri.dat"), hozonKanri}}));
    kept.keepLater([&written, copy] {
        ++written;
        return *copy;
    });
    EXPECT_FALSE(kept.differs());
    EXPECT_EQ(written, 0);
    setManagers({"佐藤", "鈴,木"});
    EXPECT_FALSE(kept.differs()); // the same bytes
    EXPECT_EQ(written, 0);
    setManagers({"鈴木", "佐藤"});
    EXPECT_TRUE(kept.differs());
    EXPECT_EQ(written, 2); // the bytes as kept made from the copy, then those now
    setManagers({"佐藤", "鈴木", "高橋"});
    EXPECT_TRUE(kept.differs());
    setManagers({"佐藤", "鈴木"});
    written = 0;
    EXPECT_FALSE(kept.differs());
    EXPECT_EQ(written, 0);
    kept.forget();
    EXPECT_TRUE(kept.differs());
}

namespace {

// A file of parts, each one text, written as the record files' writer
// writes texts (its commas cut): the parts the window holds and the one it
// shows (what a save would write of it: the screen; a new part after the
// others is written only when something is typed into it), with how many
// walks over a part were made.
struct Parts {
    std::vector<QString> held;
    int shown = -1;
    QString screen;
    int walks = 0;

    bool isNew() const { return shown >= int(held.size()); }
    bool added() const { return isNew() && !screen.isEmpty(); }
    QString value(int i, bool gathered) const
    {
        return gathered && i == shown ? screen : i < int(held.size()) ? held[size_t(i)] : QString();
    }
    KeptParts::Writers writers()
    {
        KeptParts::Writers w;
        w.count = [this](bool gathered) { return int(held.size()) + (gathered && added() ? 1 : 0); };
        w.image = [this](int i, bool gathered, RecordImage& image) {
            ++walks;
            image.put(value(i, gathered));
        };
        return w;
    }
    // The whole file a save would write now.
    QByteArray file() const
    {
        RecordOut out;
        for (size_t i = 0; i < held.size(); ++i) out.put(value(int(i), true));
        if (added()) out.put(screen);
        return out.bytes();
    }
    // The window moves on: the screen into the part shown, the part left,
    // the next one shown (a new one after the others: nothing typed yet).
    void step(KeptParts& kept, int to)
    {
        if (!isNew()) held[size_t(shown)] = screen;
        else if (added()) held.push_back(screen);
        kept.leave(shown);
        shown = to;
        kept.show(to);
        screen = value(to, false);
    }
};

} // namespace

// Part by part, the answer is the whole file's: a part typed and typed
// back, a change on a part left and come back to, a part added; a step
// over parts nobody typed into compares only the part it leaves, by one
// walk over its values.
TEST(KeptPartsTest, TheAnswerIsTheWholeFilesAtTheCostOfWhatChanged)
{
    Parts p;
    p.held = {"a", "b", "c", "d"};
    KeptParts kept(p.writers());
    kept.keepAsRead();
    p.shown = 1;
    p.screen = "b";
    kept.show(1);
    kept.keep();
    const QByteArray asRead = p.file();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool differs;
    };
    const Step steps[] = {
        {"typed", [&] { p.screen = "B"; }, true},
        {"typed back", [&] { p.screen = "b"; }, false},
        {"typed with a comma the writer cuts", [&] { p.screen = "b,"; }, false},
        {"typed again, then a step", [&] { p.screen = "B"; p.step(kept, 2); }, true},
        {"another step", [&] { p.step(kept, 3); }, true},
        {"back and typed back", [&] { p.step(kept, 1); p.screen = "b"; }, false},
        {"a step away", [&] { p.step(kept, 0); }, false},
        {"a new part shown", [&] { p.step(kept, 4); }, false},
        {"something typed into it", [&] { p.screen = "e"; }, true},
        {"typed back to nothing", [&] { p.screen.clear(); }, false},
        {"typed again and left", [&] { p.screen = "e"; p.step(kept, 0); }, true},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(kept.differs(), s.differs) << s.what;
        EXPECT_EQ(p.file() != asRead, s.differs) << s.what;
    }
    // Kept as saved; then steps over parts nobody typed into: each walks
    // the part it leaves and the one it shows, once.
    kept.keep();
    p.walks = 0;
    for (int to : {1, 2, 3, 4, 0}) p.step(kept, to);
    EXPECT_EQ(p.walks, 5 * 2);
    EXPECT_FALSE(kept.differs());
    kept.forget();
    EXPECT_TRUE(kept.differs());
    kept.keep();
    EXPECT_FALSE(kept.differs());
}

// An image compared with what a writer writes: equal where the writer would
// write the same text (a comma it cuts, a line break it writes as a blank,
// another NaN), unequal where it would not (-0 and 0, a value more or
// fewer).
TEST(RecordImageTest, ItComparesAsTheWriterWrites)
{
    using Values = std::vector<std::variant<double, QString>>;
    const auto walk = [](const Values& values, RecordImage& image) {
        for (const auto& v : values) std::visit([&](const auto& x) { image.put(x); }, v);
    };
    const double nan1 = std::numeric_limits<double>::quiet_NaN();
    double nan2 = nan1;
    quint64 bits;
    std::memcpy(&bits, &nan2, sizeof bits);
    bits ^= 1; // another payload
    std::memcpy(&nan2, &bits, sizeof bits);
    struct Case {
        const char* what;
        Values made, written;
        bool same;
    };
    const Case cases[] = {
        {"the same values", {1.5, QString("店舗")}, {1.5, QString("店舗")}, true},
        {"a comma the writer cuts", {QString("a,b"), 2.0}, {QString("ab"), 2.0}, true},
        {"a line break written as a blank", {QString("a\r\nb"), 2.0}, {QString("a b"), 2.0}, true},
        {"another NaN", {nan1}, {nan2}, true},
        {"-0 and 0", {0.0}, {-0.0}, false},
        {"another text", {QString("a")}, {QString("b")}, false},
        {"a value more", {1.0}, {1.0, 2.0}, false},
        {"a value fewer", {1.0, 2.0}, {1.0}, false},
    };
    for (const Case& c : cases) {
        RecordImage made;
        walk(c.made, made);
        RecordImage written(made.made());
        walk(c.written, written);
        EXPECT_EQ(written.matches(), c.same) << c.what;
        RecordOut a, b;
        for (const auto& v : c.made) std::visit([&](const auto& x) { a.put(x); }, v);
        for (const auto& v : c.written) std::visit([&](const auto& x) { b.put(x); }, v);
        EXPECT_EQ(a.bytes() == b.bytes(), c.same) << c.what;
    }
}
