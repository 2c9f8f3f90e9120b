// The one comparison behind every save question: the bytes a window's
// writers would write, taken without writing, against those kept as its
// files were read or last saved.
#include "KeptAsSaved.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "TestSupport.h"

#include <QFile>
#include <memory>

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
