// frmMeisai2: the grid layout, the display of a person (recomputed through
// PayEngine or as saved), the free range and the tax box.
#include "frmMeisai2.h"

#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "PayClasses.h"
#include "Runtime.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const QString F = QStringLiteral("######");
const QString H = QStringLiteral("######.##");
const QString O = QStringLiteral("#####0.#");
const QString A = QStringLiteral("###,###.##");
const QString M = QStringLiteral("###,###");

// The shortest decimal text of a number, without grouping.
QString plain(double v)
{
    if (v == 0) return QStringLiteral("0");
    return QString::number(v, 'g', 15);
}

int itemCount() { return std::clamp<int>(G().FrtCount, 0, pay::kItems - 1); }

// Every column wide enough for its texts at the grid's font (an order item
// heads its column with its whole name); the grids scroll sideways.
void fitColumns(FlexGrid* g)
{
    for (int c = 0; c < g->Cols(); ++c) g->fitColWidth(c);
}

void headers(FlexGrid* g, const QStringList& caps, const QList<int>& widths, bool rowLabels)
{
    g->setRows(1);
    g->setCols(int(widths.size()));
    g->setFixedRows(1);
    g->setFixedCols(rowLabels ? 1 : 2);
    for (int c = 0; c < widths.size(); ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, c < caps.size() ? caps[c] : QString());
    }
    if (rowLabels) {
        g->setRows(4);
        g->setTextMatrix(1, 0, QStringLiteral("前期"));
        g->setTextMatrix(2, 0, QStringLiteral("後期"));
        g->setTextMatrix(3, 0, QStringLiteral("合計"));
    }
    fitColumns(g);
}

// The display pattern of a Grid2 / Grid3 column.
QString grid2Text(int c, double v) { return Format(v, c == 1 ? H : c >= 9 ? O : F); }
QString grid3Text(int c, double v)
{
    if (c == 2) return Format(v, H);
    if (c == 6 || c == 7) return Format(v, O);
    if (c == 8) return Format(v, A);
    if (c >= 9) return G().KyuOpt[3] == 1 || G().KyuOpt[3] == 2 ? plain(v) : QString();
    return Format(v, F);
}

// The pattern of a saved payslip's cell: hours with two decimals, every
// other figure as a whole number. A count or points with a fraction keep it
// (one decimal), so a saved payslip shown and saved again, or recalculated,
// keeps its order counts.
QString savedText(bool hours, bool counts, double v)
{
    if (hours) return Format(v, H);
    if (counts && v != std::floor(v)) return Format(v, O);
    return Format(v, F);
}
QString savedGrid2(int c, double v) { return savedText(c == 1, c >= 9, v); }
QString savedGrid3(int c, double v) { return savedText(c == 2, c == 6 || c == 7, v); }

} // namespace

// ---------------------------------------------------------------- layout

void frmMeisai2::Hyouji()
{
    auto& g = G();
    std::tie(ZenYear, ZenMonth) = zenMonth(g.SelYear, g.SelMonth);
    TouNissu = daysInMonth(g.SelYear, g.SelMonth);
    ZenNissu = daysInMonth(ZenYear, ZenMonth);
    const int items = itemCount();
    QStringList names;
    for (int i = 0; i < items; ++i) names << g.FrtData[static_cast<size_t>(i)].Name;

    Grid1->setVisible(false);
    QList<int> w1 = {400, 400};
    for (int c = 2; c < items + 10; ++c) w1 << 900;
    headers(Grid1,
            QStringList{"日", "付", "労働時間", "罰金", "本指名", "本指名延長", "場内指名", "同伴", "特別手当", "日払い"} + names,
            w1, false);
    const int C = g.SimeKyuyo;
    const auto days = workPeriodDays(C, g.SelYear, g.SelMonth);
    if (closesInsideMonth(C) && !days.empty())
        Label8->setText(periodDayCaption(days.front().date()) + QStringLiteral("～") +
                        periodDayCaption(days.back().date()) + QStringLiteral("の給料明細です"));
    else
        Label8->setText(Str(g.SelMonth) + QStringLiteral("月の給料明細"));
    if (HitoKirikae != 1) layoutRange();
    Grid1->setRows(int(days.size()) + 1);
    for (size_t i = 0; i < days.size(); ++i) {
        Grid1->setTextMatrix(int(i) + 1, 0, QString::number(days[i].day));
        Grid1->setTextMatrix(int(i) + 1, 1, weekdayKanji(days[i].date()));
    }
    Grid1->setVisible(true);

    QList<int> w2 = {800};
    for (int c = 1; c < items + 9; ++c) w2 << 900;
    headers(Grid2, QStringList{"", "労働時間", "罰金", "本指名", "本指名延長", "場内指名", "同伴", "特別手当", "日払い"} + names, w2,
            true);
    const int cls = Combo3->ListIndex();
    const bool daily = pay::isDailyClass(cls);
    headers(Grid3,
            {"", "出勤日数", "労働時間", daily ? "日給" : "時給", "指名ポイント", "同伴ポイント", "オーダーポイント", "合計ポイント",
             "平均ポイント", "遅刻時間", "当日欠勤", "無断欠勤", "その他罰金"},
            {800, 1000, 1000, 1000, 1200, 1200, 1200, 1200, 1200, 1000, 1000, 1000, 1000}, true);
    classCaptions();
    headers(Grid4, {"", "基本給", "指名バック", "オーダーバック", "特別手当", "皆勤手当", "同伴手当", "遅刻等罰金", "合計"},
            {800, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200}, true);
    Grid4->setCellFontSizeAt(0, 3, 8);
    headers(Grid5, {"", "諸経費", "寮費", "その他控除", "納税準備金", "日払金", "共益費", "合計"},
            {800, 1200, 1200, 1200, 1200, 1200, 1200, 1200}, true);
    for (FlexGrid* gr : {Grid2, Grid3, Grid4, Grid5}) gr->setVisible(true);
}

// The wage column's header and the wage list's caption by the pay class.
void frmMeisai2::classCaptions()
{
    const int cls = Combo3->ListIndex();
    const bool daily = pay::isDailyClass(cls);
    Grid3->setTextMatrix(0, 3, daily ? QStringLiteral("日給") : QStringLiteral("時給"));
    Label10->setText(daily ? QStringLiteral("日給リスト") : QStringLiteral("時給リスト"));
}

// The free-range bars: the period's first and last day, with limits that
// admit every day of the period.
void frmMeisai2::layoutRange()
{
    auto& g = G();
    const auto days = workPeriodDays(g.SimeKyuyo, g.SelYear, g.SelMonth);
    if (days.empty()) return;
    const PeriodDay a = days.front(), b = days.back();
    const bool oneMonth = a.month == b.month && a.year == b.year;
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        VSy2[k]->setRange(1, 9999);
        VSm2[k]->setRange(1, 12);
        VSd2[k]->setRange(1, 31);
    }
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        const PeriodDay& d = i == 0 ? a : b;
        VSy2[k]->setValue(d.year);
        VSm2[k]->setValue(d.month);
        VSd2[k]->setValue(d.day);
    }
    const int dayMax = oneMonth ? b.day : std::max(daysInMonth(a.year, a.month), daysInMonth(b.year, b.month));
    const int dayMin = oneMonth ? a.day : 1;
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        VSy2[k]->setRange(a.year, b.year);
        if (a.month <= b.month) VSm2[k]->setRange(a.month, b.month);
        VSd2[k]->setRange(dayMin, dayMax);
    }
    // A bar whose value was already the period's day sends no change: the
    // labels are written here as well, so they always show the bars.
    for (int i = 0; i < 2; ++i) {
        VSy2_Change(i);
        VSm2_Change(i);
        VSd2_Change(i);
    }
}

void frmMeisai2::VSy2_Change(int i) { lby[static_cast<size_t>(i)]->setText(QString::number(VSy2[static_cast<size_t>(i)]->Value())); }
void frmMeisai2::VSm2_Change(int i) { lbm[static_cast<size_t>(i)]->setText(QString::number(VSm2[static_cast<size_t>(i)]->Value())); }
void frmMeisai2::VSd2_Change(int i) { lbd[static_cast<size_t>(i)]->setText(QString::number(VSd2[static_cast<size_t>(i)]->Value())); }

// ---------------------------------------------------------------- person

PayRequest frmMeisai2::request() const
{
    const auto& g = G();
    PayRequest rq;
    rq.meiboIdx = shownMeibo;
    rq.payClass = Combo3->ListIndex();
    rq.halves = g.HantukiFlag != 0 ? 1 : 0;
    rq.closingDay = g.SimeKyuyo;
    rq.year = g.SelYear;
    rq.month = g.SelMonth;
    rq.prevDays = ZenNippou.get();
    rq.shownDays = &g.NippouData.data();
    rq.kaikin = KaikinTaisyou;
    std::array<double, 4> ins{};
    for (size_t k = 0; k < 4; ++k) ins[k] = Val(Text8[k]->Text());
    rq.insurances = ins;
    rq.hostessKazei = static_cast<qint16>(Option1[1]->Value() ? 1 : 0);
    if (rangeShown) {
        rq.rangeFrom = KikanKaisi;
        rq.rangeTo = KikanSyuryo;
    }
    return rq;
}

double frmMeisai2::insurances() const
{
    double s = 0;
    for (TextBox* t : Text8) s += Val(t->Text());
    return s;
}

void frmMeisai2::hyouji3()
{
    auto& g = G();
    kesi();
    rangeShown = false;
    corrected = false;
    savedTransport = false;
    shownMeibo = personIdx();
    if (shownMeibo < 0) {
        Hyouji();
        return;
    }
    SyogetuMade = PayEngine::firstMonthEnd(g.MeiboData[static_cast<size_t>(shownMeibo)]);
    for (FlexGrid* gr : {Grid1, Grid2, Grid3, Grid4, Grid5}) gr->setVisible(false);
    if (g.HantukiFlag == 0)
        hyouji5();
    else
        showPerson(true);
    for (FlexGrid* gr : {Grid1, Grid2, Grid3, Grid4, Grid5}) {
        fitColumns(gr);
        gr->setVisible(true);
    }
}

void frmMeisai2::hyouji5() { showPerson(false); }

void frmMeisai2::personBoxes()
{
    const MeiboRec& m = *person();
    Guard k(KeisanTyu);
    for (size_t i = 0; i < 4; ++i) Text8[i]->setText(plain(pay::fin(m.Hoken[i])));
    Option1[m.HostessKazei == 1 ? 1 : 0]->setValue(true);
    List1->Clear();
    for (int e = std::clamp<int>(m.JikyuRireki.Count, 0, kRirekiMax) - 1; e >= 0; --e) {
        const auto j = static_cast<size_t>(e);
        List1->AddItem(Str(m.JikyuRireki.Year[j]) + QStringLiteral("年") + Str(m.JikyuRireki.Month[j]) +
                       QStringLiteral("月") + Str(m.JikyuRireki.Day[j]) + QStringLiteral("日") + Str(m.JikyuRireki.Wage[j]));
    }
    updateTaxEnables();
}

void frmMeisai2::restoreFrom(const MeisaiRec& r)
{
    Rec = r;
    for (size_t h = 0; h < 2; ++h) {
        for (size_t i = 0; i < static_cast<size_t>(pay::kItems); ++i) ItemGaku[h][i] = r.OrderBack[h + 1][i];
        for (size_t k = 0; k < 6; ++k) {
            BakkinBetu[h][k] = r.Bakkin[h + 1][k];
            SimeiBack[h][k] = r.SimeiBackGaku[h + 1][k];
        }
    }
    Syogetu = r.Syogetu;
}

void frmMeisai2::showPerson(bool split)
{
    auto& g = G();
    Grid1->Clear();
    Hyouji();
    personBoxes();
    const MeiboRec& m = *person();
    const int found = findMeisai(m.Id);
    HozonZumi = found >= 0 ? 1 : 0;
    MeisaiIdx = found >= 0 ? found : g.MeisaiCount;
    corrected = false;
    savedTransport = HozonZumi == 1 && SaiKeisan == 0;
    if (savedTransport) {
        restoreFrom(g.MeisaiData[static_cast<size_t>(found)]);
        if (split)
            hyouji4();
        else
            hyouji6();
        return;
    }
    Rec = found >= 0 ? g.MeisaiData[static_cast<size_t>(found)] : MeisaiRec{};
    Rec.KojinId = m.Id;
    {
        Guard h(HyoujiTyuu);
        Check1->setValue(0);
        Check2->setValue(0);
        if (!keepKaikin) Check3->setValue(1);
    }
    Rec.SyogetuFlag = 0;
    Rec.TaitenFlag = 0;
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    Rec.KaikinFlag = KaikinTaisyou;
    PayEngine engine;
    const PayResult r = engine.compute(request());
    Rec.Syogetu = r.syogetu;
    Syogetu = r.syogetu;
    NissuZenki = r.half[0].sums.Nissu;
    NissuKouki = split ? r.half[1].sums.Nissu : 0;
    Combo4->setText(QString());
    showResult(r, split);
}

// The day rows of the period: day and weekday, the person's attendee rows
// and the day's fine on counted days.
void frmMeisai2::fillDayRows(const PayResult& r, bool monthly)
{
    const auto& g = G();
    const int items = itemCount();
    Grid1->setVisible(false);
    Grid1->setRows(1);
    Grid1->setRows(int(r.days.size()) + 1);
    for (size_t i = 0; i < r.days.size(); ++i) {
        const PayDay& d = r.days[i];
        const int row = int(i) + 1;
        Grid1->setTextMatrix(row, 0, QString::number(d.date.day));
        Grid1->setTextMatrix(row, 1, weekdayKanji(d.date.date()));
        if (!d.counted || !d.record) continue;
        const NippouDay& rec = *d.record;
        for (int a : d.rows) {
            const auto j = static_cast<size_t>(a);
            Grid1->setTextMatrix(row, 2, Format(rec.Jikan[j], monthly ? H : F));
            Grid1->setTextMatrix(row, 4, Format(rec.Honsimei[j], F));
            Grid1->setTextMatrix(row, 5, Format(rec.Entyou[j], F));
            Grid1->setTextMatrix(row, 6, Format(rec.Jyonai[j], F));
            Grid1->setTextMatrix(row, 7, Format(rec.Douhan[j], F));
            Grid1->setTextMatrix(row, 9, Format(rec.Hibarai[j], F));
            if (a > 100) continue;
            for (int it = 0; it < items; ++it) {
                const int col = d.orderColumn[static_cast<size_t>(it)];
                if (col >= 0) Grid1->setTextMatrix(row, 10 + it, Format(rec.OrderSu[j][static_cast<size_t>(col)], O));
            }
        }
        if (d.fine > 0) Grid1->setTextMatrix(row, 3, Format(d.fine, F));
    }
    (void)g;
    Grid1->setVisible(true);
}

void frmMeisai2::setWageCell(int row, const pay::Wage& w)
{
    if (!w.set || !w.shownInCell) return;
    const int cls = Combo3->ListIndex();
    Grid3->setTextMatrix(row, 3, pay::isPartTimeB(cls) ? plain(w.wage) : Format(w.wage, F));
}

// The engine's result into the grids and captions: rows 1 and 2 and their
// sums (split pay), or row 3 (monthly pay, free range).
void frmMeisai2::showResult(const PayResult& r, bool split)
{
    const auto& g = G();
    const int items = itemCount();
    GKesi();
    fillDayRows(r, !split);
    const MeiboRec* p = person();
    const int halves = split ? 2 : 1;
    for (int h = 0; h < halves; ++h) {
        const HalfPay& x = r.half[static_cast<size_t>(h)];
        const int row = split ? h + 1 : 3;
        const WorkSums& s = x.sums;
        const double g2[9] = {0, s.Jikan, s.Bakkin, double(s.Honsimei), double(s.Entyou), double(s.Jyonai), double(s.Douhan), 0,
                              double(s.Hibarai)};
        for (int c = 1; c <= 8; ++c)
            if (c != 7) Grid2->setTextMatrix(row, c, grid2Text(c, g2[c]));
        for (int i = 0; i < items; ++i) Grid2->setTextMatrix(row, 9 + i, Format(s.Order[static_cast<size_t>(i)], O));
        Grid3->setTextMatrix(row, 1, Format(s.Nissu, F));
        Grid3->setTextMatrix(row, 2, Format(s.Jikan, H));
        Grid3->setTextMatrix(row, 4, Format(x.nominationPoints, F));
        Grid3->setTextMatrix(row, 5, Format(x.companionPoints, F));
        Grid3->setTextMatrix(row, 6, Format(x.orderPoints, O));
        Grid3->setTextMatrix(row, 7, Format(x.totalPoints, O));
        if (s.Nissu > 0) Grid3->setTextMatrix(row, 8, Format(x.averagePoints, A));
        const double fines[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
        for (int c = 9; c <= 12; ++c) Grid3->setTextMatrix(row, c, grid3Text(c, fines[c - 9]));
        Tanka[static_cast<size_t>(h)] = 0;
        Warimasi[static_cast<size_t>(h)] = 0;
        if (p && p->KyuyoHousiki == 0) {
            Tanka[static_cast<size_t>(h)] = x.wage.wage;
            setWageCell(row, x.wage);
        } else if (p && p->KyuyoHousiki == 1 && p->JikyuSlide == 1) {
            Warimasi[static_cast<size_t>(h)] = x.premium;
        }
        const double g4[7] = {0, x.basicPay, x.nominationBack, x.orderBack, 0, x.perfectAttendance, x.companionAllowance};
        for (int c = 1; c <= 6; ++c) Grid4->setTextMatrix(row, c, c == 4 ? QString() : Format(g4[c], F));
        Grid4->setTextMatrix(row, 7, QStringLiteral("▲") + Format(x.fines, F));
        Grid4->setTextMatrix(row, 8, Format(x.gross, F));
        const Deductions& dd = x.deductions;
        const double g5[8] = {0, dd.expenses, dd.dormitory, 0, dd.taxReserve, dd.dayPayments, dd.commonFee, dd.total()};
        for (int c = 1; c <= 7; ++c) Grid5->setTextMatrix(row, c, c == 3 ? QString() : Format(g5[c], F));
        KoujoKei[h + 1] = dd.total();
        ItemGaku[static_cast<size_t>(h)] = x.itemGaku;
        SimeiBack[static_cast<size_t>(h)] = x.simeiBack;
        BakkinBetu[static_cast<size_t>(h)] = s.BakkinBetu;
    }
    if (!split) {
        KoujoKei[2] = 0;
        ItemGaku[1] = {};
        SimeiBack[1] = {};
        BakkinBetu[1] = {};
    }
    if (split) {
        const WorkSums s = r.half[0].sums + r.half[1].sums;
        const double g2[9] = {0, s.Jikan, s.Bakkin, double(s.Honsimei), double(s.Entyou), double(s.Jyonai), double(s.Douhan), 0,
                              double(s.Hibarai)};
        for (int c = 1; c <= 8; ++c)
            if (c != 7) Grid2->setTextMatrix(3, c, grid2Text(c, g2[c]));
        for (int i = 0; i < items; ++i) Grid2->setTextMatrix(3, 9 + i, Format(s.Order[static_cast<size_t>(i)], O));
        const pay::Counts c = s.counts();
        const float total = pay::totalPoints(c, s.Order);
        Grid3->setTextMatrix(3, 1, Format(s.Nissu, F));
        Grid3->setTextMatrix(3, 2, Format(s.Jikan, H));
        Grid3->setTextMatrix(3, 4, Format(pay::nominationPoints(c), F));
        Grid3->setTextMatrix(3, 5, Format(pay::companionPoints(c), F));
        Grid3->setTextMatrix(3, 6, Format(pay::orderPoints(s.Order), O));
        Grid3->setTextMatrix(3, 7, Format(total, O));
        if (s.Nissu > 0) Grid3->setTextMatrix(3, 8, Format(double(total) / s.Nissu, A));
        const double fines[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
        for (int k = 9; k <= 12; ++k) Grid3->setTextMatrix(3, k, grid3Text(k, fines[k - 9]));
        for (int k = 1; k <= 8; ++k) {
            const double v = cellVal(Grid4, 1, k) + cellVal(Grid4, 2, k);
            Grid4->setTextMatrix(3, k, k == 7 ? QStringLiteral("▲") + Format(v, F) : Format(v, F));
        }
        for (int k = 1; k <= 7; ++k) Grid5->setTextMatrix(3, k, Format(cellVal(Grid5, 1, k) + cellVal(Grid5, 2, k), F));
    }

    const double ins = r.insurances;
    if (split) {
        Label18[0]->setText(plain(r.half[0].transport));
        Label18[1]->setText(plain(r.half[1].transport));
        Label18[2]->setText(plain(r.transport));
        for (size_t h = 0; h < 2; ++h) {
            Label15[h]->setText(Format(r.half[h].gross, M));
            Label14[h]->setText(Format(r.half[h].net, M));
        }
        Label16[0]->setText(Format(r.half[0].deductions.total(), M));
        Label16[1]->setText(Format(ins + r.half[1].deductions.total(), M));
    } else {
        Label18[0]->setText(QStringLiteral("0"));
        Label18[1]->setText(QStringLiteral("0"));
        Label18[2]->setText(plain(r.transport));
    }
    Label12->setText(Format(r.gross, M));
    Label11->setText(Format(ins + r.deductions, M));
    Label13->setText(Format(r.net, M));
    showTax(r.gross, ins, r.daysWorked);
    (void)g;
    GIre();
}

// The income tax of the month into Text7 with its caption. Writing Check4
// and Text9 here stores nothing in the roster.
void frmMeisai2::showTax(double gross, double ins, qint32 days)
{
    const MeiboRec* p = person();
    if (!p) return;
    if (Option1[1]->Value()) {
        Label7[0]->setText(QStringLiteral("所得税額(ホステス)"));
        const double raw = gross - ins - double(days) * 5000;
        Text7->setText(raw < 0 ? QStringLiteral("0") : Format(pay::hostessTax(gross, ins, days), F));
    } else {
        KazeiGaku = static_cast<float>(gross - ins);
        {
            Guard k(KeisanTyu);
            ZeiGaku = pay::ZeiKeisan(KazeiGaku, p->FuyouSinkoku, p->FuyouSu);
            const bool kou = p->FuyouSinkoku != 0;
            Label7[0]->setText(kou ? QStringLiteral("所得税額(甲)") : QStringLiteral("所得税額(乙)"));
            Check4->setValue(kou ? 1 : 0);
            Text9->setText(Format(pay::fin(p->FuyouSu), F));
        }
        Text7->setText(Format(ZeiGaku, F));
    }
    updateTaxEnables();
}

void frmMeisai2::updateTaxEnables()
{
    const bool hostess = Option1[1]->Value();
    Check4->setEnabled(!hostess);
    const bool dep = !hostess && Check4->Value() == 1;
    Text9->setEnabled(dep);
    Label38->setEnabled(dep);
    Label41->setEnabled(dep);
}

// ---------------------------------------------------------------- saved payslips

void frmMeisai2::hyouji4()
{
    Guard guard(HyoujiTyuu);
    const MeisaiRec& r = Rec;
    auto K = [&r](int g, int p, int c) {
        return r.Koumoku[static_cast<size_t>(g)][static_cast<size_t>(p)][static_cast<size_t>(c)];
    };
    Check1->setValue(r.SyogetuFlag == 1 ? 1 : 0);
    Check2->setValue(r.TaitenFlag == 1 ? 1 : 0);
    Check3->setValue(r.KaikinFlag == 1 ? 1 : 0);
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    const int last2 = std::min(Grid2->Cols() - 1, 110);
    for (int row = 1; row <= 3; ++row)
        for (int c = 1; c <= last2; ++c)
            if (c != 7 || K(0, row, c) != 0) Grid2->setTextMatrix(row, c, savedGrid2(c, K(0, row, c)));
    for (int row = 1; row <= 2; ++row)
        for (int c = 1; c <= 12; ++c) Grid3->setTextMatrix(row, c, savedGrid3(c, K(1, row, c)));
    for (int c : {1, 2, 4, 5, 6, 7, 9, 10, 11, 12}) Grid3->setTextMatrix(3, c, savedGrid3(c, K(1, 1, c) + K(1, 2, c)));
    const double days = K(1, 1, 1) + K(1, 2, 1);
    if (days > 0) Grid3->setTextMatrix(3, 8, Format((K(1, 1, 7) + K(1, 2, 7)) / days, F));
    for (int row = 1; row <= 3; ++row) {
        for (int c = 1; c <= 8; ++c) {
            const double v = row < 3 ? K(2, row, c) : K(2, 1, c) + K(2, 2, c);
            Grid4->setTextMatrix(row, c, c == 7 ? QStringLiteral("▲") + Format(v, F) : Format(v, F));
        }
        for (int c = 1; c <= 7; ++c) Grid5->setTextMatrix(row, c, Format(row < 3 ? K(3, row, c) : K(3, 1, c) + K(3, 2, c), F));
    }
    const double ins = insurances();
    const double g1 = K(2, 1, 8), g2 = K(2, 2, 8);
    Label15[0]->setText(Format(g1, M));
    Label15[1]->setText(Format(g2, M));
    Label12->setText(Format(g1 + g2, M));
    Label14[0]->setText(Format(double(r.Koutuhi[0]) + g1 - K(3, 1, 7), M));
    Label14[1]->setText(Format(double(r.Koutuhi[1]) + g2 - K(3, 2, 7) - ins, M));
    Label13->setText(Format(g1 + g2 + double(r.Koutuhi[2]) - K(3, 1, 7) - K(3, 2, 7) - ins, M));
    Label16[0]->setText(Format(K(3, 1, 7), M));
    Label16[1]->setText(Format(ins + K(3, 2, 7), M));
    Label11->setText(Format(K(3, 1, 7) + K(3, 2, 7) + ins, M));
    Combo3->setListIndex(r.Keitai >= 0 && r.Keitai < Combo3->ListCount() ? r.Keitai : -1);
    classCaptions();
    Combo4->setText(r.Tantou);
    NissuZenki = CLng(K(1, 1, 1));
    NissuKouki = CLng(K(1, 2, 1));
    showTax(g1 + g2, ins, NissuZenki + NissuKouki);
    for (size_t i = 0; i < 3; ++i) Label18[i]->setText(plain(r.Koutuhi[i]));
}

void frmMeisai2::hyouji6()
{
    Guard guard(HyoujiTyuu);
    const MeisaiRec& r = Rec;
    auto K = [&r](int g, int c) { return r.Koumoku[static_cast<size_t>(g)][3][static_cast<size_t>(c)]; };
    Check1->setValue(r.SyogetuFlag == 1 ? 1 : 0);
    Check2->setValue(r.TaitenFlag == 1 ? 1 : 0);
    Check3->setValue(r.KaikinFlag == 1 ? 1 : 0);
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    const int last2 = std::min(Grid2->Cols() - 1, 110);
    for (int c = 1; c <= last2; ++c)
        if (c != 7 || K(0, c) != 0) Grid2->setTextMatrix(3, c, savedGrid2(c, K(0, c)));
    for (int c = 1; c <= 12; ++c) Grid3->setTextMatrix(3, c, savedGrid3(c, K(1, c)));
    for (int c = 1; c <= 8; ++c)
        Grid4->setTextMatrix(3, c, c == 7 ? QStringLiteral("▲") + Format(K(2, c), F) : Format(K(2, c), F));
    for (int c = 1; c <= 7; ++c) Grid5->setTextMatrix(3, c, Format(K(3, c), F));
    const double ins = insurances();
    Label12->setText(plain(K(2, 8)));
    Label13->setText(Format(double(r.Koutuhi[2]) + K(2, 8) - K(3, 7) - ins, M));
    Label11->setText(Format(ins + K(3, 7), M));
    Combo3->setListIndex(r.Keitai >= 0 && r.Keitai < Combo3->ListCount() ? r.Keitai : -1);
    classCaptions();
    Combo4->setText(r.Tantou);
    NissuZenki = CLng(K(1, 1));
    NissuKouki = 0;
    showTax(K(2, 8), ins, NissuZenki);
    for (size_t i = 0; i < 3; ++i) Label18[i]->setText(plain(r.Koutuhi[i]));
}

// ---------------------------------------------------------------- free range

void frmMeisai2::Command9_Click()
{
    if (!person()) return;
    auto date = [this](int i) {
        const auto k = static_cast<size_t>(i);
        const QDate first(VSy2[k]->Value(), VSm2[k]->Value(), 1);
        return first.addDays(VSd2[k]->Value() - 1);
    };
    const QDate a = date(0), b = date(1);
    if (a > b) {
        MsgBox(QStringLiteral("計算期間の順序が逆になっています。"));
        return;
    }
    KikanKaisi = a;
    KikanSyuryo = b;
    hyouji77();
}

void frmMeisai2::clearSummaryRows()
{
    for (FlexGrid* gr : {Grid2, Grid3, Grid4, Grid5})
        for (int row = 1; row <= 3; ++row)
            for (int c = 1; c < gr->Cols(); ++c) gr->setTextMatrix(row, c, QString());
}

// The pay of the shown person over the free range, as one period. The
// shown payslip is gathered first; the range's screen is never gathered.
void frmMeisai2::hyouji77()
{
    if (!person()) return;
    kesi();
    preHozon();
    rangeShown = true;
    corrected = false;
    savedTransport = false;
    PayEngine engine;
    const PayResult r = engine.compute(request());
    Syogetu = r.syogetu;
    NissuZenki = r.daysWorked;
    NissuKouki = 0;
    GKesi();
    clearSummaryRows();
    showResult(r, false);
}
