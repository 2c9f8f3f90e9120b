// frmMeisai2: the grid layout, the display of a person (recomputed through
// PayEngine or as saved), the free range and the tax box.
#include "frmMeisai2.h"

#include "Dependants.h"
#include "Insurances.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "PayClasses.h"
#include "Runtime.h"

#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

const QString F = QStringLiteral("######");
const QString H = QStringLiteral("######.##");
const QString O = QStringLiteral("#####0.#");


int itemCount() { return orderItemCount(G()); }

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

constexpr double kSmallestPoints = 4;

// A label set at the window's font, or smaller when its text does not show
// whole in it at that font.
void fitLabelFont(QLabel* l, const QFont& normal)
{
    l->setFont(normal);
    QFont f = normal;
    double size = f.pointSizeF();
    while (l->sizeHint().width() > l->width() && size > kSmallestPoints) {
        size = std::max(kSmallestPoints, size - 0.5);
        f.setPointSizeF(size);
        l->setFont(f);
    }
}

// The room a box's text has: its contents less the text margins and the
// two pixels the box keeps on either side of its text.
int lineTextRoomPx(const QLineEdit* box)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.rect = box->contentsRect();
    opt.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r =
        box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).marginsRemoved(box->textMargins());
    return r.width() - 2 * 2;
}

// The width a box's text needs, as the box lays it out.
int lineTextWidthPx(const QLineEdit* box)
{
    const QFontMetrics fm = box->fontMetrics();
    return fm.horizontalAdvance(box->text()) + 1 + std::max(0, -fm.minRightBearing());
}

// A box set at the window's font, or smaller when its text does not show
// whole in it at that font.
void fitBoxFont(QLineEdit* box, const QFont& normal)
{
    box->setFont(normal);
    QFont f = normal;
    double size = f.pointSizeF();
    while (lineTextWidthPx(box) > lineTextRoomPx(box) && size > kSmallestPoints) {
        size = std::max(kSmallestPoints, size - 0.5);
        f.setPointSizeF(size);
        box->setFont(f);
    }
}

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
    // The period the month is paid over (the month's own once a payslip of
    // it is saved, pay::paidCycle).
    const int C = m_cycle.closingDay;
    const auto days = workPeriodDays(C, g.SelYear, g.SelMonth);
    if (closesInsideMonth(C) && !days.empty())
        Label8->setText(periodSpanCaption(days) + QStringLiteral("の給料明細です"));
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
    for (int c = 1; c < slipOrderCol(items); ++c) w2 << 900;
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
    const auto days = workPeriodDays(m_cycle.closingDay, g.SelYear, g.SelMonth);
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

namespace {
// A bar's value in its label, whole (set smaller when the label is narrow).
void showBar(QLabel* l, const SpinBar* bar, const QFont& normal)
{
    l->setText(QString::number(bar->Value()));
    fitLabelFont(l, normal);
}
} // namespace

void frmMeisai2::VSy2_Change(int i) { showBar(lby[static_cast<size_t>(i)], VSy2[static_cast<size_t>(i)], font()); }
void frmMeisai2::VSm2_Change(int i) { showBar(lbm[static_cast<size_t>(i)], VSm2[static_cast<size_t>(i)], font()); }
void frmMeisai2::VSd2_Change(int i) { showBar(lbd[static_cast<size_t>(i)], VSd2[static_cast<size_t>(i)], font()); }

// ---------------------------------------------------------------- person

pay::Rules frmMeisai2::rules() { return pay::Rules(G(), G()); }

PayRequest frmMeisai2::request() const
{
    const auto& g = G();
    PayRequest rq;
    rq.meiboIdx = shownMeibo;
    rq.payClass = Combo3->ListIndex();
    rq.paidUnder(m_cycle);
    rq.year = g.SelYear;
    rq.month = g.SelMonth;
    rq.prevDays = ZenNippou.get();
    rq.shownDays = &g.NippouData.data();
    rq.kaikin = KaikinTaisyou;
    // The insurances of the payslip shown (its own as saved, else the
    // roster's, or as typed), handed to the computation as values.
    rq.insurances = m_hoken;
    // What its income tax is worked out with: its own as saved, else the
    // roster's, or as changed here.
    rq.hostessKazei = m_tax.hostessKazei;
    rq.fuyouSinkoku = m_tax.fuyouSinkoku;
    rq.fuyouSu = m_tax.fuyouSu;
    if (rangeShown) {
        rq.rangeFrom = KikanKaisi;
        rq.rangeTo = KikanSyuryo;
    }
    return rq;
}

double frmMeisai2::insurances() const { return person() ? pay::insuranceSum(m_hoken) : 0.0; }

// The insurances of the person shown and what her tax is worked out with:
// those of her confirmed payslip (the month's record `found`, -1 none) as
// saved, else her roster's.
void frmMeisai2::takeOwnFigures(int found)
{
    const auto& g = G();
    const MeiboRec* p = person();
    if (!p) return;
    const MeisaiRec* saved = found >= 0 ? &g.MeisaiData[static_cast<size_t>(found)] : nullptr;
    m_hoken = pay::slipInsurances(saved, *p);
    m_hokenShown = m_hoken;
    m_tax = pay::slipTaxBasis(saved, *p);
    m_hokenOf = shownMeibo;
    m_retakeInsurances = false;
}

void frmMeisai2::hyouji3()
{
    auto& g = G();
    // Shown afresh (a person, a month), not recomputed after a change
    // (SaiKeisan).
    const bool afresh = SaiKeisan == 0;
    const auto settle = qScopeGuard([this, afresh] {
        if (afresh) shownAfresh();
    });
    kesi();
    rangeShown = false;
    corrected = false;
    savedTransport = false;
    shownMeibo = personIdx();
    followShownPayslip();
    if (shownMeibo < 0) {
        Hyouji();
        return;
    }
    SyogetuMade = PayEngine::firstMonthEnd(g.MeiboData[static_cast<size_t>(shownMeibo)]);
    for (FlexGrid* gr : {Grid1, Grid2, Grid3, Grid4, Grid5}) gr->setVisible(false);
    if (m_cycle.halves)
        showPerson(true);
    else
        hyouji5();
    fitColumns(Grid1);
    fitFigures();
    for (FlexGrid* gr : {Grid1, Grid2, Grid3, Grid4, Grid5}) gr->setVisible(true);
    m_shownClass = Combo3->ListIndex();
}

void frmMeisai2::hyouji5() { showPerson(false); }

void frmMeisai2::takeSlipPerson()
{
    if (const MeiboRec* p = person()) m_slipPerson = *p;
}

void frmMeisai2::personBoxes()
{
    const MeiboRec& m = *person();
    Guard k(KeisanTyu);
    for (size_t i = 0; i < 4; ++i) Text8[i]->setText(CStr(m_hoken[i]));
    Option1[pay::hostessTaxed(m_tax.hostessKazei) ? 1 : 0]->setValue(true);
    showDependants(m_tax);
    List1->Clear();
    for (int e = std::clamp<int>(m.JikyuRireki.Count, 0, kRirekiMax) - 1; e >= 0; --e) {
        const auto j = static_cast<size_t>(e);
        List1->AddItem(dateCaption(m.JikyuRireki.Year[j], m.JikyuRireki.Month[j], m.JikyuRireki.Day[j]) +
                       Str(m.JikyuRireki.Wage[j]));
    }
    updateTaxEnables();
}

// What the recalculation reads beside the sheet's cells, as the window shows
// it now.
PayslipSheet::Basis frmMeisai2::basis(const Arr2<float, 1, 6>& firstMonth,
                                      const std::array<double, 2>& fixedHourlyPay) const
{
    const auto& g = G();
    PayslipSheet::Basis b;
    b.rules = rules();
    b.person = slipPerson();
    b.payClass = Combo3->ListIndex();
    b.kaikin = KaikinTaisyou;
    b.year = g.SelYear;
    b.month = g.SelMonth;
    b.firstMonth = firstMonth;
    b.walkedPay = fixedHourlyPay;
    b.keepTransport = savedTransport;
    return b;
}

void frmMeisai2::showPerson(bool split)
{
    auto& g = G();
    Grid1->Clear();
    Hyouji();
    const MeiboRec& m = *person();
    takeSlipPerson();
    const int found = findMeisai(m.Id);
    // A person shown afresh (or changed by the card) takes her payslip's
    // insurances and tax declaration; a recalculation of the person shown
    // keeps those shown.
    if (SaiKeisan == 0 || m_hokenOf != shownMeibo || m_retakeInsurances) takeOwnFigures(found);
    personBoxes();
    HozonZumi = found >= 0 ? 1 : 0;
    MeisaiIdx = found >= 0 ? found : g.MeisaiCount;
    corrected = false;
    savedTransport = HozonZumi == 1 && SaiKeisan == 0;
    if (savedTransport) {
        Rec = g.MeisaiData[static_cast<size_t>(found)];
        Syogetu = Rec.Syogetu;
        if (split)
            hyouji4();
        else
            hyouji6();
        return;
    }
    Rec = found >= 0 ? g.MeisaiData[static_cast<size_t>(found)] : MeisaiRec{};
    Rec.KojinId = m.Id;
    if (!keepBoxes) {
        Guard h(HyoujiTyuu);
        Check1->setValue(0);
        Check2->setValue(0);
        if (!keepKaikin) Check3->setValue(1);
    }
    Rec.SyogetuFlag = Check1->Value();
    Rec.TaitenFlag = Check2->Value();
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    Rec.KaikinFlag = KaikinTaisyou;
    PayEngine engine(PayStore::of(G()));
    const PayResult r = engine.compute(request());
    Rec.Syogetu = r.syogetu;
    Syogetu = r.syogetu;
    NissuZenki = r.half[0].sums.Nissu;
    NissuKouki = split ? r.half[1].sums.Nissu : 0;
    Combo4->setText(QString());
    showResult(r, split);
}

namespace {
// The walked pay of salary system 1 per half, as the engine found it.
std::array<double, 2> walkedPay(const PayResult& r)
{
    return {r.half[0].basicBeforePremium, r.half[1].basicBeforePremium};
}
// A figure of an attendee row in its day grid cell, as the pay computation
// pays it (pay::paidDayFigure) and the work sums show it (PayslipSheet):
// the hours in their picture, a day payment whole, a count whole or, held
// with a fraction by an earlier file, with its fraction as the attendance
// report shows it.
QString dayFigureText(int figure, double kept)
{
    const double v = pay::paidDayFigure(figure, kept);
    if (figure == kJikanFigure) return Format(v, H);
    return v == std::floor(v) ? Format(v, F) : CStr(v);
}
} // namespace

// The day rows of the period: day and weekday, the person's attendee rows
// and the day's fine on counted days. Each figure shows as the pay
// computation pays it (dayFigureText), so the rows add up to the work sums
// below them.
void frmMeisai2::fillDayRows(const PayResult& r)
{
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
            // Day grid columns of the figures (column 3 is the day's fine, 8 the special allowance).
            static constexpr int kColumn[kNippouFigures] = {2, 4, 5, 6, 7, 9};
            for (int f = 0; f < kNippouFigures; ++f)
                Grid1->setTextMatrix(row, kColumn[f], dayFigureText(f, nippouFigure(rec, f, j)));
            for (int it = 0; it < items; ++it) {
                const int col = (*d.orderColumn)[static_cast<size_t>(it)];
                if (col >= 0) Grid1->setTextMatrix(row, 10 + it, Format(rec.OrderSu[j][static_cast<size_t>(col)], O));
            }
        }
        if (d.fine > 0) Grid1->setTextMatrix(row, 3, Format(d.fine, F));
    }
    Grid1->setVisible(true);
}

// The engine's result into the sheet and on screen: rows 1 and 2 and their
// sums (split pay), or row 3 (monthly pay, free range).
void frmMeisai2::showResult(const PayResult& r, bool split)
{
    GKesi();
    fillDayRows(r);
    sheet.setBasis(basis(r.syogetu, walkedPay(r)));
    sheet.show(r, split);
    paint();
    showTax(r.gross, r.insurances, r.daysWorked);
    GIre();
}

// ---------------------------------------------------------------- on screen

// The sheet's cells into Grid2 .. Grid5 and its totals into the captions.
void frmMeisai2::paint()
{
    FlexGrid* grids[4] = {Grid2, Grid3, Grid4, Grid5};
    for (int k = 0; k < 4; ++k)
        for (int row = 1; row <= 3; ++row)
            for (int c = 1; c < grids[k]->Cols(); ++c)
                grids[k]->setTextMatrix(row, c, sheet.text(PayslipSheet::GridNo(k), row, c));
    for (int i = 0; i < 3; ++i) Label18[static_cast<size_t>(i)]->setText(PayslipSheet::text(sheet.transport(i)));
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        Label15[k]->setText(PayslipSheet::text(sheet.gross(i)));
        Label16[k]->setText(PayslipSheet::text(sheet.deductions(i)));
        Label14[k]->setText(PayslipSheet::text(sheet.net(i)));
    }
    Label12->setText(PayslipSheet::text(sheet.gross(2)));
    Label11->setText(PayslipSheet::text(sheet.deductions(2)));
    Label13->setText(PayslipSheet::text(sheet.net(2)));
}

// The totals beside Grid4 and Grid5: each column as wide as its widest
// figure (at least its first width), within the room up to the window's
// right edge; a figure wider than its column then is set smaller.
void frmMeisai2::fitTotals()
{
    constexpr int kLeft = 728 + 40, kMinWidth = 66, kGap = 2, kHeight = 22;
    const int right = width() - 8;
    const std::array<std::array<QLabel*, 3>, 4> cols = {{{Label18[0], Label18[1], Label18[2]},
                                                          {Label15[0], Label15[1], Label12},
                                                          {Label16[0], Label16[1], Label11},
                                                          {Label14[0], Label14[1], Label13}}};
    const QFont normal = font();
    std::array<int, 4> need{};
    for (size_t i = 0; i < 4; ++i) {
        totalHeads[i]->setFont(normal);
        need[i] = std::max(kMinWidth, totalHeads[i]->sizeHint().width());
        for (QLabel* l : cols[i]) {
            l->setFont(normal);
            need[i] = std::max(need[i], l->sizeHint().width());
        }
    }
    // Beyond the room: the columns that need less than an even share keep
    // their need, the others share what is left.
    std::array<int, 4> w = need;
    const int room = right - kLeft - 3 * kGap;
    if (w[0] + w[1] + w[2] + w[3] > room) {
        std::array<bool, 4> kept{};
        int left = room, open = 4;
        for (bool changed = true; changed && open > 0;) {
            changed = false;
            for (size_t i = 0; i < 4; ++i)
                if (!kept[i] && need[i] <= left / open) {
                    kept[i] = true;
                    left -= need[i];
                    --open;
                    changed = true;
                }
        }
        for (size_t i = 0; i < 4; ++i)
            if (!kept[i]) w[i] = std::max(kMinWidth, left / std::max(open, 1));
    }
    int x = kLeft;
    for (size_t i = 0; i < 4; ++i) {
        totalHeads[i]->setGeometry(x, 452, w[i], kHeight);
        fitLabelFont(totalHeads[i], normal);
        for (int r = 0; r < 3; ++r) {
            QLabel* l = cols[i][static_cast<size_t>(r)];
            l->setGeometry(x, 476 + r * (kHeight + 4), w[i], kHeight);
            fitLabelFont(l, normal);
        }
        x += w[i] + kGap;
    }
}

// Every figure whole: the grids' columns widen to their texts, the totals
// to their figures; the tax and the insurance boxes' figures are set
// smaller when they are wider than their boxes.
void frmMeisai2::fitFigures()
{
    for (FlexGrid* gr : {Grid2, Grid3, Grid4, Grid5}) fitColumns(gr);
    fitTotals();
    const QFont normal = font();
    for (QLineEdit* box : {static_cast<QLineEdit*>(Text7), static_cast<QLineEdit*>(Text9)}) fitBoxFont(box, normal);
    for (TextBox* box : Text8) fitBoxFont(box, normal);
}

// The payslip's declaration and dependants, whatever the taxation (greyed
// for hostess taxation). Writing Check4 and Text9 here stores nothing.
void frmMeisai2::showDependants(const pay::TaxBasis& t)
{
    Guard k(KeisanTyu);
    Check4->setValue(pay::dependantsDeclared(t.fuyouSinkoku) ? 1 : 0);
    Text9->setText(Format(pay::fin(t.fuyouSu), F));
}

// The income tax of the month into Text7 with its caption (the pay
// computation's rule and base), worked out with the payslip's own
// declaration (m_tax).
void frmMeisai2::showTax(double gross, double ins, qint32 days)
{
    if (!person()) return;
    showDependants(m_tax);
    const pay::IncomeTax t = pay::incomeTax(gross, ins, days, m_tax);
    Label7[0]->setText(pay::taxKindCaption(t.kind));
    if (t.kind == pay::TaxKind::Hostess) {
        Text7->setText(t.base < 0 ? QStringLiteral("0") : Format(t.tax, F));
    } else {
        KazeiGaku = t.taxable;
        ZeiGaku = static_cast<float>(t.tax);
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

// A confirmed payslip as saved: the check boxes, the pay class and the
// person in charge it was saved with, its figures, the tax on its gross.
void frmMeisai2::showSaved(bool split)
{
    Guard guard(HyoujiTyuu);
    const MeisaiRec& r = Rec;
    Check1->setValue(r.SyogetuFlag == 1 ? 1 : 0);
    Check2->setValue(r.TaitenFlag == 1 ? 1 : 0);
    Check3->setValue(r.KaikinFlag == 1 ? 1 : 0);
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    Combo3->setListIndex(r.Keitai >= 0 && r.Keitai < Combo3->ListCount() ? r.Keitai : -1);
    classCaptions();
    Combo4->setText(r.Tantou);
    const int row = split ? 1 : 3;
    NissuZenki = CLng(r.Koumoku[1][static_cast<size_t>(row)][1]);
    NissuKouki = split ? CLng(r.Koumoku[1][2][1]) : 0;
    std::array<double, 2> walked{};
    if (const MeiboRec* p = person(); p && p->KyuyoHousiki == 1) {
        PayEngine engine(PayStore::of(G()));
        walked = engine.fixedHourlyPay(request());
    }
    sheet.setBasis(basis(Syogetu, walked));
    sheet.showSaved(r, split, insurances());
    paint();
    showTax(sheet.grossOfMonth(), sheet.insurances(), NissuZenki + NissuKouki);
}

void frmMeisai2::hyouji4() { showSaved(true); }
void frmMeisai2::hyouji6() { showSaved(false); }

// ---------------------------------------------------------------- free range

void frmMeisai2::Command9_Click()
{
    if (!someoneShown(QStringLiteral("計算"))) return;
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

// The pay of the shown person over the free range, as one period. The
// shown payslip is gathered first; the range's screen is never gathered.
void frmMeisai2::hyouji77()
{
    if (!person()) return;
    kesi();
    preHozon();
    takeSlipPerson();
    rangeShown = true;
    corrected = false;
    savedTransport = false;
    PayEngine engine(PayStore::of(G()));
    const PayResult r = engine.compute(request());
    Syogetu = r.syogetu;
    NissuZenki = r.daysWorked;
    NissuKouki = 0;
    showResult(r, false);
    fitColumns(Grid1);
    fitFigures();
}
