#include "KeyPresses.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "RootListFiles.h"
#include "SalaryTestUtil.h"
#include "StoreSettingsFiles.h"
#include "frmFRT.h"
#include "frmMeibo5.h"

#include "Lookups.h"
#include "TabChain.h"

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <limits>
#include <tuple>

namespace {

// The window whose activation may come once more, late, as a window manager
// sends it after a dialog's return.
class LateFRT : public frmFRT {
public:
    void activatedAgain() { Form_Activate(); }
};

class OrderItems : public SalaryStores {
protected:
    void SetUp() override
    {
        SalaryStores::SetUp();
        auto& g = G();
        clearFrt();
        const char* names[5] = {"ビール", "ワイン", "フルーツ", "焼酎", "チャージ"};
        for (int i = 0; i < 5; ++i) {
            FrtItem& f = g.FrtData[i];
            f.Name = QString::fromUtf8(names[i]);
            f.Id = i == 1 ? 9 : 5 - i % 2 * 4; // IDs 5, 9, 5, 1, 5 (largest 9)
            f.Point = static_cast<qint16>(i + 1);
            f.Kakaku = 1000 * (i + 1);
            f.KoteiBack = 100.0f * i;
            f.BackHou = static_cast<qint16>(i % 3);
        }
        g.FrtCount = 5;
        g.FrtData[5].BackHou = 2; // the spare row's mode must not reach a new item
        ASSERT_TRUE(hozonFrt(storeFile(0, "frt.dat").value()));
        clearFrt();
        g.IdFrt = 3;
    }
    static QStringList names(frmFRT& w)
    {
        QStringList l;
        for (int i = 0; i < w.List1->ListCount(); ++i) l << w.List1->List(i);
        return l;
    }
};

} // namespace

TEST_F(OrderItems, ShowsAnItemAndTakesItsEdits)
{
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    expectFitsScreen(w);
    EXPECT_EQ(names(w).size(), 5);
    EXPECT_EQ(w.SelRow, -1);
    EXPECT_FALSE(w.cmdname[1]->isEnabled());
    w.List1->setListIndex(2);
    EXPECT_EQ(w.Frame1->title(), "フルーツの詳細設定");
    EXPECT_EQ(w.Text2->Text(), "3000");
    EXPECT_EQ(w.Text1->Text(), "3");
    EXPECT_EQ(w.Text3->Text(), "200");
    EXPECT_TRUE(w.Option1[2]->Value());
    EXPECT_TRUE(w.cmdname[1]->isEnabled());
    EXPECT_FALSE(w.changed());
    // A number beyond its box's range is refused; the ends are taken.
    for (auto [box, typed, held, message] :
         {std::tuple{w.Text1, "1500", "3", "入力できる値は 0 から 1,000 までです。"},
          std::tuple{w.Text2, "-200000", "3000", "入力できる値は -100,000 から 100,000 までです。"},
          std::tuple{w.Text3, "-5", "200", "入力できる値は 0 から 100,000 までです。"}}) {
        MsgBoxScript s;
        s.expect(message, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        box->setText(typed);
        EXPECT_EQ(box->Text(), held);
    }
    EXPECT_FALSE(w.changed());
    w.Text1->setText("1000");
    EXPECT_EQ(w.VS1->Value(), 1000);
    w.Text2->setText("-100000");
    EXPECT_EQ(w.VS2->Value(), -10000);
    w.Text3->setText("0");
    w.Text2->setText("15");
    w.VS2->stepUp();
    EXPECT_EQ(w.Text2->Text(), "20");
    w.Text2->setText("-15");
    w.VS2->stepUp();
    EXPECT_EQ(w.Text2->Text(), "-10");
    w.Text3->setText("1,250.5");
    w.Option1[1]->setValue(true);
    EXPECT_TRUE(w.changed());
    // The edits reach the item when another item is clicked.
    w.List1->setListIndex(0);
    const FrtItem& f = G().FrtData[2];
    EXPECT_EQ(f.Point, 1000);
    EXPECT_EQ(f.Kakaku, -10);
    EXPECT_EQ(f.KoteiBack, 1250.5f);
    EXPECT_EQ(f.BackHou, 1);
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Yes, "確認");
        EXPECT_TRUE(w.Unload());
    }
    clearFrt();
    ASSERT_EQ(yomiFrt(storeFile(0, "frt.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().FrtData[2].Kakaku, -10);
    EXPECT_EQ(G().FrtData[0].Kakaku, 1000);
}

// A price typed key by key is taken whole when the clerk is done with it, as
// the one reading reads it, or refused with one message and the price it had
// before the edit (0 typed over with "２００，０００" stays 0: the 200 typed
// first never reaches the item); the file written at closing holds what was
// taken.
TEST_F(OrderItems, APriceIsTakenWholeOrNotAtAll)
{
    const QString range = QStringLiteral("入力できる値は -100,000 から 100,000 までです。");
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    w.List1->setListIndex(0);
    retype(w.Text2, "0");
    ASSERT_EQ(G().FrtData[0].Kakaku, 0);
    struct Case {
        const char16_t* typed;
        QString refused;
        qint32 price;
    };
    const Case cases[] = {
        {u"２００，０００", range, 0},
        {u"1,5", QStringLiteral("数値を入力してください。\r") + range, 0},
        {u",500", QStringLiteral("数値を入力してください。\r") + range, 0},
        {u"500,", QStringLiteral("数値を入力してください。\r") + range, 0},
        {u"1,,000", QStringLiteral("数値を入力してください。\r") + range, 0},
        {u"1,000.5", QStringLiteral("整数を入力してください。\r") + range, 0},
        {u"12a", QStringLiteral("数値を入力してください。\r") + range, 0},
        {u"ー５００", {}, -500},
        {u"１２，３４５", {}, 12345},
        {u"100001", range, 12345},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        const QString held = w.Text2->Text();
        const qint32 before = G().FrtData[0].Kakaku;
        MsgBoxScript s;
        if (!c.refused.isEmpty()) s.expect(c.refused, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        w.Text2->selectAll();
        for (QChar ch : typed) {
            typeKeys(w.Text2, QString(ch));
            EXPECT_EQ(G().FrtData[0].Kakaku, before) << "nothing taken key by key";
        }
        pressKey(w.Text2, Qt::Key_Return);
        s.verify();
        EXPECT_EQ(w.Text2->Text(), c.refused.isEmpty() ? QString::number(c.price) : held);
        EXPECT_EQ(G().FrtData[0].Kakaku, c.price);
    }
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Yes, "確認");
        EXPECT_TRUE(w.Unload());
    }
    clearFrt();
    ASSERT_EQ(yomiFrt(storeFile(0, "frt.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().FrtData[0].Kakaku, 12345);
}

// 価格 0, the box clicked at its left edge and 1000 typed: 1000 is stored,
// not 10000 (the click that enters the box selects its figure); the click
// after that places the caret.
TEST_F(OrderItems, APriceClickedIsReplacedByWhatIsTyped)
{
    MsgBoxScript none; // nothing typed here is refused
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    w.List1->setListIndex(0);
    retype(w.Text2, "0");
    w.List1->setFocus();
    const QPoint left(3, w.Text2->height() / 2);
    clickAt(w.Text2, left);
    ASSERT_EQ(QApplication::focusWidget(), w.Text2);
    EXPECT_EQ(w.Text2->selectedText(), "0");
    typeAtFocus("1000");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(G().FrtData[0].Kakaku, 1000);
    w.List1->setFocus();
    clickAt(w.Text2, left);
    clickAt(w.Text2, left); // the second click: the caret before the figure
    typeAtFocus("2");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(G().FrtData[0].Kakaku, 21000);
    closeDropping(&w);
}

// The wheel turned over the price and its spin while the clerk is in the
// list leaves the price as it was (not 30 yen more a notch).
TEST_F(OrderItems, TheWheelLeavesAPriceTheClerkIsNotIn)
{
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    w.List1->setListIndex(0);
    w.List1->setFocus();
    ASSERT_EQ(w.Text2->Text(), "1000");
    for (QWidget* over : {static_cast<QWidget*>(w.Text2), static_cast<QWidget*>(w.VS2)}) turnWheel(over);
    EXPECT_EQ(w.Text2->Text(), "1000");
    EXPECT_EQ(w.VS2->Value(), 100);
    EXPECT_FALSE(w.changed());
}

TEST_F(OrderItems, AddingGivesIdsAndPlaces)
{
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    w.Text4->setText("カクテル");
    ASSERT_TRUE(w.cmdname[3]->isEnabled());
    w.cmdname_Click(3); // no selection: at the end
    EXPECT_EQ(names(w).last(), "カクテル");
    EXPECT_EQ(G().FrtData[5].Id, 11); // two above the largest ID 9
    EXPECT_EQ(G().IdFrt, 11);
    EXPECT_EQ(G().FrtData[5].BackHou, 0); // a new item follows the salary settings
    EXPECT_EQ(G().FrtData[5].Kakaku, 0);
    EXPECT_EQ(w.Text4->Text(), "");
    EXPECT_TRUE(w.changed());
    w.List1->setListIndex(1);
    w.Text2->setText("2500"); // typed for ワイン before adding
    w.Text4->setText("日本酒");
    w.cmdname_Click(3);
    EXPECT_EQ(names(w).mid(0, 3), (QStringList{"ビール", "日本酒", "ワイン"}));
    EXPECT_EQ(G().FrtData[1].Id, 13);
    EXPECT_EQ(G().FrtData[1].BackHou, 0);
    EXPECT_EQ(G().FrtData[2].Kakaku, 2500);
    EXPECT_EQ(G().FrtData[2].BackHou, 1);
    // The new item is selected and shown; what is typed next is its own.
    EXPECT_EQ(w.SelRow, 1);
    EXPECT_EQ(w.List1->ListIndex(), 1);
    EXPECT_EQ(w.Frame1->title(), "日本酒の詳細設定");
    EXPECT_EQ(w.Text2->Text(), "0");
    EXPECT_TRUE(w.cmdname[1]->isEnabled());
    w.Text2->setText("800");
    w.List1->setListIndex(0);
    EXPECT_EQ(G().FrtData[1].Kakaku, 800);
    EXPECT_EQ(G().FrtData[2].Kakaku, 2500);
    EXPECT_EQ(G().FrtData[0].Kakaku, 1000);
    {
        MsgBoxScript script;
        script.expect("同じ名前があります", Msg::OK);
        w.Text4->setText("ワイン");
        w.cmdname_Click(3);
    }
    EXPECT_EQ(G().FrtCount, 7);
    closeDropping(&w);
}

// With no item chosen (the window just opened, an item deleted) the detail
// frame names no item and takes nothing: its boxes and the back modes are
// locked, out of the clerk's Tab, so no figure is typed where no item keeps
// it. An item chosen unlocks them under its name.
TEST_F(OrderItems, TheDetailFrameTakesNothingWithNoItemChosen)
{
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    const auto noItem = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(w.Frame1->title(), "");
        const QList<QWidget*> stops = tabStops(&w);
        for (QWidget* c : {static_cast<QWidget*>(w.Text1), static_cast<QWidget*>(w.Text2),
                           static_cast<QWidget*>(w.Text3), static_cast<QWidget*>(w.VS2),
                           static_cast<QWidget*>(w.Option1[0]), static_cast<QWidget*>(w.Option1[1]),
                           static_cast<QWidget*>(w.Option1[2])}) {
            EXPECT_FALSE(c->isEnabled());
            EXPECT_FALSE(stops.contains(c));
        }
        for (OptionButton* o : w.Option1) EXPECT_FALSE(o->Value());
        EXPECT_EQ(w.Text2->Text(), "");
    };
    noItem("opened");
    w.List1->setFocus(Qt::TabFocusReason);
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(w.List1->ListIndex(), 1);
    EXPECT_EQ(w.Frame1->title(), "ワインの詳細設定");
    EXPECT_TRUE(tabStops(&w).contains(w.Text2));
    EXPECT_TRUE(w.Option1[1]->Value());
    w.cmdname[1]->setFocus(Qt::TabFocusReason);
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("オーダー項目「ワイン」を削除します。日報にこの項目で入力した本数は日報に表示されなくなり、"
                                     "これから計算する給料やポイント・集計にも数えられません"
                                     "（同じ名前で新規追加し直しても元には戻りません）。"
                                     "保存済みの給料明細では、この項目の本数とバックは合計にそのまま残り、"
                                     "ほかの項目の欄に移ることはありません。本当に削除しますか？"),
                      Msg::OK)
            .expect("本当に削除しますか？", Msg::OK);
        spaceAtFocus();
    }
    noItem("after a delete");
    // The remaining items keep their figures: nothing typed reached one.
    EXPECT_EQ(G().FrtData[1].Kakaku, 3000);
    EXPECT_EQ(G().FrtData[0].Kakaku, 1000);
    closeDropping(&w);
}

// An item added by keys, by Enter in the name box or by 新規追加, leaves
// the clerk on its back mode as chosen (給料設定に従う), even after he had
// been on another mode of an item before (Qt would hand the focus of the
// disabled 新規追加 to that one): Down then changes the new item's mode,
// as he sees it.
TEST_F(OrderItems, AnAddedItemLeavesTheClerkOnItsBackModeAsChosen)
{
    for (bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter in the name box" : "新規追加 by Space");
        frmFRT w;
        ASSERT_TRUE(w.showModeless());
        makeActive(&w);
        w.List1->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Down);
        ASSERT_EQ(w.List1->ListIndex(), 1);
        w.Option1[1]->setFocus(Qt::TabFocusReason); // ワイン's mode, 固定設定
        ASSERT_TRUE(w.Option1[1]->Value());
        w.Text4->setFocus(Qt::TabFocusReason);
        typeAtFocus("カクテル");
        if (byEnter) {
            pressAtFocus(Qt::Key_Return);
        } else {
            pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w.cmdname[3]);
            spaceAtFocus();
        }
        ASSERT_EQ(names(w).value(1), "カクテル");
        EXPECT_EQ(w.List1->ListIndex(), 1);
        EXPECT_EQ(w.Frame1->title(), "カクテルの詳細設定");
        EXPECT_TRUE(w.Option1[0]->Value());
        EXPECT_EQ(QApplication::focusWidget(), w.Option1[0]);
        EXPECT_EQ(w.Text4->Text(), "");
        pressAtFocus(Qt::Key_Down);
        EXPECT_EQ(QApplication::focusWidget(), w.Option1[1]);
        EXPECT_EQ(G().FrtData[1].BackHou, 1);
        closeDropping(&w);
    }
}

TEST_F(OrderItems, TheHundredthItemIsTheLast)
{
    auto& g = G();
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    for (int i = 5; i < 100; ++i) {
        w.Text4->setText(QString("item%1").arg(i));
        w.cmdname_Click(3);
    }
    EXPECT_EQ(g.FrtCount, 100);
    {
        MsgBoxScript script;
        script.expect("オーダー項目は100件まで登録できます。これ以上追加できません。", Msg::OK);
        w.Text4->setText("item100");
        w.cmdname_Click(3);
    }
    EXPECT_EQ(g.FrtCount, 100);
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    clearFrt();
    ASSERT_EQ(yomiFrt(storeFile(0, "frt.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(g.FrtCount, 100);
    // Each new item went in before the one added just before it.
    EXPECT_EQ(g.FrtData[5].Name, "item99");
    EXPECT_EQ(g.FrtData[99].Name, "item5");
}

TEST_F(OrderItems, Moves)
{
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    w.List1->setListIndex(2);
    w.Command4_Click(2); // to the top
    EXPECT_EQ(names(w), (QStringList{"フルーツ", "ビール", "ワイン", "焼酎", "チャージ"}));
    EXPECT_EQ(w.SelRow, 0);
    EXPECT_EQ(w.Frame1->title(), "フルーツの詳細設定");
    w.Command4_Click(0); // already first: nothing moves; the list differs from its file still
    EXPECT_TRUE(w.changed());
    w.List1->setListIndex(1);
    w.Command4_Click(3); // to the bottom
    EXPECT_EQ(names(w), (QStringList{"フルーツ", "ワイン", "焼酎", "チャージ", "ビール"}));
    w.Command4_Click(0);
    w.Command4_Click(0);
    EXPECT_EQ(names(w), (QStringList{"フルーツ", "ワイン", "ビール", "焼酎", "チャージ"}));
    w.Command4_Click(1);
    EXPECT_EQ(w.SelRow, 3);
    EXPECT_EQ(G().FrtData[3].Kakaku, 1000);
    closeDropping(&w);
}

TEST_F(OrderItems, DeleteAndRename)
{
    const QByteArray before = readBytes(storeFile(0, "frt.dat").value());
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    w.List1->setListIndex(1);
    // The first question says what becomes of the counts under the item.
    const QString question =
        QStringLiteral("オーダー項目「ワイン」を削除します。日報にこの項目で入力した本数は日報に表示されなくなり、"
                       "これから計算する給料やポイント・集計にも数えられません（同じ名前で新規追加し直しても元には戻りません）。"
                       "保存済みの給料明細では、この項目の本数とバックは合計にそのまま残り、"
                       "ほかの項目の欄に移ることはありません。本当に削除しますか？");
    {
        MsgBoxScript script;
        script.expect(question, Msg::OK, "削除", Msg::OKCancel | Msg::Critical)
            .expect("本当に削除しますか？", Msg::Cancel, "再確認");
        w.cmdname_Click(1);
    }
    EXPECT_EQ(G().FrtCount, 5);
    {
        MsgBoxScript script;
        script.expect(question, Msg::OK).expect("本当に削除しますか？", Msg::OK);
        w.cmdname_Click(1);
    }
    EXPECT_EQ(names(w), (QStringList{"ビール", "フルーツ", "焼酎", "チャージ"}));
    EXPECT_EQ(G().FrtData[4], FrtItem{});
    EXPECT_FALSE(w.cmdname[1]->isEnabled());
    {
        // No: frt.dat stays as it was.
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::No);
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(readBytes(storeFile(0, "frt.dat").value()), before);
    EXPECT_EQ(names(w).size(), 0);
    w.Combo1->setListIndex(0);

    const QString notice = QStringLiteral("名前を変更しても過去のデータはそのまま維持されます\r"
                                          "異なる項目にする場合は「削除」「新規追加」を行ってください。");
    w.List1->setListIndex(0);
    {
        MsgBoxScript script;
        script.expect(notice, Msg::OK, "変更確認").expect("同じ名前があります", Msg::OK);
        whenModalShown([](QWidget* d) {
            auto* r = static_cast<frmMeibo5*>(d);
            r->Text1->setText("焼酎");
            r->Command1_Click();
        });
        w.cmdname_Click(2);
    }
    EXPECT_EQ(G().FrtData[0].Name, "ビール");
    w.List1->setListIndex(0);
    {
        MsgBoxScript script;
        script.expect(notice, Msg::OK);
        whenModalShown([](QWidget* d) {
            auto* r = static_cast<frmMeibo5*>(d);
            r->Text1->setText("生ビール");
            r->Command1_Click();
        });
        w.cmdname_Click(2);
    }
    EXPECT_EQ(G().FrtData[0].Name, "生ビール");
    // A rename saves at once, the ID counters with it.
    clearFrt();
    ASSERT_EQ(yomiFrt(storeFile(0, "frt.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().FrtData[0].Name, "生ビール");
    EXPECT_TRUE(QFile::exists(rootFile("ttid.dat")));
    // Nothing is left unsaved, so closing asks nothing; the item renamed
    // stays chosen with its buttons armed.
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(w.List1->ListIndex(), 0);
    EXPECT_TRUE(w.cmdname[2]->isEnabled());
}

TEST_F(OrderItems, SaveQuestionCancelKeepsTheStore)
{
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    w.List1->setListIndex(0);
    w.Option1[2]->setValue(true);
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Cancel);
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(w.Combo1->ListIndex(), 0);
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Cancel);
        EXPECT_FALSE(w.Unload());
    }
    removeStoreFolder(0);
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Yes);
        EXPECT_FALSE(w.Unload()); // the write failed
    }
    EXPECT_TRUE(w.changed());
    closeDropping(&w);
}

TEST_F(OrderItems, NothingIsEditedWithoutAStore)
{
    G().YusenTenpo = 9;
    frmFRT w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_FALSE(w.editArea->isEnabled());
    w.Text4->setText("x");
    EXPECT_FALSE(w.cmdname[3]->isEnabled());
    w.cmdname_Click(3);
    EXPECT_EQ(G().FrtCount, 0);
    EXPECT_TRUE(w.Unload());
}

// A rename refused at 変更 (a name another item has) or cancelled in the
// dialog (Escape in its box) leaves the clerk on 変更 with the item chosen
// and its buttons armed, nothing renamed or saved, the boxes real ones as on
// a screen; also when the window's activation comes after the dialog's
// return.
// A rename refused (a name already in the list), cancelled or carried out
// leaves the item chosen (renamed, or as it was) with the clerk back on
// 変更, the boxes real ones over his window as on a screen; also when the
// window's activation comes after the dialog's return. Only the rename
// carried out is saved.
TEST_F(OrderItems, ARenameLeavesTheClerkOnChangeWithTheItemChosen)
{
    const QByteArray saved = readBytes(storeFile(0, "frt.dat").value());
    enum Outcome { Refused, Cancelled, Renamed };
    for (Outcome outcome : {Refused, Cancelled, Renamed}) {
        for (bool lateActivation : {false, true}) {
            SCOPED_TRACE(std::to_string(int(outcome)) + (lateActivation ? ", activated late" : ""));
            writeBytes(storeFile(0, "frt.dat").value(), saved);
            const QString name = outcome == Renamed ? QStringLiteral("ハイボール") : QStringLiteral("ビール");
            LateFRT w;
            QTimer::singleShot(0, [&] {
                const auto leave = qScopeGuard([&] { closeDropping(&w); });
                makeActive(&w);
                w.List1->setFocus(Qt::TabFocusReason);
                pressAtFocus(Qt::Key_Down);
                pressAtFocus(Qt::Key_Down);
                ASSERT_EQ(w.List1->ListIndex(), 1);
                w.cmdname[2]->setFocus(Qt::TabFocusReason);
                {
                    RealMsgBoxes boxes;
                    whenModalShown([outcome, name](QWidget* d) {
                        auto* r = static_cast<frmMeibo5*>(d);
                        r->Text1->setText(name);
                        if (outcome == Cancelled) pressKey(r->Text1, Qt::Key_Escape);
                        else r->Command1_Click();
                    });
                    spaceAtFocus();
                    EXPECT_EQ(boxes.texts.size(), outcome == Refused ? 2 : 1);
                    EXPECT_EQ(boxes.texts.value(1), outcome == Refused ? QString("同じ名前があります") : QString());
                }
                if (lateActivation) {
                    w.activatedAgain();
                    makeActive(&w);
                }
                QApplication::processEvents(); // the window active again as the dialog and the box went
                EXPECT_EQ(G().FrtData[1].Name, outcome == Renamed ? name : QString("ワイン"));
                EXPECT_EQ(w.List1->List(1), G().FrtData[1].Name);
                EXPECT_EQ(w.List1->ListIndex(), 1);
                EXPECT_EQ(w.Frame1->title(), G().FrtData[1].Name + "の詳細設定");
                EXPECT_TRUE(w.cmdname[1]->isEnabled());
                EXPECT_TRUE(w.cmdname[2]->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), w.cmdname[2]);
                MsgBoxScript none; // nothing left to save
                w.Unload();
            });
            EXPECT_TRUE(w.showModal());
            EXPECT_EQ(readBytes(storeFile(0, "frt.dat").value()) == saved, outcome != Renamed);
        }
    }
}

// 新規追加 at the last ID (the counter, or an item's ID in frt.dat, where the
// ID rule would pass 2,147,483,647) is refused with the message every ID
// issuer gives: no item added, nothing to save.
TEST_F(OrderItems, AnItemAtTheLastIdIsRefusedWithNothingAdded)
{
    const qint32 top = std::numeric_limits<qint32>::max();
    for (auto [largest, counter] : {std::pair{top, 3}, std::pair{9, top - 1}}) {
        SCOPED_TRACE(counter);
        auto& g = G();
        ASSERT_EQ(yomiFrt(storeFile(0, "frt.dat").value()), ReadStatus::Ok);
        g.FrtData[1].Id = largest;
        ASSERT_TRUE(hozonFrt(storeFile(0, "frt.dat").value()));
        g.IdFrt = counter;
        drive.messages.clear();
        frmFRT w;
        QTimer::singleShot(0, [&] {
            const auto leave = qScopeGuard([&] { closeDropping(&w); });
            makeActive(&w);
            w.Text4->setFocus(Qt::TabFocusReason);
            typeAtFocus("カクテル");
            pressAtFocus(Qt::Key_Return);
            EXPECT_EQ(drive.messages, QStringList{idsExhaustedMessage()});
            EXPECT_EQ(g.FrtCount, 5);
            EXPECT_EQ(names(w).size(), 5);
            EXPECT_EQ(g.IdFrt, counter);
            MsgBoxScript none; // nothing added, nothing to save
            w.Unload();
        });
        EXPECT_TRUE(w.showModal());
    }
}

// A move and the move back, a price typed and typed back, a back mode chosen
// and chosen back: the items are as frt.dat holds them, so choosing the
// other store and closing ask nothing and write nothing. A move that stands
// asks at either (Cancel keeps the store and the window).
TEST_F(OrderItems, AnEditUndoneAsksNothingAndAMoveThatStandsAsks)
{
    const QString file = storeFile(0, "frt.dat").value();
    const QByteArray saved = readBytes(file);
    const auto press = [](QWidget* b) {
        b->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    };
    for (bool undone : {true, false}) {
        SCOPED_TRACE(undone ? "undone" : "a move that stands");
        frmFRT w;
        QTimer::singleShot(0, [&] {
            const auto leave = qScopeGuard([&] { closeDropping(&w); });
            makeActive(&w);
            w.List1->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_Down);
            pressAtFocus(Qt::Key_Down);
            ASSERT_EQ(w.List1->ListIndex(), 1);
            press(w.Command4[1]);
            ASSERT_EQ(names(w).mid(1, 2), (QStringList{"フルーツ", "ワイン"}));
            MsgBoxScript s;
            if (undone) {
                press(w.Command4[0]);
                ASSERT_EQ(names(w).mid(1, 2), (QStringList{"ワイン", "フルーツ"}));
                w.Text2->setFocus(Qt::TabFocusReason);
                retype(w.Text2, "2500");
                ASSERT_EQ(G().FrtData[1].Kakaku, 2500);
                retype(w.Text2, "2000");
                press(w.Option1[2]);
                ASSERT_EQ(G().FrtData[1].BackHou, 2);
                press(w.Option1[1]);
            } else {
                s.expect("データを保存しますか", Msg::Cancel, "確認");
                s.expect("データを保存しますか", Msg::Cancel, "確認");
            }
            w.Combo1->setFocus(Qt::TabFocusReason);
            pressAtFocus(Qt::Key_End);
            pressAtFocus(Qt::Key_Return);
            EXPECT_EQ(names(w).size(), undone ? 0 : 5); // store B has no items
            press(w.Command6);
            s.verify();
            EXPECT_EQ(w.isLoaded(), !undone);
        });
        EXPECT_TRUE(w.showModal());
        EXPECT_EQ(readBytes(file), saved);
    }
}
