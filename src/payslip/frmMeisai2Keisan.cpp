// frmMeisai2: corrections on screen and the recalculation chain.
//
// Stage 0 (keisan0/keisan02) work figures from Grid2, stage 1 (keisan/
// keisanKK) pay items, stage 2 (keisan2/keisan22) gross pay and deductions,
// stage 3 (keisan3/keisan32) totals, captions and income tax. Each stage
// reads the cells it needs into GAtai/GOrderSu, calls the pay:: rules and
// writes its cells in the display's patterns, then calls the next stage.
// The split member works on rows 1 and 2 (and writes row 3 as their sum);
// its monthly twin on row 3.
#include "frmMeisai2.h"

#include "Runtime.h"

#include <algorithm>

namespace {

const QString F = QStringLiteral("######");
const QString H = QStringLiteral("######.##");
const QString O = QStringLiteral("#####0.#");
const QString A = QStringLiteral("###,###.##");
const QString M = QStringLiteral("###,###");

QString plain(double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 15); }

int itemCount() { return std::clamp<int>(G().FrtCount, 0, pay::kItems - 1); }

size_t U(int i) { return static_cast<size_t>(i); }

} // namespace

void frmMeisai2::GKesi()
{
    for (FlexGrid* g : {Grid2, Grid3, Grid4, Grid5}) g->setVisible(false);
}

void frmMeisai2::GIre()
{
    for (FlexGrid* g : {Grid2, Grid3, Grid4, Grid5}) g->setVisible(true);
}

// Rows 1 and 2 in a store paid in halves; row 3 in monthly pay and for a
// free range, which is always one period.
bool frmMeisai2::splitRows() const { return G().HantukiFlag != 0 && !rangeShown; }

std::vector<int> frmMeisai2::editRows() const
{
    if (splitRows()) return {1, 2};
    return {3};
}

// The number a cell begins with; the fines of Grid4 without their "▲".
double frmMeisai2::cellVal(FlexGrid* g, int r, int c) const
{
    QString t = g->TextMatrix(r, c);
    if (g == Grid4 && c == 7) t = t.mid(1);
    return Val(t);
}

void frmMeisai2::readRow(int r)
{
    for (int c = 1; c <= 8; ++c) GAtai[0][r][c] = cellVal(Grid2, r, c);
    for (int k = 0; k < pay::kItems; ++k)
        GOrderSu[r][k] = k < itemCount() ? static_cast<float>(cellVal(Grid2, r, 9 + k)) : 0.0f;
    for (int c = 1; c <= 12; ++c) GAtai[1][r][c] = cellVal(Grid3, r, c);
    for (int c = 1; c <= 8; ++c) GAtai[2][r][c] = cellVal(Grid4, r, c);
    GAtai[2][r][7] = -GAtai[2][r][7];
    for (int c = 1; c <= 7; ++c) GAtai[3][r][c] = cellVal(Grid5, r, c);
}

pay::Counts frmMeisai2::countsOf(int r) const
{
    return {GAtai[0][r][3], GAtai[0][r][4], GAtai[0][r][5], GAtai[0][r][6]};
}

pay::ItemCounts frmMeisai2::ordersOf(int r) const
{
    pay::ItemCounts o{};
    for (int k = 0; k < pay::kItems; ++k) o[U(k)] = GOrderSu[r][k];
    return o;
}

// ---------------------------------------------------------------- editors

void frmMeisai2::Grid1_Click() { kesi(); }
void frmMeisai2::Grid2_Scroll() { Text6->setVisible(false); }

void frmMeisai2::placeEditor(TextBox* box, FlexGrid* g, bool fine)
{
    Guard guard(HenkouTyu);
    const int r = g->Row(), c = g->Col();
    box->setGeometry(g->cellRect(r, c).translated(g->geometry().topLeft()));
    box->setVisible(true);
    box->raise();
    QString t = g->TextMatrix(r, c);
    if (fine) t = t.mid(1);
    const QString before = box->Text();
    box->setText(Val(t) != 0 ? t : QString());
    if (box->Text() != before) HenkouFlag = 1; // the fill itself writes nothing back
    box->setFocus();
}

void frmMeisai2::Grid2_Click()
{
    kesi();
    if (!person()) return;
    const int r = Grid2->Row(), c = Grid2->Col();
    const auto rows = editRows();
    if (std::find(rows.begin(), rows.end(), r) == rows.end() || c <= 1) return;
    if (c == 2 && G().KyuOpt[3] == 2) return;
    placeEditor(Text6, Grid2, false);
}

void frmMeisai2::Grid4_Click()
{
    kesi();
    if (!person()) return;
    const int r = Grid4->Row(), c = Grid4->Col();
    const auto rows = editRows();
    if (std::find(rows.begin(), rows.end(), r) == rows.end() || c < 1 || c >= 8) return;
    placeEditor(Text4, Grid4, c == 7);
}

void frmMeisai2::Grid5_Click()
{
    kesi();
    if (!person()) return;
    const int r = Grid5->Row(), c = Grid5->Col();
    const auto rows = editRows();
    if (std::find(rows.begin(), rows.end(), r) == rows.end() || c < 1 || c >= 7) return;
    placeEditor(Text5, Grid5, false);
}

// The box's text into the current cell, then the stage. An edit of a fines
// cell books the difference to the other fines (kind 3) of its half.
void frmMeisai2::editorChanged(TextBox* box, FlexGrid* g, bool fineCol, int stage)
{
    if (HenkouTyu > 0 || !person()) return;
    const int r = g->Row(), c = g->Col();
    const double before = cellVal(g, r, c);
    const QString t = Format(box->Text(), F);
    g->setTextMatrix(r, c, fineCol ? QStringLiteral("▲") + t : t);
    if ((g == Grid2 && c == 2) || (g == Grid4 && c == 7)) {
        const size_t h = r == 2 ? 1 : 0;
        BakkinBetu[h][3] = static_cast<float>(double(BakkinBetu[h][3]) + cellVal(g, r, c) - before);
    }
    if (stage == 0)
        keisan0();
    else if (stage == 2)
        keisan2();
    else
        keisan3();
    if (box->isVisible()) box->setFocus();
    HenkouFlag = 1;
    corrected = true;
}

void frmMeisai2::Text6_Change() { editorChanged(Text6, Grid2, false, 0); }
void frmMeisai2::Text4_Change() { editorChanged(Text4, Grid4, Grid4->Col() == 7, 2); }
void frmMeisai2::Text5_Change() { editorChanged(Text5, Grid5, false, 3); }

// ---------------------------------------------------------------- check boxes

void frmMeisai2::wageChecked(int kyuIdx, bool byClass)
{
    HenkouFlag = 1;
    if (!person()) return;
    corrected = true;
    const int cls = Combo3->ListIndex();
    int idx = kyuIdx;
    if (byClass) {
        if (cls == 0) idx = 3;
        else if (cls == 1) idx = 4;
        else idx = -1;
    }
    if (idx >= 0)
        for (int r : editRows()) Grid3->setTextMatrix(r, 3, Format(pay::kyuKingaku(idx), F));
    keisan();
}

void frmMeisai2::Check1_Click()
{
    Rec.SyogetuFlag = Check1->Value();
    if (HyoujiTyuu > 0) return;
    if (Check1->Value() == 1)
        wageChecked(3, true);
    else {
        HenkouFlag = 1;
        saiYomi();
    }
}

void frmMeisai2::Check2_Click()
{
    Rec.TaitenFlag = Check2->Value();
    if (HyoujiTyuu > 0) return;
    if (Check2->Value() == 1)
        wageChecked(23, false);
    else {
        HenkouFlag = 1;
        saiYomi();
    }
}

void frmMeisai2::Check3_Click()
{
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    Rec.KaikinFlag = KaikinTaisyou;
    if (HyoujiTyuu > 0) return;
    HenkouFlag = 1;
    keepKaikin = true;
    saiYomi();
    keepKaikin = false;
    corrected = true; // the person recomputed with the box as the user set it
}

// ---------------------------------------------------------------- tax inputs

void frmMeisai2::Check4_Click()
{
    updateTaxEnables();
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    p->FuyouSinkoku = static_cast<qint16>(Check4->Value() == 1 ? 1 : 0);
    meiboChanged = true;
    keisan3();
}

void frmMeisai2::Option1_Click(int index)
{
    updateTaxEnables();
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    p->HostessKazei = static_cast<qint16>(index);
    meiboChanged = true;
    keisan3();
}

void frmMeisai2::Text8_Change(int index)
{
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    p->Hoken[U(index)] = Val(Text8[U(index)]->Text());
    meiboChanged = true;
    keisan3();
}

void frmMeisai2::Text9_Change()
{
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    p->FuyouSu = Val(Text9->Text());
    meiboChanged = true;
    keisan3();
}

// ---------------------------------------------------------------- stage 0

namespace {
// Grid2 / Grid3 column texts in the display's patterns.
QString g2Text(int c, double v) { return Format(v, c == 1 ? H : c >= 9 ? O : F); }
} // namespace

void frmMeisai2::keisan0()
{
    if (!person()) return;
    if (!splitRows()) {
        keisan02();
        return;
    }
    const MeiboRec& p = *person();
    const int cls = Combo3->ListIndex();
    const int items = itemCount();
    GKesi();
    for (int r : {1, 2}) {
        readRow(r);
        const size_t h = U(r - 1);
        const double d = GAtai[1][r][1];
        const pay::Counts c = countsOf(r);
        const pay::ItemCounts o = ordersOf(r);
        const float total = pay::totalPoints(c, o);
        Grid3->setTextMatrix(r, 2, Format(GAtai[0][r][1], H));
        Grid3->setTextMatrix(r, 4, Format(pay::nominationPoints(c), F));
        Grid3->setTextMatrix(r, 5, Format(pay::companionPoints(c), F));
        Grid3->setTextMatrix(r, 6, Format(pay::orderPoints(o), O));
        Grid3->setTextMatrix(r, 7, Format(total, O));
        if (d > 0) Grid3->setTextMatrix(r, 8, Format(double(total) / d, A));
        const float P = pay::wageLookupPoints(c, o, d, cls, p);
        KeisanPoint = P;
        const bool avg = pay::pointsAveraged(pay::PointUse::Wage, p);
        if (p.KyuyoHousiki == 0) {
            const pay::Wage w = pay::wageOfClass(cls, P, Syogetu[h][0], avg);
            if (w.set) {
                Tanka[h] = w.wage;
                setWageCell(r, w);
            }
        } else if (p.KyuyoHousiki == 1 && p.JikyuSlide == 1) {
            Warimasi[h] = pay::premiumOfClass(cls, P, Syogetu[h][0], avg);
        }
    }
    for (int c = 1; c <= 8; ++c) Grid2->setTextMatrix(3, c, g2Text(c, GAtai[0][1][c] + GAtai[0][2][c]));
    for (int k = 0; k < items; ++k) Grid2->setTextMatrix(3, 9 + k, Format(GOrderSu[1][k] + GOrderSu[2][k], O));
    Grid3->setTextMatrix(3, 2, Format(GAtai[0][1][1] + GAtai[0][2][1], H));
    for (int c : {4, 5}) Grid3->setTextMatrix(3, c, Format(cellVal(Grid3, 1, c) + cellVal(Grid3, 2, c), F));
    double totals = 0;
    for (int r : {1, 2}) totals += pay::totalPoints(countsOf(r), ordersOf(r));
    pay::ItemCounts both{};
    for (int k = 0; k < pay::kItems; ++k) both[U(k)] = GOrderSu[1][k] + GOrderSu[2][k];
    Grid3->setTextMatrix(3, 6, Format(pay::orderPoints(both), O));
    Grid3->setTextMatrix(3, 7, Format(totals, O));
    const double days = GAtai[1][1][1] + GAtai[1][2][1];
    if (days > 0) Grid3->setTextMatrix(3, 8, Format(totals / days, A));
    GIre();
    keisan();
}

void frmMeisai2::keisan02()
{
    const MeiboRec& p = *person();
    const int cls = Combo3->ListIndex();
    GKesi();
    readRow(3);
    const double d = GAtai[1][3][1];
    const pay::Counts c = countsOf(3);
    const pay::ItemCounts o = ordersOf(3);
    const float total = pay::totalPoints(c, o);
    Grid3->setTextMatrix(3, 2, Format(GAtai[0][3][1], H));
    Grid3->setTextMatrix(3, 4, Format(pay::nominationPoints(c), F));
    Grid3->setTextMatrix(3, 5, Format(pay::companionPoints(c), F));
    Grid3->setTextMatrix(3, 6, Format(pay::orderPoints(o), O));
    Grid3->setTextMatrix(3, 7, Format(total, O));
    if (d > 0) Grid3->setTextMatrix(3, 8, Format(double(total) / d, A));
    const float P = pay::wageLookupPoints(c, o, d, cls, p);
    KeisanPoint = P;
    const bool avg = pay::pointsAveraged(pay::PointUse::Wage, p);
    if (p.KyuyoHousiki == 0) {
        const pay::Wage w = pay::wageOfClass(cls, P, Syogetu[0][0], avg);
        if (w.set) {
            Tanka[0] = w.wage;
            setWageCell(3, w);
        }
    } else if (p.KyuyoHousiki == 1 && p.JikyuSlide == 1) {
        Warimasi[0] = pay::premiumOfClass(cls, P, Syogetu[0][0], avg);
    }
    GIre();
    keisan();
}

// ---------------------------------------------------------------- stage 1

void frmMeisai2::keisan()
{
    if (!person()) return;
    if (!splitRows()) {
        keisanKK();
        return;
    }
    stage1({1, 2});
}

void frmMeisai2::keisanKK() { stage1({3}); }

void frmMeisai2::stage1(const std::vector<int>& rows)
{
    const MeiboRec& p = *person();
    const int cls = Combo3->ListIndex();
    const auto& g = G();
    GKesi();
    std::array<double, 2> fixedPay{0, 0};
    if (p.KyuyoHousiki == 1) {
        PayEngine engine;
        fixedPay = engine.fixedHourlyPay(request());
    }
    const bool split = rows.size() == 2;
    for (int r : rows) {
        readRow(r);
        const size_t h = r == 2 ? 1 : 0;
        const bool last = r != 1;
        const double N = GAtai[1][r][1], Hh = GAtai[1][r][2], W = GAtai[1][r][3];
        const pay::Counts c = countsOf(r);
        const pay::ItemCounts o = ordersOf(r);
        const auto& fm = Syogetu[h];
        const float P = pay::wageLookupPoints(c, o, N, cls, p);
        const bool avg = pay::pointsAveraged(pay::PointUse::Wage, p);
        double basic = 0;
        if (p.KyuyoHousiki == 0) {
            // The wage cell, or the wage in force when first-month points
            // leave the cell empty.
            double wage = W;
            if (Grid3->TextMatrix(r, 3).trimmed().isEmpty()) {
                const pay::Wage w = pay::wageOfClass(cls, P, fm[0], avg);
                Tanka[h] = w.set ? w.wage : 0;
                wage = Tanka[h];
            }
            basic = pay::basicPayPointLinked(cls, Hh, N, fm[1], fm[2], wage, p.SyogetuKyuyo);
        } else if (p.KyuyoHousiki == 1) {
            if (p.JikyuSlide == 1) Warimasi[h] = pay::premiumOfClass(cls, P, fm[0], avg);
            basic = p.JikyuSlide == 1 ? pay::withPremium(fixedPay[h], Warimasi[h]) : fixedPay[h];
        } else {
            basic = last ? pay::monthlyWage(p, g.SelYear, g.SelMonth) : 0;
        }
        const pay::NominationBack nb = pay::nominationBack(c, o, N, cls, fm[0], p);
        const pay::OrderBack ob = pay::orderBack(c, o, N, cls, p);
        SimeiBack[h] = nb.perKind;
        ItemGaku[h] = ob.perItem;
        GAtai[2][r][1] = basic;
        GAtai[2][r][2] = nb.amount;
        GAtai[2][r][3] = ob.amount;
        GAtai[2][r][4] = GAtai[0][r][7];
        if (pay::perfectAttendanceOffered(KaikinTaisyou, cls)) GAtai[2][r][5] = pay::perfectAttendance(KaikinTaisyou, cls, N, Hh);
        GAtai[2][r][6] = pay::companionAllowance(c.dou);
        GAtai[2][r][7] = -GAtai[0][r][2];
        double sum = 0;
        for (int k = 1; k <= 7; ++k) {
            sum += GAtai[2][r][k];
            Grid4->setTextMatrix(r, k, k == 7 ? QStringLiteral("▲") + Format(-GAtai[2][r][7], F) : Format(GAtai[2][r][k], F));
        }
        Grid4->setTextMatrix(r, 8, Format(sum, F));
    }
    if (split) {
        for (int k = 1; k <= 8; ++k) {
            const double v = cellVal(Grid4, 1, k) + cellVal(Grid4, 2, k);
            Grid4->setTextMatrix(3, k, k == 7 ? QStringLiteral("▲") + Format(v, F) : Format(v, F));
        }
        for (int k : {1, 2, 4, 5, 6, 7, 9, 10, 11, 12}) {
            const double v = GAtai[1][1][k] + GAtai[1][2][k];
            QString t;
            if (k == 2) t = Format(v, H);
            else if (k == 6 || k == 7) t = Format(v, O);
            else if (k >= 9) t = g.KyuOpt[3] == 1 || g.KyuOpt[3] == 2 ? plain(v) : QString();
            else t = Format(v, F);
            Grid3->setTextMatrix(3, k, t);
        }
    }
    GIre();
    keisan2();
}

// ---------------------------------------------------------------- stage 2

void frmMeisai2::keisan2()
{
    if (!person()) return;
    if (!splitRows()) {
        keisan22();
        return;
    }
    stage2({1, 2});
}

void frmMeisai2::keisan22() { stage2({3}); }

void frmMeisai2::stage2(const std::vector<int>& rows)
{
    const MeiboRec& p = *person();
    const auto& g = G();
    const int items = itemCount();
    GKesi();
    for (int r : rows) {
        readRow(r);
        double gross = 0;
        for (int k = 1; k <= 7; ++k) gross += GAtai[2][r][k];
        GAtai[2][r][8] = gross;
        Grid4->setTextMatrix(r, 8, Format(gross, F));
    }
    if (rows.size() == 2)
        for (int k = 1; k <= 8; ++k) {
            const double v = cellVal(Grid4, 1, k) + cellVal(Grid4, 2, k);
            Grid4->setTextMatrix(3, k, k == 7 ? QStringLiteral("▲") + Format(v, F) : Format(v, F));
        }
    for (int r : rows) {
        const size_t h = r == 2 ? 1 : 0;
        const bool last = r != 1;
        const pay::Counts c = countsOf(r);
        const pay::ItemCounts o = ordersOf(r);
        const double N = GAtai[1][r][1];
        const double gross = GAtai[2][r][8];
        const pay::Expenses ex = pay::expenses(o);
        for (int k = 0; k < items; ++k)
            if (g.FrtData[U(k)].Kakaku < 0) ItemGaku[h][U(k)] = ex.perItem[U(k)];
        GAtai[3][r][1] = ex.amount;
        if (last) GAtai[3][r][2] = pay::fin(p.Ryouhi);
        GAtai[3][r][4] = pay::taxReserve(gross, -GAtai[2][r][7]);
        GAtai[3][r][5] = GAtai[0][r][8];
        GAtai[3][r][6] = pay::commonFee(c, o, N, gross);
        double sum = 0;
        for (int k = 1; k <= 6; ++k) {
            sum += GAtai[3][r][k];
            Grid5->setTextMatrix(r, k, Format(GAtai[3][r][k], F));
        }
        GAtai[3][r][7] = sum;
        Grid5->setTextMatrix(r, 7, Format(sum, F));
    }
    if (rows.size() == 2)
        for (int k = 1; k <= 7; ++k) Grid5->setTextMatrix(3, k, Format(cellVal(Grid5, 1, k) + cellVal(Grid5, 2, k), F));
    GIre();
    keisan3();
}

// ---------------------------------------------------------------- stage 3

// The transport captions: the computed figures, or on a confirmed payslip
// the saved ones as they stand (the one figure the chain would otherwise
// take from today's settings instead of from the cells).
void frmMeisai2::setTransport(const std::array<double, 3>& computed)
{
    if (savedTransport) return;
    for (size_t i = 0; i < 3; ++i) Label18[i]->setText(plain(computed[i]));
}

void frmMeisai2::keisan3()
{
    if (!person()) return;
    if (!splitRows()) {
        keisan32();
        return;
    }
    const MeiboRec& p = *person();
    GKesi();
    double D[3] = {0, 0, 0};
    for (int r : {1, 2}) {
        readRow(r);
        for (int c = 1; c <= 6; ++c) D[r] += GAtai[3][r][c];
        GAtai[3][r][7] = D[r];
        KoujoKei[r] = D[r];
        Grid5->setTextMatrix(r, 7, Format(D[r], F));
    }
    double row3 = 0;
    for (int c = 1; c <= 6; ++c) {
        const double v = GAtai[3][1][c] + GAtai[3][2][c];
        row3 += v;
        Grid5->setTextMatrix(3, c, Format(v, F));
    }
    Grid5->setTextMatrix(3, 7, Format(row3, F));
    const double D1 = D[1], D2 = D[2], DD = D1 + D2;
    const double G1 = GAtai[2][1][8], G2 = GAtai[2][2][8], GG = G1 + G2;
    Label15[0]->setText(Format(G1, M));
    Label15[1]->setText(Format(G2, M));
    Label12->setText(Format(GG, M));
    const double d1 = GAtai[1][1][1], d2 = GAtai[1][2][1];
    setTransport({pay::transport(d1, p), pay::transport(d2, p), pay::transport(d1 + d2, p)});
    const double T0 = Val(Label18[0]->text()), T1 = Val(Label18[1]->text()), T2 = Val(Label18[2]->text());
    const double I = insurances();
    Label14[0]->setText(Format(T0 + G1 - D1, M));
    Label14[1]->setText(Format(T1 + G2 - D2 - I, M));
    Label13->setText(Format(GG + T2 - DD - I, M));
    Label16[0]->setText(Format(D1, M));
    Label16[1]->setText(Format(I + D2, M));
    Label11->setText(Format(I + DD, M));
    showTax(GG, I, NissuZenki + NissuKouki);
    GIre();
}

void frmMeisai2::keisan32()
{
    const MeiboRec& p = *person();
    GKesi();
    readRow(3);
    double D = 0;
    for (int c = 1; c <= 6; ++c) D += GAtai[3][3][c];
    GAtai[3][3][7] = D;
    KoujoKei[1] = D;
    KoujoKei[2] = 0;
    Grid5->setTextMatrix(3, 7, Format(D, F));
    const double GG = GAtai[2][3][8];
    Label12->setText(Format(GG, M));
    setTransport({0, 0, pay::transport(GAtai[1][3][1], p)});
    const double I = insurances();
    Label13->setText(Format(Val(Label18[2]->text()) + GG - D - I, M));
    Label11->setText(Format(I + D, M));
    showTax(GG, I, NissuZenki + NissuKouki);
    GIre();
}
