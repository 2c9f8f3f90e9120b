// The purchase journal opened from the sales report's "伝票入力" with report
// edits not yet saved: an import of another month in the journal leaves the
// report's month alone, and the report's Yes writes exactly its own month.
#include "ModalDriver.h"
#include "SalesReportFixture.h"
#include "frmSiire.h"

#include <QDate>

TEST_F(SalesReport, JournalImportFromTheReportKeepsTheReportsUnsavedMonth)
{
    const QDate today = QDate::currentDate();
    ASSERT_FALSE(today.year() == 2024 && today.month() == 4);
    // The saved report of today's month, which the journal's import reads.
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        auto& d = m[size_t(today.day())];
        d.Siharai.Count = 1;
        d.Siharai.Id[0] = 20;
        d.Siharai.Kingaku[0] = 3300;
        d.Kingaku[5] = 99999;
    });
    const QByteArray todaysReport = readBytes(month(0, today.year(), today.month()));

    MsgBoxScript script;
    bool imported = false, ran = false;
    frmNippou2 w; // 10 April 2024, store A; opened modally as from the menu
    whenModalShown([&](QWidget*) {
        w.txt[5]->setText("45000"); // an edit not yet saved
        ASSERT_EQ(w.HenkouFlag, 1);
        whenModalShown([&](QWidget* m) {
            auto* j = dynamic_cast<frmSiire*>(m);
            ASSERT_NE(j, nullptr);
            j->Command1_Click();
            const SiwakeDay& d = G().SiwakeData[size_t(today.day())];
            imported = d.Kensu == 2 && d.Kingaku[0] == 3300 && d.Kingaku[1] == 99999;
            j->HenkouFlag = 0;
            j->Unload();
        });
        w.Command4_Click();
        EXPECT_EQ(G().YomiYear, 2024);
        EXPECT_EQ(G().YomiMonth, 4);
        script.expect(kSave, Msg::Yes, kSaveTitle);
        ran = w.Unload();
    });
    EXPECT_TRUE(w.showModal());
    EXPECT_TRUE(ran);
    EXPECT_TRUE(imported);
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Kingaku[5], 45000);
    for (int d = 1; d <= 31; ++d) {
        EXPECT_EQ(G().NippouData[size_t(d)].Siharai.Count, 0) << d;
        if (d != 10) {
            EXPECT_EQ(G().NippouData[size_t(d)].Kingaku[5], 0) << d;
        }
    }
    EXPECT_EQ(readBytes(month(0, today.year(), today.month())), todaysReport);
}
