// The sales report's save meets the clerk's own journal entries, worked by
// keys as a clerk works: a save books what the report's lines changed and
// only that, a line keeps its own entry whatever happens to the lines
// around it, and the clerk's entries (typed in the journal, or booked and
// changed or deleted there) stay as he left them; where a line meets one,
// nothing is doubled and he is told once, in true words, what to do.
#include "ReportAndJournalFixture.h"

#include <ostream>

namespace {

// An entry of a journal day as the clerk reads it: payee, amount, note.
struct Entry {
    qint32 id;
    double amount;
    QString note;
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& e, std::ostream* os)
{
    *os << "{" << e.id << ", " << e.amount << ", " << e.note.toStdString() << "}";
}

std::vector<Entry> entriesOf(int day)
{
    const SiwakeDay& d = G().SiwakeData[size_t(day)];
    std::vector<Entry> l;
    for (int p = 0; p < d.Kensu; ++p) l.push_back({d.ToId[size_t(p)], d.Kingaku[size_t(p)], d.Bikou[size_t(p)]});
    return l;
}

const QString kCash = QStringLiteral("当日分現金売上");
// The notice's parts: why, the lines (date, the report's line, the
// clerk's entry), what to do.
const QString kChangedThere = QStringLiteral(
    "次の日報の行は、仕入仕訳票でその伝票が手で直されているため、その伝票をそのまま残し、日報の行のとおりには仕訳していません。");
const QString kEnteredThere = QStringLiteral(
    "次の日報の行は、同じ取引の伝票が仕入仕訳票で入力されているため、その伝票をそのまま残し、日報の行のとおりには仕訳していません。");
const QString kCorrectIt = QStringLiteral("日報の行のとおりにするには、仕入仕訳票でその伝票を直してください。");
const QString kDeleteIt =
    QStringLiteral("日報から削除した行の伝票が要らなければ、仕入仕訳票で削除してください。");

QString item(const QString& line, const QString& entry)
{
    return QStringLiteral("\r2024年4月10日　日報：") + line + QStringLiteral("　仕訳票：") + entry;
}

} // namespace

class JournalClerksEntries : public ReportAndJournal {
protected:

    // The journal's 10 April written with `entries` as the clerk typed them
    // (or as a program before the entries' marks booked them): payouts
    // (kind 1, the store to a supplier) and sales (kind 0, to the store, on
    // account item 2) with their notes.
    void journalHolds(const std::vector<std::tuple<qint16, qint32, double, QString>>& entries)
    {
        clearSiwakeData();
        SiwakeDay& d = G().SiwakeData[10];
        for (const auto& [kind, to, amount, note] : entries) {
            const size_t p = size_t(d.Kensu++);
            d.Kubun[p] = kind;
            d.FromKubun[p] = kind == 1 ? 2 : 0;
            d.ToKubun[p] = kind == 1 ? 1 : 2;
            d.ToId[p] = kind == 1 ? to : 0;
            d.KamokuId[p] = kind == 1 ? 0 : 2;
            d.Kingaku[p] = amount;
            d.Bikou[p] = note;
        }
        ASSERT_TRUE(hozonSiwake(journal()));
    }
    std::vector<Entry> journalDay()
    {
        EXPECT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        return entriesOf(10);
    }

    static void correctPayout(frmNippou2& f, int row, const QString& amount)
    {
        ::clickCell(f.Grid2, row, 1);
        ASSERT_EQ(QApplication::focusWidget(), f.Text25);
        typeAtFocus(amount);
        pressAtFocus(Qt::Key_Tab);
    }
    static void deletePayout(frmNippou2& f, int row)
    {
        ::clickCell(f.Grid2, row, 1);
        f.Command2[1]->setFocus();
        spaceAtFocus();
    }
    // The weather picked from its list: the day's only change.
    static void changeWeather(frmNippou2& f)
    {
        f.Combo1[1]->setFocus();
        pressKey(f.Combo1[1], Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(f.Combo1[1]->view()->isVisible());
        pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Return);
    }
    // The report opened, `work` done by keys, saved.
    void inTheReport(const std::function<void(frmNippou2&)>& work, const QString& told = {})
    {
        frmNippou2& f = openActive();
        work(f);
        closeSaving(f, told);
    }
    // The report opened, the purchase journal opened from it on the 10th
    // and `work` done there, then the report closed, nothing in it changed.
    void inTheJournal(const std::function<void(frmSiire&)>& work)
    {
        frmNippou2& f = openActive();
        ReportAndJournal::inTheJournal(f, work);
        MsgBoxScript none;
        f.Command1->setFocus();
        spaceAtFocus();
        ASSERT_FALSE(f.isLoaded());
    }
    static void correctInJournal(frmSiire& j, int row, const QString& amount)
    {
        ::clickCell(j.Grid1, row, 4);
        ASSERT_EQ(QApplication::focusWidget(), j.Text24);
        typeAtFocus(amount);
        pressAtFocus(Qt::Key_Tab);
    }
    static void deleteInJournal(frmSiire& j, int row)
    {
        ::clickCell(j.Grid1, row, 4);
        j.Command7->setFocus();
        spaceAtFocus();
    }
    // 戻る with nothing to save.
    static void closeJournalUnchanged(frmSiire& j)
    {
        MsgBoxScript none;
        j.Command3->setFocus();
        spaceAtFocus();
    }
    // 日報会計の吸収 pressed; `told`: what it tells.
    static void takeInTheReport(frmSiire& j, const QString& told = {})
    {
        MsgBoxScript s;
        if (!told.isEmpty()) s.expect(told, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        j.Command1->setFocus();
        spaceAtFocus();
    }
};

// Payouts to 酒屋 5,000 and 花屋 3,000 booked; 酒屋's entry corrected to
// 5,500 in the journal. 酒屋's line deleted and 花屋's corrected to 3,500 in
// one save: 花屋's entry made anew, the clerk's 5,500 left and told of.
TEST_F(JournalClerksEntries, ALineDeletedAndTheNextCorrectedInOneSave)
{
    inTheReport([](frmNippou2& f) {
        typePayout(f, 1, QStringLiteral("酒屋"), "5000");
        typePayout(f, 2, QStringLiteral("花屋"), "3000");
    });
    ASSERT_EQ(journalDay(), (std::vector<Entry>{{10, 5000, ""}, {20, 3000, ""}}));
    inTheJournal([](frmSiire& j) {
        correctInJournal(j, 1, "5500");
        closeJournalSaving(j);
    });
    inTheReport(
        [](frmNippou2& f) {
            deletePayout(f, 1);
            ASSERT_EQ(f.Grid2->TextMatrix(1, 0), QStringLiteral("花屋"));
            correctPayout(f, 1, "3500");
        },
        kChangedThere + item(QStringLiteral("支払　酒屋　5,000（日報から削除）"), QStringLiteral("支払　酒屋　5,500")) +
            "\r\r" + kDeleteIt);
    const std::vector<Entry> want{{10, 5500, ""}, {20, 3500, ""}};
    EXPECT_EQ(journalDay(), want);
    // Taken in again in the journal: nothing more, nothing told, nothing to save.
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j);
        closeJournalUnchanged(j);
    });
    EXPECT_EQ(journalDay(), want);
}

// A journal the program before the entries' marks booked: the cash sale of
// 120,000 corrected there to 120,500. The report only shown (its weather
// changed) and saved, or another day typed and saved: the 10th books
// nothing. 日報会計の吸収 doubles nothing and says why, once.
TEST_F(JournalClerksEntries, AnOlderJournalsCorrectedSaleIsNotBookedAgain)
{
    writeMonth(0, 2024, 4, [](auto& m) {
        m[10].Siharai.Count = 1;
        m[10].Siharai.Id[0] = 20;
        m[10].Siharai.Kingaku[0] = 3000;
        m[10].Kingaku[5] = 120000;
    });
    journalHolds({{1, 20, 3000, ""}, {0, 0, 120500, kCash}});
    const std::vector<Entry> held{{20, 3000, ""}, {0, 120500, kCash}};
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), held);
    inTheReport([](frmNippou2& f) {
        f.txd->setFocus();
        retype(f.txd, "12");
        ASSERT_EQ(G().SelDay, 12);
        typeBox(f, 5, "70000");
    });
    EXPECT_EQ(journalDay(), held);
    EXPECT_EQ(entriesOf(12), (std::vector<Entry>{{0, 70000, kCash}}));
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, kEnteredThere +
                               item(QStringLiteral("現金売上　120,000"), QStringLiteral("現金売上　120,500")) +
                               "\r\r" + kCorrectIt);
        closeJournalSaving(j);
    });
    EXPECT_EQ(journalDay(), held);
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j);
        closeJournalUnchanged(j);
    });
    EXPECT_EQ(journalDay(), held);
}

// A payout of 5,000 to 酒屋 typed in the journal; the same line added in the
// report: his entry stands for it (told), and deleting the line leaves it
// (told). A hand entry equal to the report's own booking beside it: the
// line corrected replaces the report's entry alone.
TEST_F(JournalClerksEntries, AnEntryTheClerkTypedIsNeverTakenOut)
{
    journalHolds({{1, 10, 5000, ""}});
    const std::vector<Entry> typed{{10, 5000, ""}};
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "5000"); },
                kEnteredThere + item(QStringLiteral("支払　酒屋　5,000"), QStringLiteral("支払　酒屋　5,000")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), typed);
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); },
                kEnteredThere +
                    item(QStringLiteral("支払　酒屋　5,000（日報から削除）"), QStringLiteral("支払　酒屋　5,000")) +
                    "\r\r" + kDeleteIt);
    EXPECT_EQ(journalDay(), typed);

    // The report's own booking, and the clerk's equal entry typed beside it.
    QFile::remove(month(0, 2024, 4));
    journalHolds({});
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "5000"); });
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    SiwakeDay& d = G().SiwakeData[10];
    ASSERT_EQ(d.Kensu, 1);
    for (auto* f : {&d.Kubun, &d.FromKubun, &d.ToKubun}) (*f)[1] = (*f)[0];
    d.ToId[1] = d.ToId[0];
    d.Kingaku[1] = d.Kingaku[0];
    d.KamokuId[1] = d.KamokuId[0];
    d.Kensu = 2;
    ASSERT_TRUE(hozonSiwake(journal()));
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "6000"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 6000, ""}, {10, 5000, ""}}));
}

// 酒屋 7,000 booked, then deleted in the journal: a save of the report with
// its weather changed does not bring it back, nor does a line added beside.
TEST_F(JournalClerksEntries, AnEntryDeletedInTheJournalStaysDeleted)
{
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "7000"); });
    ASSERT_EQ(journalDay(), (std::vector<Entry>{{10, 7000, ""}}));
    inTheJournal([](frmSiire& j) {
        deleteInJournal(j, 1);
        closeJournalSaving(j);
    });
    ASSERT_EQ(journalDay(), std::vector<Entry>{});
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), std::vector<Entry>{});
    inTheReport([](frmNippou2& f) { typePayout(f, 2, QStringLiteral("花屋"), "800"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 800, ""}}));
}

// 酒屋 5,000 booked and changed in the journal to 5,500; the line corrected
// to 6,000, deleted and added again as 6,000: at each save the clerk's
// 5,500 stands and he is told; nothing is booked beside it. His entry put
// as the line reads (the advice followed) is the report's again: the next
// correction replaces it.
TEST_F(JournalClerksEntries, ALineRestoredAfterADeleteMeetsTheClerksFigure)
{
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "5000"); });
    inTheJournal([](frmSiire& j) {
        correctInJournal(j, 1, "5500");
        closeJournalSaving(j);
    });
    const QString his = QStringLiteral("支払　酒屋　5,500");
    const std::vector<Entry> kept{{10, 5500, ""}};
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "6000"); },
                kChangedThere + item(QStringLiteral("支払　酒屋　6,000"), his) + "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), kept);
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); },
                kChangedThere + item(QStringLiteral("支払　酒屋　6,000（日報から削除）"), his) + "\r\r" +
                    kDeleteIt);
    EXPECT_EQ(journalDay(), kept);
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "6000"); },
                kChangedThere + item(QStringLiteral("支払　酒屋　6,000"), his) + "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), kept);

    inTheJournal([](frmSiire& j) {
        correctInJournal(j, 1, "6000");
        closeJournalSaving(j);
    });
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 6000, ""}}));
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "6500"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 6500, ""}}));
}

// The clerk typed a sale of 60,000 to the store on 売上, no note: the
// report's cash sale of 60,000 meets it. Told as typed there, not as
// changed, when it meets the line and when the line is corrected.
TEST_F(JournalClerksEntries, TheNoticeGivesTheTrueReason)
{
    journalHolds({{0, 0, 60000, ""}});
    const std::vector<Entry> typed{{0, 60000, ""}};
    inTheReport([](frmNippou2& f) { typeBox(f, 5, "60000"); },
                kEnteredThere + item(QStringLiteral("現金売上　60,000"), QStringLiteral("現金売上　60,000")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), typed);
    inTheReport([](frmNippou2& f) { typeBox(f, 5, "65000"); },
                kEnteredThere + item(QStringLiteral("現金売上　65,000"), QStringLiteral("現金売上　60,000")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), typed);
}
