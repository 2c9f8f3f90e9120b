// Random walks of a clerk's acts over equal payouts, against a model of
// which line owns which journal entry. Each walk starts with two, three or
// four payouts to 花屋 of 1,000, saved; then each step is one act in the
// report, saved (a line deleted, corrected, moved (deleted and typed again
// at the end), an equal line added, or the takings saved instead), or one
// edit of the clerk's in the journal, saved there (an entry deleted, its
// amount changed, or an equal entry of his own typed). After each save the
// report month and the journal are read back from their files and compared
// with the model: each line's identity, each entry's amount and the line it
// stands for, and what the clerk was told. The seed is fixed; a walk that
// parts from the model prints its steps.
#include "NippouSiwake.h"
#include "ReportAndJournalFixture.h"

#include <algorithm>
#include <random>
#include <sstream>

namespace {

// The model: the report's payouts (each line's identity and amount), what
// the journal took in at its last booking (identity to amount), and the
// journal's entries in their order, each with what it is and the line it
// stands for.
struct Model {
    enum class Held { Report, Changed, Entered, WasBooked, Clerks, CashSale };
    struct Line {
        qint32 id;
        double amount;
    };
    struct Entry {
        double amount;
        Held held;
        qint32 owner = 0; // the line it stands for (Report, Changed, Entered)
    };
    std::vector<Line> lines;
    std::vector<Line> booked;
    std::vector<Entry> entries;
    qint32 saidai = 0; // the day's largest identity saved
    double cash = 0;
    std::vector<NippouKeptLine> told;
    std::vector<int> toldOf; // of each line told, the entry it names (-1: none)

    int entryOf(qint32 id) const
    {
        for (size_t e = 0; e < entries.size(); ++e)
            if (entries[e].owner == id && entries[e].held != Held::CashSale) return int(e);
        return -1;
    }
    static SiwakeEntry payout(double amount)
    {
        SiwakeEntry s;
        s.source = SiwakeEntry::Payout;
        s.Kubun = 1;
        s.FromKubun = 2;
        s.ToKubun = 1;
        s.ToId = 20;
        s.Kingaku = amount;
        return s;
    }
    void tell(double line, double entry, NippouKeptLine::Why why, bool removed, int e = -1)
    {
        told.push_back({payout(line), payout(entry), why, removed});
        toldOf.push_back(e);
    }

    static bool holds(const std::vector<Line>& l, qint32 id)
    {
        return std::any_of(l.begin(), l.end(), [&](const Line& x) { return x.id == id; });
    }
    static NippouKeptLine::Why whyOf(Held h)
    {
        return h == Held::Changed ? NippouKeptLine::ChangedThere : NippouKeptLine::EnteredThere;
    }

    // A line corrected: the report's entry follows it; the clerk's stays,
    // told; none (his deletion) told.
    void correct(const Line& l)
    {
        const int e = entryOf(l.id);
        if (e < 0) tell(l.amount, l.amount, NippouKeptLine::DeletedThere, false);
        else if (entries[size_t(e)].held == Held::Report) entries[size_t(e)].amount = l.amount;
        else tell(l.amount, entries[size_t(e)].amount, whyOf(entries[size_t(e)].held), false);
    }

    // A line gone: the report's entry goes (into `out`); the clerk's stays,
    // standing for no line, told.
    void remove(const Line& b, std::vector<size_t>& out)
    {
        const int e = entryOf(b.id);
        if (e < 0) return;
        Entry& en = entries[size_t(e)];
        if (en.held == Held::Report) {
            out.push_back(size_t(e));
            return;
        }
        tell(b.amount, en.amount, whyOf(en.held), true, e);
        en.held = en.held == Held::Changed ? Held::WasBooked : Held::Clerks;
        en.owner = 0;
    }

    // A line new: a changed entry of a line gone (its amount first), else
    // his own of its amount, stands for it, told (what he heard of it as
    // its line left told no more); else it is booked.
    void add(const Line& l, const std::vector<size_t>& out, std::vector<Entry>& appended)
    {
        auto free = [&](Held h, bool sameAmount) {
            for (size_t e = 0; e < entries.size(); ++e)
                if (entries[e].held == h && entries[e].owner == 0 && std::find(out.begin(), out.end(), e) == out.end() &&
                    (!sameAmount || entries[e].amount == l.amount))
                    return int(e);
            return -1;
        };
        int e = free(Held::WasBooked, true);
        if (e < 0) e = free(Held::WasBooked, false);
        if (e < 0) e = free(Held::Clerks, true);
        if (e < 0) {
            appended.push_back({l.amount, Held::Report, l.id});
            return;
        }
        Entry& en = entries[size_t(e)];
        en.held = en.held == Held::Clerks ? Held::Entered : Held::Changed;
        en.owner = l.id;
        for (size_t k = told.size(); k-- > 0;)
            if (toldOf[k] == e && told[k].removed) {
                told.erase(told.begin() + std::ptrdiff_t(k));
                toldOf.erase(toldOf.begin() + std::ptrdiff_t(k));
            }
        tell(l.amount, en.amount, whyOf(en.held), false);
    }

    // The report saved with `now` (its payouts) and `cashNow` (the takings):
    // each line by its identity, the lines corrected, then the lines gone,
    // then the lines new in the report's order.
    void book(const std::vector<Line>& now, double cashNow)
    {
        told.clear();
        toldOf.clear();
        for (const Line& l : now) {
            const auto was = std::find_if(booked.begin(), booked.end(), [&](const Line& b) { return b.id == l.id; });
            if (was != booked.end() && was->amount != l.amount) correct(l);
        }
        std::vector<size_t> out;
        for (const Line& b : booked)
            if (!holds(now, b.id)) remove(b, out);
        std::vector<Entry> appended;
        for (const Line& l : now)
            if (!holds(booked, l.id)) add(l, out, appended);
        std::sort(out.rbegin(), out.rend());
        for (size_t e : out) entries.erase(entries.begin() + std::ptrdiff_t(e));
        entries.insert(entries.end(), appended.begin(), appended.end());
        if (cashNow != cash) {
            const auto c =
                std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.held == Held::CashSale; });
            if (c != entries.end()) c->amount = cashNow;
            else entries.push_back({cashNow, Held::CashSale, boxGyouId(SiwakeEntry::CashSale)});
            cash = cashNow;
        }
        booked = now;
        lines = now;
        for (const Line& l : now) saidai = std::max(saidai, l.id);
    }
};

// The lines of a notice, in any order.
QStringList noticeLines(const QString& notice)
{
    QStringList l = notice.split(u'\r', Qt::SkipEmptyParts);
    l.sort();
    return l;
}

} // namespace

class LineOwnershipWalk : public ReportAndJournal, public ::testing::WithParamInterface<unsigned> {
protected:
    Model model;
    std::ostringstream steps;
    QString lastTold;

    // The report opened, `work` done, saved; what the save told kept.
    void saveReport(const std::function<void(frmNippou2&)>& work)
    {
        frmNippou2& f = openActive();
        work(f);
        lastTold.clear();
        int asked = 0;
        MsgBoxHandler previous = setMsgBoxHandler([&](const QString& text, int, const QString&) {
            if (text == kSave) {
                ++asked;
                return int(Msg::Yes);
            }
            lastTold = text;
            return int(Msg::OK);
        });
        f.Command1->setFocus();
        spaceAtFocus();
        setMsgBoxHandler(std::move(previous));
        EXPECT_EQ(asked, 1);
        ASSERT_FALSE(f.isLoaded());
    }

    // The files against the model; false (after a failure naming the walk's
    // steps) when they part.
    bool agrees()
    {
        std::ostringstream why;
        if (readMonth(0, 2024, 4) != ReadStatus::Ok) why << "report month unreadable; ";
        const NippouDay& d = G().NippouData[10];
        if (d.Siharai.Count != qint16(model.lines.size())) why << "lines " << d.Siharai.Count << "; ";
        for (size_t k = 0; k < model.lines.size() && k < size_t(d.Siharai.Count); ++k)
            if (d.Siharai.GyouId[k] != model.lines[k].id || d.Siharai.Kingaku[k] != model.lines[k].amount)
                why << "row " << k + 1 << " is " << d.Siharai.GyouId[k] << "/" << d.Siharai.Kingaku[k] << "; ";
        if (readJournal(0, 2024, 4) != ReadStatus::Ok) why << "journal unreadable; ";
        const SiwakeDay& j = G().SiwakeData[10];
        if (j.Kensu != int(model.entries.size())) why << "entries " << j.Kensu << "; ";
        for (size_t e = 0; e < model.entries.size() && e < size_t(j.Kensu); ++e) {
            const Model::Entry& m = model.entries[e];
            const bool marked = m.held == Model::Held::Report || m.held == Model::Held::Changed ||
                                m.held == Model::Held::Entered || m.held == Model::Held::CashSale;
            if (j.Kingaku[e] != m.amount || j.NippouGyouId[e] != (marked ? m.owner : 0))
                why << "entry " << e + 1 << " is " << j.Kingaku[e] << " of line " << j.NippouGyouId[e] << "; ";
        }
        const QString want = model.told.empty() ? QString() : keptLinesNote(2024, 4, [&] {
            std::vector<std::pair<int, NippouKeptLine>> k;
            for (const NippouKeptLine& t : model.told) k.emplace_back(10, t);
            return k;
        }());
        if (noticeLines(lastTold) != noticeLines(want))
            why << "told \"" << lastTold.toStdString() << "\" for \"" << want.toStdString() << "\"; ";
        if (why.str().empty()) return true;
        ADD_FAILURE() << "seed " << GetParam() << ", the steps:" << steps.str() << "\nparted: " << why.str();
        return false;
    }

    // One walk: its first lines, then `length` steps.
    bool walk(std::mt19937& r, int length)
    {
        auto pick = [&](int n) { return int(r() % unsigned(n)); };
        QFile::remove(month(0, 2024, 4));
        QFile::remove(journal());
        model = Model{};
        lastTold.clear();
        const int first = 2 + pick(3);
        steps << "\n  " << first << " payouts to 花屋 of 1,000";
        saveReport([&](frmNippou2& f) {
            for (int row = 1; row <= first; ++row) typePayout(f, row, QStringLiteral("花屋"), "1000");
        });
        std::vector<Model::Line> now;
        for (int k = 1; k <= first; ++k) now.push_back({k, 1000});
        model.book(now, 0);
        if (!agrees()) return false;
        for (int step = 1; step <= length; ++step)
            if (!(pick(3) == 0 ? journalStep(pick, step) : reportStep(pick, step))) return false;
        return true;
    }

    bool reportStep(const std::function<int(int)>& pick, int step)
    {
        std::vector<Model::Line> now = model.lines;
        double cash = model.cash;
        const int n = int(now.size());
        const int row = 1 + pick(n);
        int act = pick(5);
        if ((act == 0 || act == 2) && n == 1) act = 1; // a day keeps a line
        if ((act == 2 || act == 3) && n == 6) act = 1; // and at most six
        qint32 next = std::max(model.saidai, std::max_element(now.begin(), now.end(), [](auto& a, auto& b) {
                                                  return a.id < b.id;
                                              })->id);
        const double amount = 2000 + step;
        switch (act) {
        case 0:
            steps << "\n  row " << row << " deleted";
            now.erase(now.begin() + row - 1);
            saveReport([&](frmNippou2& f) { deletePayout(f, row); });
            break;
        case 1:
            steps << "\n  row " << row << " corrected to " << amount;
            now[size_t(row - 1)].amount = amount;
            saveReport([&](frmNippou2& f) { correctPayout(f, row, QString::number(amount)); });
            break;
        case 2: {
            const double a = now[size_t(row - 1)].amount;
            steps << "\n  row " << row << " moved (deleted, " << a << " typed at the end)";
            now.erase(now.begin() + row - 1);
            now.push_back({++next, a});
            saveReport([&](frmNippou2& f) {
                deletePayout(f, row);
                typePayout(f, n, QStringLiteral("花屋"), QString::number(a));
            });
            break;
        }
        case 3: {
            const double a = now[size_t(row - 1)].amount;
            steps << "\n  a line of " << a << " added";
            now.push_back({++next, a});
            saveReport([&](frmNippou2& f) { typePayout(f, n + 1, QStringLiteral("花屋"), QString::number(a)); });
            break;
        }
        default:
            cash = 50000 + step;
            steps << "\n  the takings saved as " << cash;
            saveReport([&](frmNippou2& f) { typeBox(f, 5, QString::number(cash)); });
            break;
        }
        model.book(now, cash);
        return agrees();
    }

    bool journalStep(const std::function<int(int)>& pick, int step)
    {
        std::vector<int> payouts;
        for (size_t e = 0; e < model.entries.size(); ++e)
            if (model.entries[e].held != Model::Held::CashSale) payouts.push_back(int(e));
        int edit = pick(3);
        if (payouts.empty() || model.entries.size() >= 12) edit = 2;
        const int e = payouts.empty() ? -1 : payouts[size_t(pick(int(payouts.size())))];
        const double typed = model.lines[size_t(pick(int(model.lines.size())))].amount;
        const double changed = 5000 + step;
        if (edit == 0) steps << "\n  journal: entry " << e + 1 << " deleted";
        else if (edit == 1) steps << "\n  journal: entry " << e + 1 << " changed to " << changed;
        else steps << "\n  journal: his own " << typed << " typed";
        inTheJournal([&](frmSiire& j) {
            if (edit == 0) deleteInJournal(j, e + 1);
            else if (edit == 1) correctInJournal(j, e + 1, QString::number(changed));
            else typePaymentInJournal(j, QStringLiteral("花屋"), QString::number(typed));
            closeJournalSaving(j);
        });
        if (edit == 0) {
            model.entries.erase(model.entries.begin() + e);
        } else if (edit == 1) {
            Model::Entry& en = model.entries[size_t(e)];
            en.amount = changed;
            if (en.held == Model::Held::Report) en.held = Model::Held::Changed;
        } else {
            model.entries.push_back({typed, Model::Held::Clerks, 0});
        }
        lastTold.clear();
        model.told.clear();
        model.toldOf.clear();
        return agrees();
    }
};

TEST_P(LineOwnershipWalk, EachEntryStaysWithItsLine)
{
    std::mt19937 r(GetParam());
    for (int w = 0; w < 10; ++w) {
        steps << "\nwalk " << w + 1 << ":";
        if (!walk(r, 8)) return;
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, LineOwnershipWalk, ::testing::Values(146u, 1460u, 14600u));
