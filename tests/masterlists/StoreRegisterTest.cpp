// The store register: store folders, refused names, the detail boxes and
// the address list.
#include "AtomicSave.h"
#include "CrashRun.h"
#include "KeyPresses.h"
#include "ListTestUtil.h"
#include "LookupFiles.h"
#include "RecordCodec.h"
#include "StoreFolders.h"
#include "SystemReason.h"
#include "frmMeibo.h"
#include "frmtenpo.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

struct Store {
    QString name;
    qint32 id;
    QString adr1 = {}, adr2 = {}, adr3 = {}, banti = {}, tel = {}, fax = {}, yubin = {};
};

void storeStores(const QList<Store>& stores, qint32 counter)
{
    auto& g = G();
    clearMisena();
    g.TenpoCount = qint32(stores.size());
    for (int i = 0; i < stores.size(); ++i) {
        const Store& s = stores[i];
        g.TenpoName[i] = s.name;
        g.TenpoId[i] = s.id;
        g.TenpoAdr1[i] = s.adr1;
        g.TenpoAdr2[i] = s.adr2;
        g.TenpoAdr3[i] = s.adr3;
        g.TenpoBanti[i] = s.banti;
        g.TenpoTel[i] = s.tel;
        g.TenpoFax[i] = s.fax;
        g.TenpoYubin[i] = s.yubin;
        QDir().mkpath(dataRoot() + s.name);
    }
    g.IdTenpo = counter;
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
}

// 東京都 > 港区 > 六本木 / 麻布; 東京都 > 新宿区; 大阪府 > 北区.
void storeAddresses()
{
    auto& g = G();
    clearSitem();
    g.SitemCount1 = 2;
    g.SitemLv1[0] = "東京都";
    g.SitemCount2[0] = 2;
    g.SitemLv2[0][0] = "港区";
    g.SitemCount3[0][0] = 2;
    g.SitemLv3[0][0][0] = "六本木";
    g.SitemLv3[0][0][1] = "麻布";
    g.SitemLv2[0][1] = "新宿区";
    g.SitemLv1[1] = "大阪府";
    g.SitemCount2[1] = 1;
    g.SitemLv2[1][0] = "北区";
    ASSERT_TRUE(hozonSitem(rootFile("Sitem.dat")));
}

QList<Store> threeStores()
{
    return {{"本店", 2, "東京都", "港区", "麻布", "1-1", "03-1", "03-2", "106"},
            {"二号店", 4, "大阪府", "北区", "", "2-2", "06-1", "06-2", "530"},
            {"三号店", 6, "", "", "", "", "", "", ""}};
}

bool folderExists(const QString& name) { return QFileInfo(dataRoot() + name).isDir(); }

// The first question of a delete: what it takes away, and that the store's
// folder and files stay.
QString deleteQuestion(const QString& name)
{
    return QStringLiteral("店舗「%1」を店舗の一覧から外します。その店舗のフォルダ %2 とその中のデータのファイルは削除されず、"
                          "ディスクに残ります。本当に削除しますか？")
        .arg(name, QDir::toNativeSeparators(storeFolderFor(name).value()));
}

class StoreRegisterTest : public ListTest {
protected:
    void open()
    {
        G().TourokuMode = 0;
        win = std::make_unique<frmtenpo>();
        ASSERT_TRUE(win->showModeless());
    }
    void click(int i) { win->List1->setListIndex(i); }
    void insert(const QString& name)
    {
        win->Text1->setText(name);
        win->cmdname_Click(0);
    }
    // Confirms the rename question and answers the dialog.
    void rename(int idx, const QString& newName, bool ok = true)
    {
        click(idx);
        MsgBoxScript s;
        s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                 Msg::OK, "変更確認", Msg::OKCancel | Msg::Critical);
        renameWith<frmMeibo>(newName, ok);
        win->cmdname_Click(2);
    }
    void TearDown() override
    {
        if (win && win->isLoaded() && win->changed()) {
            MsgBoxScript s;
            s.expect("店舗名簿に変更があります。保存しますか？", Msg::No);
            s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::Yes);
            win->Command6_Click();
        }
        win.reset();
    }
    QString detail(int k) const { return win->Text2[size_t(k)]->Text(); }
    std::unique_ptr<frmtenpo> win;
};

} // namespace

TEST_F(StoreRegisterTest, InsertAppendsWithEmptyDetailsAndCreatesTheFolder)
{
    storeStores(threeStores(), 6);
    storeAddresses();
    open();
    EXPECT_EQ(win->windowTitle(), "店舗情報登録");
    // Leftover detail texts at the free place must not reach the new store.
    G().TenpoBanti[3] = "old";
    insert("A");
    EXPECT_EQ(G().TenpoCount, 4);
    EXPECT_EQ(G().TenpoName[3], "A");
    EXPECT_EQ(G().TenpoId[3], 8);
    EXPECT_EQ(G().IdTenpo, 8);
    EXPECT_EQ(G().TenpoBanti[3], "");
    EXPECT_TRUE(folderExists("A"));
    EXPECT_TRUE(QDir(dataRoot() + "A").isEmpty());
    EXPECT_TRUE(win->changed());
}

// A new store's folder and the record files written into it are its owner's
// alone; a file that already stood there keeps the permissions it had.
TEST_F(StoreRegisterTest, NewStoreFolderAndItsFilesAreOwnerOnly)
{
    storeStores(threeStores(), 6);
    open();
    insert("A");
    const QString folder = dataRoot() + "A";
    const auto ownerAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const auto ownerRw = QFile::ReadOwner | QFile::WriteOwner;
    const auto perms = [](const QString& path) {
        // The user bits only: the owner bits are those of the running user.
        return QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    };
    EXPECT_EQ(perms(folder), ownerAll);

    const QString file = folder + "/settings.dat";
    ASSERT_TRUE(writeRecordFile(file, [](RecordOut& o) { o.i32(1); }));
    EXPECT_EQ(perms(file), ownerRw);
    ASSERT_TRUE(writeRecordFile(file, [](RecordOut& o) { o.i32(2); }));
    EXPECT_EQ(perms(file), ownerRw);

    const QString old = folder + "/old.dat";
    ASSERT_TRUE(writeRecordFile(old, [](RecordOut& o) { o.i32(1); }));
    ASSERT_TRUE(QFile::setPermissions(old, ownerRw | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(writeRecordFile(old, [](RecordOut& o) { o.i32(2); }));
    EXPECT_EQ(perms(old), ownerRw | QFile::ReadGroup | QFile::ReadOther);
}

// A drive named by a relative path ($LUMORA_DRIVE): the new store's folder
// is made in its data folder all the same. (It was refused, the store's
// folder taken for one outside the data folder.)
TEST_F(StoreRegisterTest, InsertOnADriveNamedByARelativePathMakesTheFolder)
{
    storeStores(threeStores(), 6);
    const QString absolute = G().Drive, current = QDir::currentPath();
    const auto back = qScopeGuard([&] {
        G().Drive = absolute;
        QDir::setCurrent(current);
    });
    ASSERT_TRUE(QDir::setCurrent(QFileInfo(absolute).path()));
    G().Drive = QFileInfo(absolute).fileName();
    open();
    {
        MsgBoxScript s; // nothing to tell
        insert("A");
    }
    EXPECT_EQ(G().TenpoCount, 4);
    EXPECT_TRUE(QFileInfo(absolute + "/vorndal/A").isDir());
}

// The delete question says what the delete does: the store leaves the
// list, its folder and files stay on disk (and serve a store inserted again
// under its name).
TEST_F(StoreRegisterTest, InsertReusesAFolderLeftByADeletedStore)
{
    storeStores({{"A", 2}}, 2);
    writeBytes(dataRoot() + "A/meibo.dat", "0\r\n");
    const TreeContents folder = treeContents(dataRoot() + "A");
    open();
    click(0);
    {
        MsgBoxScript s;
        s.expect(deleteQuestion("A"), Msg::OK, "削除", Msg::OKCancel | Msg::Critical);
        s.expect("本当に削除しますか？", Msg::OK, "再確認");
        win->cmdname_Click(1);
    }
    EXPECT_TRUE(deleteQuestion("A").contains(QDir::toNativeSeparators(dataRoot() + "A")));
    win->Command5_Click();
    EXPECT_EQ(readBytes(rootFile("misena.dat")), lines({"0"}));
    EXPECT_EQ(treeContents(dataRoot() + "A"), folder);
    insert("A");
    EXPECT_EQ(G().TenpoId[0], 4);
    EXPECT_TRUE(QFileInfo::exists(dataRoot() + "A/meibo.dat"));
}

TEST_F(StoreRegisterTest, DeleteCancelledAtTheFirstWarningChangesNothing)
{
    storeStores(threeStores(), 6);
    open();
    click(1);
    {
        MsgBoxScript s;
        s.expect(deleteQuestion(G().TenpoName[1]), Msg::Cancel);
        win->cmdname_Click(1);
    }
    EXPECT_EQ(G().TenpoCount, 3);
    EXPECT_FALSE(win->changed());
}

TEST_F(StoreRegisterTest, NamesThatCannotBeAStoreFolderAreRefused)
{
    storeStores({{"Club", 2}}, 2);
    const QStringList bad = {"", ".", "..", "a/b", "a\\b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b",
                             QString("a") + QChar(9) + "b", QString("a") + QChar(0x1f), "abc ", "abc.",
                             "abc　", "sample", "Data", "SIFT", "siire", "CLUB", "club"};
    for (const QString& name : bad) EXPECT_FALSE(storeNameProblem(name, -1).isEmpty()) << name.toStdString();
    for (const QString& name : QStringList{"Club2", "本店", "a.b", " lead", "sample2", "データ"})
        EXPECT_TRUE(storeNameProblem(name, -1).isEmpty()) << name.toStdString();
    // A store may change only the case of its own name.
    EXPECT_TRUE(storeNameProblem("CLUB", 0).isEmpty());
}

TEST_F(StoreRegisterTest, RefusedInsertChangesNothingAndCreatesNoFolder)
{
    storeStores({{"Club", 2}}, 2);
    open();
    for (const QString& name : QStringList{"..", "x/../../evil", "club", "sample", "a:b"}) {
        SCOPED_TRACE(name.toStdString());
        MsgBoxScript s;
        s.expect(storeNameProblem(name, -1), Msg::OK);
        insert(name);
        EXPECT_EQ(G().TenpoCount, 1);
        EXPECT_EQ(G().IdTenpo, 2);
        EXPECT_FALSE(win->changed());
    }
    EXPECT_FALSE(QFileInfo::exists(drive.path() + "/evil"));
    EXPECT_EQ(QDir(dataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({"Club", "sample"}));
}

// A name beginning with a dot is one the program keeps for itself (its
// commit record ".lumora-save", its temporary files ".lumora-....tmp") or a
// hidden folder: refused with the message for names that cannot be a
// store's folder, on an insert and on a rename alike, and nothing is made.
// (".lumora-save" once made its folder there, and every later save of
// several files failed; a ".lumora-....tmp" store was left out of the
// backup and deleted by a recovery.)
TEST_F(StoreRegisterTest, NamesTheProgramKeepsForItselfAreRefused)
{
    storeStores({{"Club", 2}}, 2);
    const QByteArray listBefore = readBytes(rootFile("misena.dat"));
    const QStringList before = QDir(dataRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    open();
    const QString refused = QString::fromUtf8(storeFolderNameRefused);
    const QStringList names = {".lumora-save", ".x", ".lumora-abcdefghijkl.tmp", ".lumora-abcdefghijkl.old"};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        {
            MsgBoxScript s;
            s.expect(refused, Msg::OK);
            insert(name);
        }
        EXPECT_EQ(win->List1->ListCount(), 1);
        EXPECT_EQ(G().TenpoCount, 1);
        EXPECT_EQ(G().IdTenpo, 2);
        EXPECT_FALSE(win->changed());
        click(0);
        {
            MsgBoxScript s;
            s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                     Msg::OK);
            s.expect(refused, Msg::OK);
            renameWith<frmMeibo>(name);
            win->cmdname_Click(2);
        }
        EXPECT_EQ(win->List1->List(0), "Club");
        EXPECT_EQ(G().TenpoName[0], "Club");
        EXPECT_EQ(QDir(dataRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(readBytes(rootFile("misena.dat")), listBefore);
    }
    // A dot inside a name is no hidden folder.
    EXPECT_TRUE(storeNameProblem("a.b", -1).isEmpty());
    EXPECT_TRUE(storeNameProblem("No.1", -1).isEmpty());
}

TEST_F(StoreRegisterTest, InsertIntoAFullStoreListIsRefused)
{
    QList<Store> full;
    for (int i = 0; i < 301; ++i) full.append({QString("S%1").arg(i), i + 1});
    storeStores(full, 301);
    open();
    {
        MsgBoxScript s;
        s.expect("これ以上登録できません。登録できるのは301件までです。", Msg::OK);
        insert("S301");
    }
    EXPECT_EQ(G().TenpoCount, 301);
    EXPECT_FALSE(folderExists("S301"));
}

TEST_F(StoreRegisterTest, RenameRenamesTheFolderAndSavesAtOnce)
{
    storeStores(threeStores(), 6);
    writeBytes(dataRoot() + "本店/meibo.dat", "0\r\n");
    open();
    insert("四号店"); // a pending change, saved with the rename
    rename(0, "銀座店");
    EXPECT_EQ(G().TenpoName[0], "銀座店");
    EXPECT_EQ(G().TenpoId[0], 2);
    EXPECT_EQ(G().TenpoBanti[0], "1-1");
    EXPECT_FALSE(folderExists("本店"));
    EXPECT_TRUE(QFileInfo::exists(dataRoot() + "銀座店/meibo.dat"));
    EXPECT_FALSE(win->changed());
    ASSERT_EQ(yomiMisena(rootFile("misena.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().TenpoCount, 4);
    EXPECT_EQ(G().TenpoName[0], "銀座店");
    win->Command6_Click(); // asks nothing
    EXPECT_FALSE(win->isLoaded());
}

// A rename cancelled renames and saves nothing: the folder stays, the store
// stays chosen, and the list's other edit is still to be saved.
TEST_F(StoreRegisterTest, RenameCancelledKeepsTheFolderAndSavesNothing)
{
    storeStores(threeStores(), 6);
    open();
    insert("四号店");
    rename(1, "x", false);
    EXPECT_TRUE(folderExists("二号店"));
    EXPECT_EQ(G().TenpoName[1], "二号店");
    EXPECT_EQ(win->List1->ListIndex(), 1);
    EXPECT_TRUE(win->cmdname[2]->isEnabled());
    EXPECT_TRUE(win->changed());
    ASSERT_EQ(yomiMisena(rootFile("misena.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().TenpoCount, 3);
}

TEST_F(StoreRegisterTest, RenameWhoseFolderCannotTakeTheNameChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString newName;
        QString reason;
    };
    const Case cases[] = {
        {"a deleted store's folder has the name", [] { QDir().mkdir(dataRoot() + "旧店"); }, "旧店",
         "「旧店」という名前のフォルダが既にあります。"},
        {"the store without a folder, a deleted store's with its files has the name",
         [] {
             QDir(dataRoot() + "本店").removeRecursively();
             QDir().mkpath(dataRoot() + "旧店");
             writeBytes(dataRoot() + "旧店/meibo.dat", "a deleted store's roster\r\n");
         },
         "旧店", "「旧店」という名前のフォルダが既にあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeStores(threeStores(), 6);
        const QByteArray before = readBytes(rootFile("misena.dat"));
        open();
        c.arrange();
        click(0);
        {
            MsgBoxScript s;
            s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                     Msg::OK);
            s.expect("店舗のフォルダの名前を変更できませんでした。\r" + c.reason + "\r店舗名は変更していません。", Msg::OK);
            renameWith<frmMeibo>(c.newName);
            win->cmdname_Click(2);
        }
        EXPECT_EQ(G().TenpoName[0], "本店");
        EXPECT_EQ(readBytes(rootFile("misena.dat")), before);
        EXPECT_FALSE(win->changed());
        TearDown();
        QDir(dataRoot() + "旧店").removeRecursively();
    }
}

// A store of an older store list renamed in the register to a name the
// rule takes, as the notice on a name the rule refuses advises: its data is
// found under the new name, wherever the older installation kept it. A
// folder of its own moves with it (as its system made it: "本店." in
// "本店"); files it kept in one of the root's own folders ("sample" in the
// sample data's root, "Data." in "data") or in a folder another store opens
// too are copied into the new name's folder, and that folder with all else
// in it stays as it was; without a folder, the new name's folder is made.
// Where its system put the folder: a hidden one (".隠し店") moves, one under
// a root file's name ("Kouza.dat") or inside another ("本/店") has its files
// copied. Nothing of another store or of the sample data is moved or
// changed. (Such a rename was refused: the store could only be deleted and
// inserted again under a new ID. A hidden store's data then stayed in its
// folder, an empty one made for the new name, and nothing was said.)
TEST_F(StoreRegisterTest, AStoreOfOlderDataIsRenamedWithItsDataFound)
{
    const QByteArray roster = "the store's roster\r\n", month = "its May\r\n", plan = "its plan\r\n",
                     slips = "its payslips\r\n";
    // The sample data's root as the start and the sample data build it.
    const TreeContents sampleData = {{"sample", "<folder>"},
                                     {"sample/misena.dat", "the sample stores\r\n"},
                                     {"sample/ttid.dat", "the sample counters\r\n"},
                                     {"sample/mt20245.dat", "the sample holidays\r\n"},
                                     {"sample/data", "<folder>"},
                                     {QStringLiteral("sample/サンプル店"), "<folder>"},
                                     {QStringLiteral("sample/サンプル店/meibo.dat"), "the sample roster\r\n"}};
    struct Case {
        const char* what;
        QString name;
        TreeContents tree;         // beside the store list, before
        QString moved;             // the store's own folder, which moves
        QMap<QString, QByteArray> found; // under the new name after
        QStringList others = {"二号店", "三号店"};
    };
    const QString hidden249 = "." + QString(82, QChar(0x3042)) + "bb"; // 249 bytes
    TreeContents sampleStore = sampleData;
    sampleStore.insert("sample/meibo.dat", roster);
    sampleStore.insert("sample/20245.dat", month);
    sampleStore.insert("sample/sif20245.dat", plan);
    sampleStore.insert("sample/ 2024 5.dat2", slips);
    sampleStore.insert("sample/notes.txt", "not the store's\r\n");
    const Case cases[] = {
        {"a character no Windows folder takes, its folder there",
         "本|店",
         {{"本|店", "<folder>"}, {"本|店/meibo.dat", roster}, {"本|店/20245.dat", month}},
         "本|店",
         {{"meibo.dat", roster}, {"20245.dat", month}}},
        {"a trailing dot, its folder made without it",
         "本店.",
         {{"本店", "<folder>"}, {"本店/meibo.dat", roster}},
         "本店",
         {{"meibo.dat", roster}}},
        {"the sample data's root's name: its files in that root",
         "sample",
         sampleStore,
         {},
         {{"meibo.dat", roster}, {"20245.dat", month}, {"sif20245.dat", plan}, {" 2024 5.dat2", slips}}},
        {"a root's own folder under another letter case and a dot",
         "Data.",
         {{"data", "<folder>"}, {"data/kinmu.dat", roster}},
         {},
         {{"kinmu.dat", roster}}},
        {"a folder another store of the list opens too",
         QStringLiteral("本店\u3000"),
         {{"本店", "<folder>"}, {"本店/meibo.dat", roster}},
         {},
         {{"meibo.dat", roster}},
         {"本店 ", "三号店"}},
        {"a hidden name: its folder moves",
         ".隠し店",
         {{".隠し店", "<folder>"}, {".隠し店/kinmu.dat", roster}, {".隠し店/20245.dat", month}},
         ".隠し店",
         {{"kinmu.dat", roster}, {"20245.dat", month}}},
        {"a hidden name of 249 bytes", hidden249, {{hidden249, "<folder>"}, {hidden249 + "/meibo.dat", roster}},
         hidden249, {{"meibo.dat", roster}}},
        {"a root file's name in another letter case: its files copied",
         "Kouza.dat",
         {{"Kouza.dat", "<folder>"}, {"Kouza.dat/meibo.dat", roster}, {"Kouza.dat/notes.txt", "not the store's\r\n"}},
         {},
         {{"meibo.dat", roster}}},
        {"a \"/\": its folder inside another's, its files copied",
         "本/店",
         {{"本", "<folder>"}, {"本/店", "<folder>"}, {"本/店/sif20245.dat", plan}},
         {},
         {{"sif20245.dat", plan}}},
        {"no folder at all", "本店", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<Store> stores = {{c.name, 2, "東京都"}};
        for (int i = 0; i < c.others.size(); ++i) stores.append({c.others[i], qint32(4 + 2 * i)});
        storeStores(stores, 6);
        // The data folder as the older installation left it: the lists and
        // the case's folders (none made for the names).
        TreeContents before = c.tree;
        const TreeContents made = treeContents(drive.path() + "/vorndal");
        for (const QString& file : QStringList{"misena.dat", "ttid.dat"}) before.insert(file, made.value(file));
        for (const QString& other : c.others)
            if (!before.contains(olderStoreFolderName(other))) before.insert(other, "<folder>");
        putTree(drive.path() + "/vorndal", before);
        open();
        rename(0, "銀座店");
        EXPECT_EQ(G().TenpoName[0], "銀座店");
        EXPECT_EQ(G().TenpoAdr1[0], "東京都");
        EXPECT_FALSE(win->changed());
        // What the store opens now holds its data.
        ASSERT_TRUE(storeUsable(0));
        for (auto it = c.found.begin(); it != c.found.end(); ++it)
            EXPECT_EQ(readBytes(storeFile(0, it.key()).value()), it.value()) << qPrintable(it.key());
        TreeContents expected = before;
        for (const QString& path : before.keys())
            if (!c.moved.isEmpty() && (path == c.moved || path.startsWith(c.moved + "/"))) expected.remove(path);
        expected.insert("銀座店", "<folder>");
        for (auto it = c.found.begin(); it != c.found.end(); ++it) expected.insert("銀座店/" + it.key(), it.value());
        TreeContents after = treeContents(drive.path() + "/vorndal");
        for (const QString& file : QStringList{"misena.dat", "ttid.dat", "Sitem.dat"}) {
            after.remove(file);
            expected.remove(file);
        }
        EXPECT_EQ(after, expected);
        ASSERT_EQ(yomiMisena(rootFile("misena.dat")), ReadStatus::Ok);
        EXPECT_EQ(G().TenpoName[0], "銀座店");
        EXPECT_EQ(G().TenpoId[0], 2);
        TearDown();
    }
}

// A name that opens the folder of an older store of the list is refused:
// two stores never share one folder.
TEST_F(StoreRegisterTest, ANameOpeningAnOlderStoresFolderIsRefused)
{
    storeStores({{"本店.", 2}, {"Club", 4}}, 4);
    open();
    const QString problem = QStringLiteral("店舗「本店.」のフォルダ「本店」と同じフォルダになるため使えません。");
    EXPECT_EQ(storeNameProblem("本店", -1), problem);
    {
        MsgBoxScript s;
        s.expect(problem, Msg::OK);
        insert("本店");
    }
    EXPECT_EQ(G().TenpoCount, 2);
    EXPECT_EQ(storeNameProblem("本店", 1), problem);
    // The store itself may take the name its folder has.
    rename(0, "本店");
    EXPECT_EQ(G().TenpoName[0], "本店");
    EXPECT_TRUE(folderExists("本店"));
}

// Refused on a rename and on an insert alike, nothing made; so are the
// blanks and dots at a name's end an older store may keep: a new store
// never gets such a name.
TEST_F(StoreRegisterTest, RenameRefusesUnsafeAndCaseTwinNames)
{
    storeStores({{"Club", 2}, {"Bar", 4}}, 4);
    open();
    for (const QString& name :
         QStringList{"bar", "../x", "data", "a|b", "本店.", "本店 ", QStringLiteral("本店\u3000")}) {
        SCOPED_TRACE(name.toStdString());
        click(0);
        {
            MsgBoxScript s;
            s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                     Msg::OK);
            s.expect(storeNameProblem(name, 0), Msg::OK);
            renameWith<frmMeibo>(name);
            win->cmdname_Click(2);
        }
        EXPECT_EQ(G().TenpoName[0], "Club");
        EXPECT_TRUE(folderExists("Club"));
        {
            MsgBoxScript s;
            s.expect(storeNameProblem(name, -1), Msg::OK);
            insert(name);
        }
        EXPECT_EQ(G().TenpoCount, 2);
        EXPECT_FALSE(folderExists("本店"));
    }
}

// Every file the program keeps in the data root is refused as a store's
// name, there yet or not (in any letter case), on an insert and on a
// rename: no folder is made under it, so no later save of that file meets a
// folder in its place. (A name was refused only while its file was there:
// "kouza.dat" before the first own bank account was saved made a folder, and
// every save of the bank accounts failed from then on. A month of the shift
// plan's daily totals, "mt20245.dat", was taken too.)
TEST_F(StoreRegisterTest, TheRootsOwnFileNamesAreRefusedThereOrNot)
{
    storeStores({{"Club", 2}}, 2);
    open();
    QStringList files;
    for (const char* file : kRootOwnFiles) files << QString::fromLatin1(file);
    files << monthFile(QStringLiteral("/"), "mt", 2024, 5, ".dat").mid(1)
          << monthFile(QStringLiteral("/"), "mt", 2024, 12, ".dat").mid(1)
          << monthFileNames("/", "mt", 2024, 5, ".dat").older.mid(1);
    for (const QString& file : files) {
        for (const QString& name : {file, file.toUpper()}) {
            SCOPED_TRACE(name.toStdString());
            QFile::remove(rootFile(file));
            const QString problem = storeNameProblem(name, -1);
            EXPECT_FALSE(problem.isEmpty());
            {
                MsgBoxScript s;
                s.expect(problem, Msg::OK);
                insert(name);
            }
            EXPECT_EQ(G().TenpoCount, 1);
            click(0);
            {
                MsgBoxScript s;
                s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                         Msg::OK);
                s.expect(storeNameProblem(name, 0), Msg::OK);
                renameWith<frmMeibo>(name);
                win->cmdname_Click(2);
            }
            EXPECT_EQ(G().TenpoName[0], "Club");
            EXPECT_FALSE(QFileInfo::exists(dataRoot() + name));
        }
    }
    // Saved now, each file takes its place.
    EXPECT_TRUE(hozonKouza(rootFile("kouza.dat")));
    EXPECT_TRUE(QFileInfo(rootFile("kouza.dat")).isFile());
}

// The store list cannot be saved: the folder keeps its old name, and a
// folder made for the new name (an older "sample" store's files copied into
// it) goes again. The save's own notice tells it; the register shows the old
// name and adds nothing.
TEST_F(StoreRegisterTest, RenameWhoseListCannotBeSavedPutsTheFolderBack)
{
    for (const QString first : {"本店", "sample"}) {
        SCOPED_TRACE(first.toStdString());
        QList<Store> stores = threeStores();
        stores[0].name = first;
        storeStores(stores, 6);
        writeBytes(dataRoot() + first + "/meibo.dat", "the roster of the store\r\n");
        open();
        ASSERT_TRUE(QFile::remove(rootFile("misena.dat")));
        ASSERT_TRUE(QDir().mkdir(rootFile("misena.dat")));
        const TreeContents before = treeContents(drive.path() + "/vorndal");
        click(0);
        {
            MsgBoxScript s;
            s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                     Msg::OK);
            renameWith<frmMeibo>("銀座店");
            win->cmdname_Click(2);
        }
        EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
        EXPECT_EQ(treeContents(drive.path() + "/vorndal"), before);
        EXPECT_EQ(G().TenpoName[0], first);
        EXPECT_EQ(win->List1->List(0), first);
        EXPECT_FALSE(win->changed()); // the list as its file holds it
        QDir().rmdir(rootFile("misena.dat"));
        TearDown();
        drive.writeFailedNotices.clear();
    }
}

// A rename whose save fails while the folder made for the new name cannot
// go again (a file of the clerk's put in it meanwhile): the clerk reads
// that the folder is left, and why, in the one message of the failure (the
// save's own, when it told one: a store list it could not write); the file
// stays. (The removal's result was ignored, then told in a second box.)
TEST_F(StoreRegisterTest, AFolderMadeForARenameThatCannotGoIsTold)
{
    const auto question = recordNotices().saveOverDamaged;
    for (const bool listUnwritable : {false, true}) {
        SCOPED_TRACE(listUnwritable ? "the store list cannot be written" : "No to the question");
        storeStores(threeStores(), 6);
        storeAddresses();
        QDir(dataRoot() + "本店").removeRecursively(); // a store without a folder: one is made
        const QString sitem = rootFile("Sitem.dat"), made = dataRoot() + "銀座店";
        writeBytes(sitem, readBytes(sitem).chopped(2)); // damaged: the save asks first
        open();
        if (listUnwritable) {
            ASSERT_TRUE(QFile::remove(rootFile("misena.dat")));
            ASSERT_TRUE(QDir().mkdir(rootFile("misena.dat")));
        }
        // The save's question is answered once a file is in the new folder.
        recordNotices().saveOverDamaged = [made, listUnwritable](const QString&, const QString&, const QString&) {
            writeBytes(made + "/memo.txt", "the clerk's\r\n");
            return listUnwritable;
        };
        QStringList told;
        const MsgBoxHandler previous = setMsgBoxHandler([&told](const QString& text, int, const QString&) {
            told << text;
            return Msg::OK;
        });
        click(0);
        renameWith<frmMeibo>("銀座店");
        win->cmdname_Click(2);
        setMsgBoxHandler(previous);
        // The rename's confirmation, then the one message.
        ASSERT_EQ(told.size(), 2) << qPrintable(told.join("\n"));
        EXPECT_TRUE(told[1].endsWith(QStringLiteral("新しい店舗名のために作ったフォルダ %1 を取り除けませんでした（%2）。")
                                         .arg(QDir::toNativeSeparators(made), systemReason(ENOTEMPTY))))
            << qPrintable(told[1]);
        EXPECT_EQ(told[1].contains(QStringLiteral("データは保存されていません。")), listUnwritable) << qPrintable(told[1]);
        EXPECT_TRUE(drive.writeFailedNotices.isEmpty());
        EXPECT_EQ(G().TenpoName[0], "本店");
        EXPECT_EQ(readBytes(made + "/memo.txt"), QByteArray("the clerk's\r\n"));
        QDir().rmdir(rootFile("misena.dat"));
        QDir(made).removeRecursively();
        recordNotices().saveOverDamaged = question;
        TearDown();
        // Gone, and read as gone: no longer the damaged file it was.
        QFile::remove(sitem);
        yomiSitem(sitem);
    }
}

// The folder made for a rename goes from the data folder the program
// holds, in which it was made, name by name: a data folder put under its
// path meanwhile keeps its own folder of that name, and a sample data root
// replaced by a link is not followed (the folder is named as left). (It
// went by path when no folder was held, and through a link on the way.)
TEST_F(StoreRegisterTest, AFolderMadeForARenameGoesOnlyFromTheFolderItWasMadeIn)
{
    const QString data = drive.path() + "/vorndal", moved = drive.path() + "/moved";
    const struct {
        const char* what;
        const char* root;
        std::function<void()> meanwhile;
        QString where; // the folder made, after
        bool left;     // still there, told
    } cases[] = {
        {"the data folder replaced", kDataFolder,
         [&] {
             ASSERT_TRUE(QDir().rename(data, moved));
             ASSERT_TRUE(QDir().mkpath(data + "/銀座店"));
         },
         moved + "/銀座店", false},
        {"the sample data's root replaced by a link", kSampleFolder,
         [&] {
             ASSERT_TRUE(QDir().rename(data + "/sample", moved));
             ASSERT_TRUE(QDir().mkpath(drive.path() + "/other/銀座店"));
             ASSERT_TRUE(QFile::link(drive.path() + "/other", data + "/sample"));
         },
         moved + "/銀座店", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        G().RootFolder = c.root;
        QDir().mkpath(dataRoot());
        storeStores({{"本店", 2}}, 2);
        QDir(dataRoot() + "本店").removeRecursively();
        const int held = ::open(QFile::encodeName(data).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        setHeldDataFolder([held] { return held; });
        const auto release = qScopeGuard([held] {
            setHeldDataFolder(nullptr);
            ::close(held);
        });
        StoreFolderRename rename(0, "本店", "銀座店");
        ASSERT_EQ(rename.way(), StoreFolderRename::Way::Make);
        ASSERT_TRUE(rename.prepare()) << qPrintable(rename.problem());
        const QString path = QDir::toNativeSeparators(dataRoot() + "銀座店");
        c.meanwhile();
        const TreeContents there = treeContents(data), other = treeContents(drive.path() + "/other");
        const QString told = rename.dropPrepared();
        EXPECT_EQ(told.isEmpty(), !c.left) << qPrintable(told);
        EXPECT_EQ(told.contains(path), c.left) << qPrintable(told);
        EXPECT_EQ(QFileInfo(c.where).isDir(), c.left);
        EXPECT_EQ(treeContents(data), there);
        EXPECT_EQ(treeContents(drive.path() + "/other"), other);
        for (const QString& dir : {data, moved, drive.path() + "/other"}) QDir(dir).removeRecursively();
        G().RootFolder = kDataFolder;
        drive.makeRoot();
    }
}

// An older name leading out of the data folder ("../店": the earlier
// program's system put its folder beside the data folder): before the
// rename the clerk hears that nothing comes from there. Cancel leaves all
// as it was; OK renames the store and makes its new folder. The folder
// outside is never touched.
TEST_F(StoreRegisterTest, AnOlderNameLeadingOutOfTheDataFolderIsToldBeforeTheRename)
{
    const QString outside = drive.path() + "/店";
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        storeStores({{"../店", 2}, {"二号店", 4}}, 4);
        writeBytes(outside + "/meibo.dat", "the roster there\r\n");
        const TreeContents there = treeContents(outside);
        const QByteArray list = readBytes(rootFile("misena.dat"));
        open();
        click(0);
        {
            MsgBoxScript s;
            s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                     Msg::OK);
            s.expect(QStringLiteral("店舗「../店」の名前はデータのフォルダ %1 の外を指すため、そこにあるデータは"
                                    "新しい名前の店舗には移りません。\r店舗名を変更しますか？")
                         .arg(QDir::toNativeSeparators(QDir::cleanPath(dataRoot()))),
                     ok ? Msg::OK : Msg::Cancel, "変更確認", Msg::OKCancel | Msg::Exclamation);
            renameWith<frmMeibo>("銀座店");
            win->cmdname_Click(2);
        }
        EXPECT_EQ(G().TenpoName[0], ok ? "銀座店" : "../店");
        EXPECT_EQ(folderExists("銀座店"), ok);
        EXPECT_EQ(readBytes(rootFile("misena.dat")) == list, !ok);
        EXPECT_EQ(treeContents(outside), there);
        TearDown();
        QDir(dataRoot() + "銀座店").removeRecursively();
    }
}

TEST_F(StoreRegisterTest, ShowingAStoreIsNoEditTypingIs)
{
    storeStores(threeStores(), 6);
    storeAddresses();
    open();
    click(0);
    EXPECT_EQ(win->Combo2[0]->Text(), "東京都");
    EXPECT_EQ(win->Combo2[1]->Text(), "港区");
    EXPECT_EQ(win->Combo2[2]->Text(), "麻布");
    EXPECT_EQ(detail(0), "1-1");
    EXPECT_EQ(detail(3), "106");
    EXPECT_FALSE(win->changed());
    win->Text2[0]->setText("1-1,5");
    EXPECT_EQ(G().TenpoBanti[0], "1-15");
    EXPECT_TRUE(win->changed());
}

// After every refill of the list the detail boxes show the store chosen
// then, and only it: the new store after an insert (at the end, or before
// the store chosen), the store renamed after a rename, the store that took
// the deleted one's place after a delete. Edits reach no other store.
TEST_F(StoreRegisterTest, AfterEveryRefillTheDetailBoxesShowTheStoreChosenOrNone)
{
    enum Step { Insert, InsertBefore, Delete, Rename };
    for (Step step : {Insert, InsertBefore, Delete, Rename}) {
        SCOPED_TRACE(int(step));
        storeStores(threeStores(), 6);
        open();
        click(1);
        int chosen = -1;
        switch (step) {
        case Insert:
            win->List1->setListIndex(-1);
            insert("A");
            chosen = 3;
            break;
        case InsertBefore:
            insert("A");
            chosen = 1;
            break;
        case Delete: {
            MsgBoxScript s;
            s.expect(deleteQuestion(G().TenpoName[1]), Msg::OK);
            s.expect("本当に削除しますか？", Msg::OK);
            win->cmdname_Click(1);
            chosen = 1;
            break;
        }
        case Rename:
            rename(1, "二号館");
            chosen = 1;
            break;
        }
        const QList<Store> before = [] {
            QList<Store> r;
            for (int i = 0; i < G().TenpoCount; ++i)
                r.append({G().TenpoName[i], G().TenpoId[i], G().TenpoAdr1[i], G().TenpoAdr2[i], G().TenpoAdr3[i],
                          G().TenpoBanti[i], G().TenpoTel[i], G().TenpoFax[i], G().TenpoYubin[i]});
            return r;
        }();
        EXPECT_EQ(win->List1->ListIndex(), chosen);
        EXPECT_TRUE(win->Text2[1]->isEnabled());
        EXPECT_EQ(detail(1), G().TenpoTel[chosen]);
        // Edits that reach the boxes change the store chosen alone.
        win->Text2[1]->setText("999");
        for (int i = 0; i < G().TenpoCount; ++i) {
            EXPECT_EQ(G().TenpoTel[i], i == chosen ? QString("999") : before[i].tel);
            EXPECT_EQ(G().TenpoAdr1[i], before[i].adr1);
        }
        // A click shows and unlocks another store.
        click(0);
        EXPECT_TRUE(win->Text2[1]->isEnabled());
        EXPECT_EQ(detail(1), G().TenpoTel[0]);
        TearDown();
    }
}

TEST_F(StoreRegisterTest, MovesCarryTheDetails)
{
    storeStores(threeStores(), 6);
    open();
    click(0);
    win->Command4_Click(3);
    EXPECT_EQ(G().TenpoName[2], "本店");
    EXPECT_EQ(G().TenpoId[2], 2);
    EXPECT_EQ(G().TenpoAdr1[2], "東京都");
    EXPECT_EQ(G().TenpoTel[2], "03-1");
    EXPECT_EQ(G().TenpoYubin[2], "106");
    EXPECT_EQ(G().TenpoTel[0], "06-1");
    EXPECT_EQ(detail(1), "03-1");
}

TEST_F(StoreRegisterTest, ChoiceListsFollowThePickedLevels)
{
    storeStores(threeStores(), 6);
    storeAddresses();
    open();
    click(2);
    ComboBox* lv1 = win->Combo2[0];
    ComboBox* lv2 = win->Combo2[1];
    ComboBox* lv3 = win->Combo2[2];
    EXPECT_EQ(lv1->ListCount(), 2);
    lv1->setListIndex(0);
    EXPECT_EQ(G().TenpoAdr1[2], "東京都");
    EXPECT_TRUE(win->changed());
    ASSERT_EQ(lv2->ListCount(), 2);
    EXPECT_EQ(lv2->List(1), "新宿区");
    lv2->setListIndex(0);
    ASSERT_EQ(lv3->ListCount(), 2);
    EXPECT_EQ(lv3->List(0), "六本木");
    lv3->setListIndex(0);
    EXPECT_EQ(G().TenpoAdr3[2], "六本木");

    // Typing at level 1 empties the lower choice lists, not the stored texts.
    lv1->setText("東京");
    EXPECT_EQ(lv2->ListCount(), 0);
    EXPECT_EQ(lv3->ListCount(), 0);
    EXPECT_EQ(G().TenpoAdr1[2], "東京");
    EXPECT_EQ(G().TenpoAdr2[2], "港区");
    EXPECT_EQ(G().TenpoAdr3[2], "六本木");
}

TEST_F(StoreRegisterTest, NewAddressNamesAreSavedOrDroppedWithTheList)
{
    for (bool save : {true, false}) {
        SCOPED_TRACE(save);
        storeStores(threeStores(), 6);
        storeAddresses();
        open();
        click(2);
        win->Combo2[0]->setText("京都府");
        win->Combo2_LostFocus(0);
        EXPECT_EQ(G().SitemCount1, 3);
        EXPECT_EQ(G().SitemLv1[2], "京都府");
        EXPECT_EQ(win->Combo2[0]->List(2), "京都府");
        win->Combo2[1]->setText("左京区");
        win->Combo2_LostFocus(1);
        EXPECT_EQ(G().SitemCount2[2], 1);
        EXPECT_EQ(G().SitemLv2[2][0], "左京区");
        {
            MsgBoxScript s;
            s.expect("店舗名簿に変更があります。保存しますか？", save ? Msg::Yes : Msg::No);
            if (!save) s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::Yes);
            win->Command6_Click();
        }
        EXPECT_EQ(G().SitemCount1, save ? 3 : 2);
        clearSitem();
        ASSERT_EQ(yomiSitem(rootFile("Sitem.dat")), ReadStatus::Ok);
        EXPECT_EQ(G().SitemCount1, save ? 3 : 2);
        win.reset();
    }
}

TEST_F(StoreRegisterTest, ShownStoreSetsTheLevelPositionsForNamesTypedBelow)
{
    storeStores(threeStores(), 6);
    storeAddresses();
    open();
    // Pick 東京都 > 港区 for the third store: the positions point there.
    click(2);
    win->Combo2[0]->setListIndex(0);
    win->Combo2[1]->setListIndex(0);
    // Show 二号店 (大阪府 > 北区) and type a district: it is filed under
    // 大阪府 > 北区, the entries the boxes show.
    click(1);
    win->Combo2[2]->setText("梅田");
    win->Combo2_LostFocus(2);
    EXPECT_EQ(G().SitemCount3[1][0], 1);
    EXPECT_EQ(G().SitemLv3[1][0][0], "梅田");
    EXPECT_EQ(G().SitemCount3[0][0], 2);

    // A store whose higher levels are not in the list files nothing below.
    storeStores({{"X", 2, "北海道", "札幌市", "", "", "", "", ""}}, 2);
    TearDown();
    open();
    click(0);
    win->Combo2[2]->setText("中央");
    win->Combo2_LostFocus(2);
    win->Combo2[1]->setText("旭川市");
    win->Combo2_LostFocus(1);
    for (int a = 0; a < G().SitemCount1; ++a) {
        for (int c = 0; c < G().SitemCount2[a]; ++c) {
            EXPECT_NE(G().SitemLv2[a][c], "旭川市");
            for (int t = 0; t < G().SitemCount3[a][c]; ++t) EXPECT_NE(G().SitemLv3[a][c][t], "中央");
        }
    }
    // Once level 1 is left, its name is added and lower names go under it.
    win->Combo2_LostFocus(0);
    win->Combo2_LostFocus(1);
    EXPECT_EQ(G().SitemLv1[2], "北海道");
    EXPECT_EQ(G().SitemLv2[2][0], "旭川市");
}

TEST_F(StoreRegisterTest, AFullAddressLevelIsNotExtended)
{
    storeStores(threeStores(), 6);
    clearSitem();
    G().SitemCount1 = 51;
    for (int i = 0; i <= 50; ++i) G().SitemLv1[i] = QString("県%1").arg(i);
    ASSERT_TRUE(hozonSitem(rootFile("Sitem.dat")));
    open();
    click(2);
    win->Combo2[0]->setText("新県");
    MsgBoxScript s;
    s.expect("住所の候補はこれ以上追加できません。", Msg::OK);
    win->Combo2_LostFocus(0);
    EXPECT_EQ(G().SitemCount1, 51);
    EXPECT_EQ(G().TenpoAdr1[2], "新県");
}

// A name too long for a folder, the name of a file of the data root, or a
// folder that cannot be made: the store is refused and nothing is saved.
TEST_F(StoreRegisterTest, NamesWithoutAFolderAreRefusedBeforeAnythingIsSaved)
{
    storeStores({{"A", 1}}, 1);
    const QByteArray misena = readBytes(rootFile("misena.dat"));
    QFile::link(drive.path() + "/nowhere/at/all", dataRoot() + "dangling");
    open();
    const QString longName = QString(86, QChar(0x3042)); // 258 bytes
    for (const QString& name : {longName, QString("ttid.dat"), QString("misena.dat"), QString("dangling")}) {
        SCOPED_TRACE(name.left(12).toStdString());
        const QString message = storeNameProblem(name, -1);
        EXPECT_FALSE(message.isEmpty());
        MsgBoxScript s;
        s.expect(message, Msg::OK);
        insert(name);
        s.verify();
        EXPECT_EQ(G().TenpoCount, 1);
    }
    EXPECT_FALSE(storeNameProblem("ttid.dat", 0).isEmpty()); // nor as a new name of A
    EXPECT_TRUE(storeNameProblem("A", 0).isEmpty());
    EXPECT_EQ(readBytes(rootFile("misena.dat")), misena);

    // The data root gone while the window is open: the folder cannot be
    // made, and the clerk reads why; the data root is not made again.
    QDir(dataRoot()).removeRecursively();
    {
        MsgBoxScript s;
        s.expect("店舗「B」のフォルダを作成できませんでした（" + systemReason(ENOENT) + "）。店舗は登録していません。",
                 Msg::OK);
        insert("B");
    }
    EXPECT_EQ(G().TenpoCount, 1);
    EXPECT_FALSE(QFileInfo::exists(dataRoot()));
}

// A save the clerk stops for one of its files writes none of them: with
// misena.dat found damaged, いいえ to its save question leaves the store
// list, the ID counters and the address list byte for byte as they were,
// and the edits stay on screen; はい then writes all three. (The counters
// and the address list were once written anyway, so the store list and its
// ID counter disagreed.)
TEST_F(StoreRegisterTest, NoOverADamagedStoreListWritesNoneOfItsFiles)
{
    storeStores(threeStores(), 6);
    storeAddresses();
    const QString misena = rootFile("misena.dat"), ttid = rootFile("ttid.dat"), sitem = rootFile("Sitem.dat");
    const QByteArray whole = readBytes(misena);
    writeBytes(misena, whole.chopped(2)); // its last line end missing
    open();
    EXPECT_EQ(drive.damagedNotices, QStringList{misena});
    insert("新店");
    const int added = G().TenpoCount - 1;
    ASSERT_EQ(G().TenpoName[added], "新店");
    click(added);
    win->Combo2[0]->setText("京都府");
    win->Combo2_LostFocus(0);
    const QByteArray before[] = {readBytes(misena), readBytes(ttid), readBytes(sitem)};

    drive.saveOverDamagedAnswer = false;
    win->Command5->click();
    EXPECT_EQ(drive.saveOverDamagedQuestions, QStringList{misena});
    EXPECT_EQ(readBytes(misena), before[0]);
    EXPECT_EQ(readBytes(ttid), before[1]);
    EXPECT_EQ(readBytes(sitem), before[2]);
    EXPECT_TRUE(win->changed());
    EXPECT_TRUE(drive.writeFailedNotices.isEmpty());

    drive.saveOverDamagedAnswer = true;
    win->Command5->click();
    EXPECT_EQ(drive.saveOverDamagedQuestions.size(), 2);
    EXPECT_FALSE(win->changed());
    const qint32 newId = G().TenpoId[added];
    // What the files hold (each reader clears what it fills first).
    ASSERT_EQ(yomiMisena(misena), ReadStatus::Ok);
    EXPECT_EQ(G().TenpoName[added], "新店");
    EXPECT_EQ(G().TenpoAdr1[added], "京都府");
    ASSERT_EQ(yomiTtid(ttid), ReadStatus::Ok);
    EXPECT_EQ(G().IdTenpo, newId);
    ASSERT_EQ(yomiSitem(sitem), ReadStatus::Ok);
    EXPECT_EQ(G().SitemLv1[2], "京都府");
}

// ---- Killed in the middle of its save

// The child: the parent's drive, the store register's insert or rename up
// to its save, then the save armed to be killed at a rename. What the data
// folder holds just before the save is kept beside it for the parent.
TEST_F(StoreRegisterTest, CrashChild)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    G().Drive = dir;
    ASSERT_EQ(yomiTtid(rootFile("ttid.dat")), ReadStatus::Ok);
    open();
    // A new store, the data folder held as the running program holds it:
    // its folder's make held back while the parent replaces the data folder.
    if (crashChildCase() == "held") {
        const int held = ::open(QFile::encodeName(dir + "/vorndal").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        setHeldDataFolder([held] { return held; });
        keepChildTold(dir);
        ASSERT_TRUE(failAtRename());
        insert("四号店");
        setHeldDataFolder(nullptr);
        ::close(held);
        childSaveEnded(G().TenpoCount == 4);
        return;
    }
    // A rename whose save is left to the next start: every box is told and
    // answered OK (the rename's question too), nothing else scripted.
    if (crashChildCase() == "rename-left") {
        keepChildTold(dir);
        click(0);
        renameWith<frmMeibo>("銀座店");
        ASSERT_TRUE(failAtRename());
        win->cmdname_Click(2);
        childSaveEnded(win->List1->List(0) == "銀座店" && G().TenpoName[0] == "銀座店");
        return;
    }
    const bool renaming = crashChildCase().startsWith("rename");
    if (renaming) {
        click(0);
        MsgBoxScript s;
        s.expect("名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。",
                 Msg::OK);
        renameWith<frmMeibo>("銀座店");
        keepTree(dir + "/before.tree", treeContents(dir + "/vorndal"));
        ASSERT_TRUE(failAtRename());
        win->cmdname_Click(2);
        childSaveEnded(G().TenpoName[0] == "銀座店" && !win->changed());
    } else {
        insert("四号店");
        keepTree(dir + "/before.tree", treeContents(dir + "/vorndal"));
        ASSERT_TRUE(failAtRename());
        win->Command5_Click();
        childSaveEnded(!win->changed());
    }
}

// Killed at each rename of its save, then started again: the store list,
// its counters, the address list and the store folders are all as they were
// before the save or all as the save left them; a renamed store's data is
// under the name the list gives it, and nothing of the save's own is left.
// So for a store of an older list too: its folder as an older installation
// made it ("本|店", a hidden ".隠し店") moved, or its files in the sample
// data's root copied (the folder made for them before the save may stay,
// empty, with the old name).
TEST_F(StoreRegisterTest, KilledAtEachRenameOfItsSaveTheListAndFoldersAgree)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    const QByteArray roster = "the roster of the store\r\n";
    const QMap<QString, QString> firstNames = {
        {"rename-older", "本|店"}, {"rename-hidden", ".隠し店"}, {"rename-sample", "sample"}};
    for (const QString which : {"insert", "rename", "rename-older", "rename-hidden", "rename-sample"}) {
        SCOPED_TRACE(which.toStdString());
        const QString first = firstNames.value(which, "本店");
        QList<Store> stores = threeStores();
        stores[0].name = first;
        storeStores(stores, 6);
        storeAddresses();
        writeBytes(dataRoot() + first + "/meibo.dat", roster);
        if (which == "rename-sample") writeBytes(dataRoot() + "sample/misena.dat", "the sample stores\r\n");
        const TreeContents start = treeContents(drive.path() + "/vorndal");
        std::vector<std::pair<TreeContents, TreeContents>> kills; // before the save, after the start
        TreeContents saved;
        for (int n = 1; n <= 10 && saved.isEmpty(); ++n) {
            SCOPED_TRACE(n);
            putTree(drive.path() + "/vorndal", start);
            const CrashChildRun run = runCrashChild("StoreRegisterTest.CrashChild", drive.path(), n, RenameFault::Kill,
                                                    {"LUMORA_CRASH_CASE=" + which});
            ASSERT_TRUE(run.armed) << qPrintable(run.output);
            if (run.ended) {
                ASSERT_TRUE(run.saved) << qPrintable(run.output);
                saved = treeContents(drive.path() + "/vorndal");
                continue;
            }
            ASSERT_TRUE(run.killed) << qPrintable(run.output);
            EXPECT_TRUE(finishInterruptedSaves());
            kills.push_back({keptTree(drive.path() + "/before.tree"), treeContents(drive.path() + "/vorndal")});
        }
        ASSERT_FALSE(saved.isEmpty());
        // The counters, the address list and the store list; the folder (or
        // the one file copied) too for a rename.
        EXPECT_EQ(kills.size(), which == "insert" ? 3u : 4u);
        for (size_t i = 0; i < kills.size(); ++i) {
            TreeContents oldWithFolder = kills[i].first;
            oldWithFolder.insert(QStringLiteral("銀座店"), "<folder>");
            const TreeContents& after = kills[i].second;
            EXPECT_TRUE(after == kills[i].first || after == oldWithFolder || after == saved) << "kill at rename " << i + 1;
            EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
        }
        if (which.startsWith("rename")) {
            EXPECT_EQ(saved.value(QStringLiteral("銀座店/meibo.dat")), roster);
            // The sample data's root keeps all it held; a folder of the
            // store's own went with it.
            EXPECT_EQ(saved.contains(first), which == "rename-sample");
            for (auto it = start.begin(); it != start.end(); ++it)
                if (it.key().startsWith("sample")) {
                    EXPECT_EQ(saved.value(it.key()), it.value()) << qPrintable(it.key());
                }
        }
        putTree(drive.path() + "/vorndal", start);
        resetSharedState();
        G().Drive = drive.path();
        G().RootFolder = kDataFolder;
    }
}

// A rename whose save is left to the next start: the folder took its new
// name, then the rename of the ID counters' file fails with an
// input/output error, and so does the write of the mark that would undo
// the save, so its record stays at "commit". The save tells once that the
// next start finishes it; the register shows 銀座店 and adds nothing of its
// own; the next start finishes it: the list and the folder are 銀座店, the
// store's data in it. (The register then said the store list could not be
// saved and the name was not changed, and showed 本店 again.)
TEST_F(StoreRegisterTest, ARenameTheNextStartFinishesShowsTheNewName)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    storeStores(threeStores(), 6);
    storeAddresses();
    const QByteArray roster = "the roster of the store\r\n";
    writeBytes(dataRoot() + "本店/meibo.dat", roster);
    const CrashChildRun run =
        runCrashChild("StoreRegisterTest.CrashChild", drive.path(), 2, RenameFault::Fail,
                      {"LUMORA_CRASH_CASE=rename-left", "LUMORA_CRASH_ALSO=pwrite64:error=EIO:when=2"});
    ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
    const QString told = childTold(drive.path());
    EXPECT_TRUE(run.saved) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("ttid.dat を新しい内容に置き換えられませんでした（%1）").arg(systemReason(EIO))))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("この保存は、次に Lumora を起動したときに最後まで終わらせます（保存した内容になります）")))
        << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("変更していません"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("保存されていません"))) << qPrintable(told);
    // The next start.
    EXPECT_TRUE(finishInterruptedSaves());
    ASSERT_EQ(yomiMisena(rootFile("misena.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().TenpoName[0], "銀座店");
    EXPECT_EQ(readBytes(dataRoot() + "銀座店/meibo.dat"), roster);
    EXPECT_FALSE(folderExists("本店"));
    EXPECT_EQ(ownSaveFiles(drive.path()), QStringList());
}

// A store inserted while the data folder is replaced: the folder checked,
// its make held back meanwhile, the data folder moved away and another put
// under its name. Nothing is made in the folder put in its place; the
// folder went where the check found the data folder (the folder held), the
// clerk is told why, and the store is not registered. (The folder was made
// by its path after the check: in the folder put in its place.)
TEST_F(StoreRegisterTest, AStoreInsertedWhileTheDataFolderIsReplacedMakesNothingThere)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    storeStores(threeStores(), 6);
    const QString data = drive.path() + "/vorndal", held = drive.path() + "/held";
    const TreeContents before = treeContents(data);
    const TreeContents other = {{"misena.dat", "another data folder's stores\r\n"}};
    const auto child = startCrashChild("StoreRegisterTest.CrashChild", drive.path(), 1, RenameFault::Delay,
                                       {"LUMORA_CRASH_CASE=held"}, "mkdirat");
    ASSERT_TRUE(childHeldAtCall(*child, SYS_mkdirat));
    ASSERT_TRUE(QDir().rename(data, held));
    putTree(data, other);
    const CrashChildRun run = finishCrashChild(*child, drive.path());
    ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
    EXPECT_FALSE(run.saved);
    const QString told = childTold(drive.path());
    EXPECT_TRUE(told.startsWith(QStringLiteral("店舗「四号店」のフォルダを作成できませんでした（"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("移されたか"))) << qPrintable(told);
    EXPECT_EQ(treeContents(data), other);
    TreeContents madeThere = before;
    madeThere.insert(QStringLiteral("四号店"), "<folder>");
    EXPECT_EQ(treeContents(held), madeThere);
}

// A name refused leaves the clerk where he can mend it, by keyboard alone
// in the register opened as the menu opens it: refused at 挿入 (one already
// in the list, one the rule refuses), he is in the name box with the name
// selected, so what he types replaces it; refused at 変更, the store stays
// chosen with 変更 and 削除 armed and the clerk on 変更, so Space asks again.
TEST_F(StoreRegisterTest, ARefusedNameLeavesTheClerkWhereHeCanMendIt)
{
    storeStores(threeStores(), 6);
    G().TourokuMode = 0;
    win = std::make_unique<frmtenpo>();
    const QString confirm = "名前を変更しても過去のデータはそのまま維持されます\r異なる店舗にする場合は「削除」「挿入」を行ってください。";
    const auto inserts = [&] {
        for (const QString& name : QStringList{"二号店", "a:b"}) {
            SCOPED_TRACE(name.toStdString());
            win->Text1->setFocus(Qt::TabFocusReason);
            typeAtFocus(name);
            pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), win->cmdname[0]);
            {
                MsgBoxScript s;
                s.expect(name == "二号店" ? QStringLiteral("同じ名前があります") : storeNameProblem(name, -1), Msg::OK);
                spaceAtFocus();
            }
            EXPECT_EQ(G().TenpoCount, 3);
            EXPECT_EQ(QApplication::focusWidget(), win->Text1);
            EXPECT_EQ(win->Text1->selectedText(), name);
            typeAtFocus("四");
            EXPECT_EQ(win->Text1->Text(), "四");
            win->Text1->selectAll();
            pressAtFocus(Qt::Key_Backspace);
        }
    };
    const auto renames = [&] {
        for (const QString& name : QStringList{"本店", "a:b"}) {
            SCOPED_TRACE(name.toStdString());
            win->List1->setListIndex(-1);
            win->List1->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Down);
            pressAtFocus(Qt::Key_Down);
            ASSERT_EQ(win->List1->ListIndex(), 1);
            win->cmdname[2]->setFocus(Qt::TabFocusReason);
            {
                MsgBoxScript s;
                s.expect(confirm, Msg::OK);
                s.expect(name == "本店" ? QStringLiteral("同じ名前があります") : storeNameProblem(name, 1), Msg::OK);
                renameWith<frmMeibo>(name);
                spaceAtFocus();
            }
            QApplication::processEvents(); // the register active again as the dialog went
            EXPECT_EQ(G().TenpoName[1], "二号店");
            EXPECT_EQ(win->List1->ListIndex(), 1);
            EXPECT_TRUE(win->cmdname[1]->isEnabled());
            EXPECT_TRUE(win->cmdname[2]->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), win->cmdname[2]);
            MsgBoxScript s;
            s.expect(confirm, Msg::Cancel);
            spaceAtFocus();
        }
    };
    QTimer::singleShot(0, [&] {
        makeActive(win.get());
        inserts();
        renames();
        win->Unload();
    });
    EXPECT_TRUE(win->showModal());
}
