// A store paid in two halves, closing at the month's end, March 2027:
//   A (id 1, index 0): hourly class 0, paid by transfer (みずほ 新宿),
//     5 h on the 3rd and 4 h on the 20th at 1500 yen, dormitory 500,
//     insurances 1000 (health) + 200 (labour).
//   B (id 2, index 1): hourly class 0, paid in hand, 6 h on the 18th,
//     a main nomination, a day payment of 3000.
//   C (id 3, index 2): a confirmed payslip, no attendance.
//   D (id 4, index 3): nothing in the month.
#pragma once

#include "../payengine/PayFixture.h"

#include "MsgBoxScript.h"
#include "RootListFiles.h"

class ItiranTest : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.HantukiFlag = 1;
        g.TodayY = 2027;
        g.TodayM = 3;
        g.YusenTenpo = 0;
        MeiboRec& a = addPerson(1, 0);
        a.CardText[1] = QStringLiteral("山田花子");
        a.Ryouhi = 500;
        a.Hoken[0] = 1000;
        a.Hoken[3] = 200;
        a.Ginkou[0] = QStringLiteral("みずほ");
        a.Ginkou[1] = QStringLiteral("新宿");
        a.Ginkou[2] = QStringLiteral("普通");
        a.CardText[57] = QStringLiteral("1234567 ﾔﾏﾀﾞ");
        MeiboRec& b = addPerson(2, 0);
        b.SiharaiHouhou = 1;
        addPerson(3, 0).Ginkou[0] = QStringLiteral("みずほ");
        addPerson(4, 0);
        attend(dayOf(3), 1, 5);
        attend(dayOf(20), 1, 4);
        attend(dayOf(18), 2, 6, 1, 0, 0, 0, 3000);
        g.GKBankCount = 1;
        g.GKBank[0] = QStringLiteral("みずほ");
        g.GKSitenCount[0] = 2;
        g.GKSiten[0][0] = QStringLiteral("渋谷");
        g.GKSiten[0][1] = QStringLiteral("新宿");
    }

    // A confirmed payslip of C: first half pay 20000 (basic), second half
    // 10000 with a 1000 tax reserve, saved transport 700 / 300 / 1000.
    void saveConfirmedC()
    {
        auto& g = G();
        clearMeisaiData();
        MeisaiRec& r = g.MeisaiData[0];
        r.KojinId = 3;
        r.Koumoku[2][1][1] = 20000;
        r.Koumoku[2][1][8] = 20000;
        r.Koumoku[2][2][1] = 10000;
        r.Koumoku[2][2][8] = 10000;
        r.Koumoku[3][2][4] = 1000;
        r.Koumoku[3][2][7] = 1000;
        r.Koumoku[2][3][8] = 99999; // the whole-period row is never read for a split store
        r.Koutuhi = {700, 300, 1000, 0};
        g.MeisaiCount = 1;
        ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", year, month, ".dat2")));
    }

    // Writes every file the list reads.
    void writeFiles()
    {
        reload();
        G().YomiYear = 0;
        G().YomiMonth = 0;
    }
};
