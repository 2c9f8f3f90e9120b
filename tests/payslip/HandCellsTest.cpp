// Every cell and caption of the payslip window against texts worked out by
// hand, in a store paid in two halves and in a monthly store: the computed
// and the saved payslip, and a table of corrections with the figures they
// lead to.
//
// The store: part-time B hourly (1500 yen), fixed nomination backs
// 1000 / 500 / 300, item 11 (2 points, 1000 yen, fixed back 100) and
// item 12 (an expense of 500 yen), companion allowance 500 a visit,
// perfect-attendance 3000 from 2 days, lateness 600 yen per 30 minutes,
// tax reserve 10 %, common fee 5 % below the fee threshold, transport
// 1000 a day, insurance 5000, dormitory 10000.
#include "SlipFixture.h"

#include <QFile>
#include <map>

namespace {

using Screen = std::map<QString, QString>;

class HandTest : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        g.BJikyu = 1500;
        g.KyuOpt[7] = 0; // fixed nomination backs
        g.SimeiBack[0] = 1000;
        g.SimeiBack[1] = 500;
        g.SimeiBack[2] = 300;
        g.KyuOpt[3] = 1;        // lateness in minutes, priced here
        g.KyuKingaku[19] = 600; // per 30 minutes
        g.KyuKingaku[6] = 500;  // a companion visit
        g.KyuChk[4] = 1;        // perfect attendance for part-timers
        g.KyuKingaku[2] = 2;    // from 2 days
        g.KyuOpt[2] = 1;
        g.KyuKingaku[17] = 3000;
        g.KyuKingaku[18] = 10; // tax reserve %
        g.KyuKingaku[25] = 5;  // common fee %
        g.KyuKingaku[8] = 10;  // waived from 10 points
        g.KyuKingaku[23] = 1000; // resignation-notice wage
        g.KyuChk[12] = 1;
        addItem(11, 2, 1000, 100, 1);
        addItem(12, 0, -500);
        MeiboRec& a = addPerson(1, 3);
        a.Hoken[0] = 5000;
        a.Ryouhi = 10000;
        a.Kubun[3] = 2;
        a.Koutuhi = 1000;
        a.FuyouSinkoku = 1;
        a.FuyouSu = 1;
    }

    // The same work in both stores: d1..d4 are the four working days, f the
    // day of the other fine.
    void work(NippouDay& d1, NippouDay& d2, NippouDay& d3, NippouDay& d4, NippouDay& f)
    {
        attend(d1, 1, 6, 2, 0, 0, 1);
        const int j = attend(d2, 1, 7.5, 1, 1, 1, 0, 3000);
        order(d2, j, 11, 2);
        order(d2, j, 12, 1);
        attend(d3, 1, 8, 3);
        fine(d3.Tikoku, 1, 30);
        attend(d4, 1, 5, 0, 0, 0, 1);
        otherFine(f, 1, 500);
    }

    Screen snap() const
    {
        Screen s;
        const FlexGrid* grids[] = {w->Grid2, w->Grid3, w->Grid4, w->Grid5};
        for (int n = 0; n < 4; ++n)
            for (int r = 1; r <= 3; ++r)
                for (int c = 1; c < grids[n]->Cols(); ++c)
                    s[QString("G%1 %2,%3").arg(n + 2).arg(r).arg(c, 2, 10, QChar('0'))] = grids[n]->TextMatrix(r, c);
        const std::pair<const char*, QLabel*> labels[] = {
            {"L15(0)", w->Label15[0]}, {"L15(1)", w->Label15[1]}, {"L12", w->Label12},   {"L14(0)", w->Label14[0]},
            {"L14(1)", w->Label14[1]}, {"L13", w->Label13},       {"L16(0)", w->Label16[0]}, {"L16(1)", w->Label16[1]},
            {"L11", w->Label11},       {"L18(0)", w->Label18[0]}, {"L18(1)", w->Label18[1]}, {"L18(2)", w->Label18[2]},
            {"L7", w->Label7[0]},      {"L8", w->Label8}};
        for (const auto& [k, l] : labels) s[k] = l->text();
        s["Text7"] = w->Text7->Text();
        s["Text9"] = w->Text9->Text();
        for (int i = 0; i < 4; ++i) s[QString("Text8(%1)").arg(i)] = w->Text8[static_cast<size_t>(i)]->Text();
        s["title"] = w->windowTitle();
        return s;
    }

    static void insuranceAndTitle(Screen& s)
    {
        s["Text8(0)"] = "5000";
        for (int i = 1; i < 4; ++i) s[QString("Text8(%1)").arg(i)] = "0";
        s["title"] = "テスト店の給料明細　　 2027年 3月";
    }

    static void rows(Screen& s, int grid, int row, const QStringList& cells)
    {
        for (int c = 1; c <= cells.size(); ++c)
            s[QString("G%1 %2,%3").arg(grid).arg(row).arg(c, 2, 10, QChar('0'))] = cells[c - 1];
    }

    static void same(const Screen& got, const Screen& want)
    {
        for (const auto& [k, v] : want) {
            const auto it = got.find(k);
            ASSERT_NE(it, got.end()) << k.toStdString();
            EXPECT_EQ(it->second.toStdString(), v.toStdString()) << k.toStdString();
        }
        EXPECT_EQ(got.size(), want.size());
    }

    void reopen()
    {
        if (w && w->isLoaded()) {
            closeDropping(w.get());
        }
        w.reset();
        G().MeisaiCount = 0;
        // The tax inputs of an earlier case went into the roster.
        MeiboRec& a = G().MeiboData[0];
        a.Hoken[0] = 5000;
        a.HostessKazei = 0;
        a.FuyouSinkoku = 1;
        a.FuyouSu = 1;
        QFile::remove(dat2());
        open();
    }
};

// ---------------------------------------------------------------- two halves

class HandSplit : public HandTest {
protected:
    // February 21 .. March 20, 2027: the first half February 21 .. March 7.
    void SetUp() override
    {
        HandTest::SetUp();
        G().HantukiFlag = 1;
        setMonth(2027, 3, 20);
        work(dayOf(2027, 2, 22), dayOf(3), dayOf(10), dayOf(18), dayOf(2027, 2, 23));
    }

    // The recomputed payslip, worked out by hand.
    //  First half: 2 days, 13.5 hours, nominations 3 / 1 / 1, 1 visit,
    //   day payment 3000, items 2 and 1, other fine 500. Points 8 + 3 + 4.
    //   Basic 13.5 x 1500 = 20250, back 3000 + 500 + 300, order back 200,
    //   attendance 3000, companion 500, fines 500: gross 27250. Expense 500,
    //   reserve 10 % of 27750 = 2775, day payment 3000, no fee (15 points).
    //  Second half: 2 days, 13 hours, 3 main nominations, 1 visit, 30
    //   minutes late (600). Points 6 + 3. Basic 19500, back 3000, attendance
    //   3000, companion 500, fines 600: gross 25400. Dormitory 10000,
    //   reserve 2600, fee 5 % of 25400 = 1270.
    Screen computed() const
    {
        Screen s;
        rows(s, 2, 1, {"13.5", "500", "3", "1", "1", "1", "", "3000", "2.", "1."});
        rows(s, 2, 2, {"13.", "600", "3", "", "", "1", "", "", "0.", "0."});
        rows(s, 2, 3, {"26.5", "1100", "6", "1", "1", "2", "", "3000", "2.", "1."});
        rows(s, 3, 1, {"2", "13.5", "1500", "8", "3", "4.", "15.", "7.5", "0", "0", "0", "500"});
        rows(s, 3, 2, {"2", "13.", "1500", "6", "3", "0.", "9.", "4.5", "30", "0", "0", "0"});
        rows(s, 3, 3, {"4", "26.5", "", "14", "6", "4.", "24.", "6.", "30", "0", "0", "500"});
        rows(s, 4, 1, {"20250", "3800", "200", "", "3000", "500", "▲500", "27250"});
        rows(s, 4, 2, {"19500", "3000", "", "", "3000", "500", "▲600", "25400"});
        rows(s, 4, 3, {"39750", "6800", "200", "", "6000", "1000", "▲1100", "52650"});
        rows(s, 5, 1, {"500", "", "", "2775", "3000", "", "6275"});
        rows(s, 5, 2, {"", "10000", "", "2600", "", "1270", "13870"});
        rows(s, 5, 3, {"500", "10000", "", "5375", "3000", "1270", "20145"});
        s["L15(0)"] = "27,250";
        s["L15(1)"] = "25,400";
        s["L12"] = "52,650";
        s["L14(0)"] = "22,975"; // 2000 + 27250 - 6275
        s["L14(1)"] = "8,530";  // 2000 + 25400 - 13870 - 5000
        s["L13"] = "31,505";
        s["L16(0)"] = "6,275";
        s["L16(1)"] = "18,870";
        s["L11"] = "25,145";
        s["L18(0)"] = "2000";
        s["L18(1)"] = "2000";
        s["L18(2)"] = "4000";
        s["L7"] = "所得税額(甲)";
        s["L8"] = " 2月 21日～ 3月 20日の給料明細です";
        s["Text7"] = ""; // 47650 taxable, one dependant: no tax
        s["Text9"] = "1";
        insuranceAndTitle(s);
        return s;
    }
};

TEST_F(HandSplit, ComputedAndSavedPayslip)
{
    open();
    same(snap(), computed());
    // Day rows: February 22 (Monday), the fine alone on the 23rd, March 3.
    ASSERT_EQ(w->Grid1->Rows(), 29);
    const QStringList feb22 = {"22", "月", "6.", "", "2", "", "", "1", "", ""}; // hours as the work sums show them
    for (int c = 0; c < feb22.size(); ++c) EXPECT_EQ(cell(w->Grid1, 2, c), feb22[c]) << c;
    EXPECT_EQ(cell(w->Grid1, 3, 3), "500");
    EXPECT_EQ(cell(w->Grid1, 3, 2), "");
    const QStringList mar3 = {"3", "水", "7.5", "", "1", "1", "1", "", "", "3000", "2.", "1."};
    for (int c = 0; c < mar3.size(); ++c) EXPECT_EQ(cell(w->Grid1, 11, c), mar3[c]) << c;
    EXPECT_EQ(cell(w->Grid1, 18, 3), "600");
    const QStringList range = {w->lby[0]->text(), w->lbm[0]->text(), w->lbd[0]->text(),
                               w->lby[1]->text(), w->lbm[1]->text(), w->lbd[1]->text()};
    EXPECT_EQ(range, QStringList({"2027", "2", "21", "2027", "3", "20"}));

    // Saved and shown as saved: every figure as it was computed.
    w->Command3_Click();
    ASSERT_EQ(G().MeisaiCount, 1);
    G().YomiMonth = 0;
    w->hyouji2();
    w->hyouji3();
    same(snap(), computed());
    EXPECT_FALSE(w->changed());
}

// Corrections on a saved payslip work from its cells.
TEST_F(HandSplit, CorrectionsOnTheSavedPayslip)
{
    open();
    w->Command3_Click();
    G().YomiMonth = 0;
    w->hyouji2();
    w->hyouji3();
    const Screen saved = snap();
    type(w->Grid5, 2, 3, "2000");
    Screen s = saved;
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"G5 2,03", "2000"}, {"G5 2,07", "15870"}, {"G5 3,03", "2000"}, {"G5 3,07", "22145"},
             {"L16(1)", "20,870"}, {"L14(1)", "6,530"}, {"L11", "27,145"}, {"L13", "29,505"}})
        s[k] = v;
    same(snap(), s);
    // A work figure and every figure that follows from it.
    type(w->Grid2, 2, 3, "5");
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"G3 2,04", "10"}, {"G3 2,07", "13."}, {"G3 2,08", "6.5"}, {"G3 3,04", "18"},
             {"G3 3,07", "28."}, {"G3 3,08", "7."}, {"G2 2,03", "5"}, {"G2 3,03", "8"}, {"G4 2,02", "5000"}, {"G4 2,08", "27400"},
             {"G4 3,02", "8800"}, {"G4 3,08", "54650"}, {"G5 2,04", "2800"}, {"G5 2,06", ""}, {"G5 2,07", "14800"},
             {"G5 3,04", "5575"}, {"G5 3,06", ""}, {"G5 3,07", "21075"}, {"L15(1)", "27,400"}, {"L12", "54,650"},
             {"L14(1)", "9,600"}, {"L16(1)", "19,800"}, {"L11", "26,075"}, {"L13", "32,575"}})
        s[k] = v;
    same(snap(), s);
}

TEST_F(HandSplit, Corrections)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<std::pair<QString, QString>> changed;
    };
    const std::vector<Case> cases = {
        {"special allowance 1000 in the first half",
         [this] { type(w->Grid4, 1, 4, "1000"); },
         {{"G4 1,04", "1000"}, {"G4 1,08", "28250"}, {"G4 3,04", "1000"}, {"G4 3,08", "53650"},
          {"G5 1,04", "2875"}, {"G5 1,07", "6375"}, {"G5 3,04", "5475"}, {"G5 3,07", "20245"},
          {"L15(0)", "28,250"}, {"L12", "53,650"}, {"L14(0)", "23,875"}, {"L16(0)", "6,375"},
          {"L11", "25,245"}, {"L13", "32,405"}}},
        {"other deduction 2000 in the second half",
         [this] { type(w->Grid5, 2, 3, "2000"); },
         {{"G5 2,03", "2000"}, {"G5 2,07", "15870"}, {"G5 3,03", "2000"}, {"G5 3,07", "22145"},
          {"L16(1)", "20,870"}, {"L14(1)", "6,530"}, {"L11", "27,145"}, {"L13", "29,505"}}},
        {"5 main nominations in the second half: 13 points, still no fee",
         [this] { type(w->Grid2, 2, 3, "5"); },
         {{"G2 2,03", "5"}, {"G2 3,03", "8"}, {"G3 2,04", "10"}, {"G3 2,07", "13."}, {"G3 2,08", "6.5"},
          {"G3 3,04", "18"}, {"G3 3,07", "28."}, {"G3 3,08", "7."}, {"G4 2,02", "5000"}, {"G4 2,08", "27400"},
          {"G4 3,02", "8800"}, {"G4 3,08", "54650"}, {"G5 2,04", "2800"}, {"G5 2,06", ""}, {"G5 2,07", "12800"},
          {"G5 3,04", "5575"}, {"G5 3,06", ""}, {"G5 3,07", "19075"}, {"L15(1)", "27,400"}, {"L12", "54,650"},
          {"L14(1)", "11,600"}, {"L16(1)", "17,800"}, {"L11", "24,075"}, {"L13", "34,575"}}},
        {"fines of the second half 1000",
         [this] { type(w->Grid4, 2, 7, "1000"); },
         {{"G4 2,07", "▲1000"}, {"G4 2,08", "25000"}, {"G4 3,07", "▲1500"}, {"G4 3,08", "52250"},
          {"G5 2,06", "1250"}, {"G5 2,07", "13850"}, {"G5 3,06", "1250"}, {"G5 3,07", "20125"},
          {"L15(1)", "25,000"}, {"L12", "52,250"}, {"L14(1)", "8,150"}, {"L16(1)", "18,850"},
          {"L11", "25,125"}, {"L13", "31,125"}}},
        {"3 of item 11 in the first half",
         [this] { type(w->Grid2, 1, 9, "3"); },
         {{"G2 1,09", "3."}, {"G2 3,09", "3."}, {"G3 1,06", "6."}, {"G3 1,07", "17."}, {"G3 1,08", "8.5"},
          {"G3 3,06", "6."}, {"G3 3,07", "26."}, {"G3 3,08", "6.5"}, {"G4 1,03", "300"}, {"G4 1,08", "27350"},
          {"G4 3,03", "300"}, {"G4 3,08", "52750"}, {"G5 1,04", "2785"}, {"G5 1,07", "6285"},
          {"G5 3,04", "5385"}, {"G5 3,07", "20155"}, {"L15(0)", "27,350"}, {"L12", "52,750"},
          {"L14(0)", "23,065"}, {"L16(0)", "6,285"}, {"L11", "25,155"}, {"L13", "31,595"}}},
        {"no perfect-attendance allowance typed in the second half",
         [this] { type(w->Grid4, 2, 5, "0"); },
         {{"G4 2,05", ""}, {"G4 2,08", "22400"}, {"G4 3,05", "3000"}, {"G4 3,08", "49650"},
          {"G5 2,04", "2300"}, {"G5 2,06", "1120"}, {"G5 2,07", "13420"}, {"G5 3,04", "5075"},
          {"G5 3,06", "1120"}, {"G5 3,07", "19695"}, {"L15(1)", "22,400"}, {"L12", "49,650"},
          {"L14(1)", "5,980"}, {"L16(1)", "18,420"}, {"L11", "24,695"}, {"L13", "28,955"}}},
        {"dormitory 1000 in the first half",
         [this] { type(w->Grid5, 1, 2, "1000"); },
         {{"G5 1,02", "1000"}, {"G5 1,07", "7275"}, {"G5 3,02", "11000"}, {"G5 3,07", "21145"},
          {"L14(0)", "21,975"}, {"L16(0)", "7,275"}, {"L11", "26,145"}, {"L13", "30,505"}}},
        {"fines of the second half 1000 in the work sums",
         [this] { type(w->Grid2, 2, 2, "1000"); },
         {{"G2 2,02", "1000"}, {"G2 3,02", "1500"}, {"G4 2,07", "▲1000"}, {"G4 2,08", "25000"},
          {"G4 3,07", "▲1500"}, {"G4 3,08", "52250"}, {"G5 2,06", "1250"}, {"G5 2,07", "13850"},
          {"G5 3,06", "1250"}, {"G5 3,07", "20125"}, {"L15(1)", "25,000"}, {"L12", "52,250"},
          {"L14(1)", "8,150"}, {"L16(1)", "18,850"}, {"L11", "25,125"}, {"L13", "31,125"}}},
        {"special allowance 1000 entered in the work sums of the first half",
         [this] { type(w->Grid2, 1, 7, "1000"); },
         {{"G2 1,07", "1000"}, {"G2 3,07", "1000"}, {"G4 1,04", "1000"}, {"G4 1,08", "28250"},
          {"G4 3,04", "1000"}, {"G4 3,08", "53650"}, {"G5 1,04", "2875"}, {"G5 1,07", "6375"},
          {"G5 3,04", "5475"}, {"G5 3,07", "20245"}, {"L15(0)", "28,250"}, {"L12", "53,650"},
          {"L14(0)", "23,875"}, {"L16(0)", "6,375"}, {"L11", "25,245"}, {"L13", "32,405"}}},
        {"day payment 2000 in the second half",
         [this] { type(w->Grid2, 2, 8, "2000"); },
         {{"G2 2,08", "2000"}, {"G2 3,08", "5000"}, {"G5 2,05", "2000"}, {"G5 2,07", "15870"},
          {"G5 3,05", "5000"}, {"G5 3,07", "22145"}, {"L16(1)", "20,870"}, {"L14(1)", "6,530"},
          {"L11", "27,145"}, {"L13", "29,505"}}},
        {"first-month guarantee: no guarantee for part-time B", [this] { w->Check1->setValue(1); }, {}},
        {"resignation notice: 1000 an hour",
         [this] { w->Check2->setValue(1); },
         {{"G3 1,03", "1000"}, {"G3 2,03", "1000"}, {"G4 1,01", "13500"}, {"G4 2,01", "13000"},
          {"G4 3,01", "26500"}, {"G4 1,08", "20500"}, {"G4 2,08", "18900"}, {"G4 3,08", "39400"},
          {"G5 1,04", "2100"}, {"G5 1,07", "5600"}, {"G5 2,04", "1950"}, {"G5 2,06", "945"},
          {"G5 2,07", "12895"}, {"G5 3,04", "4050"}, {"G5 3,06", "945"}, {"G5 3,07", "18495"},
          {"L15(0)", "20,500"}, {"L15(1)", "18,900"}, {"L12", "39,400"}, {"L14(0)", "16,900"},
          {"L14(1)", "3,005"}, {"L13", "19,905"}, {"L16(0)", "5,600"}, {"L16(1)", "17,895"}, {"L11", "23,495"}}},
        {"no perfect-attendance allowance",
         [this] { w->Check3->setValue(0); },
         {{"G4 1,05", ""}, {"G4 2,05", ""}, {"G4 3,05", ""}, {"G4 1,08", "24250"}, {"G4 2,08", "22400"},
          {"G4 3,08", "46650"}, {"G5 1,04", "2475"}, {"G5 1,07", "5975"}, {"G5 2,04", "2300"},
          {"G5 2,06", "1120"}, {"G5 2,07", "13420"}, {"G5 3,04", "4775"}, {"G5 3,06", "1120"},
          {"G5 3,07", "19395"}, {"L15(0)", "24,250"}, {"L15(1)", "22,400"}, {"L12", "46,650"},
          {"L14(0)", "20,275"}, {"L14(1)", "5,980"}, {"L13", "26,255"}, {"L16(0)", "5,975"},
          {"L16(1)", "18,420"}, {"L11", "24,395"}}},
        {"insurance 8000",
         [this] {
             MsgBoxScript told; // the first insurance typed: saved months keep theirs
             told.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
             w->Text8[0]->setText("8000");
         },
         {{"Text8(0)", "8000"}, {"L14(1)", "5,530"}, {"L13", "28,505"}, {"L16(1)", "21,870"}, {"L11", "28,145"}}},
        {"hostess taxation: (52650 - 5000 - 4 x 5000) / 10",
         [this] { w->Option1[1]->setValue(true); },
         {{"L7", "所得税額(ホステス)"}, {"Text7", "2765"}}},
        {"no dependants declared: column 乙, 5 % of 47650",
         [this] { w->Check4->setValue(0); },
         {{"L7", "所得税額(乙)"}, {"Text7", "2382"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reopen();
        k.edit();
        Screen s = computed();
        for (const auto& [key, v] : k.changed) s[key] = v;
        same(snap(), s);
    }
}

// Taxation by the hostess rule and column 乙, computed and saved: the tax
// box follows the saved gross; under 乙 the dependants box keeps the
// stored count, disabled.
TEST_F(HandSplit, HostessAndOtsuTaxComputedAndSaved)
{
    struct Case {
        const char* what;
        qint16 hostess, declared;
        QString caption, tax, dependants;
    };
    // Under the hostess rule the dependants box shows the person's own
    // count, disabled.
    const Case cases[] = {
        {"hostess: (52650 - 5000 - 4 x 5000) / 10", 1, 1, "所得税額(ホステス)", "2765", "1"},
        {"column 乙: 5 % of 47650", 0, 0, "所得税額(乙)", "2382", "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        MeiboRec& a = G().MeiboData[0];
        if (w && w->isLoaded()) {
            closeDropping(w.get());
        }
        w.reset();
        G().MeisaiCount = 0;
        QFile::remove(dat2());
        a.HostessKazei = k.hostess;
        a.FuyouSinkoku = k.declared;
        a.FuyouSu = 1;
        open();
        Screen s = computed();
        s["L7"] = k.caption;
        s["Text7"] = k.tax;
        s["Text9"] = k.dependants;
        same(snap(), s);
        EXPECT_FALSE(w->Text9->isEnabled());
        w->Command3_Click();
        G().YomiMonth = 0;
        w->hyouji2();
        w->hyouji3();
        const Screen saved = snap();
        EXPECT_EQ(saved.at("L7"), k.caption);
        EXPECT_EQ(saved.at("Text7"), k.tax);
        EXPECT_EQ(saved.at("Text9"), k.dependants);
        EXPECT_EQ(G().MeiboData[0].FuyouSu, 1);
    }
}

// A day's attendee rows all keep their order counts, and the pay counts
// them: her row behind 101 rows of someone not on the roster shows its
// counts in the day grid as it does in front, and every figure is the same.
TEST_F(HandSplit, OrderCountsOfALateAttendeeRowShowInTheDayGrid)
{
    NippouDay& d = dayOf(3);
    d = NippouDay{};
    for (int i = 0; i <= 100; ++i) attend(d, 999, 1);
    const int j = attend(d, 1, 7.5, 1, 1, 1, 0, 3000);
    ASSERT_EQ(j, 101);
    order(d, j, 11, 2);
    order(d, j, 12, 1);
    open();
    same(snap(), computed());
    const QStringList mar3 = {"3", "水", "7.5", "", "1", "1", "1", "", "", "3000", "2.", "1."};
    for (int c = 0; c < mar3.size(); ++c) EXPECT_EQ(cell(w->Grid1, 11, c), mar3[c]) << c;
}

// A fraction of an order count stays through the saved display and a
// second save.
TEST_F(HandSplit, FractionOfAnOrderCountSurvivesTheSavedDisplay)
{
    NippouDay& d = dayOf(3);
    d.OrderSu[0][static_cast<size_t>(orderColumn(d, 11))] = 1.5f;
    open();
    EXPECT_EQ(cell(w->Grid2, 1, 9), "1.5");
    EXPECT_EQ(cell(w->Grid3, 1, 6), "3.");
    w->Command3_Click();
    G().YomiMonth = 0;
    w->hyouji2();
    w->hyouji3();
    EXPECT_EQ(cell(w->Grid2, 1, 9), "1.5");
    EXPECT_EQ(cell(w->Grid2, 3, 9), "1.5");
    EXPECT_EQ(cell(w->Grid3, 1, 6), "3.");
    w->Command3_Click();
    EXPECT_FLOAT_EQ(G().MeisaiData[0].Koumoku[0][1][9], 1.5f);
    EXPECT_FLOAT_EQ(G().MeisaiData[0].Koumoku[0][3][9], 1.5f);
}

// Lateness entered as minutes only: no amount for it, the other fine still
// deducted; the fines of the work sums cannot be typed.
TEST_F(HandSplit, LatenessAsMinutesOnly)
{
    G().KyuOpt[3] = 2;
    open();
    Screen s = computed();
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"G2 2,02", ""}, {"G2 3,02", "500"}, {"G4 2,07", "▲"}, {"G4 2,08", "26000"}, {"G4 3,07", "▲500"},
             {"G4 3,08", "53250"}, {"G5 2,06", "1300"}, {"G5 2,07", "13900"}, {"G5 3,06", "1300"},
             {"G5 3,07", "20175"}, {"L15(1)", "26,000"}, {"L12", "53,250"}, {"L14(1)", "9,100"},
             {"L16(1)", "18,900"}, {"L11", "25,175"}, {"L13", "32,075"}})
        s[k] = v;
    same(snap(), s);
    EXPECT_EQ(cell(w->Grid1, 18, 3), "");
    w->Grid2->setRow(1);
    w->Grid2->setCol(2);
    w->Grid2_Click();
    EXPECT_FALSE(w->Text6->isVisibleTo(w.get()));
}

// A daily class: 10000 a day for part-time B, the captions of the wage.
TEST_F(HandSplit, DailyClass)
{
    G().BNikkyu = 10000;
    G().MeiboData[0].Sentaku[7] = 8;
    open();
    EXPECT_EQ(w->Grid3->TextMatrix(0, 3), "日給");
    EXPECT_EQ(w->Label10->text(), "日給リスト");
    Screen s = computed();
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"G3 1,03", "10000"}, {"G3 2,03", "10000"}, {"G4 1,01", "20000"}, {"G4 2,01", "20000"},
             {"G4 3,01", "40000"}, {"G4 1,08", "27000"}, {"G4 2,08", "25900"}, {"G4 3,08", "52900"},
             {"G5 1,04", "2750"}, {"G5 1,07", "6250"}, {"G5 2,04", "2650"}, {"G5 2,06", "1295"},
             {"G5 2,07", "13945"}, {"G5 3,04", "5400"}, {"G5 3,06", "1295"}, {"G5 3,07", "20195"},
             {"L15(0)", "27,000"}, {"L15(1)", "25,900"}, {"L12", "52,900"}, {"L14(0)", "22,750"},
             {"L14(1)", "8,955"}, {"L13", "31,705"}, {"L16(0)", "6,250"}, {"L16(1)", "18,945"},
             {"L11", "25,195"}})
        s[k] = v;
    same(snap(), s);
}

// A regular on the rate table in her first month (to February 28 at 2000 an
// hour): February 22 (6 hours, 7 points) is paid at 2000, the rest at the
// table's 1500 (11 - 7 points: row 0); the first half's wage cell stays
// empty.
class HandFirstMonth : public HandSplit {
protected:
    void SetUp() override
    {
        HandSplit::SetUp();
        auto& g = G();
        g.KyuChk[2] = 1;        // perfect attendance for regulars
        g.KyuKingaku[3] = 1800; // first-month guarantee for regulars
        MeiboRec& a = g.MeiboData[0];
        a.Sentaku[7] = 0;
        a.SyogetuKyuyo = 2000;
        a.Hiduke.Year[6] = 2027;
        a.Hiduke.Month[6] = 2;
        a.Hiduke.Day[6] = 28;
    }

    // Basic pay 6 x 2000 + 7.5 x 1500 = 23250: gross 30250, reserve 3075.
    Screen firstMonth() const
    {
        Screen s = computed();
        for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
                 {"G3 1,03", ""}, {"G4 1,01", "23250"}, {"G4 1,08", "30250"}, {"G4 3,01", "42750"},
                 {"G4 3,08", "55650"}, {"G5 1,04", "3075"}, {"G5 1,07", "6575"}, {"G5 3,04", "5675"},
                 {"G5 3,07", "20445"}, {"L15(0)", "30,250"}, {"L12", "55,650"}, {"L14(0)", "25,675"},
                 {"L16(0)", "6,575"}, {"L11", "25,445"}, {"L13", "34,205"}})
            s[k] = v;
        return s;
    }
};

TEST_F(HandFirstMonth, DisplayAndCorrections)
{
    open();
    same(snap(), firstMonth());

    // A fourth main nomination: the first half's hours are still paid at
    // 2000 and at the wage in force, 1500; the back grows by 1000.
    type(w->Grid2, 1, 3, "4");
    Screen s = firstMonth();
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"G2 1,03", "4"}, {"G2 3,03", "7"}, {"G3 1,04", "10"}, {"G3 1,07", "17."}, {"G3 1,08", "8.5"},
             {"G3 3,04", "16"}, {"G3 3,07", "26."}, {"G3 3,08", "6.5"}, {"G4 1,02", "4800"}, {"G4 1,08", "31250"},
             {"G4 3,02", "7800"}, {"G4 3,08", "56650"}, {"G5 1,04", "3175"}, {"G5 1,07", "6675"},
             {"G5 3,04", "5775"}, {"G5 3,07", "20545"}, {"L15(0)", "31,250"}, {"L12", "56,650"},
             {"L14(0)", "26,575"}, {"L16(0)", "6,675"}, {"L11", "25,545"}, {"L13", "35,105"}})
        s[k] = v;
    same(snap(), s);

    // The first-month guarantee: 1800 an hour beyond the first-month hours.
    // Basic 6 x 2000 + 7.5 x 1800 = 25500 and 13 x 1800 = 23400.
    reopen();
    w->Check1->setValue(1);
    s = firstMonth();
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"G3 1,03", "1800"}, {"G3 2,03", "1800"}, {"G4 1,01", "25500"}, {"G4 2,01", "23400"},
             {"G4 3,01", "48900"}, {"G4 1,08", "32500"}, {"G4 2,08", "29300"}, {"G4 3,08", "61800"},
             {"G5 1,04", "3300"}, {"G5 1,07", "6800"}, {"G5 2,04", "2990"}, {"G5 2,06", "1465"},
             {"G5 2,07", "14455"}, {"G5 3,04", "6290"}, {"G5 3,06", "1465"}, {"G5 3,07", "21255"},
             {"L15(0)", "32,500"}, {"L15(1)", "29,300"}, {"L12", "61,800"}, {"L14(0)", "27,700"},
             {"L14(1)", "11,845"}, {"L13", "39,545"}, {"L16(0)", "6,800"}, {"L16(1)", "19,455"},
             {"L11", "26,255"}})
        s[k] = v;
    same(snap(), s);
}

// ---------------------------------------------------------------- monthly

class HandMonthly : public HandTest {
protected:
    // March 2027, closing on the 31st; the fee threshold 30 points.
    void SetUp() override
    {
        HandTest::SetUp();
        G().HantukiFlag = 0;
        G().KyuKingaku[8] = 30;
        setMonth(2027, 3, 31);
        work(dayOf(22), dayOf(3), dayOf(10), dayOf(18), dayOf(23));
    }

    // 4 days, 26.5 hours, nominations 6 / 1 / 1, 2 visits, points 14 + 6 +
    // 4 = 24. Basic 39750, back 6800, order back 200, attendance 3000,
    // companion 1000, fines 1100: gross 49650. Expense 500, dormitory
    // 10000, reserve 10 % of 50750 = 5075, day payment 3000, fee 5 % of
    // 49650 = 2482 (24 points are below 30).
    Screen computed() const
    {
        Screen s;
        for (int r = 1; r <= 2; ++r) {
            rows(s, 2, r, QStringList(10, QString()));
            rows(s, 3, r, QStringList(12, QString()));
            rows(s, 4, r, QStringList(8, QString()));
            rows(s, 5, r, QStringList(7, QString()));
        }
        rows(s, 2, 3, {"26.5", "1100", "6", "1", "1", "2", "", "3000", "2.", "1."});
        rows(s, 3, 3, {"4", "26.5", "1500", "14", "6", "4.", "24.", "6.", "30", "0", "0", "500"});
        rows(s, 4, 3, {"39750", "6800", "200", "", "3000", "1000", "▲1100", "49650"});
        rows(s, 5, 3, {"500", "10000", "", "5075", "3000", "2482", "21057"});
        for (const char* k : {"L15(0)", "L15(1)", "L14(0)", "L14(1)", "L16(0)", "L16(1)"}) s[k] = "";
        s["L12"] = "49,650";
        s["L13"] = "27,593"; // 49650 + 4000 - 21057 - 5000
        s["L11"] = "26,057";
        s["L18(0)"] = "0";
        s["L18(1)"] = "0";
        s["L18(2)"] = "4000";
        s["L7"] = "所得税額(甲)";
        s["L8"] = " 3月の給料明細";
        s["Text7"] = "";
        s["Text9"] = "1";
        insuranceAndTitle(s);
        return s;
    }
};

TEST_F(HandMonthly, ComputedAndSavedPayslip)
{
    open();
    same(snap(), computed());
    ASSERT_EQ(w->Grid1->Rows(), 32);
    EXPECT_EQ(cell(w->Grid1, 3, 2), "7.5"); // hours with decimals here
    EXPECT_EQ(cell(w->Grid1, 10, 2), "8.");
    EXPECT_EQ(cell(w->Grid1, 10, 3), "600");
    EXPECT_EQ(cell(w->Grid1, 23, 3), "500");
    EXPECT_EQ(cell(w->Grid1, 22, 1), "月");
    const QStringList range = {w->lby[0]->text(), w->lbm[0]->text(), w->lbd[0]->text(),
                               w->lby[1]->text(), w->lbm[1]->text(), w->lbd[1]->text()};
    EXPECT_EQ(range, QStringList({"2027", "3", "1", "2027", "3", "31"}));

    w->Command3_Click();
    ASSERT_EQ(G().MeisaiCount, 1);
    G().YomiMonth = 0;
    w->hyouji2();
    w->hyouji3();
    same(snap(), computed());
    EXPECT_FALSE(w->changed());
}

TEST_F(HandMonthly, Corrections)
{
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::vector<std::pair<QString, QString>> changed;
    };
    const std::vector<Case> cases = {
        {"other deduction 2000",
         [this] { type(w->Grid5, 3, 3, "2000"); },
         {{"G5 3,03", "2000"}, {"G5 3,07", "23057"}, {"L13", "25,593"}, {"L11", "28,057"}}},
        {"special allowance 1000",
         [this] { type(w->Grid4, 3, 4, "1000"); },
         {{"G4 3,04", "1000"}, {"G4 3,08", "50650"}, {"G5 3,04", "5175"}, {"G5 3,06", "2532"},
          {"G5 3,07", "21207"}, {"L12", "50,650"}, {"L13", "28,443"}, {"L11", "26,207"}}},
        {"special allowance 1000 entered in the work sums",
         [this] { type(w->Grid2, 3, 7, "1000"); },
         {{"G2 3,07", "1000"}, {"G4 3,04", "1000"}, {"G4 3,08", "50650"}, {"G5 3,04", "5175"},
          {"G5 3,06", "2532"}, {"G5 3,07", "21207"}, {"L12", "50,650"}, {"L13", "28,443"}, {"L11", "26,207"}}},
        {"8 main nominations: 28 points, the fee still charged",
         [this] { type(w->Grid2, 3, 3, "8"); },
         {{"G2 3,03", "8"}, {"G3 3,04", "18"}, {"G3 3,07", "28."}, {"G3 3,08", "7."}, {"G4 3,02", "8800"},
          {"G4 3,08", "51650"}, {"G5 3,04", "5275"}, {"G5 3,06", "2582"}, {"G5 3,07", "21357"},
          {"L12", "51,650"}, {"L13", "29,293"}, {"L11", "26,357"}}},
        {"resignation notice: 1000 an hour",
         [this] { w->Check2->setValue(1); },
         {{"G3 3,03", "1000"}, {"G4 3,01", "26500"}, {"G4 3,08", "36400"}, {"G5 3,04", "3750"},
          {"G5 3,06", "1820"}, {"G5 3,07", "19070"}, {"L12", "36,400"}, {"L13", "16,330"}, {"L11", "24,070"}}},
        {"no perfect-attendance allowance",
         [this] { w->Check3->setValue(0); },
         {{"G4 3,05", ""}, {"G4 3,08", "46650"}, {"G5 3,04", "4775"}, {"G5 3,06", "2332"},
          {"G5 3,07", "20607"}, {"L12", "46,650"}, {"L13", "25,043"}, {"L11", "25,607"}}},
        {"insurance 8000",
         [this] {
             MsgBoxScript told; // the first insurance typed: saved months keep theirs
             told.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
             w->Text8[0]->setText("8000");
         },
         {{"Text8(0)", "8000"}, {"L13", "24,593"}, {"L11", "29,057"}}},
        {"hostess taxation: (49650 - 5000 - 4 x 5000) / 10",
         [this] { w->Option1[1]->setValue(true); },
         {{"L7", "所得税額(ホステス)"}, {"Text7", "2465"}}},
        {"no dependants declared: column 乙, 5 % of 44650",
         [this] { w->Check4->setValue(0); },
         {{"L7", "所得税額(乙)"}, {"Text7", "2232"}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reopen();
        k.edit();
        Screen s = computed();
        for (const auto& [key, v] : k.changed) s[key] = v;
        same(snap(), s);
    }
}

// A regular (the rate table gives 1500 for 20 points) under the first-month
// guarantee of 1800: basic 26.5 x 1800 = 47700.
TEST_F(HandMonthly, GuaranteeOfARegular)
{
    G().KyuChk[2] = 1;
    G().KyuKingaku[3] = 1800;
    G().MeiboData[0].Sentaku[7] = 0;
    open();
    same(snap(), computed());
    w->Check1->setValue(1);
    Screen s = computed();
    for (const auto& [k, v] : std::vector<std::pair<QString, QString>>{
             {"G3 3,03", "1800"}, {"G4 3,01", "47700"}, {"G4 3,08", "57600"}, {"G5 3,04", "5870"},
             {"G5 3,06", "2880"}, {"G5 3,07", "22250"}, {"L12", "57,600"}, {"L13", "34,350"}, {"L11", "27,250"}})
        s[k] = v;
    same(snap(), s);
}

// The free range over the whole month equals the monthly display; over
// March 1 .. 15 it holds March 3 and 10 only.
TEST_F(HandMonthly, FreeRange)
{
    open();
    w->Command9_Click();
    same(snap(), computed());
    w->VSd2[1]->setValue(15);
    w->Command9_Click();
    // 2 days, 15.5 hours, nominations 4 / 1 / 1, no visit, points 10 + 4;
    // basic 23250, back 4800, order back 200, attendance 3000, fines 600:
    // gross 30650; expense 500, dormitory 10000, reserve 10 % of 31250 =
    // 3125, day payment 3000, fee 5 % of 30650 = 1532.
    Screen s = computed();
    rows(s, 2, 3, {"15.5", "600", "4", "1", "1", "", "", "3000", "2.", "1."});
    rows(s, 3, 3, {"2", "15.5", "1500", "10", "", "4.", "14.", "7.", "30", "0", "0", "0"});
    rows(s, 4, 3, {"23250", "4800", "200", "", "3000", "", "▲600", "30650"});
    rows(s, 5, 3, {"500", "10000", "", "3125", "3000", "1532", "18157"});
    s["L12"] = "30,650";
    s["L13"] = "9,493"; // 30650 + 2000 - 18157 - 5000
    s["L11"] = "23,157";
    s["L18(2)"] = "2000";
    same(snap(), s);
}

// ---------------------------------------------------------------- saved as computed

// A saved payslip opened again reads as it did when it was computed, every
// figure of the sheet in the same picture: 15.5 points over 10 days
// (3 main nominations 6, a visit 3, 2.5 of item 11 5, 1.5 of item 13 1.5)
// show 平均ポイント 1.55 on both, in a monthly store and in one paid in
// halves, with the fines' minutes shown and not.
TEST_F(HandTest, ASavedPayslipReadsAsComputed)
{
    addItem(13, 1, 800);
    const struct {
        const char* what;
        bool split;
        qint32 fineInput;
    } cases[] = {{"monthly", false, 1},
                 {"monthly, fines as amounts", false, 0},
                 {"two halves", true, 1},
                 {"two halves, fines as amounts", true, 0}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        G().HantukiFlag = k.split ? 1 : 0;
        G().KyuOpt[3] = k.fineInput;
        setMonth(2027, 3, k.split ? 20 : 31);
        // Five days in each half of a split month (to the 7th, from the 8th).
        for (int d : {2, 3, 4, 5, 6, 11, 12, 13, 14, 15}) {
            const int j = attend(dayOf(d), 1, d == 3 ? 6.25 : 6, d == 2 ? 3 : 0, 0, 0, d == 11 ? 1 : 0);
            if (d == 4) order(dayOf(d), j, 11, 2.5f);
            if (d == 12) order(dayOf(d), j, 13, 1.5f);
        }
        fine(dayOf(13).Tikoku, 1, 30);
        reopen();
        const Screen computed = snap();
        EXPECT_EQ(computed.at("G3 3,07"), "15.5");
        EXPECT_EQ(computed.at("G3 3,08"), "1.55");
        w->Command3_Click();
        ASSERT_EQ(G().MeisaiCount, 1);
        G().YomiMonth = 0;
        w->hyouji2();
        w->hyouji3();
        same(snap(), computed);
    }
}

} // namespace
