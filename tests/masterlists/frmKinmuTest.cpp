#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"
#include "RenameDialog.h"
#include "frmKinmu.h"

#include <QApplication>
#include <QTimer>

namespace {

class Kinmu : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        auto& g = G();
        clearKinmu();
        addKind(0, 10, "早番", "早", 9, 15, 17, 45);
        addKind(1, 40, "遅番", "遅", 20, 0, 2, 0);
        addKind(2, 12, "通し", "通", 18, 0, 18, 0);
        g.KinmuCount = 3;
        ASSERT_TRUE(hozonKinmu(storeFile(0, "kinmu.dat").value()));
        clearKinmu();
        g.IdKinmu = 25;
        g.YusenTenpo = 0;
    }
    static void addKind(int i, qint32 id, const QString& name, const QString& mark, int sh, int sm, int eh, int em)
    {
        auto& g = G();
        g.KinmuId[i] = id;
        g.KinmuName[i] = name;
        g.KinmuMark[i] = mark;
        g.KinmuTime[i] = {qint16(sh), qint16(sm), qint16(eh), qint16(em), 0};
    }
    static QStringList names(frmKinmu& f)
    {
        QStringList l;
        for (int i = 0; i < f.List1->ListCount(); ++i) l << f.List1->List(i);
        return l;
    }
};

} // namespace

TEST(KinmuHours, HoursOfAShift)
{
    struct Case {
        int sh, sm, eh, em;
        double hours;
    };
    const Case cases[] = {{20, 0, 2, 0, 6}, {9, 0, 9, 0, 0}, {9, 15, 17, 45, 8.5}, {10, 0, 17, 20, 7 + 1.0 / 3}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(frmKinmu::kinmuHours(c.sh, c.sm, c.eh, c.em), c.hours);
}

TEST_F(Kinmu, OpensOnTheFirstKindOfThePreferredStore)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    EXPECT_EQ(names(f), (QStringList{"早番", "遅番", "通し"}));
    EXPECT_EQ(f.List1->ListIndex(), 0);
    EXPECT_EQ(f.Text1[0]->Text(), "9");
    EXPECT_EQ(f.Text2[1]->Text(), "45");
    EXPECT_EQ(f.Label4->text(), "8.5");
    EXPECT_EQ(f.Text4->Text(), "早");
    EXPECT_EQ(f.fraTime->title(), QString::fromUtf8("早番の勤務時間設定"));
    // The kind shown chosen is chosen: what acts on it is armed.
    EXPECT_TRUE(f.cmdname[1]->isEnabled());
    EXPECT_TRUE(f.cmdname[2]->isEnabled());
    EXPECT_TRUE(f.Command4[0]->isEnabled());
    EXPECT_FALSE(f.changed());
    EXPECT_EQ(f.Combo2->ListCount(), 23);
    f.List1->setListIndex(1);
    EXPECT_EQ(f.Label4->text(), "6.");
    EXPECT_TRUE(f.cmdname[1]->isEnabled());
    f.List1->setListIndex(2);
    EXPECT_EQ(f.Label4->text(), ".");
}

TEST_F(Kinmu, SpinsWrapAndCarry)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    auto& sh = *f.VScroll1[0];
    auto& sm = *f.VScroll2[0];
    sh.setValue(23);
    sh.stepUp();
    EXPECT_EQ(sh.Value(), 0);
    sh.stepDown();
    EXPECT_EQ(sh.Value(), 23);
    sm.setValue(59);
    sm.stepUp(); // 23:59 -> 0:00
    EXPECT_EQ(sm.Value(), 0);
    EXPECT_EQ(sh.Value(), 0);
    EXPECT_EQ(f.Text1[0]->Text(), "0");
    sm.stepDown(); // 0:00 -> 23:59
    EXPECT_EQ(sm.Value(), 59);
    EXPECT_EQ(sh.Value(), 23);
    EXPECT_TRUE(f.changed());
}

// A time typed key by key is taken whole: an hour outside 0..24 or a minute
// outside 0..60, a fraction or no number is refused with one message naming
// what the box takes: the box gets its time back, the kind keeps it (the end
// hour "２５" leaves the kind ending at 17, not at the 2 typed first) and
// nothing is marked changed; 24 and 60 are taken and carry as the spins do.
TEST_F(Kinmu, TypedTimesBeyondTheirRangeAreRefused)
{
    const QByteArray saved = readBytes(storeFile(0, "kinmu.dat").value());
    frmKinmu f;
    ASSERT_TRUE(f.showModeless()); // 早番 9:15 to 17:45
    const QString hours = QStringLiteral("入力できる値は 0 から 24 までです。");
    const QString minutes = QStringLiteral("入力できる値は 0 から 60 までです。");
    struct Case {
        TextBox* box;
        const char16_t* typed;
        const char* held;
        QString message;
    };
    const Case cases[] = {
        {f.Text1[1], u"２５", "17", hours},
        {f.Text1[0], u"30", "9", hours},
        {f.Text1[0], u"24.6", "9", QStringLiteral("整数を入力してください。\r") + hours},
        {f.Text1[0], u"１．５", "9", QStringLiteral("整数を入力してください。\r") + hours},
        {f.Text1[1], u"-5", "17", hours},
        {f.Text1[1], u"ー５", "17", hours},
        {f.Text2[0], u"75", "15", minutes},
        {f.Text2[0], u"1,5", "15", QStringLiteral("数値を入力してください。\r") + minutes},
        {f.Text2[1], u"-1", "45", minutes},
        {f.Text2[1], u"4a", "45", QStringLiteral("数値を入力してください。\r") + minutes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        MsgBoxScript s;
        s.expect(c.message, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        retype(c.box, QString::fromUtf16(c.typed));
        s.verify();
        EXPECT_EQ(c.box->Text(), c.held);
    }
    EXPECT_EQ(f.VScroll1[0]->Value(), 9);
    EXPECT_EQ(f.VScroll2[0]->Value(), 15);
    EXPECT_EQ(f.VScroll1[1]->Value(), 17);
    EXPECT_EQ(f.VScroll2[1]->Value(), 45);
    EXPECT_FALSE(f.changed());
    EXPECT_TRUE(f.Unload()); // nothing changed: no question
    EXPECT_EQ(readBytes(storeFile(0, "kinmu.dat").value()), saved);

    frmKinmu g;
    ASSERT_TRUE(g.showModeless());
    retype(g.Text1[0], "24"); // hour 0
    EXPECT_EQ(g.Text1[0]->Text(), "24");
    EXPECT_EQ(g.VScroll1[0]->Value(), 0);
    retype(g.Text1[1], "１０");
    retype(g.Text2[1], "60"); // 11:00
    EXPECT_EQ(g.VScroll2[1]->Value(), 0);
    EXPECT_EQ(g.VScroll1[1]->Value(), 11);
    retype(g.Text2[0], "0");
    EXPECT_TRUE(g.changed());
    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(g.Unload());
    ASSERT_EQ(yomiKinmu(storeFile(0, "kinmu.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().KinmuTime[0][0], 0);
    EXPECT_EQ(G().KinmuTime[0][1], 0);
    EXPECT_EQ(G().KinmuTime[0][2], 11);
    EXPECT_EQ(G().KinmuTime[0][3], 0);
}

// An hour of 0, the box clicked and 20 typed: 20 (not 020, refused); the
// click that enters a number box selects its figure.
TEST_F(Kinmu, AnHourClickedIsReplacedByWhatIsTyped)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    {
        MsgBoxScript none; // nothing typed here is refused
        retype(f.Text1[0], "0");
        f.List1->setFocus();
        clickAt(f.Text1[0], QPoint(3, f.Text1[0]->height() / 2));
        typeAtFocus("20");
        pressAtFocus(Qt::Key_Return);
    }
    EXPECT_EQ(f.Text1[0]->Text(), "20");
    EXPECT_EQ(f.VScroll1[0]->Value(), 20);
    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f.Unload());
}

TEST_F(Kinmu, InsertDeleteAndTheSaveQuestion)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    f.List1->setListIndex(2);
    f.Text3->setText("中番");
    ASSERT_TRUE(f.cmdname[0]->isEnabled());
    f.cmdname_Click(0);
    EXPECT_EQ(names(f), (QStringList{"早番", "遅番", "中番", "通し"}));
    EXPECT_EQ(G().KinmuMark[2], "中");
    EXPECT_EQ(G().KinmuId[2], 42); // two above the largest ID (40) over the counter (25)
    EXPECT_EQ(G().IdKinmu, 42);
    EXPECT_EQ(G().KinmuTime[2], (std::array<qint16, 5>{0, 0, 0, 0, 0}));
    EXPECT_EQ(f.fraTime->title(), QString::fromUtf8("中番の勤務時間設定"));
    // The new kind shown is the one chosen, its buttons armed.
    EXPECT_EQ(f.List1->ListIndex(), 2);
    EXPECT_TRUE(f.cmdname[1]->isEnabled());
    EXPECT_TRUE(f.cmdname[2]->isEnabled());

    {
        MsgBoxScript script;
        script.expect("同じ名前があります", Msg::OK);
        f.Text3->setText("早番");
        f.cmdname_Click(0);
        EXPECT_EQ(G().KinmuCount, 4);
    }
    {
        MsgBoxScript script;
        // The one question says what becomes of the days planned with it.
        script.expect(QStringLiteral("勤務「早番」を削除します。シフト表でこの勤務を予定した日は、勤務時間だけの「Help」と"
                                     "表示され、次にその月のシフト表を保存したときに「Help」として保存されます。"
                                     "個人データの曜日ごとの勤務にこの勤務を選んだ曜日は、シフト表に予定が入らなくなります。"
                                     "本当に削除しますか？"), Msg::OK, "削除", Msg::OKCancel | Msg::Critical);
        f.List1->setListIndex(0);
        f.cmdname_Click(1);
    }
    EXPECT_EQ(names(f), (QStringList{"遅番", "中番", "通し"}));
    EXPECT_EQ(G().KinmuId[3], 0);
    EXPECT_EQ(G().KinmuName[3], "");
    EXPECT_EQ(f.fraTime->title(), QString::fromUtf8("遅番の勤務時間設定"));
    EXPECT_EQ(f.List1->ListIndex(), 0); // the first kind, shown and chosen

    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f.Unload());
    clearKinmu();
    ASSERT_EQ(yomiKinmu(storeFile(0, "kinmu.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().KinmuCount, 3);
    EXPECT_EQ(G().KinmuName[1], "中番");
    ASSERT_EQ(yomiTtid(rootFile("ttid.dat")), ReadStatus::Ok);
    EXPECT_EQ(G().IdKinmu, 42);
}

// A move carries the whole kind; one that moved nothing (up on the first),
// or a move undone, is no change.
TEST_F(Kinmu, MovesCarryTheWholeKindAndMarkOnlyWhatDiffers)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    f.List1->setListIndex(0);
    f.Command4_Click(0); // up on the first: nothing moves
    EXPECT_FALSE(f.changed());
    f.Command4_Click(1);
    EXPECT_TRUE(f.changed());
    f.Command4_Click(0);
    EXPECT_FALSE(f.changed());
    EXPECT_EQ(names(f), (QStringList{"早番", "遅番", "通し"}));
    f.Command4_Click(3);
    EXPECT_EQ(names(f), (QStringList{"遅番", "通し", "早番"}));
    EXPECT_EQ(f.List1->ListIndex(), 2);
    EXPECT_EQ(G().KinmuId[2], 10);
    EXPECT_EQ(G().KinmuTime[2][0], 9);
    EXPECT_EQ(G().KinmuMark[2], "早");
    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::No, "確認");
    EXPECT_TRUE(f.Unload());
}

TEST_F(Kinmu, TypedMarkIsAChangeAndLosesItsCommas)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    f.Text4->setText("A,B");
    EXPECT_EQ(f.Text4->Text(), "AB");
    EXPECT_TRUE(f.changed());
    f.Combo2->setListIndex(2);
    EXPECT_EQ(f.Text4->Text(), "◎");
    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f.Unload());
    ASSERT_EQ(yomiKinmu(storeFile(0, "kinmu.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().KinmuMark[0], "◎");
}

TEST_F(Kinmu, StoreChangeAsksAndCancelKeepsTheStore)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    f.List1->setListIndex(0);
    f.VScroll1[0]->setValue(10);
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Cancel, "確認");
        f.Combo1->setListIndex(1);
    }
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    EXPECT_EQ(names(f).size(), 3);
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Yes, "確認");
        f.Combo1->setListIndex(1);
    }
    // Store B has no kinmu.dat: an empty list with zero times.
    EXPECT_EQ(f.List1->ListCount(), 0);
    EXPECT_EQ(f.Text1[0]->Text(), "0");
    EXPECT_EQ(f.Text2[1]->Text(), "0");
    clearKinmu();
    ASSERT_EQ(yomiKinmu(storeFile(0, "kinmu.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(G().KinmuTime[0][0], 10);
}

TEST_F(Kinmu, RenameKeepsTheMark)
{
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    f.List1->setListIndex(1);
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<RenameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->Text1->Text(), QString::fromUtf8("遅番"));
        dlg->Text1->setText(QString::fromUtf8("夜,番"));
        dlg->Command1_Click();
    });
    f.cmdname_Click(2);
    EXPECT_EQ(G().KinmuName[1], QString::fromUtf8("夜番"));
    EXPECT_EQ(G().KinmuMark[1], QString::fromUtf8("遅"));
    EXPECT_TRUE(f.changed());
}

TEST_F(Kinmu, WithoutAStoreListTheWindowDoesNotOpen)
{
    QFile::remove(rootFile("misena.dat"));
    MsgBoxScript script;
    script.expect("先に店舗を登録する必要があります。", Msg::OK);
    frmKinmu f;
    EXPECT_FALSE(f.showModeless());
}

// A name refused leaves the clerk where he can mend it, in the window opened
// as the menu opens it: refused at 挿入, he is in the name box with the name
// selected; refused at 変更, the kind stays chosen with 変更 and 削除 armed
// and the clerk on 変更.
TEST_F(Kinmu, ARefusedNameLeavesTheClerkWhereHeCanMendIt)
{
    frmKinmu f;
    QTimer::singleShot(0, [&] {
        makeActive(&f);
        f.Text3->setFocus(Qt::TabFocusReason);
        typeAtFocus(QString::fromUtf8("通し"));
        f.cmdname[0]->setFocus(Qt::TabFocusReason);
        {
            MsgBoxScript s;
            s.expect(QString::fromUtf8("同じ名前があります"), Msg::OK);
            spaceAtFocus();
        }
        EXPECT_EQ(QApplication::focusWidget(), f.Text3);
        EXPECT_EQ(f.Text3->selectedText(), QString::fromUtf8("通し"));

        f.List1->setListIndex(1);
        f.cmdname[2]->setFocus(Qt::TabFocusReason);
        QTimer::singleShot(0, [] {
            auto* dlg = qobject_cast<RenameDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->Text1->setText(QString::fromUtf8("早番"));
            dlg->Command1_Click();
        });
        {
            MsgBoxScript s;
            s.expect(QString::fromUtf8("同じ名前があります"), Msg::OK);
            spaceAtFocus();
        }
        QApplication::processEvents(); // the window active again as the dialog went
        EXPECT_EQ(G().KinmuName[1], QString::fromUtf8("遅番"));
        EXPECT_EQ(f.List1->ListIndex(), 1);
        EXPECT_TRUE(f.cmdname[1]->isEnabled());
        EXPECT_TRUE(f.cmdname[2]->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f.cmdname[2]);
        MsgBoxScript none; // nothing was changed
        f.Unload();
    });
    EXPECT_TRUE(f.showModal());
}

// An hour typed and typed back, a mark typed and deleted, another kind
// shown and the first again, then closing: nothing asked, kinmu.dat not
// written again; an hour left changed is asked about, and はい writes it.
TEST_F(Kinmu, ATimeTypedBackAsksNothingAndWritesNothing)
{
    const QString file = storeFile(0, "kinmu.dat").value();
    const FileOnDisk before = fileOnDisk(file);
    {
        frmKinmu f;
        ASSERT_TRUE(f.showModeless());
        MsgBoxScript none;
        retype(f.Text1[0], "10");
        retype(f.Text1[0], "９");
        retype(f.Text4, "早x");
        retype(f.Text4, "早");
        f.List1->setListIndex(1);
        f.List1->setListIndex(0);
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_TRUE(fileOnDisk(file) == before) << "written again";
    frmKinmu f;
    ASSERT_TRUE(f.showModeless());
    retype(f.Text1[0], "10");
    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::Yes, "確認");
    EXPECT_TRUE(f.Unload());
    ASSERT_EQ(yomiKinmu(file), ReadStatus::Ok);
    EXPECT_EQ(G().KinmuTime[0][0], 10);
}

// 挿入 pressed by keys leaves the clerk on the new kind's start hour, where
// its times are filled in, whether kinds were listed or none yet (then 挿入,
// disabled with the focus as the name box empties, would hand it past the
// locked time frame to 戻る); what he types there is the new kind's.
TEST_F(Kinmu, AnInsertLeavesTheClerkOnTheNewKindsStartHour)
{
    for (int store : {0, 1}) {
        SCOPED_TRACE(store == 0 ? "kinds listed" : "no kind yet");
        G().YusenTenpo = static_cast<qint16>(store);
        frmKinmu f;
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        f.Text3->setFocus(Qt::TabFocusReason);
        typeAtFocus(QString::fromUtf8("中番"));
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), f.cmdname[0]);
        spaceAtFocus();
        EXPECT_EQ(f.List1->List(f.List1->ListIndex()), QString::fromUtf8("中番"));
        EXPECT_EQ(f.fraTime->title(), QString::fromUtf8("中番の勤務時間設定"));
        EXPECT_EQ(QApplication::focusWidget(), f.Text1[0]);
        EXPECT_EQ(f.Text1[0]->selectedText(), "0");
        typeAtFocus("10");
        pressAtFocus(Qt::Key_Tab);
        EXPECT_EQ(f.VScroll1[0]->Value(), 10);
        EXPECT_EQ(f.fraTime->title(), QString::fromUtf8("中番の勤務時間設定"));
        closeDropping(&f);
    }
}
