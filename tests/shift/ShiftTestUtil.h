// Set-up of the shift tests: stores A and B, three work kinds in A, a small
// roster, and helpers that write and read plan month files.
#pragma once

#include "LookupFiles.h"
#include "MonthFiles.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "ShiftPlan.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"

#include <QList>
#include <map>

// A cell with a kind and times.
inline PlanCell cell(qint32 kind, int sh = 0, int sm = 0, int eh = 0, int em = 0)
{
    PlanCell c;
    c.KinmuId = kind;
    c.SyukkinJi = static_cast<qint16>(sh);
    c.SyukkinFun = static_cast<qint16>(sm);
    c.TaisyutuJi = static_cast<qint16>(eh);
    c.TaisyutuFun = static_cast<qint16>(em);
    return c;
}

// A plan file row: employee ID and its planned days (day -> cell).
struct FileRow {
    qint32 id;
    std::map<int, PlanCell> days;
};

inline void writePlan(int store, int year, int month, const QList<FileRow>& rows)
{
    auto& g = G();
    clearSifData();
    g.SifCount = static_cast<qint16>(rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        g.SifId[static_cast<size_t>(r)] = rows[r].id;
        for (const auto& [d, c] : rows[r].days) setCell(g.SifData[static_cast<size_t>(r)], d, c);
    }
    ASSERT_TRUE(hozonSif(monthFile(storeFolder(store).value(), "sif", year, month, ".dat")));
}

inline PlanMonth readPlan(int store, int year, int month) { return readPlanMonth(storeFolder(store).value(), year, month); }

// The cell of an employee on a day of a plan file (empty when no row).
inline PlanCell fileCell(const PlanMonth& p, qint32 id, int day)
{
    const int r = p.find(id);
    return r < 0 ? PlanCell{} : cellOf(p.rows[static_cast<size_t>(r)], day);
}

inline void writeHolidays(int year, int month, const QList<int>& days)
{
    auto& g = G();
    g.MtFlag.fill(0);
    for (int d : days) g.MtFlag[static_cast<size_t>(d)] = 1;
    ASSERT_TRUE(hozonMt(monthFile(dataRoot(), "mt", year, month, ".dat")));
}

inline MeiboRec employee(const QString& name, qint32 id, std::array<qint16, 7> weekdays = {}, int jy = 0, int jm = 0,
                         int jd = 0)
{
    MeiboRec r;
    r.TennaiMei = name;
    r.Id = id;
    for (int w = 0; w < 7; ++w) r.YoubiKinmu[static_cast<size_t>(w)] = weekdays[static_cast<size_t>(w)];
    r.Hiduke.Year[2] = jy;
    r.Hiduke.Month[2] = jm;
    r.Hiduke.Day[2] = jd;
    return r;
}

inline void writeRosterOf(int store, const QList<MeiboRec>& people)
{
    auto& g = G();
    clearMeibo();
    for (int i = 0; i < people.size(); ++i) g.MeiboData[static_cast<size_t>(i)] = people[i];
    g.MeiboCount = static_cast<qint32>(people.size());
    ASSERT_TRUE(hozonMeibo(storeFile(store, "meibo.dat").value()));
    clearMeibo();
}

// Kinds of store A: slot 0 早 (ID 10, 19:00-01:00), slot 1 遅 (ID 40,
// 21:00-03:00), slot 2 通 (ID 12, 18:00-02:00).
inline void writeKinds(int store)
{
    auto& g = G();
    clearKinmu();
    auto add = [&](int i, qint32 id, const QString& name, const QString& mark, int sh, int sm, int eh, int em) {
        g.KinmuId[static_cast<size_t>(i)] = id;
        g.KinmuName[static_cast<size_t>(i)] = name;
        g.KinmuMark[static_cast<size_t>(i)] = mark;
        g.KinmuTime[static_cast<size_t>(i)] = {qint16(sh), qint16(sm), qint16(eh), qint16(em), 0};
    };
    add(0, 10, "早番", "早", 19, 0, 1, 0);
    add(1, 40, "遅番", "遅", 21, 0, 3, 0);
    add(2, 12, "通し", "通", 18, 0, 2, 0);
    g.KinmuCount = 3;
    ASSERT_TRUE(hozonKinmu(storeFile(store, "kinmu.dat").value()));
    clearKinmu();
}

inline void writeClosingDay(int store, int day)
{
    auto& g = G();
    g.SimeBi[0] = static_cast<qint16>(day);
    g.SimeBi[1] = 31;
    g.SimeKyuyo = 31;
    g.SimeCredit = 31;
    ASSERT_TRUE(hozonSimebi(storeFile(store, "simebi.dat").value()));
}

class ShiftTest : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({"A", "B"});
        writeKinds(0);
        G().YusenTenpo = 0;
        G().TodayY = 2009;
        G().TodayM = 4;
    }
};
