// Every window that shows money or counts, its store's files filled with the
// extreme values of their fields (once all at the negative end, once all at
// the positive end), on the smallest screen the program supports at the
// desktop's font: each whole frame on the screen, and every text of its grids
// and every figure of its labels whole, at the font it is painted in.
//
// The extremes: a 32-bit field -2,147,483,648 or 2,147,483,647, a 16-bit
// field -32,768 or 32,767, a float field 9,999,999 (the most digits its
// number form shows), a double field 999,999,999,999,999 (the largest whole
// number of yen every one of whose digits a double and the windows' number
// forms hold), each with its sign.
#include "FitMeasure.h"

#include "Form.h"
#include "MonthFiles.h"
#include "MsgBox.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "SalaryFile.h"
#include "SampleData.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"

#include "Meibo.h"
#include "Shift.h"
#include "ShiftLookups.h"
#include "ShiftPlan.h"
#include "frmAbt.h"
#include "frmFRT.h"
#include "frmGHJ2.h"
#include "frmKG.h"
#include "frmKyuyo.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"
#include "frmNippou.h"
#include "frmNippou2.h"
#include "frmOdBk.h"
#include "frmPoint.h"
#include "frmPoint2.h"
#include "frmPoint3.h"
#include "frmPost.h"
#include "frmSMBk.h"
#include "frmSeiseki.h"
#include "frmSiire.h"
#include "frmSougei.h"
#include "frmUitiran.h"
#include "frmUriage.h"
#include "frmYHJ.h"
#include "frmZei2.h"
#include "frmpers.h"
#include "sonneki.h"

#include <QApplication>
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <functional>
#include <memory>

namespace {

// Puts the program's windows over files holding the largest figures their fields can carry, and
// measures whether everything they paint is whole. For each parameter the fixture fills the
// program's global records with that end's values and saves them as the files of store 0. The
// tests then open one window after another over those files and run the same set of fit checks on
// each. The globals are shared by the writers and the windows, so the writers run in a fixed
// order: settings and roster first, then what refers to employee ids.
struct Extremes {
    const char* name;
    qint32 long32;
    qint16 short16;
    float single;
    double dbl;
};
// GoogleTest finds this overload by argument lookup and prints the parameter by its name; without
// it a failure would show the struct as raw bytes.
void PrintTo(const Extremes& e, std::ostream* os) { *os << e.name; }

// The 32-bit minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
// int. The other two magnitudes are held exactly: 9,999,999 lies below 2^24, up to which a float
// holds every whole number, and 999,999,999,999,999 lies below 2^53, the same bound for a double.
const Extremes kNegative{"negative", -2147483647 - 1, -32768, -9999999.0f, -999999999999999.0};
const Extremes kPositive{"positive", 2147483647, 32767, 9999999.0f, 999999999999999.0};

// One instance is made for each test and parameter, so both tests at both ends give four runs,
// each writing all its files anew.
class FiguresWhole : public ::testing::TestWithParam<Extremes> {
protected:
    TempDrive drive;
    DesktopScreen desktop;

    void SetUp() override
    {
        useSampleStore();
        auto& g = G();
        g.YusenTenpo = 0;
        g.TenpoIdx = 0;
        // The reports and the journal take ids from SiireId, KouzaId and TyId, and the plan takes
        // KinmuId[0], so the store's lists are read before any writer runs.
        const std::pair<const char*, ReadStatus (*)(const QString&)> lists[] = {
            {"misena.dat", yomiMisena}, {"kouza.dat", yomiKouza}, {"siire.dat", yomiSiire},
            {"tekiyou.dat", yomiTekiyou}, {"ty.dat", yomiTy}};
        for (const auto& [file, read] : lists) read(rootFile(QString::fromUtf8(file)));
        yomiKinmu(storeFile(0, QStringLiteral("kinmu.dat")).value());
        writeSettings();
        // Has to come before the reports, payslips and plan: they copy ids and the head count from
        // the roster in memory, which this call raises to 1,001.
        writeRoster();
        writeReports(2026, 3);
        writeReports(2026, 4);
        for (int m : {1, 2, 4}) writePayslips(2026, m);
        const QDate today = QDate::currentDate();
        // addMonths keeps to the last valid day, so this is in the preceding month on any date: 31
        // March gives 28 or 29 February. When today falls in April 2026 or May 2026, the journal
        // loop writes April twice with the same content.
        const QDate before = today.addMonths(-1);
        for (const QDate& d : {QDate(2026, 4, 1), today, before}) writeJournal(d.year(), d.month());
        for (const QDate& d : {today, before}) writeBalances(d.year(), d.month());
        writeSheet(today.year(), today.month());
        writePlan(2026, 4);
        // The fit checks mean something only at this screen size. A fatal failure here keeps
        // GoogleTest from running the test body.
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1366, 768));
    }

    const Extremes& x() const { return GetParam(); }

    // The salary settings, the order items and both back tables.
    void writeSettings() const
    {
        auto& g = G();
        const QString settings = storeFile(0, QStringLiteral("Hkyuyo.dat")).value();
        // Read first so that the settings not overwritten below keep the values of the store's own
        // file when everything is saved back.
        yomiHkyuyo(settings);
        for (int k = 0; k < 8; ++k) {
            KyuTblRec& t = g.kyuTbl(k);
            // Count and rows go together: three rows are declared and exactly rows 0 to 2 of every
            // column are filled.
            t.Count = 3;
            for (auto& column : t.c)
                for (int r = 0; r < 3; ++r) column[size_t(r)] = x().dbl;
        }
        g.BJikyu = g.BJikyuBack = g.BNikkyu = g.BNikkyuBack = x().long32;
        for (double& v : g.KyuKingaku) v = x().dbl;
        g.KihonSimei = x().long32;
        for (int s = 1; s <= 6; ++s)
            for (qint32& v : g.tokuJikyu(s)) v = x().long32;
        for (qint16& v : g.KoteiBackHon) v = x().short16;
        for (qint16& v : g.KoteiBackJyo) v = x().short16;
        g.KyouekiGaku = x().dbl;
        for (auto* a : {&g.SimeiKakaku, &g.SimeiPoint, &g.SimeiBack})
            for (qint32& v : *a) v = x().long32;
        for (double& v : g.HosyouJikyu) v = x().dbl;
        g.KoutuuhiGaku = x().dbl;
        // A fatal assertion in a writer leaves that writer only; SetUp goes on with the next one,
        // but GoogleTest then skips the test body because a fatal failure was recorded.
        ASSERT_TRUE(hozonHkyuyo(settings));

        clearFrt();
        const char* names[3] = {"シャンパン・ドンペリニヨン", "フルーツ盛り合わせ", "ボトル"};
        for (int k = 0; k < 3; ++k) {
            FrtItem& it = g.FrtData[size_t(k)];
            it.Name = QString::fromUtf8(names[k]);
            // Ids run from 1 to 3 while the slots run from 0 to 2. writeReports puts the same 1 to
            // 3 into OrderId, so the two must be changed together.
            it.Id = k + 1;
            it.Point = x().short16;
            it.Kakaku = x().long32;
            it.KoteiBack = x().single;
        }
        g.FrtCount = 3;
        ASSERT_TRUE(hozonFrt(storeFile(0, QStringLiteral("frt.dat")).value()));

        g.SmbkCount = g.OdbkCount = 3;
        for (size_t r = 0; r < 3; ++r) {
            // Both back tables get the same three rows, so one loop fills them; their counts were
            // set to 3 just above.
            g.SmbkPoint[r] = g.OdbkPoint[r] = x().short16;
            g.SmbkRitu[r] = g.OdbkRitu[r] = g.OdbkRituHeikin[r] = x().single;
        }
        ASSERT_TRUE(hozonSmbk(storeFile(0, QStringLiteral("smbk.dat")).value()));
        ASSERT_TRUE(hozonOdbk(storeFile(0, QStringLiteral("odbk.dat")).value()));
    }

    // A full roster (1,001 employees): every employee's wages, insurances,
    // fees and dependants at the extreme, everyone on the pick-up list.
    void writeRoster() const
    {
        auto& g = G();
        // Taken before the loop, since it separates the employees already in memory from the
        // copies made of them. It must not be zero, as it is the divisor of i % sample.
        const int sample = g.MeiboCount;
        for (int i = 0; i < 1001; ++i) {
            MeiboRec& m = g.MeiboData[size_t(i)];
            // Rows past the sample are copies of it in turn. With a sample of 20, row 25 copies
            // row 5, gets 25 added to its TennaiMei and the Id 1025. The source row is always one
            // of the sample, so a copied name carries one number and not a chain of them.
            if (i >= sample) {
                m = g.MeiboData[size_t(i % sample)];
                m.TennaiMei += QString::number(i);
                m.Id = 1000 + i;
            }
            // Both histories are emptied and given two entries, dated 31 December 2000 and 31
            // December 2001. Both lie before the months the tests show, and both carry the extreme
            // wage, so it does not matter which entry a window picks.
            for (RirekiRec* h : {&m.JikyuRireki, &m.NikkyuRireki}) {
                *h = RirekiRec{};
                h->Count = 2;
                for (size_t e = 0; e < 2; ++e) {
                    h->Year[e] = qint16(2000 + e);
                    h->Month[e] = 12;
                    h->Day[e] = 31;
                    h->Wage[e] = x().dbl;
                }
            }
            m.GekkyuRireki = GekkyuRirekiRec{};
            m.GekkyuRireki.Count = 1;
            m.GekkyuRireki.Year[0] = 2000;
            m.GekkyuRireki.Month[0] = 12;
            m.GekkyuRireki.Wage[0] = x().dbl;
            for (size_t k = 0; k < 4; ++k) m.Hoken[k] = x().dbl;
            m.Ryouhi = x().dbl;
            m.SyogetuKyuyo = x().long32;
            m.Koutuhi = x().single;
            // Alternates 0 and 1 along the roster, so both values occur among the employees.
            m.HostessKazei = i % 2;
            m.FuyouSinkoku = 1;
            m.FuyouSu = x().dbl;
            // Spreads the employees over the values 1 to 5: rows 0 to 4 get 1 to 5, and row 5
            // starts again at 1.
            m.Houmen = 1 + i % 5;
            m.Kubun[3] = 1;
        }
        // Raised only after all the rows are filled and just before saving.
        g.MeiboCount = 1001;
        ASSERT_TRUE(hozonMeibo(storeFile(0, QStringLiteral("meibo.dat")).value()));
    }

    // A month of daily reports: every employee every day, every figure,
    // fine, payout, bank movement, credit sale and try-out at the extreme.
    void writeReports(int year, int month) const
    {
        auto& g = G();
        // The records in memory are reused for every month, so they are emptied before each one is
        // built.
        clearNippouData();
        g.NippouJikyu = g.NippouKoteihi = x().dbl;
        // At most 201 employees go into a day, though the roster holds 1,001, so these are its
        // first 201 rows.
        const int n = std::min<int>(g.MeiboCount, 201);
        // Days are indexed from 1 and slot 0 is left alone. All 31 slots are filled whatever the
        // month's length, so April gets 31 as well.
        for (int day = 1; day <= 31; ++day) {
            NippouDay& d = g.NippouData[size_t(day)];
            d.Ninzu = n;
            for (int i = 0; i < n; ++i) {
                const auto j = size_t(i);
                d.SyukkinId[j] = g.MeiboData[j].Id;
                d.KinmuNaiyou[j] = QStringLiteral("(早)19:30～ 1:45");
                d.Jikan[j] = d.Honsimei[j] = d.Entyou[j] = d.Jyonai[j] = d.Douhan[j] = d.Hibarai[j] = x().dbl;
                for (size_t k = 0; k < 3; ++k) d.OrderSu[j][k] = x().single;
            }
            for (int k = 0; k < 3; ++k) d.OrderId[size_t(k)] = k + 1;
            // The three fine lists share one type and are filled in one loop, with an entry for
            // each of the first three employees.
            for (NippouBakkinList* l : {&d.Tikoku, &d.TouKekkin, &d.MuKekkin}) {
                l->Count = 3;
                for (size_t e = 0; e < 3; ++e) {
                    l->Id[e] = g.MeiboData[e].Id;
                    l->Value[e] = x().long32;
                }
            }
            d.SonotaBakkin.Count = 3;
            for (size_t e = 0; e < 3; ++e) {
                d.SonotaBakkin.Id[e] = g.MeiboData[e].Id;
                d.SonotaBakkin.Naiyou[e] = QStringLiteral("遅刻・早退");
                d.SonotaBakkin.Bakkin[e] = x().long32;
            }
            d.Siharai.Count = 3;
            for (size_t e = 0; e < 3; ++e) {
                // The first payment carries the id -1 in place of a supplier's, the other two the
                // first supplier's, so both kinds of id are in the file.
                d.Siharai.Id[e] = e == 0 ? -1 : g.SiireId[0];
                d.Siharai.Kingaku[e] = x().dbl;
            }
            // All three entries of a list carry the same id, so a total by id comes to three times
            // the extreme: 2,999,999,999,999,997 at the positive end, more digits than any single
            // field was given.
            const std::pair<NippouKingakuList*, qint32> lists[] = {
                {&d.Nyukin, g.KouzaId[0]}, {&d.Hikidasi, g.KouzaId[0]}, {&d.Urikake, g.TyId[0]}};
            for (const auto& [l, id] : lists) {
                l->Count = 3;
                for (size_t e = 0; e < 3; ++e) {
                    l->Id[e] = id;
                    l->Kingaku[e] = x().dbl;
                }
            }
            d.Taiken.Count = 3;
            for (size_t e = 0; e < 3; ++e) d.Taiken.Sougaku[e] = d.Taiken.Zeinuki[e] = x().dbl;
            for (double& v : d.Kingaku) v = x().dbl;
        }
        ASSERT_TRUE(hozonNippou(monthFile(storeFolder(0).value(), QString(), year, month, QStringLiteral(".dat"))));
    }

    // Every employee's confirmed payslip of a month, every figure extreme.
    void writePayslips(int year, int month) const
    {
        auto& g = G();
        clearMeisaiData();
        // Payslips stop at 501, so with the full roster its first 501 employees have one and the
        // other 500 have none.
        g.MeisaiCount = std::min<int>(g.MeiboCount, 501);
        for (int i = 0; i < g.MeisaiCount; ++i) {
            MeisaiRec& r = g.MeisaiData[size_t(i)];
            r.KojinId = g.MeiboData[size_t(i)].Id;
            for (auto& grid : r.Koumoku)
                for (size_t p = 1; p <= 3; ++p)
                    for (double& v : grid[p]) v = x().dbl;
            for (auto& half : r.Syogetu) half.fill(x().single);
            for (auto* a : {&r.OrderBack})
                for (auto& p : *a) p.fill(x().single);
            for (auto* a : {&r.Bakkin, &r.SimeiBackGaku})
                for (auto& p : *a) p.fill(x().single);
            r.Koutuhi.fill(x().single);
        }
        // The suffix keeps the month's files apart in the one store folder: .dat for reports,
        // .dat2 for payslips, u.dat for the journal, v.dat for balances and sk.dat for the sheet.
        ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), QString(), year, month, QStringLiteral(".dat2"))));
    }

    // Every day of a month: payments to suppliers at the extreme, with
    // their tax, booked under account items.
    void writeJournal(int year, int month) const
    {
        auto& g = G();
        clearSiwakeData();
        for (int day = 1; day <= 31; ++day) {
            SiwakeDay& d = g.SiwakeData[size_t(day)];
            for (int i = 0; i < std::min<int>(g.SiireCount, 5); ++i) {
                // Kensu is both the next free slot and the day's count, so it relies on the day
                // having been cleared beforehand.
                const auto k = size_t(d.Kensu++);
                d.Kingaku[k] = d.Zei[k] = x().dbl;
                d.ToKubun[k] = 1;
                d.ToId[k] = g.SiireId[size_t(i)];
                d.FromKubun[k] = 2;
                d.FromId[k] = 0; // the store itself
                // Spreads the payments over several items: i from 0 to 4 gives 1, 5, 9, 13 and 1
                // again, so the fifth payment shares the first one's item.
                d.KamokuId[k] = 1 + (i * 4) % 16;
            }
        }
        ASSERT_TRUE(hozonSiwake(monthFile(storeFolder(0).value(), QString(), year, month, QStringLiteral("u.dat"))));
    }

    // The month-end balances of the store, the head office and the banks.
    void writeBalances(int year, int month) const
    {
        auto& g = G();
        clearVdat();
        // Three kinds with ids 0 to 10 make 33 rows, ZanCount growing with each.
        for (qint32 kind : {2, 4, 5})
            for (qint32 id = 0; id <= 10; ++id) {
                const auto r = size_t(g.ZanCount++);
                g.ZanKind[r] = kind;
                g.ZanId[r] = id;
                g.ZanGaku[r] = x().dbl;
            }
        ASSERT_TRUE(hozonVdat(monthFile(storeFolder(0).value(), QString(), year, month, QStringLiteral("v.dat"))));
    }

    // Every cell of the profit-and-loss sheet.
    void writeSheet(int year, int month) const
    {
        auto& g = G();
        for (auto* a : {&g.SkTxt, &g.SkTxt22, &g.SkTxt12, &g.SkTxt13}) a->fill(x().long32);
        ASSERT_TRUE(hozonSk(monthFile(storeFolder(0).value(), QString(), year, month, QStringLiteral("sk.dat"))));
    }

    // Everyone works every day of the month, the whole night.
    void writePlan(int year, int month) const
    {
        auto& g = G();
        clearSifData();
        // The cast is within range, as 1,001 is far below the 16-bit limit of 32,767.
        g.SifCount = qint16(g.MeiboCount);
        for (int i = 0; i < g.MeiboCount; ++i) {
            g.SifId[size_t(i)] = g.MeiboData[size_t(i)].Id;
            SifRow& row = g.SifData[size_t(i)];
            for (size_t d = 1; d <= 31; ++d) {
                row.KinmuId[d] = g.KinmuId[0];
                // The end hour is smaller than the start because the shift runs past midnight:
                // from 17 to 7 is 14 hours.
                row.SyukkinJi[d] = 17;
                row.TaisyutuJi[d] = 7;
            }
        }
        ASSERT_TRUE(hozonSif(monthFile(storeFolder(0).value(), QStringLiteral("sif"), year, month, QStringLiteral(".dat"))));
    }
};

// A window opened as the main menu opens it: loaded, without a modal loop.
template <class W>
std::shared_ptr<W> opened()
{
    auto w = std::make_shared<W>();
    // A window that refuses to load comes back as null, and the tests report it as not opened
    // instead of measuring it.
    if (!w->showModeless()) return nullptr;
    return w;
}

// Whether a grid or label of the window shows a figure of the extremes (or
// of their sums, in a number form with an exponent).
bool showsAnExtreme(QWidget* w)
{
    // The patterns are cut short to fit several values: "2,147,483,64" matches the figures ending
    // in 7 and in 8, and "999,999" also matches the longer 9,999,999. The forms without commas
    // catch ungrouped numbers, and "E+" a sum shown as 1.2E+16.
    const auto extreme = [](const QString& t) {
        return t.contains(QStringLiteral("999,999")) || t.contains(QStringLiteral("999999")) ||
               t.contains(QStringLiteral("2,147,483,64")) || t.contains(QStringLiteral("214748364")) ||
               t.contains(QStringLiteral("E+"));
    };
    for (const FlexGrid* g : w->findChildren<FlexGrid*>())
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (extreme(g->TextMatrix(r, c))) return true;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (extreme(l->text())) return true;
    return false;
}

void expectWhole(QWidget* w)
{
    expectFrameOnScreen(w);
    expectTextsFit(w, true);
    expectLabelsWhole(w);
    expectLabelsClearOfGridsAndGraphs(w);
    expectGraphTextsInside(w);
    expectBoxesWhole(w);
}

// The part-timer table of the first day of the plan the shift table shows.
std::shared_ptr<QWidget> partTimerTable()
{
    // Keeps the plan and the lookups alive as long as the form built on them. Members are
    // destroyed in reverse order, so form stays last in order to go first.
    struct Held {
        ShiftPlan plan;
        ShiftLookups look;
        std::unique_ptr<frmAbt> form;
    };
    auto h = std::make_shared<Held>();
    yomiMeibo(storeFile(0, QStringLiteral("meibo.dat")).value());
    yomiKinmu(storeFile(0, QStringLiteral("kinmu.dat")).value());
    // The period is the month writePlan saved, April 2026 of store 0, and it is set before load is
    // called. The form comes last, since it is given both the plan and the lookups.
    h->plan.setPeriod(0, 2026, 4);
    h->plan.load(storeFolder(0).value(), dataRoot());
    h->look.build();
    h->form = std::make_unique<frmAbt>(h->plan, h->look, 1);
    if (!h->form->showModeless()) return nullptr;
    // An aliasing pointer: it points at the form but shares ownership of the whole Held, so the
    // plan and lookups go only when the caller lets go of the window.
    return std::shared_ptr<QWidget>(h, h->form.get());
}

// The employee card of the first employee of the store's roster.
std::shared_ptr<QWidget> employeeCard()
{
    auto& g = G();
    yomiMeibo(storeFile(0, QStringLiteral("meibo.dat")).value());
    // These globals are set before the card is opened, since frmpers takes no arguments to say
    // whose card it should show.
    g.PersCaller = 0;
    g.PersSinki = 0;
    g.PersIdx = 0;
    return opened<frmpers>();
}

} // namespace

TEST_P(FiguresWhole, EveryWindowShowsItsFiguresWhole)
{
    // Each opener runs only when its turn comes in the loop, so one window is alive at a time. The
    // two that need preparation have functions of their own.
    const std::pair<const char*, std::function<std::shared_ptr<QWidget>()>> windows[] = {
        {"frmZei2", [] { return opened<frmZei2>(); }},
        {"frmNippou", [] { return opened<frmNippou>(); }},
        {"frmNippou2", [] { return opened<frmNippou2>(); }},
        {"Shift", [] { return opened<Shift>(); }},
        {"frmAbt", partTimerTable},
        {"frmUitiran", [] { return opened<frmUitiran>(); }},
        {"frmUriage", [] { return opened<frmUriage>(); }},
        {"frmSeiseki", [] { return opened<frmSeiseki>(); }},
        {"frmPost", [] { return opened<frmPost>(); }},
        {"frmPoint", [] { return opened<frmPoint>(); }},
        {"frmPoint2", [] { return opened<frmPoint2>(); }},
        {"frmPoint3", [] { return opened<frmPoint3>(); }},
        {"frmSougei", [] { return opened<frmSougei>(); }},
        {"frmSiire", [] { return opened<frmSiire>(); }},
        {"frmGHJ2", [] { return opened<frmGHJ2>(); }},
        {"frmYHJ", [] { return opened<frmYHJ>(); }},
        {"frmKG", [] { return opened<frmKG>(); }},
        {"sonneki", [] { return opened<sonneki>(); }},
        {"frmKyuyo", [] { return opened<frmKyuyo>(); }},
        {"frmKyuyo2", [] { return opened<frmKyuyo2>(); }},
        {"frmKyuyo3", [] { return opened<frmKyuyo3>(); }},
        {"frmSMBk", [] { return opened<frmSMBk>(); }},
        {"frmOdBk", [] { return opened<frmOdBk>(); }},
        {"frmFRT", [] { return opened<frmFRT>(); }},
        {"frmpers", employeeCard},
        {"Meibo", [] { return opened<Meibo>(); }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        // Set again for every window, so that a store index changed by an earlier one does not
        // carry over.
        G().TenpoIdx = 0;
        const std::shared_ptr<QWidget> w = open();
        // Fatal, as nothing can be measured without a window; the windows after it in the table
        // are then not tried in this run.
        ASSERT_TRUE(w) << "did not open";
        // Lets pending layout and paint events run first, so that the checks measure the settled
        // window.
        QCoreApplication::processEvents();
        expectWhole(w.get());
        if (auto* f = dynamic_cast<Form*>(w.get())) f->hide();
    }
}

// Opened on a month without reports, then moved to the month of extremes:
// what the windows show then fits again.
TEST_P(FiguresWhole, FiguresOfAnotherMonthFitAgain)
{
    // writeReports saved March and April only, so May 2026 has no report file and the windows
    // start without its figures.
    G().TodayM = 5;
    const auto toApril = [](TextBox* month) { month->setText(QStringLiteral("4")); };
    const std::pair<const char*, std::function<std::shared_ptr<QWidget>()>> windows[] = {
        {"frmNippou", [&] { auto w = opened<frmNippou>(); if (w) toApril(w->txm); return w; }},
        {"frmNippou2", [&] { auto w = opened<frmNippou2>(); if (w) toApril(w->txm); return w; }},
        {"frmUitiran", [&] { auto w = opened<frmUitiran>(); if (w) toApril(w->txm); return w; }},
        {"frmSeiseki", [&] { auto w = opened<frmSeiseki>(); if (w) toApril(w->txm); return w; }},
        {"frmPoint", [&] { auto w = opened<frmPoint>(); if (w) toApril(w->txm); return w; }},
        {"frmZei2", [] {
             // The year stays at 2027 afterwards, since the loop resets only TenpoIdx. This entry
             // is the last of the table; one added below it would open in 2027.
             G().TodayY = 2027;
             auto w = opened<frmZei2>();
             // Returns w, although it is null, because both returns of the lambda must deduce the
             // same type, which nullptr would not.
             if (!w) return w;
             for (TextBox* year : w->txy) year->setText(QStringLiteral("2026"));
             // Setting the years is not enough for this window: its button handler is called as
             // well, unlike the month windows above, which get only the new text.
             w->Command1_Click();
             return w;
         }},
    };
    for (const auto& [name, open] : windows) {
        SCOPED_TRACE(name);
        G().TenpoIdx = 0;
        const std::shared_ptr<QWidget> w = open();
        ASSERT_TRUE(w) << "did not open";
        QCoreApplication::processEvents();
        // Shows that the move really brought in the extremes; a window still empty would pass the
        // fit checks without proving anything. It is not fatal, so the fit is measured either way.
        EXPECT_TRUE(showsAnExtreme(w.get()));
        expectWhole(w.get());
        if (auto* f = dynamic_cast<Form*>(w.get())) f->hide();
    }
}

// The last argument names each run after its parameter, so test names end in /negative or
// /positive instead of /0 or /1. GoogleTest requires these names to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Extremes, FiguresWhole, ::testing::Values(kNegative, kPositive),
                         [](const ::testing::TestParamInfo<Extremes>& i) { return std::string(i.param.name); });
