// The pick-up table: which areas and employees are listed, the window on a
// day with its month cache, and the print.
#include "frmPointFixture.h"

#include "CommonDialogDouble.h"
#include "FileOpens.h"
#include "MsgBoxScript.h"
#include "PrinterRecording.h"
#include "frmSougei.h"
#include "frmSougeiList.h"

namespace {

class Sougei : public PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        auto& g = G();
        g.HMCount = 3;
        g.HMName[0] = QStringLiteral("北");
        g.HMName[1] = QStringLiteral("南");
        g.HMName[2] = QStringLiteral("西");
    }
    MeiboRec& person(qint32 id, qint32 area, qint32 need)
    {
        MeiboRec& p = addPerson(id, 0);
        p.Houmen = area;
        p.Kubun[3] = need;
        p.Jyusyo[0] = QStringLiteral("県");
        p.Jyusyo[1] = QStringLiteral("市");
        p.Jyusyo[2] = QString::number(id);
        p.JyusyoYobi[0] = QStringLiteral("号");
        return p;
    }
};

TEST_F(Sougei, AreasShownOnlyForAnEmployeeWhoNeedsPickUp)
{
    person(1, 1, 2); // 北: only 不要, left out
    person(2, 2, 2);
    person(3, 2, 1);
    person(4, 2, 0); // not on the report
    person(5, 3, -1); // a negative need counts as needed, its text is empty
    person(6, 4, 0);  // an area past the list
    person(7, 0, 0);  // no area
    NippouDay& d = dayOf(5);
    for (qint32 id : {3, 2, 3, 1, 5, 6, 7, 99}) attend(d, id, 6);
    const auto rows = sougeiRows(d);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"南", "ﾃｽﾄ2", "不要", "県市2号"}));
    EXPECT_EQ(rows[1], (QStringList{"", "ﾃｽﾄ3", "時々必要", "県市3号"}));
    EXPECT_EQ(rows[2], (QStringList{"西", "ﾃｽﾄ5", "", "県市5号"}));
    EXPECT_EQ(sougeiNeedText(3), "");
}

TEST_F(Sougei, WindowListsTheDayAndPrintsPagesOf34Rows)
{
    for (int i = 1; i <= 35; ++i) {
        person(i, 2, 0);
        attend(dayOf(5), i, 6);
    }
    person(40, 1, 0);
    attend(dayOf(6), 40, 6);
    reload();
    frmSougei f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("テスト店の送迎一覧 2024年 6月 5日"));
    EXPECT_EQ(gridRow(*f.Grid1, 0), (QStringList{"方面", "名前", "必要度", "住所"}));
    ASSERT_EQ(f.Grid1->Rows(), 36);
    EXPECT_EQ(gridRow(*f.Grid1, 1), (QStringList{"南", "ﾃｽﾄ1", "必要", "県市1号"}));

    CommonDialogDouble dialogs;
    f.Command7_Click();
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pageCount(), 2);
    const PrintOp* title = p->findText(QString::fromUtf8(" 2024年 6月　テスト店"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 1500);
    EXPECT_EQ(title->fontSize, 12);
    bool fullFrame = false;
    for (const PrintOp& op : p->lines(1))
        if (op.lineKind == LineKind::Box && op.y2 == 3650 && op.drawWidth == 4) fullFrame = true;
    EXPECT_TRUE(fullFrame);
    int page2Rows = 0;
    for (const PrintOp& op : p->texts(2))
        if (op.text.startsWith(QString::fromUtf8("ﾃｽﾄ"))) {
            ++page2Rows;
            EXPECT_EQ(op.y, 280);
        }
    EXPECT_EQ(page2Rows, 1);
    // Every row of the list is printed, each once.
    QStringList printedNames;
    for (int page = 1; page <= 2; ++page)
        for (const PrintOp& op : p->texts(page))
            if (op.text.startsWith(QString::fromUtf8("ﾃｽﾄ"))) printedNames << op.text;
    QStringList listedNames;
    for (int r = 1; r < f.Grid1->Rows(); ++r) listedNames << f.Grid1->TextMatrix(r, 1);
    EXPECT_EQ(printedNames.size(), 35);
    EXPECT_EQ(printedNames, listedNames);

    const QString folder = storeFolder(0).value();
    FileOpens opens(folder);
    f.VSd->stepUp(); // the 6th: same month, no read
    EXPECT_EQ(opens.total(), 0);
    ASSERT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(gridRow(*f.Grid1, 1), (QStringList{"北", "ﾃｽﾄ40", "必要", "県市40号"}));
    f.VSm->stepUp(); // July: no file, an empty table
    EXPECT_EQ(f.Grid1->Rows(), 1);
    EXPECT_EQ(opens.total(), 0); // no month before read
    // A month with its file is read once (August holds June's days).
    const QString august = monthFile(folder, QString(), 2024, 8, ".dat");
    ASSERT_TRUE(QFile::copy(monthFile(folder, QString(), 2024, 6, ".dat"), august));
    opens.reset();
    f.VSm->stepUp();
    EXPECT_EQ(opens.of(august), 1);
    EXPECT_EQ(opens.total(), 1);
    EXPECT_EQ(gridRow(*f.Grid1, 1), (QStringList{"北", "ﾃｽﾄ40", "必要", "県市40号"}));
    f.Unload();
}

TEST_F(Sougei, NoStoreChosen)
{
    G().YusenTenpo = 3;
    frmSougei f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Grid1->Rows(), 1);
    f.VSd->stepUp();
    CommonDialogDouble dialogs;
    MsgBoxScript s;
    s.expect(QStringLiteral("店舗を選択してください。"), Msg::OK);
    f.Command7_Click();
    EXPECT_TRUE(dialogs.printerRequests.empty());
    f.Unload();
}

} // namespace
