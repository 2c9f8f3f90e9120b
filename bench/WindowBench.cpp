// How long the windows take to open over a generated full-size store (one
// store of 1,000 employees who all work: each day 200 of them in turn, with
// nominations and orders; every month of the year a daily-report month of
// 31 days x 200 attendees with 100 order items, 500 payslips, a journal of
// 31 x 400 entries, a shift plan of everyone and the balances), measured at
// the first open in a fresh program and warm (the window opened before in
// the same program); a day step in both daily reports and a person step in
// the payslip, a figure typed on day 1 of the sales report, and those
// windows and the shift table opened and closed at
// once; then the 6 MB month file read from the file and written, and the
// peak memory. The long prints (the payslip list itself,
// its batch payslips and order list, the points table, the year's journal
// list)
// are written to a PDF file through the printer back end, the printer dialog
// answered by the common dialog hook; their figure is the time per page.
//
// The store's day is the machine's date, and its months are that calendar
// year's (with the December before); its fiscal year closes on 31 December,
// so the year's journal list, which opens on the fiscal year of the day, and
// the tax list, which opens on January..December, both show twelve full
// months.
//
// Each figure is taken in five runs, each in a program of its own, started
// as the user starts the program (no C library tunable given from outside;
// the header names the system's large-page setting): the table gives the median of the five, the best beside it, its budget and
// the ratio of the median to the budget; its last line counts the figures
// within their budgets.
//
//   make bench                        (runs this after the other benchmarks)
//   ./build-bench/bench/lumora_windowbench [name ...]   only those rows
//   LUMORA_BENCH_DIR=/some/disk       where the store is generated
//   LUMORA_BENCH_KEEP=1               the store is kept afterwards (for a profiler)
//
// A window opens through the main menu's own openers and runs its loading;
// its time ends when it has been shown and painted (the first paint of the
// window, once it is on the screen, done and flushed). Its message boxes
// are answered automatically (No, Cancel where there is one, else OK) and
// counted.
#include "FileKinds.h"
#include "PageCache.h"

#include "MenuWindows.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "LookupFiles.h"
#include "Form.h"
#include "CommonDialog.h"
#include "PrinterQt.h"
#include "startup.h"

#include "CompactBatch.h"
#include "DetailedBatchPrint.h"
#include "JournalListForm.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"
#include "frmNippou.h"
#include "frmNippou2.h"
#include "frmPointFrame.h"
#include "frmSiire.h"
#include "frmZei2.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

// The store's day: the machine's date, as the purchase journal and its
// lists, the cash book and the profit-and-loss sheet open on it.
QDate today() { return QDate::currentDate(); }
const QString kStore = QStringLiteral("本店");

// Every figure is taken this many times.
constexpr int kRuns = 5;

int g_boxes = 0;
// While a window is being closed its questions are answered so that it
// closes (Yes to "go on without saving?", No to "save?"), and their texts are
// told, so that a window that keeps itself open shows why.
bool g_closing = false;
QStringList g_closingTexts;

// The PDF file the prints go to, and the pages of the last one.
QString g_pdfPath;
int g_pages = -1;
// The rows of the last journal list shown (so the table tells what it held).
qsizetype g_listRows = -1;

double elapsedMs(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// A window the bench opened, closed as the clerk closes it (its own unload).
void closeWindow(QWidget* w)
{
    g_closing = true;
    if (auto* f = dynamic_cast<FormBase*>(w))
        f->Unload();
    else
        w->close();
    g_closing = false;
}

long peakMemoryKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// ---- The generated store

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The store's fiscal year closes on 31 December: the year's journal list
// opens on the calendar year of the day.
QByteArray calendarFiscalYear(storegen::Size)
{
    storegen::Gen g(33);
    g.i16(12);
    g.i16(31);
    return g.bytes();
}

bool generateStore(const QString& drive)
{
    using namespace storegen;
    const QString root = drive + "/vorndal/";
    const QString store = root + kStore + "/";
    if (!QDir().mkpath(root + "sample") || !QDir().mkpath(store)) return false;
    struct File {
        QString path;
        QByteArray (*gen)(Size);
    };
    const std::vector<File> files = {
        {root + "ttid.dat", ttid},       {root + "kanri.dat", kanri},     {root + "kouza.dat", kouza},
        {root + "siire.dat", siire},     {root + "tekiyou.dat", tekiyou}, {root + "ty.dat", ty},
        {root + "opt.dat", opt},         {root + "GKitem.dat", gkitem},   {root + "Sitem.dat", sitem},
        {root + "HMitem.dat", hmitem},   {root + "msf.dat", msf},         {store + "kinmu.dat", kinmu},
        {store + "simebi.dat", simebi},  {store + "kesan.dat", calendarFiscalYear}, {store + "smbk.dat", smbk},
        {store + "odbk.dat", odbk},      {store + "frt.dat", frt},        {store + "Hkyuyo.dat", hkyuyo},
        {store + "meibo.dat", meibo},    {store + "meibok.dat", meibok},
    };
    for (const File& f : files)
        if (!writeFile(f.path, f.gen(Size::Full))) return false;
    // Every month of the year and the one before it.
    const QByteArray month[] = {nippou(Size::Full), meisai(Size::Full), siwake(Size::Full),
                                sif(Size::Full),    vdat(Size::Full),   sk(Size::Full)};
    const int year = today().year();
    for (int m = 0; m <= 12; ++m) {
        const int y = m == 0 ? year - 1 : year, mo = m == 0 ? 12 : m;
        const QString s = monthStem(y, mo);
        const QString names[] = {s + ".dat", s + ".dat2", s + "u.dat", "sif" + s + ".dat", s + "v.dat", s + "sk.dat"};
        for (int k = 0; k < 6; ++k)
            if (!writeFile(store + names[k], month[k])) return false;
    }
    // A store at rest: its files last changed an hour ago.
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QString& folder : {root, store})
        for (const QFileInfo& fi : QDir(folder).entryInfoList(QDir::Files)) {
            QFile f(fi.filePath());
            if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(hourAgo, QFileDevice::FileModificationTime))
                return false;
        }
    // One store, the one the windows open on.
    resetSharedState();
    G().Drive = drive;
    G().RootFolder = QStringLiteral("vorndal");
    G().TenpoCount = 1;
    G().TenpoName[0] = kStore;
    G().TenpoId[0] = 1;
    return hozonMisena(rootFile(QStringLiteral("misena.dat")));
}

// What the program holds once the main menu is up.
void startAsTheProgram(const QString& drive)
{
    resetSharedState();
    SharedState& g = G();
    g.Drive = drive;
    g.RootFolder = QStringLiteral("vorndal");
    const QDate day = today();
    g.TodayY = qint16(day.year());
    g.TodayM = qint16(day.month());
    g.TodayD = qint16(day.day());
    g.YusenTenpo = 0;
    yomiTtid(rootFile(QStringLiteral("ttid.dat")));
    yomiOpt(rootFile(QStringLiteral("opt.dat")));
    yomiMisena(rootFile(QStringLiteral("misena.dat")));
    yomiSitem(rootFile(QStringLiteral("Sitem.dat")));
    yomiGKitem(rootFile(QStringLiteral("GKitem.dat")));
    yomiHMitem(rootFile(QStringLiteral("HMitem.dat")));
    // Prints to a file go through the program's own writer, as at its start.
    installPrintFileWriter();
    g_pdfPath = drive + "/print.pdf";
    commonDialogs().printer = [](QWidget*, PrintOrientation orientation, std::optional<PaperKind> paper) {
        std::shared_ptr<Printer> p(QtPrinter::pdfFile(g_pdfPath));
        p->setOrientation(orientation);
        if (paper) p->setPaperSize(*paper);
        return p;
    };
    setMsgBoxHandler([](const QString& text, int flags, const QString&) {
        ++g_boxes;
        if (g_closing) {
            if (!g_closingTexts.contains(text)) g_closingTexts << text;
            switch (flags & 7) {
            case Msg::YesNo: return int(Msg::Yes);
            case Msg::YesNoCancel: return int(Msg::No);
            default: return int(Msg::OK);
            }
        }
        switch (flags & 7) {
        case Msg::YesNo:
        case Msg::YesNoCancel: return int(Msg::No);
        case Msg::OKCancel: return int(Msg::Cancel);
        default: return int(Msg::OK);
        }
    });
}

// ---- Budgets of the steps and of an opening with its closing (ms, warm)

// Each may cost 1.3 times what it cost before the windows compared what
// they hold with their files (commit 253729b, measured warm on this store:
// the least of three rounds on a quiet machine), a step never more than
// 10 ms.
constexpr double withinBefore(double beforeMs, bool step = false)
{
    return step && 1.3 * beforeMs > 10 ? 10 : 1.3 * beforeMs;
}
constexpr double kSalesDayStep = withinBefore(1.4, true);
// A keystroke: never above 10 ms.
constexpr double kKeystroke = 10;
constexpr double kAttendanceDayStep = withinBefore(8.0, true);
constexpr double kPayslipPersonStep = withinBefore(2.4, true);
constexpr double kSalesOpenClose = withinBefore(79);
constexpr double kAttendanceOpenClose = withinBefore(65);
constexpr double kPayslipOpenClose = withinBefore(83);
constexpr double kShiftOpenClose = withinBefore(65);

// ---- Timing a window

// Catches the first paint of the window shown over `before`: the first
// paint event of a widget of the active modal window once that window is on
// the screen (exposed). That paint runs within the handling of the expose,
// which draws every widget of the window into its backing store and flushes
// it; `painted` is called once that is done, when control is back in the
// event loop.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* before, std::function<void(QWidget*)> painted)
        : m_before(before), m_painted(std::move(painted))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (m_seen || e->type() != QEvent::Paint || !o->isWidgetType()) return false;
        QWidget* const top = static_cast<QWidget*>(o)->window();
        if (top == m_before || top != QApplication::activeModalWidget()) return false;
        const QWindow* const handle = top->windowHandle();
        if (!handle || !handle->isExposed()) return false;
        m_seen = true;
        m_window = top;
        QMetaObject::invokeMethod(
            this, [this] { if (m_window) m_painted(m_window); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* m_before;
    std::function<void(QWidget*)> m_painted;
    bool m_seen = false;
    QPointer<QWidget> m_window;
};

// Runs `open`, which opens a modal window; once that window has been shown
// and painted the time taken is the result (or, when `inside` is given, the
// time `inside` reports for what it does in the window). The window is then
// closed. -1 when no window came.
double timeWindow(const std::function<void()>& open, const std::function<double(QWidget*)>& inside = {})
{
    QWidget* const before = QApplication::activeModalWidget();
    QElapsedTimer t;
    double result = -1;
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before) return;
        closeWindow(w);
    });
    const FirstPaint painted(before, [&](QWidget* w) {
        result = elapsedMs(t);
        if (const auto* list = dynamic_cast<const JournalListForm*>(w)) g_listRows = list->Grid1->Rows() - 1;
        if (inside) result = inside(w);
        closer.start();
    });
    t.start();
    open();
    return result;
}

// The pages of a PDF file as its page objects count them (0 when unreadable).
int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray b = f.readAll();
    const QByteArray key("/Type /Page");
    int pages = 0;
    for (qsizetype at = b.indexOf(key); at >= 0; at = b.indexOf(key, at + key.size()))
        if (at + key.size() >= b.size() || b[at + key.size()] != 's') ++pages;
    return pages;
}

// What `print` does in the window, timed, its PDF file's pages kept in
// g_pages; the time in ms per page (-1 when no page came).
std::function<double(QWidget*)> timedPrint(const std::function<void(QWidget*)>& print)
{
    return [print](QWidget* w) {
        QFile::remove(g_pdfPath);
        QElapsedTimer t;
        t.start();
        print(w);
        const double ms = elapsedMs(t);
        g_pages = pdfPages(g_pdfPath);
        return g_pages > 0 ? ms / g_pages : -1.0;
    };
}

struct Case {
    QString name;
    double budgetMs;
    std::function<double()> run; // one measurement in ms, -1 when it failed
    bool print = false;          // a print: run once, ms per page
};

std::function<double()> menuWindow(const QString& key)
{
    return [key] { return timeWindow([key] { openMenuWindow(key); }); };
}

// The window of the menu's `key` opened and, once shown and painted, closed
// at once as the clerk closes it (its closing question, which a window
// holding nothing changed never asks, included): the time from the click
// until it is gone. -1 when no window came.
std::function<double()> openedAndClosed(const QString& key)
{
    return [key] {
        QWidget* const before = QApplication::activeModalWidget();
        bool shown = false;
        const FirstPaint painted(before, [&](QWidget* w) {
            shown = true;
            closeWindow(w);
        });
        QElapsedTimer t;
        t.start();
        openMenuWindow(key);
        const double ms = elapsedMs(t);
        return shown ? ms : -1.0;
    };
}

// One step of the clerk's in the window of the menu's `key` once it is shown
// (`step`, false when the window is not the one expected): the time its
// handling takes, from the click until the window shows the next day or
// person. -1 when no window came or it could not step.
template <class W>
std::function<double()> stepIn(const QString& key, const std::function<bool(W&)>& step)
{
    return [key, step] {
        return timeWindow([key] { openMenuWindow(key); }, [step](QWidget* w) {
            auto* window = dynamic_cast<W*>(w);
            if (!window) return -1.0;
            QElapsedTimer t;
            t.start();
            const bool stepped = step(*window);
            return stepped ? elapsedMs(t) : -1.0;
        });
    };
}

// A figure of cash sales typed on day 1 of the sales report, every later
// day of the month entered: the time its first Tab takes (the figure taken,
// the day's boxes and every later day following it). -1 when no window came
// or the figure was not taken.
double salesFigureOnDay1()
{
    return timeWindow([] { openMenuWindow(QStringLiteral("Command22")); }, [](QWidget* w) {
        auto* report = dynamic_cast<frmNippou2*>(w);
        if (!report) return -1.0;
        report->VSd->setValue(1);
        if (report->date->day() != 1) return -1.0;
        report->Label10_Click(5);
        TextBox* box = report->txt[5];
        box->selectAll();
        for (QChar c : QStringLiteral("123456")) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &key);
        }
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QElapsedTimer t;
        t.start();
        QApplication::sendEvent(box, &tab);
        const double ms = elapsedMs(t);
        return report->boxes.value(5) == 123456 ? ms : -1.0;
    });
}

// The day spin's arrow that stays in the month shown: the next day, or on
// the month's last day the one before.
bool dayStep(SpinBar* spin, int year, int month)
{
    const int day = spin->Value();
    if (day < 1 || day > 31) return false;
    spin->setValue(day < QDate(year, month, 1).daysInMonth() ? day + 1 : day - 1);
    return spin->Value() != day;
}

std::vector<Case> cases()
{
    std::vector<Case> c;
    const double window = 100, list = 300;
    struct Entry {
        const char* key;
        const char* name;
        double budget;
    };
    const Entry menu[] = {
        {"Command1", "store register", window},     {"Command4", "manager list", window},
        {"Command21", "own bank accounts", window}, {"Command14", "work kinds", window},
        {"mnuViewOptions", "options", window},      {"Command11", "closing days", window},
        {"Command15", "supplier list", window},     {"Command3", "employee roster", window},
        {"Command13", "business cards", window},    {"Command26", "customer list", window},
        {"Command5", "salary settings", window},    {"Command23", "nomination points", window},
        {"Command29", "order items", window},       {"Command30", "order-back table", window},
        {"Command25", "personal-sales prices", window}, {"Command31", "nomination-back table", window},
        {"Command12", "shift plan", window},        {"Command2", "attendance report", window},
        {"Command22", "sales daily report", window}, {"Command10", "purchase journal", window},
        {"Command18", "profit-and-loss sheet", window}, {"Command6", "payslip", window},
        {"Command16", "tax list (12 months)", list}, {"Command7", "payslip list", list},
        {"Command9", "rankings", list},             {"Command24", "performance graph", window},
        {"Command8", "store sales list", window},   {"Command19", "sales graphs", window},
        {"Command32", "points table (month counts)", list}, {"Command33", "points table (days)", list},
        {"Command27", "pick-up table", window},     {"Command17", "points table", list},
        {"Command34", "backup", window},            {"mnuHelpAbout", "about", window},
    };
    for (const Entry& e : menu)
        if (menuWindows().count(QString::fromLatin1(e.key)))
            c.push_back({QString::fromUtf8(e.name), e.budget, menuWindow(QString::fromLatin1(e.key))});

    // The journal lists and the cash book open from the purchase journal.
    auto fromJournal = [](void (frmSiire::*item)()) {
        return [item] {
            return timeWindow([] { openMenuWindow(QStringLiteral("Command10")); },
                              [item](QWidget* w) {
                                  auto* journal = dynamic_cast<frmSiire*>(w);
                                  return journal ? timeWindow([&] { (journal->*item)(); }) : -1.0;
                              });
        };
    };
    c.push_back({QStringLiteral("journal list (month)"), list, fromJournal(&frmSiire::mnucalc_Click)});
    c.push_back({QStringLiteral("journal list (year)"), list, fromJournal(&frmSiire::mnukikan_Click)});
    c.push_back({QStringLiteral("cash book"), window, fromJournal(&frmSiire::mnusuitou_Click)});
    // A step and an opening with its closing, in the windows a clerk steps
    // through all day: each within 1.3 times what it cost before the
    // windows compared what they hold with their files, a step never above
    // 10 ms.
    c.push_back({QStringLiteral("sales daily report: day step"), kSalesDayStep,
                 stepIn<frmNippou2>(QStringLiteral("Command22"), [](frmNippou2& w) {
                     return dayStep(w.VSd, w.date->year(), w.date->month());
                 })});
    c.push_back({QStringLiteral("sales daily report: figure on day 1"), kKeystroke, salesFigureOnDay1});
    c.push_back({QStringLiteral("attendance report: day step"), kAttendanceDayStep,
                 stepIn<frmNippou>(QStringLiteral("Command2"), [](frmNippou& w) {
                     return dayStep(w.VSd, w.Dates->year(), w.Dates->month());
                 })});
    c.push_back({QStringLiteral("payslip: person step"), kPayslipPersonStep,
                 stepIn<frmMeisai2>(QStringLiteral("Command6"), [](frmMeisai2& w) {
                     const int person = w.Combo2->ListIndex();
                     w.Command7_Click(); // ▼: the next person
                     return person >= 0 && w.Combo2->ListIndex() == person + 1;
                 })});
    c.push_back({QStringLiteral("sales daily report opened and closed"), kSalesOpenClose,
                 openedAndClosed(QStringLiteral("Command22"))});
    c.push_back({QStringLiteral("attendance report opened and closed"), kAttendanceOpenClose,
                 openedAndClosed(QStringLiteral("Command2"))});
    c.push_back({QStringLiteral("payslip opened and closed"), kPayslipOpenClose,
                 openedAndClosed(QStringLiteral("Command6"))});
    c.push_back({QStringLiteral("shift plan opened and closed"), kShiftOpenClose,
                 openedAndClosed(QStringLiteral("Command12"))});
    c.push_back({QStringLiteral("tax list 再計算 (12 months)"), list, [] {
                     return timeWindow([] { openMenuWindow(QStringLiteral("Command16")); }, [](QWidget* w) {
                         auto* zei = dynamic_cast<frmZei2*>(w);
                         if (!zei) return -1.0;
                         QElapsedTimer t;
                         t.start();
                         zei->Command1_Click();
                         zei->repaint(); // the figures shown
                         return elapsedMs(t);
                     });
                 }});

    // The prints, 1 ms a page.
    const double page = 1;
    auto print = [&c, page](const char* name, const char* key, const std::function<void(QWidget*)>& fn) {
        c.push_back({QString::fromUtf8(name), page, [key, fn] {
                         return timeWindow([key] { openMenuWindow(QString::fromLatin1(key)); }, timedPrint(fn));
                     },
                     true});
    };
    // The batches with every print item.
    auto allItems = [] {
        for (size_t i = 0; i < 25; ++i) G().InsatuFlag[i] = 1;
    };
    print("print: compact payslip batch", "Command7", [allItems](QWidget* w) {
        if (auto* list = dynamic_cast<frmMItiran*>(w)) {
            allItems();
            printCompactBatch(w, list->list(), G().HantukiFlag == 0 ? CompactLayout::Whole : CompactLayout::Month);
        }
    });
    print("print: detailed payslip batch", "Command7", [allItems](QWidget* w) {
        if (auto* list = dynamic_cast<frmMItiran*>(w)) {
            allItems();
            printDetailedBatch(w, list->list(), G().HantukiFlag == 0 ? DetailedPeriod::Month : DetailedPeriod::Whole);
        }
    });
    print("print: payslip list", "Command7", [](QWidget* w) {
        if (auto* list = dynamic_cast<frmMItiran*>(w)) list->Command2_Click();
    });
    print("print: order list", "Command7", [](QWidget* w) {
        if (auto* list = dynamic_cast<frmMItiran*>(w)) list->Command8_Click();
    });
    print("print: points table", "Command17", [](QWidget* w) {
        if (auto* points = dynamic_cast<frmPointFrame*>(w)) points->Command2_Click();
    });
    c.push_back({QStringLiteral("print: journal list (year)"), page,
                 [] {
                     return timeWindow([] { openMenuWindow(QStringLiteral("Command10")); }, [](QWidget* w) {
                         auto* journal = dynamic_cast<frmSiire*>(w);
                         return journal ? timeWindow([&] { journal->mnukikan_Click(); },
                                                     timedPrint([](QWidget* list) {
                                                         if (auto* l = dynamic_cast<JournalListForm*>(list))
                                                             l->Command5_Click();
                                                     }))
                                        : -1.0;
                     });
                 },
                 true});
    return c;
}

// ---- Figures of several runs

// The median and the best of a figure's runs; -1 when a run failed.
struct Figure {
    double median = -1, best = -1;
};

Figure figureOf(std::vector<double> runs)
{
    if (runs.empty() || std::any_of(runs.begin(), runs.end(), [](double v) { return v < 0; })) return {};
    std::sort(runs.begin(), runs.end());
    const size_t n = runs.size();
    return {n % 2 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2, runs.front()};
}

// `fn` timed `runs` times (after `before`, untimed, each time); -1 as a
// figure when it reported a failure.
Figure timed(int runs, const std::function<bool()>& fn, const std::function<void()>& before = {})
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (before) before();
        QElapsedTimer t;
        t.start();
        const bool ok = fn();
        ms.push_back(ok ? elapsedMs(t) : -1.0);
    }
    return figureOf(ms);
}

// ---- The month file

struct FileFigures {
    Figure read, write, plainRead, firstRead;
    bool pageCacheDropped = false;
    qint64 bytes = 0;
};

FileFigures monthFileFigures(const QString& drive)
{
    FileFigures f;
    const QString path = drive + "/vorndal/" + kStore + "/" + monthStem(today().year(), today().month()) + ".dat";
    // Written beside the month in the store's folder (the program writes
    // record files inside its data folder only).
    const QString out = drive + "/vorndal/" + kStore + "/month-out.dat";
    f.bytes = QFileInfo(path).size();
    const int runs = 2 * kRuns;
    f.plainRead = timed(runs, [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && !file.readAll().isEmpty();
    });
    auto read = [&] {
        return yomiNippou(path) == ReadStatus::Ok;
    };
    // Each time from the file itself (no reader keeps what it read).
    f.read = timed(runs, read);
    // The first read: the system does not hold the file either.
    f.pageCacheDropped = true;
    f.firstRead = timed(kRuns, read, [&] { f.pageCacheDropped = pagecache::dropAndCheck(path) && f.pageCacheDropped; });
    f.write = timed(runs, [&] {
        return hozonNippou(out);
    });
    return f;
}

// ---- The table

// `name` filled with spaces to 44 columns of a terminal, where a full-width
// character takes two.
QString padded(const QString& name)
{
    int columns = 0;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool wide = (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) ||
                          (u >= 0xAC00 && u <= 0xD7A3) || (u >= 0xF900 && u <= 0xFAFF) ||
                          (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60) || (u >= 0xFFE0 && u <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return name + QString(std::max(0, 44 - columns), QLatin1Char(' '));
}

struct Row {
    QString name;
    Figure ms;
    double budget;
    QString note;
};

void printTable(const std::vector<Row>& rows, Figure peakKb, double peakBudgetKb)
{
    std::printf("\n%-44s %10s %10s %10s %7s\n", "", "median ms", "best ms", "budget ms", "ratio");
    int within = 0, total = 0;
    for (const Row& r : rows) {
        ++total;
        const double ms = r.ms.median;
        const bool ok = ms >= 0 && ms <= r.budget;
        within += ok;
        // A budget of a few ms with its tenths.
        const QByteArray budget = QByteArray::number(r.budget, 'f', r.budget < 10 ? 1 : 0).rightJustified(10);
        if (ms < 0)
            std::printf("%s %10s %10s %s %7s  %s\n", qPrintable(padded(r.name)), "-", "-", budget.constData(), "-",
                        r.note.isEmpty() ? "did not open" : qPrintable(r.note));
        else
            std::printf("%s %10.1f %10.1f %s %6.2fx %s%s\n", qPrintable(padded(r.name)), ms, r.ms.best,
                        budget.constData(), ms / r.budget, ok ? "" : " OVER",
                        r.note.isEmpty() ? "" : qPrintable("  " + r.note));
    }
    ++total;
    const bool memOk = peakKb.median >= 0 && peakKb.median <= peakBudgetKb;
    within += memOk;
    if (peakKb.median < 0)
        std::printf("%-44s %10s %10s %9.0fM %7s  not measured\n", "peak memory, year journal list open", "-", "-",
                    peakBudgetKb / 1024.0, "-");
    else
        std::printf("%-44s %9.1fM %9.1fM %9.0fM %6.2fx %s\n", "peak memory, year journal list open",
                    peakKb.median / 1024.0, peakKb.best / 1024.0, peakBudgetKb / 1024.0,
                    peakKb.median / peakBudgetKb, memOk ? "" : " OVER");
    std::printf("(median and best of %d runs, each window in a program of its own; ratio: the median over its\n"
                " budget; a first open has twice the budget of a warm one; a window's time ends when it is painted,\n"
                " a step's when its handling returns, an opening with its closing's when the window is gone)\n",
                kRuns);
    std::printf("full-size budget: %d of %d within\n", within, total);
}

// One run of a case in this fresh program: its first open, then a warm
// one; prints "<first ms> <warm ms> <peak KB> <message boxes> <list rows>"
// (-1 rows when no journal list was shown). A print is done once:
// "<ms a page> <ms a page> <peak KB> <message boxes> <pages>".
int runCase(const QString& drive, const QString& name)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    startAsTheProgram(drive);
    for (const Case& c : cases()) {
        if (c.name != name) continue;
        if (c.print) {
            const double perPage = c.run();
            std::printf("%.3f %.3f %ld %d %d\n", perPage, perPage, peakMemoryKb(), g_boxes, g_pages);
            return 0;
        }
        const double first = c.run();
        const double warm = c.run();
        std::printf("%.3f %.3f %ld %d %lld\n", first, warm, peakMemoryKb(), g_boxes, static_cast<long long>(g_listRows));
        for (const QString& text : g_closingTexts)
            std::fprintf(stderr, "asked on closing: %s\n", qPrintable(QString(text).replace('\r', ' ')));
        return 0;
    }
    return 2;
}

// The figures of a case over its runs, each run in a program of its own, so
// that one that hangs is cut off (after a minute) without the others.
struct CaseFigures {
    Figure first, warm, peakKb;
    int boxes = 0;
    qint64 count = -1; // a print's pages, a journal list's rows
    QString failure;
};

// The environment a program started by the user has: this one's, without
// a C library tunable (GLIBC_TUNABLES) given from outside.
QProcessEnvironment asTheUserStartsIt()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GLIBC_TUNABLES"));
    return env;
}

// The system's setting for large memory pages ("always [madvise] never").
QString largePageSetting()
{
    QFile f(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
    return QString::fromLatin1(f.readAll()).trimmed();
}

CaseFigures runCaseInPrograms(const QString& drive, const Case& c)
{
    CaseFigures f;
    std::vector<double> first, warm, peak;
    for (int run = 1; run <= kRuns && f.failure.isEmpty(); ++run) {
        QProcess p;
        p.setProcessEnvironment(asTheUserStartsIt());
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--case"), drive, c.name});
        const QString which = QStringLiteral(" (run %1 of %2)").arg(run).arg(kRuns);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            f.failure = QStringLiteral("did not close within a minute") + which;
            break;
        }
        const QStringList v = QString::fromLatin1(p.readAllStandardOutput()).simplified().split(' ');
        if (p.exitCode() != 0 || v.size() < 4) {
            f.failure = QStringLiteral("failed") + which;
            break;
        }
        first.push_back(v[0].toDouble());
        warm.push_back(v[1].toDouble());
        peak.push_back(v[2].toDouble());
        f.boxes += v[3].toInt();
        if (v.size() >= 5) f.count = v[4].toLongLong();
        if (first.back() < 0 || warm.back() < 0) f.failure = QStringLiteral("did not open") + which;
    }
    if (f.failure.isEmpty()) {
        f.first = figureOf(first);
        f.warm = figureOf(warm);
        f.peakKb = figureOf(peak);
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("--case")) return runCase(args[1], args[2]);

    const QByteArray where = qgetenv("LUMORA_BENCH_DIR");
    QTemporaryDir dir(where.isEmpty() ? QDir::tempPath() + "/lumora-windows-XXXXXX"
                                      : QString::fromLocal8Bit(where) + "/lumora-windows-XXXXXX");
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("LUMORA_BENCH_KEEP"));
    if (!dir.isValid() || !generateStore(dir.path())) {
        std::fprintf(stderr, "cannot generate the store\n");
        return 1;
    }
    std::printf("Generated store in %s (its day %s)\n", qPrintable(dir.path()),
                qPrintable(today().toString(Qt::ISODate)));
    std::printf("Each run a program started as the user starts one (no GLIBC_TUNABLES); the system's large "
                "pages: %s\n",
                qPrintable(largePageSetting()));

    std::vector<Row> rows;
    const FileFigures file = monthFileFigures(dir.path());
    const QString fileNote =
        QStringLiteral("%1 MB from the file; a plain read of the bytes %2 ms; "
                       "first read (%3) %4 ms")
            .arg(file.bytes / 1e6, 0, 'f', 1)
            .arg(file.plainRead.median, 0, 'f', 1)
            .arg(file.pageCacheDropped ? QStringLiteral("from the disk") : QStringLiteral("the system's cache kept"))
            .arg(file.firstRead.median, 0, 'f', 1);
    rows.push_back({QStringLiteral("month file read"), file.read, 10, fileNote});
    rows.push_back({QStringLiteral("month file write"), file.write, 40, QString()});

    Figure yearListPeak;
    for (const Case& c : cases()) {
        if (!args.isEmpty() && !args.contains(c.name)) continue;
        const CaseFigures f = runCaseInPrograms(dir.path(), c);
        QString note = f.failure;
        if (c.name == QLatin1String("journal list (year)")) yearListPeak = f.peakKb;
        if (f.failure.isEmpty()) {
            if (c.print)
                note = QStringLiteral("%1 pages, %2 ms in all").arg(f.count).arg(f.warm.median * f.count, 0, 'f', 0);
            else if (f.count >= 0)
                note = QStringLiteral("%L1 rows listed").arg(f.count);
            if (f.boxes > 0)
                note += QStringLiteral("%1%2 message boxes in %3 %4")
                            .arg(note.isEmpty() ? "" : "; ")
                            .arg(f.boxes)
                            .arg(c.print ? kRuns : 2 * kRuns)
                            .arg(c.print ? "prints" : "openings");
        }
        if (c.print) {
            rows.push_back({c.name + " (ms a page)", f.warm, c.budgetMs, note});
            std::printf("%s %8.2f ms a page (best %.2f)  %s\n", qPrintable(padded(c.name)), f.warm.median, f.warm.best,
                        qPrintable(note));
            std::fflush(stdout);
            continue;
        }
        rows.push_back({c.name + " (warm)", f.warm, c.budgetMs, note});
        rows.push_back({c.name + " (first)", f.first, 2 * c.budgetMs, note});
        std::printf("%s warm %8.1f ms (best %.1f)  first %8.1f ms (best %.1f)  %s\n", qPrintable(padded(c.name)),
                    f.warm.median, f.warm.best, f.first.median, f.first.best, qPrintable(note));
        std::fflush(stdout);
    }
    printTable(rows, yearListPeak, 150 * 1024.0);
    return 0;
}
