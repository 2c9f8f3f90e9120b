// The printed attendance daily report: page header, attendee table with its
// totals, order-item table (オーダーバック) with its totals, and the four fine
// tables, on portrait pages with the user scale (0, 0)-(3450, 4000). Rows are
// 100 units apart (row r at y = 100 r + 200); tables run on over page ends.
#include "frmNippou.h"

#include "Printer.h"
#include "Runtime.h"
#include "SharedState.h"
#include "frmNippouRules.h"

#include <array>

using namespace attendance;

namespace {

constexpr int kOrderRows = 101; // attendee rows that have order counts

int yOf(int r) { return 100 * r + 200; }

// A whole number in the title: with its sign position (" 2009").
QString titleNumber(int v) { return Str(v); }

} // namespace

void frmNippou::printReport(Printer& p)
{
    const auto& g = G();
    const NippouDay& d = G().NippouData[static_cast<size_t>(qBound<int>(1, g.SelDay, 31))];

    auto text = [&](double x, double y, const QString& s) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.Print(s);
    };
    auto right = [&](double edge, double y, const QString& s) { text(edge - 28.0 * s.size(), y, s); };
    auto line = [&](double x1, double y1, double x2, double y2) { p.Line(x1, y1, x2, y2); };
    // The employee of a row: the last roster entry with the ID, or -1.
    auto rosterOf = [&](qint32 id) {
        int found = -1;
        for (int i = 0; i < g.MeiboCount && i < kMeiboMax; ++i)
            if (g.MeiboData[i].Id == id) found = i;
        return found;
    };
    auto gridSum = [&](int c) {
        double s = 0;
        if (c >= Grid1->Cols()) return s;
        for (int r = 1; r < Grid1->Rows(); ++r) s += Val(Grid1->TextMatrix(r, c));
        return s;
    };

    p.setOrientation(PrintOrientation::Portrait);
    p.setFontSize(9);
    p.Scale(0, 0, 3450, 4000);

    // Page header (first page only).
    p.setFontSize(12);
    text(350, 50,
         titleNumber(g.SelYear) + QStringLiteral("年") + titleNumber(g.SelMonth) + QStringLiteral("月　") +
             titleNumber(g.SelDay) + QStringLiteral("日の勤務日報"));
    p.setFontSize(9);
    if (d.Tenki >= 0 && d.Tenki < Combo1[1]->ListCount()) text(1500, 70, Combo1[1]->List(d.Tenki));
    bool knownManager = false;
    for (int i = 0; i < g.KanriCount && i <= 300; ++i)
        if (g.KanriId[i] == d.Tantou) knownManager = true;
    if (knownManager) text(2000, 70, QStringLiteral("担当者; ") + Combo1[2]->Text());

    int r = 0;
    int t = 0;

    // Attendee table.
    auto attendeeHeadings = [&] {
        const std::array<std::pair<int, const char*>, 7> h = {
            {{700, "勤務内容"}, {1000, "時間"}, {1200, "本指"}, {1400, "本延"}, {1600, "場指"}, {1800, "同伴"},
             {2000, "日払い"}}};
        for (const auto& [x, s] : h) text(x, 200, QString::fromUtf8(s));
    };
    auto closeAttendees = [&](bool pageEnd) {
        const int y = yOf(r);
        if (pageEnd) {
            p.setDrawWidth(3);
            line(80, y + 80, 3200, y + 80);
            line(80, 150, 80, y + 80);
            line(3200, 150, 3200, y + 80);
            line(80, 150, 3200, 150);
        } else {
            ++r;
            const int yt = yOf(r);
            text(100, yt, QStringLiteral("合計"));
            for (int c = 3; c <= 13; ++c) right(1160 + 200 * (c - 3), yt, plain(c <= 8 ? gridSum(c) : 0.0));
            p.setDrawWidth(3);
            line(80, yt - 20, 3200, yt - 20);
            line(80, 150, 80, yt + 80);
            line(3200, 150, 3200, yt + 80);
            line(80, 150, 3200, 150);
            line(80, yt + 80, 3200, yt + 80);
        }
        p.setDrawWidth(1);
        const int yEnd = yOf(r) + 80;
        line(400, 150, 400, yEnd);
        for (int k = 0; k <= 10; ++k) line(980 + 200 * k, 150, 980 + 200 * k, yEnd);
    };

    attendeeHeadings();
    const int attendees = qBound(0, int(d.Ninzu), 201);
    for (int i = 0; i < attendees; ++i) {
        const int m = rosterOf(d.SyukkinId[i]);
        if (m < 0) continue;
        ++r;
        if (r > 28) {
            r = 28;
            closeAttendees(true);
            p.NewPage();
            attendeeHeadings();
            r = 1;
        }
        const int y = yOf(r);
        text(100, y, g.MeiboData[m].TennaiMei);
        text(410, y, d.KinmuNaiyou[i]);
        const double values[6] = {d.Jikan[i], d.Honsimei[i], d.Entyou[i], d.Jyonai[i], d.Douhan[i], d.Hibarai[i]};
        for (int c = 0; c < 6; ++c) right(1160 + 200 * c, y, plain(values[c]));
        line(80, y - 20, 3200, y - 20);
    }
    closeAttendees(false);

    // Section heading of the order and fine tables.
    auto sectionHeading = [&](const QString& title, const std::function<void(int)>& headings) {
        if (r > 25) {
            p.NewPage();
            t = 80;
            r = -1;
        }
        r += 2;
        text(500, yOf(r), title);
        ++r;
        headings(yOf(r));
    };

    // Order-item table.
    auto orderHeadings = [&](int y) {
        text(200, y, QStringLiteral("名前"));
        for (int k = 0; k <= 8; ++k)
            if (k < g.FrtCount) text(700 + 300 * k, y, g.FrtData[k].Name);
    };
    auto closeOrders = [&] {
        const int yEnd = yOf(r) + 180;
        for (int k = 1; k <= 9; ++k) line(380 + 300 * k, t + 300, 380 + 300 * k, yEnd);
        p.setDrawWidth(3);
        line(80, t + 300, 80, yEnd);
        line(3380, t + 300, 3380, yEnd);
        line(80, t + 300, 3380, t + 300);
        line(80, yEnd, 3380, yEnd);
        p.setDrawWidth(1);
        ++r;
        const int y = yOf(r);
        for (int c = 9; c <= 17; ++c) right(960 + 300 * (c - 9), y, plain(gridSum(c)));
        line(80, y - 20, 3380, y - 20);
        text(300, y, QStringLiteral("合計"));
    };
    const QString orderTitle = QStringLiteral("オーダーバック");
    t = yOf(r);
    sectionHeading(orderTitle, orderHeadings);
    for (int i = 0; i < attendees; ++i) {
        const int m = rosterOf(d.SyukkinId[i]);
        if (m < 0) continue;
        ++r;
        if (r > 28) {
            r = 28;
            closeOrders();
            p.NewPage();
            r = -1;
            t = 80;
            sectionHeading(orderTitle, orderHeadings);
            ++r;
        }
        const int y = yOf(r);
        text(100, y, g.MeiboData[m].TennaiMei);
        // Rows past the 101st have no order counts: their cells stay empty.
        if (i < kOrderRows)
            for (int k = 0; k <= 8; ++k) right(960 + 300 * k, y, plain(d.OrderSu[i][k]));
        line(80, y - 20, 3380, y - 20);
    }
    closeOrders();

    // Fine tables.
    struct FineTable {
        QString title;
        int count;
        const GrowArr<qint32, 50>* ids;
        std::function<void(int, int)> row; // entry, y
        std::function<void(int)> headings;
        int rightEdge;
        std::vector<int> inner;
    };
    auto bakkinRow = [&](const NippouBakkinList& l) {
        return [&, lp = &l](int j, int y) { right(1360, y, plain(double(lp->Value[j]))); };
    };
    const QString lateHeading = g.fineMode() == pay::FineMode::Amounts ? QStringLiteral("罰金") : QStringLiteral("時間(分)");
    auto nameHeading = [&](int y) { text(200, y, QStringLiteral("名前")); };
    const std::array<FineTable, 4> tables = {{
        {QStringLiteral("遅刻"), d.Tikoku.Count, &d.Tikoku.Id, bakkinRow(d.Tikoku),
         [&](int y) {
             nameHeading(y);
             text(1000, y, lateHeading);
         },
         1380, {680}},
        {QStringLiteral("当日欠勤"), d.TouKekkin.Count, &d.TouKekkin.Id, bakkinRow(d.TouKekkin), nameHeading,
         1380, {680}},
        {QStringLiteral("無断欠勤"), d.MuKekkin.Count, &d.MuKekkin.Id, bakkinRow(d.MuKekkin), nameHeading, 1380,
         {680}},
        {QStringLiteral("その他罰金"), d.SonotaBakkin.Count, &d.SonotaBakkin.Id,
         [&](int j, int y) {
             text(700, y, d.SonotaBakkin.Naiyou[j]);
             right(1860, y, plain(double(d.SonotaBakkin.Bakkin[j])));
         },
         [&](int y) {
             nameHeading(y);
             text(900, y, QStringLiteral("内容"));
             text(1600, y, QStringLiteral("罰金額"));
         },
         1880, {680, 1500}},
    }};
    for (const FineTable& ft : tables) {
        auto closeFine = [&] {
            const int yEnd = yOf(r) + 80;
            for (int x : ft.inner) line(x, t + 300, x, yEnd);
            p.setDrawWidth(3);
            line(80, t + 300, 80, yEnd);
            line(ft.rightEdge, t + 300, ft.rightEdge, yEnd);
            line(80, t + 300, ft.rightEdge, t + 300);
            line(80, yEnd, ft.rightEdge, yEnd);
            p.setDrawWidth(1);
        };
        t = yOf(r);
        sectionHeading(ft.title, ft.headings);
        for (int j = 0, n = qBound(0, ft.count, 51); j < n; ++j) {
            const int m = rosterOf((*ft.ids)[static_cast<size_t>(j)]);
            if (m < 0) continue;
            ++r;
            if (r > 28) {
                r = 28;
                closeFine();
                p.NewPage();
                r = -1;
                t = 80;
                sectionHeading(ft.title, ft.headings);
                ++r;
            }
            const int y = yOf(r);
            text(100, y, g.MeiboData[m].TennaiMei);
            ft.row(j, y);
            line(80, y - 20, ft.rightEdge, y - 20);
        }
        closeFine();
    }
    p.EndDoc();
}
