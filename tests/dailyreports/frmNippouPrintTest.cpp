#include "CommonDialogDouble.h"
#include "frmNippouFixture.h"

namespace {

// The texts of a page as (x, y, text).
QStringList textsAt(const RecordingPrinter& p, int page, double y)
{
    QStringList l;
    for (const PrintOp& op : p.texts(page))
        if (op.y == y) l << QString("%1:%2").arg(op.x).arg(op.text);
    return l;
}

bool hasLine(const RecordingPrinter& p, int page, double x1, double y1, double x2, double y2, int width)
{
    for (const PrintOp& op : p.lines(page))
        if (op.x == x1 && op.y == y1 && op.x2 == x2 && op.y2 == y2 && op.drawWidth == width) return true;
    return false;
}

} // namespace

TEST_F(frmNippouTest, PrintsADayWithFinesTryOutsAndASecondPage)
{
    auto& d = G().NippouData[5];
    d.Ninzu = 31;
    for (int i = 0; i < 31; ++i) {
        d.SyukkinId[i] = 101;
        d.Jikan[i] = 1;
    }
    d.SyukkinId[1] = 999; // not in the roster: not printed, but in the totals
    d.Jikan[0] = 7.5;
    d.Hibarai[0] = 10000;
    d.KinmuNaiyou[0] = "早 19: 0～ 23: 0";
    d.OrderId[0] = 5;
    d.OrderSu[0][0] = 2;
    d.Tikoku.Count = 1;
    d.Tikoku.Id[0] = 103;
    d.Tikoku.Value[0] = 15;
    d.SonotaBakkin.Count = 1;
    d.SonotaBakkin.Id[0] = 104;
    d.SonotaBakkin.Naiyou[0] = "早退";
    d.SonotaBakkin.Bakkin[0] = 2000;
    d.Taiken.Count = 1;
    d.Taiken.Sougaku[0] = 10000;
    d.Taiken.Zeinuki[0] = 9000;
    d.Tenki = 1;
    d.Tantou = 9;
    writeMonth(2026, 3);

    frmNippou f;
    open(f, false);
    CommonDialogDouble dialogs;
    f.Command3_Click();
    ASSERT_EQ(dialogs.printers.size(), 1u);
    const RecordingPrinter& p = *dialogs.lastPrinter();
    EXPECT_EQ(p.documentsEnded, 1);
    ASSERT_EQ(p.pageCount(), 3);

    // Header of page 1 only.
    const PrintOp* title = p.findText(QString::fromUtf8(" 2026年 3月　 5日の勤務日報"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 350);
    EXPECT_EQ(title->fontSize, 12);
    EXPECT_EQ(textsAt(p, 1, 70), (QStringList{"1500:曇り", "2000:担当者; 鈴木"}));
    // First row: name, work time, right-aligned values (28 units a character).
    EXPECT_EQ(textsAt(p, 1, 300),
              (QStringList{"100:あい", "410:早 19: 0～ 23: 0", QString("%1:7.5").arg(1160 - 3 * 28),
                           QString("%1:0").arg(1360 - 28), QString("%1:0").arg(1560 - 28),
                           QString("%1:0").arg(1760 - 28), QString("%1:0").arg(1960 - 28),
                           QString("%1:10000").arg(2160 - 5 * 28)}));
    // 30 printed rows: 28 on page 1, its frame closed without totals.
    EXPECT_TRUE(hasLine(p, 1, 80, 3080, 3200, 3080, 3));
    EXPECT_EQ(textsAt(p, 2, 200).size(), 7); // headings again, no title
    EXPECT_EQ(p.findText(QString::fromUtf8("合計"))->page, 2);
    // Page 2: rows 29 and 30 at 300 and 400, totals at 500 over every grid row.
    EXPECT_EQ(textsAt(p, 2, 500).first(), "100:合計");
    EXPECT_TRUE(textsAt(p, 2, 500).contains(QString("%1:37.5").arg(1160 - 4 * 28)));
    // The order table follows on page 2 (totals row at r = 3: section on the page).
    EXPECT_TRUE(textsAt(p, 2, 700).contains("500:オーダーバック"));
    EXPECT_TRUE(textsAt(p, 2, 800).contains("700:ボトル"));
    EXPECT_TRUE(textsAt(p, 2, 900).contains(QString("%1:2").arg(960 - 28)));
    // Fine tables on page 3 after the order table ran over.
    bool late = false, other = false;
    for (const PrintOp& op : p.texts()) {
        if (op.text == QString::fromUtf8("遅刻")) late = true;
        if (op.text == QString::fromUtf8("早退")) other = op.x == 700;
    }
    EXPECT_TRUE(late);
    EXPECT_TRUE(other);
    EXPECT_NE(p.findText(QString::fromUtf8("罰金")), nullptr);
}

TEST_F(frmNippouTest, PrintCancelAndPrinterFailure)
{
    frmNippou f;
    open(f);
    {
        CommonDialogDouble dialogs;
        dialogs.printerAnswers = {false};
        f.Command3_Click(); // nothing printed, nothing said
        EXPECT_TRUE(dialogs.printers.empty());
    }
    CommonDialogDouble dialogs;
    dialogs.printerFailAt = 3;
    MsgBoxScript s;
    s.expect("プリンターが接続されていません", Msg::OK);
    f.Command3_Click();
    ASSERT_EQ(dialogs.printers.size(), 1u);
    EXPECT_EQ(dialogs.lastPrinter()->documentsKilled, 1);
    EXPECT_EQ(dialogs.lastPrinter()->documentsEnded, 0);
}

TEST_F(frmNippouTest, AnEmptyDayPrintsItsFramesAndTotals)
{
    frmNippou f;
    open(f);
    CommonDialogDouble dialogs;
    f.Command3_Click();
    const RecordingPrinter& p = *dialogs.lastPrinter();
    EXPECT_EQ(p.pageCount(), 1);
    EXPECT_TRUE(textsAt(p, 1, 300).contains("100:合計"));
    EXPECT_TRUE(hasLine(p, 1, 80, 150, 80, 380, 3));
    EXPECT_TRUE(textsAt(p, 1, 500).contains("500:オーダーバック"));
    EXPECT_TRUE(textsAt(p, 1, 700).contains("300:合計"));
    EXPECT_EQ(p.findText(QString::fromUtf8("担当者; ")), nullptr);
}
