// The month files of the loaded store: daily reports (<YM>.dat), confirmed
// payslips (<YM>.dat2), journal (<YM>u.dat), shift plan (sif<YM>.dat),
// cash-book balances (<YM>v.dat) and the profit-and-loss sheet (<YM>sk.dat).
//
// Bounds are inclusive, as declared: Arr<T, 200> holds rows 0..200. Lists
// hold rows 0 .. count-1. Every field starts at 0 / empty.
//
// A table of rows is a GrowArr: it holds the rows up to the highest one
// written (a month read from its file: the rows the file holds), so a month
// buffer costs what its file holds. heapBytes() tells what each record
// holds beside its own size.
#pragma once

#include "Bounds.h"
#include "FieldRange.h"
#include "GrowArr.h"
#include "RosterState.h"        // kMeiboMax
#include "StoreSettingsState.h" // kFrtMax
#include <QString>
#include <array>
#include <optional>

// ---- Daily-report month <YM>.dat

// A day holds the attendee rows 0..kNinzuMax-1, and each of its lists
// (fines, payouts, bank lines, credit sales, try-outs) the rows
// 0..kDayListMax-1.
constexpr int kNinzuMax = 201;
constexpr int kDayListMax = 51;

// Lateness, same-day absence and absence without notice of one day:
// employee ID and minutes late, day count or fine amount.
struct NippouBakkinList {
    qint32 Count = 0;
    GrowArr<qint32, kDayListMax - 1> Id;
    GrowArr<qint32, kDayListMax - 1> Value;
};

// Other fines of one day: employee ID, what it was for, amount.
struct NippouSonotaList {
    qint32 Count = 0;
    GrowArr<qint32, kDayListMax - 1> Id;
    GrowArr<QString, kDayListMax - 1> Naiyou;
    GrowArr<qint32, kDayListMax - 1> Bakkin;
};

// Payout lines of the sales report: supplier ID (-1 = "その他"), amount,
// 1 = exempt from consumption tax, and each line's identity (GyouId, see
// NippouDay.SaidaiGyouId).
struct NippouSiharaiList {
    qint16 Count = 0;
    GrowArr<qint32, kDayListMax - 1> Id;
    GrowArr<double, kDayListMax - 1> Kingaku;
    GrowArr<qint16, kDayListMax - 1> Hikazei;
    GrowArr<qint32, kDayListMax - 1> GyouId;
};

// Bank deposits and withdrawals (bank-account ID) and credit sales
// (sub-account ID) of one day, with their amounts and each line's identity.
struct NippouKingakuList {
    qint16 Count = 0;
    GrowArr<qint32, kDayListMax - 1> Id;
    GrowArr<double, kDayListMax - 1> Kingaku;
    GrowArr<qint32, kDayListMax - 1> GyouId;
};

// Try-out payments of one day: total paid and the amount after the tax
// reserve.
struct NippouTaikenList {
    qint16 Count = 0;
    GrowArr<double, kDayListMax - 1> Sougaku;
    GrowArr<double, kDayListMax - 1> Zeinuki;
};

// One day of the daily reports. Attendee rows j = 0 .. Ninzu-1 (at most
// kNinzuMax); order counts are kept per item column k, whose order item is
// OrderId[k] (find a column with orderColumn(), never by position).
struct NippouDay {
    Arr<double, 40> Kingaku{}; // sales-report boxes 0..40
    qint32 HiYobi = 0;
    qint32 Tenki = 0;  // weather index
    qint32 Tantou = 0; // manager ID
    qint32 Ninzu = 0;  // attendee rows
    GrowArr<qint32, kNinzuMax - 1> SyukkinId;
    GrowArr<QString, kNinzuMax - 1> KinmuNaiyou;
    GrowArr<double, kNinzuMax - 1> Jikan;
    GrowArr<double, kNinzuMax - 1> Honsimei;
    GrowArr<double, kNinzuMax - 1> Entyou;
    GrowArr<double, kNinzuMax - 1> Jyonai;
    GrowArr<double, kNinzuMax - 1> Douhan;
    GrowArr<double, kNinzuMax - 1> Hibarai;
    GrowArr<Arr<qint32, 4>, kNinzuMax - 1> Yobi;         // [row][0..4] spare counts
    GrowArr<GrowArr<float, kFrtMax>, kNinzuMax - 1> OrderSu; // [row][column]; a row holds the columns up to the highest written
    Arr<qint32, kFrtMax> OrderId{};                 // order-item ID of each column
    NippouBakkinList Tikoku;
    NippouBakkinList TouKekkin;
    NippouBakkinList MuKekkin;
    NippouSonotaList SonotaBakkin;
    NippouSiharaiList Siharai;
    NippouKingakuList Nyukin;
    NippouKingakuList Hikidasi;
    NippouKingakuList Urikake;
    NippouTaikenList Taiken;
    // The day's journal booking: 0 none yet (or a file of an earlier
    // program); 1 the day's journal lines wait to be booked (its save could
    // not book them all: the journal month could not be read, or its day
    // was full), and the next save of the month books them; 2 booked.
    qint16 SiwakeMati = 0;
    // What the day's 前日残現金 (Kingaku[25]) is: 0 the file does not tell
    // (a day an earlier build or program wrote), 1 the balance carried
    // into the day, which the report wrote, 2 a figure the clerk typed
    // (kZanUntold, kZanCarried, kZanTyped and their reading: SalesDayEntered.h).
    qint16 ZanKubun = 0;
    // Each line of the four lists the journal is booked from (Siharai,
    // Nyukin, Hikidasi, Urikake) has an identity of its own (its list's
    // GyouId), given when the line is made: the day's SaidaiGyouId, the
    // largest identity ever given on the day, + 1, so that none is given
    // twice within the day. A line keeps it through deletes of other lines,
    // saves and reloads; the journal names the line by it (SiwakeDay.
    // NippouGyouId). A day read from a file that kept none (an earlier
    // program's, or this one's before the lines had identities) has them
    // given in its lines' order as it is read (giveGyouIds, MonthFiles.h).
    qint32 SaidaiGyouId = 0;
    // The largest identity a day gives: far beyond the lines a clerk ever
    // makes on a day; a file holding more is none this program wrote.
    static constexpr qint32 kSaidaiGyouIdMax = qint32(1) << 30;
    // Spare values stored beside each attendee row's order counts
    // ([row][1..100]; column 0 is never stored). Kept per day, so that a
    // save gives every day back its own values.
    GrowArr<GrowArr<float, kFrtMax>, kNinzuMax - 1> YobiS;
};

// The ranges the attendance fields of a day take when typed (FieldRange.h):
//   Jikan                                      kHoursField
//   Honsimei, Entyou, Jyonai, Douhan           kNippouCountField
//   Hibarai                                    kNippouYenField
//   Taiken.Sougaku, Taiken.Zeinuki             kMoneyField
//   OrderSu                                    kOrderCountField
//   Tikoku/TouKekkin/MuKekkin.Value, SonotaBakkin.Bakkin   kInt32Field
//   TouKekkin/MuKekkin.Value as day counts     kAbsenceDaysField
// The figures of an attendee row are doubles held to 15 digits, as money
// is, so that the sums of a day and of a month stay exact.
//
// Each is the range the pay computation reads the figure in. Hours are paid
// as typed, from 0 to two decimals (kHoursField, the one range of hours
// worked). Nominations, extensions, in-house nominations and
// companion visits are counted whole from 0 (32-bit counts: kCountField) and
// a day payment is whole yen, of either sign (it can return money): a typed
// fraction is refused. A fraction an earlier file holds
// is kept as it is until the clerk types another; every window, list and
// paper shows and pays it alike (pay::paidDayFigure, PayRules.h: a count as
// kept, a day payment as its whole yen).
inline constexpr FieldRange kNippouCountField = kCountField;
inline constexpr FieldRange kNippouYenField = kWholeYenField;

// The figures of an attendee row in the attendance report's column order.
enum NippouFigure { kJikanFigure, kHonsimeiFigure, kEntyouFigure, kJyonaiFigure, kDouhanFigure, kHibaraiFigure,
                    kNippouFigures };
constexpr const FieldRange& nippouFigureField(int figure)
{
    if (figure == kJikanFigure) return kHoursField;
    return figure == kHibaraiFigure ? kNippouYenField : kNippouCountField;
}
// The figure of an attendee row j of a day, as kept.
inline double nippouFigure(const NippouDay& d, int figure, std::size_t j)
{
    switch (figure) {
    case kJikanFigure: return d.Jikan[j];
    case kHonsimeiFigure: return d.Honsimei[j];
    case kEntyouFigure: return d.Entyou[j];
    case kJyonaiFigure: return d.Jyonai[j];
    case kDouhanFigure: return d.Douhan[j];
    default: return d.Hibarai[j];
    }
}

// The absence lists hold whole days (32-bit) when the fines count days; the
// report's captions promise halves ("0.5や2の入力可"), so a typed half is
// refused with a word on how the days are kept, before anything is stored.
inline constexpr FieldRange kAbsenceDaysField{
    kInt32Field.lo, kInt32Field.hi, true, true,
    u"日数は整数で保存されます。0.5 などの小数は保存できないため、整数を入力してください。"};

// An order count (OrderSu), a single: a half bottle is 0.5, typed to the
// one decimal the payslip shows a count with ("#####0.#"; the order list
// shows two), so every window and paper shows it as typed. The attendance
// report's cells and the payslip's order counts take it alike; a count is
// paid as typed. A count is never below 0; up to 1,048,576 (2^20) a single
// holds every count of one decimal as typed; beyond it a typed 2,097,152.1
// would be kept as 2,097,152 and 16,777,215.5 as 16,777,216.
inline constexpr FieldRange kOrderCountField{0, 1048576.0, false, true, nullptr, 1};

// The range an amount (Kingaku) and a tax (Zei) of a journal entry take when
// typed: whole yen, as the journal's cells show them ("######"), within the
// money a double keeps to the yen. A typed fraction is refused; a fraction an
// earlier file holds is kept as it is, and every figure and total of the
// journal takes it as its cell shows it (shownWholeYen). The sales report's
// lines and the boxes it books into the journal take it too.
inline constexpr FieldRange kJournalYenField = kWholeYenField;

// The ranges the sales report's fields of a day take when typed
// (nippouBoxField; a line's amount kJournalYenField):
//   Kingaku 5, 29, 36 and 38, booked into the journal         kJournalYenField
//   the other Kingaku boxes shown in whole yen ("###,##0": every box but
//   the guest counts 12..14, the hidden 17 and 20 and the hours 23)  kWholeYenField
//   the guest counts 12..14 and the cast count 17                kCountField
//   the hours of all casts 23                                     kHoursField
//   Kingaku 20 (a ratio, computed); NippouKoteihi, NippouJikyu    kMoneyField
//   the lines' amounts (Siharai, Nyukin, Hikidasi, Urikake), booked
//   into the journal                                            kJournalYenField
// A fraction an earlier file holds is kept until the clerk types another;
// computed boxes (unit prices, the cast cost) keep their fractions.
constexpr const FieldRange& nippouBoxField(int box)
{
    if (box == 5 || box == 29 || box == 36 || box == 38) return kJournalYenField;
    if ((box >= 12 && box <= 14) || box == 17) return kCountField;
    if (box == 23) return kHoursField;
    return box == 20 ? kMoneyField : kWholeYenField;
}

// ---- Confirmed-payslip month <YM>.dat2

// A month holds the confirmed payslips 0..kMeisaiMax-1.
constexpr int kMeisaiMax = 501;

// A confirmed payslip's figures: grids 0..3, each of period rows 0..3 and
// item columns 0..kSlipItemMax, as the file stores them.
constexpr int kSlipItemMax = 110;
using SlipGrids = Arr<Arr2<double, 3, kSlipItemMax>, 3>;

// The work sums (grid 0, the payslip window's Grid2) hold the count of order
// item i in column kSlipOrderCol + i, the columns before it the other work
// figures: the one declaration of which payslip column is an order count,
// read by the payslip window's cell editor, its sheet and its papers, and
// by the payslip list. An order count is typed as kOrderCountField.
constexpr int kSlipOrderCol = 9;
constexpr int slipOrderCol(int item) { return kSlipOrderCol + item; }
constexpr bool isSlipOrderCount(int grid, int col) { return grid == 0 && col >= kSlipOrderCol; }

struct MeisaiRec {
    qint32 KojinId = 0;
    QString Tantou;
    qint32 Keitai = 0;
    qint32 SyogetuFlag = 0;
    qint32 TaitenFlag = 0;
    qint32 KaikinFlag = 0;
    SlipGrids Koumoku{}; // [grid 0..3][period 0..3][item 0..kSlipItemMax]
    double Yobi = 0;
    Arr2<float, 1, 6> Syogetu{};        // [half][kind] first-month figures
    // The amounts by order item and by kind and the transport are stored as
    // single-precision numbers; in memory they keep the figures the payslip
    // computed whole, so that a paper printing them adds up to its totals.
    Arr2<double, 3, kFrtMax> OrderBack{};   // [period][order-item position]
    Arr2<double, 3, 5> Bakkin{};        // [period][kind]
    Arr2<double, 3, 5> SimeiBackGaku{}; // [period][kind]
    Arr<double, 3> Koutuhi{};           // first half, second half, month; 3 spare
    // The order items the order figures stand for: slot k (the work sums'
    // column slipOrderCol(k) and OrderBack[p][k]) holds the figures of order
    // item OrderItemId[k], k < OrderItemCount. A payslip saved before the
    // file kept them holds none (OrderItemCount 0): its slot k is order
    // item k of the list as it stands. Read and written through
    // SavedOrders.h, never by place.
    qint16 OrderItemCount = 0;
    Arr<qint32, kFrtMax> OrderItemId{};
    // The four monthly insurances the payslip was saved with (health,
    // pension, pension fund, labour insurance; whole yen, as it showed and
    // deducted them): Hoken[0..3] when HokenCount is kHokenKept, as this
    // program saves a payslip. A payslip saved before the file kept them
    // holds none (HokenCount 0): it deducts the person's roster insurances
    // as they stand. Read by pay::slipInsurances (PayRules.h) alone.
    static constexpr qint16 kHokenKept = 4;
    qint16 HokenCount = 0;
    Arr<double, 3> Hoken{};
    // What the payslip's income tax was worked out with when it was saved:
    // the hostess rule, the dependants' declaration and their number, as
    // the person's roster record held them (MeiboRec.HostessKazei,
    // FuyouSinkoku, FuyouSu), kept when KazeiCount is kKazeiKept, as this
    // program saves a payslip. A payslip saved before the file kept them
    // holds none (KazeiCount 0): its tax follows the person's roster as it
    // stands. Read by pay::slipTaxBasis (PayRules.h) alone.
    static constexpr qint16 kKazeiKept = 3;
    qint16 KazeiCount = 0;
    qint16 HostessKazei = 0;
    qint16 FuyouSinkoku = 0;
    double FuyouSu = 0;
    // What the payslip was paid under and how it showed when it was saved:
    // its pay cycle (HantukiFlag: 0 once for the period, 1 in two halves),
    // the salary closing day whose work period it paid (SimeKyuyo, as the
    // store's closing days hold it) and whether the 時給/日給 cell of each
    // period worked on ([0] the first half or the period, [1] the second
    // half) showed a wage (JikyuHyouji 1) or stood blank (0); kept when
    // KikanCount is kKikanKept, as this program saves a payslip. A payslip
    // saved before the file kept them holds none (KikanCount 0): its month
    // is read under today's cycle and closing day, its wage cell shown as
    // the roster's record makes it, as it always was. Read through
    // pay::paidCycle and pay::savedWageShown (PayRules.h) alone.
    static constexpr qint16 kKikanKept = 4;
    qint16 KikanCount = 0;
    qint16 HantukiFlag = 0;
    qint16 SimeKyuyo = 0;
    Arr<qint16, 1> JikyuHyouji{};
    bool operator==(const MeisaiRec&) const = default;
};
// A month's confirmed payslips, records 0..kMeisaiMax-1.
using MeisaiTable = GrowArr<MeisaiRec, kMeisaiMax - 1>;

// ---- Journal month <YM>u.dat

// A journal day holds the entries 0..kSiwakeMax-1.
constexpr int kSiwakeMax = 401;
// The lines of a sales-report day a booking takes in: four lists and four boxes.
constexpr int kKirokuMax = 4 * kDayListMax + 4;
// SiwakeDay.Kiroku: what a journal day keeps of the sales report's bookings.
enum : qint16 { kKirokuNone = 0, kKirokuKept = 1, kKirokuOlder = 2 };
// SiwakeDay.GyouIdKiroku: whether the day names the report's lines by their identities.
enum : qint16 { kGyouIdNone = 0, kGyouIdKept = 1 };

struct SiwakeDay {
    qint16 Kensu = 0; // entries of the day, 0..kSiwakeMax
    GrowArr<qint16, kSiwakeMax - 1> ToKubun;
    GrowArr<qint32, kSiwakeMax - 1> ToId;
    GrowArr<double, kSiwakeMax - 1> Kingaku;
    GrowArr<double, kSiwakeMax - 1> Zei;
    GrowArr<qint16, kSiwakeMax - 1> Kubun;
    GrowArr<qint16, kSiwakeMax - 1> FromKubun;
    GrowArr<qint32, kSiwakeMax - 1> FromId;
    GrowArr<qint32, kSiwakeMax - 1> KamokuId;
    GrowArr<qint32, kSiwakeMax - 1> HojoId;
    GrowArr<QString, kSiwakeMax - 1> Bikou;
    GrowArr<qint16, kSiwakeMax - 1> Hikazei;
    // An entry the sales report booked: the kind of report line it stands
    // for (NippouSiwake.h: (kind + 1) * 100; an earlier build added the
    // line's place in its list; 0 for an entry of the clerk's own), that
    // line's identity (NippouGyouId: the line's GyouId, or a box's own, see
    // NippouSiwake.h; 0 none) and the line as it was booked (its fields but
    // the tax, in one text). An entry whose fields no longer read as booked
    // was changed in the journal: it is the clerk's. An entry the clerk
    // typed that stands for a line carries the line's text after a "*";
    // one booked, changed in the journal and whose line was deleted carries
    // line 0 and the text it was booked as after a "~".
    GrowArr<qint16, kSiwakeMax - 1> NippouGyou;
    GrowArr<QString, kSiwakeMax - 1> NippouNaiyou;
    GrowArr<qint32, kSiwakeMax - 1> NippouGyouId;
    // What the sales report's last booking of the day booked, kept as it
    // booked it (NippouSiwake.h): Kiroku kKirokuKept once a booking kept it;
    // kKirokuNone in a journal that keeps these records, a day never booked
    // since; kKirokuOlder a day of a journal an older program wrote, whose
    // file held no such records (so read, and so written back: what was
    // booked there is told by its entries alone). Then each line the
    // booking took in, its kind (as NippouGyou), its identity (as
    // NippouGyouId) and the text it was booked as (as NippouNaiyou; after a
    // "-" a line it found no entry of and did not book). A line whose entry
    // the clerk deleted stays here: his deletion.
    qint16 Kiroku = 0;
    qint16 KirokuKensu = 0; // 0..kKirokuMax
    GrowArr<qint16, kKirokuMax - 1> KirokuGyou;
    GrowArr<QString, kKirokuMax - 1> KirokuNaiyou;
    GrowArr<qint32, kKirokuMax - 1> KirokuGyouId;
    // kGyouIdKept: the entries' marks and the record name each line by its
    // identity (NippouGyouId, KirokuGyouId), as this program books; none
    // (kGyouIdNone): a day an earlier build or program booked, by the
    // lines' places or not at all, which the next booking pairs with the
    // report's lines once, by what they hold and their order.
    qint16 GyouIdKiroku = 0;

    bool operator==(const SiwakeDay&) const = default;
};

// The range of a journal entry's amount and tax: kJournalYenField (above).

// ---- Cash-book balances <YM>v.dat: a month holds the balances 0..kZanMax-1.

constexpr int kZanMax = 801;

// A balance (ZanGaku) as typed into the cash book's 先月残高: whole yen, as
// the box shows it ("######"). A balance an earlier file holds with a
// fraction is kept in the file as it is until the clerk types another; the
// cash book's rows count it as the box shows it.
inline constexpr FieldRange kZanField = kWholeYenField;

// ---- Shift month sif<YM>.dat: one row per employee, indexed by day 0..31.

struct SifRow {
    Arr<qint32, 31> KinmuId{};
    Arr2<qint32, 1, 31> YobiL{}; // [0..1][day]
    Arr<qint16, 31> SyukkinJi{};
    Arr<qint16, 31> TaisyutuJi{};
    Arr<qint16, 31> SyukkinFun{};
    Arr<qint16, 31> TaisyutuFun{};
    Arr2<qint16, 7, 31> YobiI{}; // [0..7][day]
};

// The days 1..31 of a month (day 0 is never stored). data() is the plain
// array, as the month buffers of the windows (Arr<Day, 31>) hold it.
template <class Day>
struct MonthDays : Arr<Day, 31> {
    using Storage = Arr<Day, 31>;
    Storage& data() { return *this; }
    const Storage& data() const { return *this; }
    MonthDays& operator=(const Storage& a)
    {
        Storage::operator=(a);
        return *this;
    }
    MonthDays& operator=(Storage&& a)
    {
        Storage::operator=(std::move(a));
        return *this;
    }
};

struct MonthState {
    // <YM>.dat
    double NippouJikyu = 0;   // average hourly wage of the month
    double NippouKoteihi = 0; // fixed costs of the month
    MonthDays<NippouDay> NippouData; // day 1..31

    // <YM>.dat2
    qint32 MeisaiCount = 0;
    MeisaiTable MeisaiData;

    // <YM>u.dat
    MonthDays<SiwakeDay> SiwakeData; // day 1..31

    // sif<YM>.dat: one row per employee of the roster, rows 0..kMeiboMax-1.
    qint16 SifCount = 0;
    Arr<qint32, kMeiboMax - 1> SifId{}; // employee IDs, 32-bit like every person ID
    GrowArr<SifRow, kMeiboMax - 1> SifData;

    // <YM>v.dat: the month-end balances 0..kZanMax-1.
    qint16 ZanCount = 0;
    Arr<qint32, kZanMax - 1> ZanKind{};
    Arr<qint32, kZanMax - 1> ZanId{};
    Arr<double, kZanMax - 1> ZanGaku{};

    // <YM>sk.dat
    Arr<qint32, 30> SkTxt{};
    Arr<qint32, 30> SkTxt22{};
    Arr<qint32, 30> SkTxt12{};
    Arr<qint32, 30> SkTxt13{};
};

// Heap bytes of the month records (the growing tables and their texts).
inline std::size_t heapBytes(const NippouBakkinList& l) { return heapBytes(l.Id) + heapBytes(l.Value); }
inline std::size_t heapBytes(const NippouSonotaList& l)
{
    return heapBytes(l.Id) + heapBytes(l.Naiyou) + heapBytes(l.Bakkin);
}
inline std::size_t heapBytes(const NippouSiharaiList& l)
{
    return heapBytes(l.Id) + heapBytes(l.Kingaku) + heapBytes(l.Hikazei) + heapBytes(l.GyouId);
}
inline std::size_t heapBytes(const NippouKingakuList& l)
{
    return heapBytes(l.Id) + heapBytes(l.Kingaku) + heapBytes(l.GyouId);
}
inline std::size_t heapBytes(const NippouTaikenList& l) { return heapBytes(l.Sougaku) + heapBytes(l.Zeinuki); }
inline std::size_t heapBytes(const NippouDay& d)
{
    return heapBytes(d.SyukkinId) + heapBytes(d.KinmuNaiyou) + heapBytes(d.Jikan) + heapBytes(d.Honsimei) +
           heapBytes(d.Entyou) + heapBytes(d.Jyonai) + heapBytes(d.Douhan) + heapBytes(d.Hibarai) + heapBytes(d.Yobi) +
           heapBytes(d.OrderSu) + heapBytes(d.Tikoku) + heapBytes(d.TouKekkin) + heapBytes(d.MuKekkin) +
           heapBytes(d.SonotaBakkin) + heapBytes(d.Siharai) + heapBytes(d.Nyukin) + heapBytes(d.Hikidasi) +
           heapBytes(d.Urikake) + heapBytes(d.Taiken) + heapBytes(d.YobiS);
}
inline std::size_t heapBytes(const MeisaiRec& r) { return heapBytes(r.Tantou); }
inline std::size_t heapBytes(const SiwakeDay& d)
{
    return heapBytes(d.ToKubun) + heapBytes(d.ToId) + heapBytes(d.Kingaku) + heapBytes(d.Zei) + heapBytes(d.Kubun) +
           heapBytes(d.FromKubun) + heapBytes(d.FromId) + heapBytes(d.KamokuId) + heapBytes(d.HojoId) +
           heapBytes(d.Bikou) + heapBytes(d.Hikazei) + heapBytes(d.NippouGyou) + heapBytes(d.NippouNaiyou) +
           heapBytes(d.NippouGyouId) + heapBytes(d.KirokuGyou) + heapBytes(d.KirokuNaiyou) + heapBytes(d.KirokuGyouId);
}
inline std::size_t heapBytes(const SifRow&) { return 0; }

// What a month buffer costs: its own size and what it holds on the heap.
template <class Month>
std::size_t monthBytes(const Month& m)
{
    return sizeof(m) + heapBytes(m);
}
