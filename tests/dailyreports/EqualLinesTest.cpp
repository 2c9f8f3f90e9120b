// Equal report lines, each one line to the books, worked by keys as a clerk
// works: two, three or four payouts to 花屋 of 1,000 booked; the clerk's
// edit of the first line's entry in the journal (none, his deletion, his
// change to 1,100, his own equal entry typed beside); one act on the first
// line in the report (deleted; corrected to 2,007; moved, deleted and typed
// again at the end; an equal line added; the takings saved instead); then
// every line corrected to its own figure (row k to 3,000 + k), which shows
// which line each entry stands for. The journal is read back from its file
// after each save; every expectation is worked out by hand: the first
// line's identity goes with it, his deletion and his entry with it, and a
// line made anew is a line of its own.
#include "ReportAndJournalFixture.h"

namespace {

enum class Edit { None, Deleted, Changed, Typed };
enum class Act { Delete, Correct, Move, AddEqual, SaveAnother };

using Entries = std::vector<ReportAndJournal::Entry>;

// Payouts to 花屋 (ID 20) of the amounts given.
Entries payouts(std::initializer_list<double> amounts)
{
    Entries e;
    for (double a : amounts) e.push_back({20, a, {}});
    return e;
}
// k payouts of 1,000.
Entries ones(int k) { return Entries(size_t(k), {20, 1000, {}}); }
// The payouts the last save makes: 3,000 + a .. 3,000 + b.
Entries corrected(int a, int b)
{
    Entries e;
    for (int k = a; k <= b; ++k) e.push_back({20, 3000.0 + k, {}});
    return e;
}
const ReportAndJournal::Entry kCashSale{0, 50000, QStringLiteral("当日分現金売上")};

Entries operator+(Entries a, const Entries& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Entries operator+(Entries a, const ReportAndJournal::Entry& b)
{
    a.push_back(b);
    return a;
}

QString hanaya(double amount) { return QStringLiteral("支払　花屋　") + QLocale(QLocale::English).toString(amount, 'f', 0); }

} // namespace

class EqualLines : public ReportAndJournal, public ::testing::WithParamInterface<int> {
protected:
    // The notices, as the clerk reads them.
    static QString changed(double line, const QString& removed = {})
    {
        return kChangedThere + item(hanaya(line) + removed, hanaya(1100)) + "\r\r" +
               (removed.isEmpty() ? kCorrectIt : kDeleteIt);
    }
    static QString entered(double line) { return kEnteredThere + item(hanaya(line), hanaya(1000)) + "\r\r" + kCorrectIt; }
    static QString deleted(double line) { return deletedLine(hanaya(line)); }

    // The payouts the report holds, each corrected to 3,000 + its row.
    static void correctEveryRow(frmNippou2& f)
    {
        const int rows = f.Grid2->Rows() - 2;
        for (int row = 1; row <= rows; ++row) correctPayout(f, row, QString::number(3000 + row));
    }
};

TEST_P(EqualLines, EachEntryStaysWithItsLine)
{
    const int n = GetParam();
    struct Step {
        std::function<Entries(int)> journal;
        std::function<QString(int)> told;
    };
    const auto none = [](int) { return QString(); };
    const struct {
        Edit edit;
        Act act;
        Step afterAct, afterAll;
    } cases[] = {
        {Edit::None, Act::Delete, {[](int n) { return ones(n - 1); }, none},
         {[](int n) { return corrected(1, n - 1); }, none}},
        {Edit::None, Act::Correct, {[](int n) { return payouts({2007}) + ones(n - 1); }, none},
         {[](int n) { return corrected(1, n); }, none}},
        {Edit::None, Act::Move, {[](int n) { return ones(n); }, none}, {[](int n) { return corrected(1, n); }, none}},
        {Edit::None, Act::AddEqual, {[](int n) { return ones(n + 1); }, none},
         {[](int n) { return corrected(1, n + 1); }, none}},
        {Edit::None, Act::SaveAnother, {[](int n) { return ones(n) + kCashSale; }, none},
         {[](int n) { return corrected(1, n) + kCashSale; }, none}},

        // His deletion stays with the first line, and goes with it.
        {Edit::Deleted, Act::Delete, {[](int n) { return ones(n - 1); }, none},
         {[](int n) { return corrected(1, n - 1); }, none}},
        {Edit::Deleted, Act::Correct, {[](int n) { return ones(n - 1); }, [](int) { return deleted(2007); }},
         {[](int n) { return corrected(2, n); }, [](int) { return deleted(3001); }}},
        {Edit::Deleted, Act::Move, {[](int n) { return ones(n); }, none}, {[](int n) { return corrected(1, n); }, none}},
        {Edit::Deleted, Act::AddEqual, {[](int n) { return ones(n); }, none},
         {[](int n) { return corrected(2, n + 1); }, [](int) { return deleted(3001); }}},
        {Edit::Deleted, Act::SaveAnother, {[](int n) { return ones(n - 1) + kCashSale; }, none},
         {[](int n) { return corrected(2, n) + kCashSale; }, [](int) { return deleted(3001); }}},

        // His 1,100 stays, standing for the first line; moved, the line
        // typed again meets it.
        {Edit::Changed, Act::Delete,
         {[](int n) { return payouts({1100}) + ones(n - 1); }, [](int) { return changed(1000, "（日報から削除）"); }},
         {[](int n) { return payouts({1100}) + corrected(1, n - 1); }, none}},
        {Edit::Changed, Act::Correct,
         {[](int n) { return payouts({1100}) + ones(n - 1); }, [](int) { return changed(2007); }},
         {[](int n) { return payouts({1100}) + corrected(2, n); }, [](int) { return changed(3001); }}},
        {Edit::Changed, Act::Move, {[](int n) { return payouts({1100}) + ones(n - 1); }, [](int) { return changed(1000); }},
         {[](int n) { return payouts({1100}) + corrected(1, n - 1); }, [](int n) { return changed(3000 + n); }}},
        {Edit::Changed, Act::AddEqual, {[](int n) { return payouts({1100}) + ones(n); }, none},
         {[](int n) { return payouts({1100}) + corrected(2, n + 1); }, [](int) { return changed(3001); }}},
        {Edit::Changed, Act::SaveAnother, {[](int n) { return payouts({1100}) + ones(n - 1) + kCashSale; }, none},
         {[](int n) { return payouts({1100}) + corrected(2, n) + kCashSale; }, [](int) { return changed(3001); }}},

        // His own 1,000 stands for no line until a line made anew meets it.
        {Edit::Typed, Act::Delete, {[](int n) { return ones(n - 1) + payouts({1000}); }, none},
         {[](int n) { return corrected(1, n - 1) + payouts({1000}); }, none}},
        {Edit::Typed, Act::Correct, {[](int n) { return payouts({2007}) + ones(n - 1) + payouts({1000}); }, none},
         {[](int n) { return corrected(1, n) + payouts({1000}); }, none}},
        {Edit::Typed, Act::Move, {[](int n) { return ones(n - 1) + payouts({1000}); }, [](int) { return entered(1000); }},
         {[](int n) { return corrected(1, n - 1) + payouts({1000}); }, [](int n) { return entered(3000 + n); }}},
        {Edit::Typed, Act::AddEqual, {[](int n) { return ones(n) + payouts({1000}); }, [](int) { return entered(1000); }},
         {[](int n) { return corrected(1, n) + payouts({1000}); }, [](int n) { return entered(3001 + n); }}},
        {Edit::Typed, Act::SaveAnother, {[](int n) { return ones(n) + payouts({1000}) + kCashSale; }, none},
         {[](int n) { return corrected(1, n) + payouts({1000}) + kCashSale; }, none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << n << " lines, edit " << int(c.edit) << ", act " << int(c.act));
        QFile::remove(month(0, 2024, 4));
        QFile::remove(journal());
        inTheReport([n](frmNippou2& f) {
            for (int row = 1; row <= n; ++row) typePayout(f, row, QStringLiteral("花屋"), "1000");
        });
        ASSERT_EQ(journalDay(), ones(n));
        if (c.edit != Edit::None)
            inTheJournal([&](frmSiire& j) {
                if (c.edit == Edit::Deleted) deleteInJournal(j, 1);
                else if (c.edit == Edit::Changed) correctInJournal(j, 1, "1100");
                else typePaymentInJournal(j, QStringLiteral("花屋"), "1000");
                closeJournalSaving(j);
            });
        inTheReport(
            [&](frmNippou2& f) {
                switch (c.act) {
                case Act::Delete: deletePayout(f, 1); break;
                case Act::Correct: correctPayout(f, 1, "2007"); break;
                case Act::Move:
                    deletePayout(f, 1);
                    typePayout(f, n, QStringLiteral("花屋"), "1000");
                    break;
                case Act::AddEqual: typePayout(f, n + 1, QStringLiteral("花屋"), "1000"); break;
                case Act::SaveAnother: typeBox(f, 5, "50000"); break;
                }
            },
            c.afterAct.told(n));
        EXPECT_EQ(journalDay(), c.afterAct.journal(n));
        inTheReport(correctEveryRow, c.afterAll.told(n));
        EXPECT_EQ(journalDay(), c.afterAll.journal(n));
    }
}

INSTANTIATE_TEST_SUITE_P(TwoThreeFour, EqualLines, ::testing::Values(2, 3, 4));
