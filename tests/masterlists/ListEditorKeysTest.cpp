// The list editors worked by keys as a clerk works them: the entry shown
// chosen is chosen, a rename refused leaves him on 変更, no ID is issued
// past the largest 32-bit number, and an edit undone leaves nothing to ask.
#include "FocusMark.h"
#include "KeyPresses.h"
#include "ListTestUtil.h"
#include "DefaultLists.h"
#include "Lookups.h"
#include "StoreFolders.h"
#include "StoreSettingsFiles.h"
#include "frmKinmu.h"
#include "frmiin.h"
#include "frmiin2.h"
#include "frmiin3.h"
#include "frmiinGK.h"
#include "frmtenpo.h"

#include <QDir>
#include <QScopeGuard>
#include <QTimer>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr qint32 kTop = std::numeric_limits<qint32>::max();

// A window whose activation can come once more, late, as a window manager
// sends it after the dialog's return.
template <class W>
class Late : public W {
public:
    void activatedAgain() { this->Form_Activate(); }
};

// The pieces of an editor a clerk works by keys.
struct EditorKeys {
    Form* window;
    ListBox* list;
    TextBox* nameBox;
    QPushButton *insert, *remove, *rename;
    QPushButton* up; // ∧
    std::function<void()> activatedAgain;
};

template <class W>
std::unique_ptr<Late<W>> editor(EditorKeys& keys)
{
    auto w = std::make_unique<Late<W>>();
    keys.window = w.get();
    keys.activatedAgain = [p = w.get()] { p->activatedAgain(); };
    return w;
}

class ListEditorKeys : public ListTest {
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        auto& g = G();
        clearMisena();
        g.TenpoCount = 2;
        g.TenpoName[0] = "本店";
        g.TenpoId[0] = 2;
        g.TenpoName[1] = "二号店";
        g.TenpoId[1] = 4;
        g.IdTenpo = 4;
        for (int i = 0; i < 2; ++i) QDir().mkpath(dataRoot() + g.TenpoName[i]);
        ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
        ASSERT_TRUE(hozonTtid(rootFile("ttid.dat")));
        g.YusenTenpo = 0;
    }
    // Two managers, 佐藤 and 鈴木; two work kinds of 本店, 早番 and 遅番.
    static void twoManagers(qint32 counter)
    {
        auto& g = G();
        clearKanri();
        g.KanriCount = 2;
        g.KanriName[0] = "佐藤";
        g.KanriId[0] = 2;
        g.KanriName[1] = "鈴木";
        g.KanriId[1] = 4;
        ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));
        g.IdKanri = counter;
    }
    // Two entries in every list the frame's editors edit, each in its file:
    // the managers, two account items with two sub-accounts of the first,
    // two suppliers (the second paid in cash), two bank accounts, and the
    // two stores, the second with a telephone number.
    static void twoOfEveryList()
    {
        auto& g = G();
        twoManagers(4);
        clearTekiyou();
        g.TekiyouCount = 2;
        g.TekiyouName[0] = "水道光熱費";
        g.TekiyouId[0] = 13;
        g.TekiyouName[1] = "消耗品費";
        g.TekiyouId[1] = 15;
        ASSERT_TRUE(hozonTekiyou(rootFile("tekiyou.dat")));
        clearTy();
        g.TyCount = 2;
        g.TyName[0] = "電気";
        g.TyId[0] = 2;
        g.TyOya[0] = 13;
        g.TyName[1] = "ガス";
        g.TyId[1] = 4;
        g.TyOya[1] = 13;
        ASSERT_TRUE(hozonTy(rootFile("ty.dat")));
        clearSiire();
        g.SiireCount = 2;
        g.SiireName[0] = "酒屋";
        g.SiireId[0] = 2;
        g.SiireSimebi[0] = 20;
        g.SiireTuki[0] = 1;
        g.SiireName[1] = "八百屋";
        g.SiireId[1] = 4;
        g.SiireKubun[1] = 1;
        g.SiireSimebi[1] = 31;
        g.SiireTuki[1] = 1;
        ASSERT_TRUE(hozonSiire(rootFile("siire.dat")));
        clearKouza();
        g.KouzaCount = 2;
        g.KouzaName[0] = "中央銀行";
        g.KouzaId[0] = 2;
        g.KouzaName[1] = "港銀行";
        g.KouzaId[1] = 4;
        ASSERT_TRUE(hozonKouza(rootFile("kouza.dat")));
        g.TenpoTel[1] = "03-1234-5678";
        ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
        g.UrikakeMode = 0;
    }
    static void kinds(const QStringList& names, qint32 lastId, qint32 counter)
    {
        auto& g = G();
        clearKinmu();
        g.KinmuCount = qint16(names.size());
        for (int i = 0; i < names.size(); ++i) {
            g.KinmuName[i] = names[i];
            g.KinmuMark[i] = names[i].left(1);
            g.KinmuId[i] = i + 1 == names.size() ? lastId : i + 1;
        }
        ASSERT_TRUE(hozonKinmu(storeFile(0, "kinmu.dat").value()));
        clearKinmu();
        g.IdKinmu = counter;
    }
};

// The editor of a case, opened as the menu opens it.
enum class Editor { Stores, Managers, WorkKinds, AccountItems, SubAccounts, Suppliers, BankAccounts };

struct Opened {
    EditorKeys keys;
    std::unique_ptr<Form> owner;
};

Opened open(Editor e)
{
    Opened o;
    EditorKeys& k = o.keys;
    const auto frame = [&k](auto w) {
        k.list = w->List1;
        k.nameBox = w->Text1;
        k.insert = w->cmdname[0];
        k.remove = w->cmdname[1];
        k.rename = w->cmdname[2];
        k.up = w->Command4[0];
        return w;
    };
    switch (e) {
    case Editor::Stores:
        G().TourokuMode = 0;
        o.owner = frame(editor<frmtenpo>(k));
        break;
    case Editor::Managers:
    case Editor::AccountItems:
        G().TourokuMode = e == Editor::Managers ? 1 : 2;
        o.owner = frame(editor<frmiin>(k));
        break;
    case Editor::SubAccounts: o.owner = frame(editor<frmiin3>(k)); break;
    case Editor::Suppliers: o.owner = frame(editor<frmiin2>(k)); break;
    case Editor::BankAccounts: o.owner = frame(editor<frmiinGK>(k)); break;
    case Editor::WorkKinds: {
        auto w = editor<frmKinmu>(k);
        k.list = w->List1;
        k.nameBox = w->Text3;
        k.insert = w->cmdname[0];
        k.remove = w->cmdname[1];
        k.rename = w->cmdname[2];
        k.up = w->Command4[0];
        o.owner = std::move(w);
        break;
    }
    }
    return o;
}

} // namespace

// A rename refused at 変更 (a name already in the list, a store name the
// rule refuses) leaves the clerk on 変更 with the entry chosen and its
// buttons armed, the boxes real ones over his window as on a screen; also
// when the window's activation comes after the dialog's return, as a
// window manager sends it.
TEST_F(ListEditorKeys, ARenameRefusedLeavesTheClerkOnChangeWithTheEntryChosen)
{
    struct Case {
        Editor editor;
        QString refused, told;
    };
    const Case cases[] = {
        {Editor::Stores, "Sift", storeNameProblem("Sift", 1)},
        {Editor::Stores, "本店", "同じ名前があります"},
        {Editor::Managers, "佐藤", "同じ名前があります"},
        {Editor::WorkKinds, "早番", "同じ名前があります"},
    };
    for (const Case& c : cases) {
        for (bool lateActivation : {false, true}) {
            SCOPED_TRACE(c.refused.toStdString() + (lateActivation ? ", activated late" : ""));
            twoManagers(4);
            kinds({"早番", "遅番"}, 2, 2);
            Opened o = open(c.editor);
            const EditorKeys& k = o.keys;
            QTimer::singleShot(0, [&] {
                const auto leave = qScopeGuard([&] { closeDropping(k.window); });
                makeActive(k.window);
                k.list->setFocus(Qt::TabFocusReason);
                pressAtFocus(Qt::Key_Down);
                pressAtFocus(Qt::Key_Down);
                ASSERT_EQ(k.list->ListIndex(), 1);
                k.rename->setFocus(Qt::TabFocusReason);
                {
                    RealMsgBoxes boxes;
                    renameWith<RenameDialog>(c.refused);
                    spaceAtFocus();
                    ASSERT_FALSE(boxes.texts.isEmpty());
                    EXPECT_EQ(boxes.texts.last(), c.told);
                }
                if (lateActivation) {
                    k.activatedAgain();
                    makeActive(k.window);
                }
                QApplication::processEvents(); // the window active again as the dialog and the box went
                EXPECT_EQ(k.list->ListIndex(), 1);
                EXPECT_EQ(k.list->List(1), c.editor == Editor::Stores      ? "二号店"
                                           : c.editor == Editor::Managers ? "鈴木"
                                                                          : "遅番");
                EXPECT_TRUE(k.rename->isEnabled());
                EXPECT_TRUE(k.remove->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), k.rename);
                MsgBoxScript none; // nothing changed, nothing asked
                k.window->Unload();
            });
            EXPECT_TRUE(k.window->showModal());
        }
    }
}

// A rename cancelled (Escape in the dialog's name box) renames nothing and
// changes nothing: the entry still chosen, its buttons armed, the clerk on
// 変更, nothing written and nothing asked at closing; also when the
// window's activation comes after the dialog's return.
TEST_F(ListEditorKeys, ARenameCancelledChangesNothingAndLeavesTheClerkOnChange)
{
    for (Editor e : {Editor::Stores, Editor::Managers, Editor::WorkKinds}) {
        for (bool lateActivation : {false, true}) {
            SCOPED_TRACE(std::to_string(int(e)) + (lateActivation ? ", activated late" : ""));
            twoManagers(4);
            kinds({"早番", "遅番"}, 2, 2);
            const QStringList files = {rootFile("misena.dat"), rootFile("kanri.dat"), rootFile("ttid.dat"),
                                       storeFile(0, "kinmu.dat").value()};
            QList<QByteArray> before;
            for (const QString& f : files) before << readBytes(f);
            Opened o = open(e);
            const EditorKeys& k = o.keys;
            QStringList shown;
            QTimer::singleShot(0, [&] {
                const auto leave = qScopeGuard([&] { closeDropping(k.window); });
                makeActive(k.window);
                k.list->setFocus(Qt::TabFocusReason);
                pressAtFocus(Qt::Key_Down);
                pressAtFocus(Qt::Key_Down);
                ASSERT_EQ(k.list->ListIndex(), 1);
                shown = listItems(k.list);
                k.rename->setFocus(Qt::TabFocusReason);
                {
                    RealMsgBoxes boxes; // the store register's question before the dialog: OK
                    whenDialogShown<RenameDialog>([](RenameDialog& d) {
                        d.Text1->setFocus(Qt::TabFocusReason);
                        typeAtFocus("別名");
                        pressKey(d.Text1, Qt::Key_Escape);
                    });
                    spaceAtFocus();
                }
                if (lateActivation) {
                    k.activatedAgain();
                    makeActive(k.window);
                }
                QApplication::processEvents(); // the window active again as the dialog went
                EXPECT_EQ(listItems(k.list), shown);
                EXPECT_EQ(k.list->ListIndex(), 1);
                EXPECT_TRUE(k.rename->isEnabled());
                EXPECT_TRUE(k.remove->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), k.rename);
                MsgBoxScript none; // nothing changed, nothing asked
                EXPECT_TRUE(k.window->Unload());
            });
            EXPECT_TRUE(k.window->showModal());
            for (int i = 0; i < files.size(); ++i) EXPECT_EQ(readBytes(files[i]), before[i]) << qPrintable(files[i]);
        }
    }
}

// 挿入, by Enter in the name box or by Space on the button, leaves the clerk
// on the new entry in every list editor of the frame: the entry chosen (its
// buttons armed, what the editor shows of an entry showing it), the list
// focused, the name box emptied. A rename carried out then leaves the entry
// renamed chosen, in its place, with the clerk back on 変更 (the work kinds
// alike), the boxes real ones over his window as on a screen.
TEST_F(ListEditorKeys, AnInsertLeavesTheClerkOnTheNewEntryAndARenameOnChange)
{
    for (Editor e : {Editor::Stores, Editor::Managers, Editor::AccountItems, Editor::SubAccounts, Editor::Suppliers,
                     Editor::BankAccounts, Editor::WorkKinds}) {
        for (bool byButton : {false, true}) {
            if (e == Editor::WorkKinds && byButton) continue; // its insert is tried on its own
            SCOPED_TRACE(::testing::Message() << int(e) << (byButton ? " by 挿入" : " by Enter"));
            twoOfEveryList();
            kinds({"早番", "遅番"}, 2, 2);
            auto& g = G();
            if (e == Editor::SubAccounts) {
                // 補助科目一覧 opened on 売掛金, as the sales report opens it.
                g.TekiyouCount = 4;
                g.TekiyouName[2] = "売上";
                g.TekiyouId[2] = kSalesItemId;
                g.TekiyouName[3] = "売掛金";
                g.TekiyouId[3] = kReceivablesItemId;
                g.UrikakeMode = 1;
            }
            const int subAccounts = g.TyCount;
            // Names of their own each round (a store renamed keeps its folder).
            const QString added = byButton ? "新顔" : "新人", renamed = byButton ? "改名" : "別名";
            Opened o = open(e);
            const EditorKeys& k = o.keys;
            QTimer::singleShot(0, [&] {
                const auto leave = qScopeGuard([&] { closeDropping(k.window); });
                makeActive(k.window);
                if (e != Editor::WorkKinds) {
                    k.nameBox->setFocus(Qt::TabFocusReason);
                    typeAtFocus(added);
                    if (byButton) {
                        k.insert->setFocus(Qt::TabFocusReason);
                        spaceAtFocus();
                    } else {
                        pressAtFocus(Qt::Key_Return);
                    }
                    const int at = int(listItems(k.list).indexOf(added));
                    ASSERT_GE(at, 0);
                    EXPECT_EQ(k.list->ListIndex(), at);
                    EXPECT_EQ(QApplication::focusWidget(), k.list);
                    EXPECT_TRUE(k.remove->isEnabled());
                    EXPECT_TRUE(k.rename->isEnabled());
                    EXPECT_TRUE(k.up->isEnabled());
                    EXPECT_EQ(k.nameBox->Text(), "");
                    EXPECT_FALSE(k.insert->isEnabled());
                    if (e == Editor::Suppliers) {
                        auto* w = static_cast<frmiin2*>(k.window);
                        EXPECT_TRUE(w->Option1[1]->isEnabled());
                        EXPECT_TRUE(w->Option1[1]->Value()) << "the new supplier's panel, paid in cash";
                    }
                    if (e == Editor::Stores) {
                        EXPECT_TRUE(static_cast<frmtenpo*>(k.window)->Text2[1]->isEnabled());
                    }
                    if (e == Editor::SubAccounts) {
                        EXPECT_EQ(static_cast<frmiin3*>(k.window)->Combo1->Text(), "売掛金");
                        EXPECT_EQ(g.TyCount, subAccounts + 2) << "a credit customer with its twin under 売上";
                    }
                } else {
                    k.list->setFocus(Qt::TabFocusReason);
                    pressAtFocus(Qt::Key_Down);
                }
                // The entry chosen renamed from 変更.
                const int at = k.list->ListIndex();
                ASSERT_GE(at, 0);
                QStringList expected = listItems(k.list);
                expected[at] = renamed;
                k.rename->setFocus(Qt::TabFocusReason);
                {
                    RealMsgBoxes boxes; // the questions before the dialog: OK
                    renameWith<RenameDialog>(renamed);
                    spaceAtFocus();
                }
                QApplication::processEvents(); // the window active again as the dialog went
                EXPECT_EQ(listItems(k.list), expected);
                EXPECT_EQ(k.list->ListIndex(), at);
                EXPECT_TRUE(k.rename->isEnabled());
                EXPECT_TRUE(k.remove->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), k.rename);
            });
            EXPECT_TRUE(k.window->showModal());
        }
    }
}

// 削除 by keys in every list editor of the frame, its questions answered
// OK: the entry that took the deleted one's place is chosen (its buttons
// armed, what the editor shows of an entry showing it), the clerk on it in
// the list; the last one deleted, the clerk is on the empty list, its
// buttons out. The Enter that follows saves nothing: the list's file is as
// it was, until 保存.
TEST_F(ListEditorKeys, ADeleteLeavesTheClerkOnTheEntryInItsPlaceAndEnterSavesNothing)
{
    struct Case {
        Editor editor;
        const char* file;
        QString second; // the entry that takes the first's place
    };
    const Case cases[] = {
        {Editor::Stores, "misena.dat", "二号店"},        {Editor::Managers, "kanri.dat", "鈴木"},
        {Editor::AccountItems, "tekiyou.dat", "消耗品費"}, {Editor::SubAccounts, "ty.dat", "ガス"},
        {Editor::Suppliers, "siire.dat", "八百屋"},      {Editor::BankAccounts, "kouza.dat", "港銀行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        twoOfEveryList();
        const QString file = rootFile(c.file);
        const QByteArray stored = readBytes(file);
        Opened o = open(c.editor);
        const EditorKeys& k = o.keys;
        QTimer::singleShot(0, [&] {
            const auto leave = qScopeGuard([&] { closeDropping(k.window); });
            makeActive(k.window);
            k.list->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Down);
            ASSERT_EQ(k.list->ListIndex(), 0);
            k.remove->setFocus(Qt::TabFocusReason);
            {
                RealMsgBoxes boxes; // 本当に削除しますか？ and what comes before it: OK
                spaceAtFocus();
            }
            QApplication::processEvents(); // the window active again as the boxes went
            EXPECT_EQ(listItems(k.list), QStringList{c.second});
            EXPECT_EQ(k.list->ListIndex(), 0);
            EXPECT_EQ(QApplication::focusWidget(), k.list);
            EXPECT_TRUE(k.remove->isEnabled());
            EXPECT_TRUE(k.rename->isEnabled());
            if (c.editor == Editor::Suppliers) {
                EXPECT_TRUE(static_cast<frmiin2*>(k.window)->Option1[1]->Value()) << "八百屋's panel, paid in cash";
            }
            if (c.editor == Editor::Stores) {
                EXPECT_EQ(static_cast<frmtenpo*>(k.window)->Text2[1]->Text(), "03-1234-5678") << "二号店's boxes";
            }
            pressAtFocus(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), k.list);
            EXPECT_EQ(readBytes(file), stored) << "Enter saved the list";

            // The last one deleted: the clerk on the empty list.
            k.remove->setFocus(Qt::TabFocusReason);
            {
                RealMsgBoxes boxes;
                spaceAtFocus();
            }
            QApplication::processEvents();
            EXPECT_EQ(k.list->ListCount(), 0);
            EXPECT_EQ(QApplication::focusWidget(), k.list);
            EXPECT_FALSE(k.remove->isEnabled());
            EXPECT_FALSE(k.rename->isEnabled());
            pressAtFocus(Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), k.list);
            EXPECT_EQ(readBytes(file), stored) << "Enter saved the list";
        });
        EXPECT_TRUE(k.window->showModal());
        EXPECT_EQ(readBytes(file), stored) << "closed dropping the deletes";
    }
}

// The only work kind, shown chosen as the window opens, is acted on at once
// and deleted by keys alone; Down on it, or Space, chooses it again and
// keeps its buttons armed. Deleted, it leaves the time frame empty and
// locked and the clerk in the name box; a kind inserted from there is shown
// and chosen, its buttons armed.
TEST_F(ListEditorKeys, TheOnlyWorkKindIsDeletedByKeysAlone)
{
    kinds({"通常"}, 2, 2);
    Opened o = open(Editor::WorkKinds);
    const EditorKeys& k = o.keys;
    auto* w = static_cast<frmKinmu*>(k.window);
    QTimer::singleShot(0, [&] {
        const auto leave = qScopeGuard([&] { closeDropping(k.window); });
        makeActive(k.window);
        EXPECT_EQ(k.list->ListIndex(), 0);
        EXPECT_EQ(w->fraTime->title(), "通常の勤務時間設定");
        EXPECT_TRUE(k.remove->isEnabled());
        EXPECT_TRUE(k.rename->isEnabled());
        k.list->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        spaceAtFocus();
        EXPECT_EQ(k.list->ListIndex(), 0);
        EXPECT_TRUE(k.remove->isEnabled());
        for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != k.remove; ++tabs) pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), k.remove);
        {
            MsgBoxScript s;
            s.expect(QStringLiteral("勤務「通常」を削除します。シフト表でこの勤務を予定した日は、勤務時間だけの「Help」と"
                                     "表示され、次にその月のシフト表を保存したときに「Help」として保存されます。"
                                     "個人データの曜日ごとの勤務にこの勤務を選んだ曜日は、シフト表に予定が入らなくなります。"
                                     "本当に削除しますか？"), Msg::OK, "削除");
            spaceAtFocus();
        }
        EXPECT_EQ(G().KinmuCount, 0);
        EXPECT_EQ(k.list->ListCount(), 0);
        EXPECT_FALSE(k.remove->isEnabled());
        EXPECT_EQ(w->fraTime->title(), "勤務時間設定");
        for (TextBox* t : {w->Text1[0], w->Text2[0], w->Text1[1], w->Text2[1]}) EXPECT_EQ(t->Text(), "0");
        EXPECT_EQ(w->Text4->Text(), "");
        EXPECT_FALSE(w->fraTime->isEnabled());
        EXPECT_FALSE(w->Text4->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), k.nameBox);

        typeAtFocus("遅番");
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(listItems(k.list), QStringList{"遅番"});
        EXPECT_EQ(k.list->ListIndex(), 0);
        EXPECT_TRUE(k.remove->isEnabled());
        EXPECT_TRUE(k.rename->isEnabled());
        EXPECT_EQ(w->fraTime->title(), "遅番の勤務時間設定");
        EXPECT_TRUE(w->fraTime->isEnabled());
        EXPECT_EQ(w->Text4->Text(), "遅");
        MsgBoxScript s;
        s.expect("データを保存しますか", Msg::No);
        k.window->Unload();
    });
    EXPECT_TRUE(k.window->showModal());
}

// 挿入 at the last ID: when the ID rule would pass 2,147,483,647 (the counter
// or an ID already in the file at the top) the insert is refused with the
// message every ID issuer gives, nothing added, the counter as it was; the
// last ID itself is still issued.
TEST_F(ListEditorKeys, InsertAtTheLastIdIsRefusedWithNothingAdded)
{
    struct Case {
        Editor editor;
        qint32 largestId, counter;
        bool refused;
    };
    const Case cases[] = {
        {Editor::Managers, 4, kTop - 2, false}, {Editor::Managers, 4, kTop - 1, true},
        {Editor::Managers, kTop, 5, true},      {Editor::Stores, 4, kTop - 1, true},
        {Editor::Stores, kTop - 1, 4, true},    {Editor::WorkKinds, 2, kTop - 2, false},
        {Editor::WorkKinds, kTop, 2, true},     {Editor::WorkKinds, 2, kTop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.editor) << " " << c.largestId << " " << c.counter);
        drive.messages.clear();
        twoManagers(c.counter);
        G().KanriId[1] = c.largestId;
        ASSERT_TRUE(hozonKanri(rootFile("kanri.dat")));
        kinds({"早番", "遅番"}, c.largestId, c.counter);
        if (c.editor == Editor::Stores) {
            G().TenpoId[1] = c.largestId;
            G().IdTenpo = c.counter;
            ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
        }
        Opened o = open(c.editor);
        const EditorKeys& k = o.keys;
        qint32& counter = c.editor == Editor::Stores    ? G().IdTenpo
                          : c.editor == Editor::Managers ? G().IdKanri
                                                         : G().IdKinmu;
        QTimer::singleShot(0, [&] {
            const auto leave = qScopeGuard([&] { closeDropping(k.window); });
            makeActive(k.window);
            k.nameBox->setFocus(Qt::TabFocusReason);
            typeAtFocus("新顔");
            pressAtFocus(Qt::Key_Return);
            const QStringList shown = listItems(k.list);
            if (c.refused) {
                EXPECT_EQ(drive.messages, QStringList{idsExhaustedMessage()});
                EXPECT_EQ(shown.size(), 2);
                EXPECT_FALSE(shown.contains("新顔"));
                EXPECT_EQ(counter, c.counter);
                EXPECT_FALSE(QDir(dataRoot() + "新顔").exists());
                MsgBoxScript none; // nothing added, nothing to save
                k.window->Unload();
                return;
            }
            EXPECT_TRUE(drive.messages.isEmpty());
            // A kind goes in before the one chosen (the first, as the window opened).
            const QStringList expected = c.editor == Editor::WorkKinds ? QStringList{"新顔", "早番", "遅番"}
                                                                       : QStringList{"佐藤", "鈴木", "新顔"};
            EXPECT_EQ(shown, expected);
            EXPECT_EQ(counter, kTop);
            // The next one has none left.
            k.nameBox->setFocus(Qt::TabFocusReason);
            typeAtFocus("次");
            pressAtFocus(Qt::Key_Return);
            EXPECT_EQ(drive.messages, QStringList{idsExhaustedMessage()});
            EXPECT_EQ(listItems(k.list).size(), 3);
            EXPECT_EQ(counter, kTop);
            MsgBoxScript s;
            s.expect(c.editor == Editor::WorkKinds ? "データを保存しますか" : "管理者名簿に変更があります。保存しますか？",
                     Msg::No);
            if (c.editor == Editor::Managers) s.expect("本当に保存しませんか？保存しない場合は「はい」を押してください", Msg::Yes);
            k.window->Unload();
        });
        EXPECT_TRUE(k.window->showModal());
    }
}

// The sub-accounts insert (always at the end, with a twin for receivables)
// and the suppliers refuse alike at the last ID.
TEST_F(ListEditorKeys, SubAccountsAndSuppliersRefuseAtTheLastId)
{
    auto& g = G();
    clearTekiyou();
    g.TekiyouCount = 1;
    g.TekiyouName[0] = "水道光熱費";
    g.TekiyouId[0] = 13;
    clearTy();
    g.TyCount = 1;
    g.TyName[0] = "電気";
    g.TyId[0] = kTop;
    g.TyOya[0] = 13;
    ASSERT_TRUE(hozonTy(rootFile("ty.dat")));
    clearSiire();
    g.SiireCount = 1;
    g.SiireName[0] = "酒屋";
    g.SiireId[0] = 3;
    ASSERT_TRUE(hozonSiire(rootFile("siire.dat")));
    g.IdTy = 1;
    g.IdSiire = kTop - 1;
    g.UrikakeMode = 0;
    const auto refuses = [&](ListEditorFrame& w, TextBox* nameBox, QPushButton* insert) {
        QTimer::singleShot(0, [&] {
            const auto leave = qScopeGuard([&] { closeDropping(&w); });
            makeActive(&w);
            drive.messages.clear();
            nameBox->setFocus(Qt::TabFocusReason);
            typeAtFocus("新顔");
            ASSERT_TRUE(insert->isEnabled());
            pressAtFocus(Qt::Key_Return);
            EXPECT_EQ(drive.messages, QStringList{idsExhaustedMessage()});
            EXPECT_EQ(listItems(w.List1).size(), 1);
            EXPECT_FALSE(w.changed());
            w.Unload();
        });
        EXPECT_TRUE(w.showModal());
    };
    {
        frmiin3 subs;
        refuses(subs, subs.Text1, subs.cmdname[0]);
        EXPECT_EQ(g.TyCount, 1);
        EXPECT_EQ(g.IdTy, 1);
    }
    {
        frmiin2 suppliers;
        refuses(suppliers, suppliers.Text1, suppliers.cmdname[0]);
        EXPECT_EQ(g.SiireCount, 1);
        EXPECT_EQ(g.IdSiire, kTop - 1);
    }
}

// A move and the move back, or a field changed and changed back, leaves the
// list as its file holds it: closing asks nothing and writes nothing. The
// move or the change left standing asks the editor's question at closing
// (Cancel keeps the window), and dropping it writes nothing either.
TEST_F(ListEditorKeys, AnEditUndoneAsksNothingAtClosingAndOneThatStandsAsks)
{
    // An edit of the second entry by keys, undone when `back`.
    using Edit = std::function<void(ListEditorFrame&, bool back)>;
    const auto press = [](QWidget* b) {
        b->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    };
    const Edit upAndBackDown = [&](ListEditorFrame& f, bool back) {
        press(f.Command4[0]);
        ASSERT_EQ(f.List1->ListIndex(), 0);
        if (back) press(f.Command4[1]);
    };
    const Edit paidOnCreditAndBackToCash = [&](ListEditorFrame& f, bool back) {
        auto& w = static_cast<frmiin2&>(f);
        press(w.Option1[0]);
        ASSERT_EQ(G().SiireKubun[1], 0);
        if (back) press(w.Option1[1]);
    };
    const Edit telephoneTypedAndDeleted = [](ListEditorFrame& f, bool back) {
        auto& w = static_cast<frmtenpo&>(f);
        w.Text2[1]->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_End);
        typeAtFocus("9");
        ASSERT_EQ(G().TenpoTel[1], "03-1234-56789");
        if (back) pressAtFocus(Qt::Key_Backspace);
        pressAtFocus(Qt::Key_Tab);
    };
    struct Case {
        Editor editor;
        const char* question;
        Edit edit;
    };
    const Case cases[] = {
        {Editor::Managers, "管理者名簿に変更があります。保存しますか？", upAndBackDown},
        {Editor::AccountItems, "勘定科目に変更があります。保存しますか？", upAndBackDown},
        {Editor::SubAccounts, "補助科目名に変更があります。保存しますか？", upAndBackDown},
        {Editor::Suppliers, "仕入先名簿に変更があります。保存しますか？", upAndBackDown},
        {Editor::Suppliers, "仕入先名簿に変更があります。保存しますか？", paidOnCreditAndBackToCash},
        {Editor::BankAccounts, "銀行口座に変更があります。保存しますか？", upAndBackDown},
        {Editor::Stores, "店舗名簿に変更があります。保存しますか？", upAndBackDown},
        {Editor::Stores, "店舗名簿に変更があります。保存しますか？", telephoneTypedAndDeleted},
    };
    for (const Case& c : cases) {
        for (bool undone : {true, false}) {
            SCOPED_TRACE(::testing::Message() << int(c.editor) << (undone ? " undone" : " left standing"));
            twoOfEveryList();
            QStringList files;
            for (const char* f :
                 {"kanri.dat", "tekiyou.dat", "ty.dat", "siire.dat", "kouza.dat", "misena.dat", "ttid.dat"})
                files << rootFile(f);
            QList<QByteArray> before;
            for (const QString& f : files) before << readBytes(f);
            Opened o = open(c.editor);
            auto& f = static_cast<ListEditorFrame&>(*o.keys.window);
            QTimer::singleShot(0, [&] {
                const auto leave = qScopeGuard([&] { closeDropping(&f); });
                makeActive(&f);
                f.List1->setFocus(Qt::TabFocusReason);
                pressAtFocus(Qt::Key_Down);
                pressAtFocus(Qt::Key_Down);
                ASSERT_EQ(f.List1->ListIndex(), 1);
                const QStringList shown = listItems(f.List1);
                c.edit(f, undone);
                if (undone) {
                    EXPECT_EQ(listItems(f.List1), shown);
                }
                MsgBoxScript s;
                if (!undone) s.expect(c.question, Msg::Cancel, "保存確認");
                press(f.Command6);
                s.verify();
                EXPECT_EQ(f.isLoaded(), !undone);
            });
            EXPECT_TRUE(f.showModal());
            for (int i = 0; i < files.size(); ++i) EXPECT_EQ(readBytes(files[i]), before[i]) << qPrintable(files[i]);
        }
    }
}

// In every list editor ∧ pressed by Enter moves the chosen entry and leaves
// the clerk on ∧, armed, so a second Enter moves it again (here, at the top,
// nothing) and never reaches 保存: nothing is written.
TEST_F(ListEditorKeys, AMoveByEnterLeavesTheClerkOnItsButton)
{
    for (Editor e : {Editor::Stores, Editor::Managers, Editor::WorkKinds, Editor::AccountItems, Editor::SubAccounts,
                     Editor::Suppliers, Editor::BankAccounts}) {
        SCOPED_TRACE(int(e));
        twoOfEveryList();
        kinds({"早番", "遅番"}, 2, 2);
        QStringList files;
        for (const char* f : {"kanri.dat", "tekiyou.dat", "ty.dat", "siire.dat", "kouza.dat", "misena.dat", "ttid.dat"})
            files << rootFile(f);
        files << storeFile(0, "kinmu.dat").value();
        QList<QByteArray> before;
        for (const QString& f : files) before << readBytes(f);
        Opened o = open(e);
        const EditorKeys& k = o.keys;
        QTimer::singleShot(0, [&] {
            const auto leave = qScopeGuard([&] { closeDropping(k.window); });
            makeActive(k.window);
            k.list->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Down);
            pressAtFocus(Qt::Key_Down);
            ASSERT_EQ(k.list->ListIndex(), 1);
            const QString moved = k.list->List(1);
            k.up->setFocus(Qt::TabFocusReason);
            for (int press = 0; press < 2; ++press) {
                pressAtFocus(Qt::Key_Return);
                EXPECT_EQ(QApplication::focusWidget(), k.up);
                EXPECT_TRUE(k.up->isEnabled());
                EXPECT_EQ(k.list->ListIndex(), 0);
                EXPECT_EQ(k.list->List(0), moved);
            }
        });
        EXPECT_TRUE(k.window->showModal());
        for (int i = 0; i < files.size(); ++i) EXPECT_EQ(readBytes(files[i]), before[i]) << qPrintable(files[i]);
    }
}

// 銀行登録's name box, on the window's blue, shows that it has the focus: a
// mark that stands out from the box as it was without it.
TEST_F(ListEditorKeys, TheBankListsNameBoxDrawsItsFocus)
{
    twoOfEveryList();
    Opened o = open(Editor::BankAccounts);
    const EditorKeys& k = o.keys;
    ASSERT_TRUE(k.window->showModeless());
    makeActive(k.window);
    k.list->setFocus(Qt::TabFocusReason);
    const QImage without = k.nameBox->grab().toImage();
    k.nameBox->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), k.nameBox);
    const QImage with = k.nameBox->grab().toImage();
    int seen = 0;
    for (int y = 0; y < std::min(with.height(), without.height()); ++y)
        for (int x = 0; x < std::min(with.width(), without.width()); ++x)
            seen += colourContrast(with.pixelColor(x, y), without.pixelColor(x, y)) >= 3.0;
    EXPECT_GE(seen, with.width());
    closeDropping(k.window);
}
