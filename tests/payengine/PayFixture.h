// A small store for the pay tests: the settings, the roster, the order
// items and two months of daily reports are set in memory, written with the
// record writers and read back before each computation.
#pragma once

#include "MonthFiles.h"
#include "Paths.h"
#include "PayEngine.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"

#include <functional>
#include <memory>

class PayTest : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeStores({QStringLiteral("テスト店")});
        setMonth(2027, 3, 31);
        auto& g = G();
        g.KyuKingaku[9] = 2;  // points per main nomination
        g.KyuKingaku[10] = 1; // per extension
        g.KyuKingaku[11] = 1; // per in-house nomination
        g.KyuKingaku[12] = 3; // per companion visit
        g.KyuOpt[8] = g.KyuOpt[9] = g.KyuOpt[10] = 1; // totals
        // Regular hourly: c0, wage, main %, in-house %, premium %, then by average.
        setTable(0, {{30, 1500, 20, 10, 5, 1400, 15, 8, 3},
                     {50, 1800, 30, 15, 10, 1700, 25, 12, 6},
                     {80, 2000, 40, 20, 15, 1900, 35, 18, 9}});
        // Regular daily.
        setTable(4, {{10, 10000, 50, 40, 0, 9000, 45, 35, 0}, {20, 12000, 60, 50, 0, 11000, 55, 45, 0}});
    }

    // The shown month and closing day; empties both months' reports.
    void setMonth(int y, int m, int closing)
    {
        year = y;
        month = m;
        prevYear = m == 1 ? y - 1 : y;
        prevMonth = m == 1 ? 12 : m - 1;
        G().SimeKyuyo = static_cast<qint16>(closing);
        G().SelYear = static_cast<qint16>(y);
        G().SelMonth = static_cast<qint16>(m);
        prev = std::make_unique<DayBuffer>();
        shown = std::make_unique<DayBuffer>();
    }

    void setTable(int k, const std::vector<std::array<double, 9>>& rows)
    {
        KyuTblRec& t = G().kyuTbl(k);
        t.Count = static_cast<qint32>(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < 9; ++c) t.c[c][r] = rows[r][c];
    }

    MeiboRec& addPerson(qint32 id, int payClass, qint16 system = 0)
    {
        auto& g = G();
        MeiboRec& p = g.MeiboData[static_cast<std::size_t>(g.MeiboCount++)];
        p.Id = id;
        p.TennaiMei = QStringLiteral("ﾃｽﾄ") + QString::number(id);
        p.Sentaku[7] = payClass;
        p.KyuyoHousiki = system;
        return p;
    }

    int addItem(qint32 id, qint16 point, qint32 price, float koteiBack = 0, qint16 backHou = 0)
    {
        auto& g = G();
        FrtItem& it = g.FrtData[static_cast<std::size_t>(g.FrtCount)];
        it.Name = QStringLiteral("品") + QString::number(id);
        it.Id = id;
        it.Point = point;
        it.Kakaku = price;
        it.KoteiBack = koteiBack;
        it.BackHou = backHou;
        return g.FrtCount++;
    }

    NippouDay& dayOf(int y, int m, int d)
    {
        EXPECT_TRUE((y == year && m == month) || (y == prevYear && m == prevMonth));
        return (y == year && m == month ? *shown : *prev)[static_cast<std::size_t>(d)];
    }
    NippouDay& dayOf(int d) { return dayOf(year, month, d); }

    // An attendee row; returns its index.
    int attend(NippouDay& day, qint32 id, double hours, double hon = 0, double ext = 0, double jyo = 0,
               double dou = 0, double hibarai = 0)
    {
        const auto j = static_cast<std::size_t>(day.Ninzu++);
        day.SyukkinId[j] = id;
        day.Jikan[j] = hours;
        day.Honsimei[j] = hon;
        day.Entyou[j] = ext;
        day.Jyonai[j] = jyo;
        day.Douhan[j] = dou;
        day.Hibarai[j] = hibarai;
        return static_cast<int>(j);
    }

    // Count of order item `itemId` on row j, in the day's column of that item.
    void order(NippouDay& day, int j, qint32 itemId, float count)
    {
        int k = orderColumn(day, itemId);
        if (k < 0) {
            k = 0;
            while (day.OrderId[static_cast<std::size_t>(k)] != 0) ++k;
            day.OrderId[static_cast<std::size_t>(k)] = itemId;
        }
        day.OrderSu[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] = count;
    }

    void fine(NippouBakkinList& l, qint32 id, qint32 v)
    {
        l.Id[static_cast<std::size_t>(l.Count)] = id;
        l.Value[static_cast<std::size_t>(l.Count++)] = v;
    }
    void otherFine(NippouDay& day, qint32 id, qint32 v)
    {
        auto& l = day.SonotaBakkin;
        l.Id[static_cast<std::size_t>(l.Count)] = id;
        l.Naiyou[static_cast<std::size_t>(l.Count)] = QStringLiteral("その他");
        l.Bakkin[static_cast<std::size_t>(l.Count++)] = v;
    }

    // Writes the store's files and both months, then reads them all back.
    void reload()
    {
        auto& g = G();
        const QString folder = storeFolder(0).value();
        ASSERT_TRUE(hozonHkyuyo(folder + "Hkyuyo.dat"));
        ASSERT_TRUE(hozonMeibo(folder + "meibo.dat"));
        ASSERT_TRUE(hozonFrt(folder + "frt.dat"));
        ASSERT_TRUE(hozonOdbk(folder + "odbk.dat"));
        ASSERT_TRUE(hozonSimebi(folder + "simebi.dat"));
        const int monthsYm[2][2] = {{prevYear, prevMonth}, {year, month}};
        DayBuffer* bufs[2] = {prev.get(), shown.get()};
        for (int i = 0; i < 2; ++i) {
            g.NippouData = *bufs[i];
            ASSERT_TRUE(hozonNippou(monthFile(folder, "", monthsYm[i][0], monthsYm[i][1], ".dat")));
        }

        ASSERT_EQ(yomiHkyuyo(folder + "Hkyuyo.dat"), ReadStatus::Ok);
        ASSERT_EQ(yomiMeibo(folder + "meibo.dat"), ReadStatus::Ok);
        ASSERT_EQ(yomiFrt(folder + "frt.dat"), ReadStatus::Ok);
        ASSERT_EQ(yomiOdbk(folder + "odbk.dat"), ReadStatus::Ok);
        ASSERT_EQ(yomiSimebi(folder + "simebi.dat"), ReadStatus::Ok);
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(yomiNippou(monthFile(folder, "", monthsYm[i][0], monthsYm[i][1], ".dat")), ReadStatus::Ok);
            *bufs[i] = g.NippouData;
        }
    }

    // Reloads the files and computes the person at roster index idx.
    PayResult pay(int idx, const std::function<void(PayRequest&)>& tweak = {})
    {
        reload();
        PayRequest rq = PayRequest::forPerson(idx, year, month, prev.get(), shown.get());
        if (tweak) tweak(rq);
        PayEngine engine(PayStore::of(G()));
        return engine.compute(rq);
    }

    int year = 0, month = 0, prevYear = 0, prevMonth = 0;
    std::unique_ptr<DayBuffer> prev, shown;
};
