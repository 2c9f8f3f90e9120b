// A sales day booked into the journal and corrected afterwards, worked by
// keys as a clerk works: saved again, the journal day holds the report's
// lines as they now stand, once each, beside the clerk's own entries as he
// typed them; an entry he changed in the journal stays his, and he hears of
// it once; a day whose journal month could not be read at its save is
// booked at a later save, or at once by the way its message gives.
#include "ReportAndJournalFixture.h"

#include <algorithm>
#include <ostream>
#include <tuple>

namespace {

// An entry of a journal day as the clerk reads it: its counterpart, amount
// and note (the hand entry's payee, the report's payees and boxes).
struct Line {
    qint32 id;
    double amount;
    QString note;
    bool operator==(const Line&) const = default;
    bool operator<(const Line& o) const { return std::tie(id, amount, note) < std::tie(o.id, o.amount, o.note); }
};

void PrintTo(const Line& l, std::ostream* os)
{
    *os << "{" << l.id << ", " << l.amount << ", " << l.note.toStdString() << "}";
}

std::vector<Line> dayLines(int day)
{
    const SiwakeDay& d = G().SiwakeData[size_t(day)];
    std::vector<Line> l;
    for (int p = 0; p < d.Kensu; ++p) l.push_back({d.ToId[size_t(p)], d.Kingaku[size_t(p)], d.Bikou[size_t(p)]});
    return l;
}

std::vector<Line> sorted(std::vector<Line> l)
{
    std::sort(l.begin(), l.end());
    return l;
}

const QString kCash = QStringLiteral("当日分現金売上");
const Line kHandEntry{10, 4000, QStringLiteral("手入力")};

} // namespace

class JournalCorrection : public ReportAndJournal {
protected:
    // The journal's 10 April holding a purchase the clerk typed: 4,000 to 酒屋.
    void handEntryInTheJournal()
    {
        clearSiwakeData();
        SiwakeDay& d = G().SiwakeData[10];
        d.Kensu = 1;
        d.Kubun[0] = 1;
        d.FromKubun[0] = 2;
        d.ToKubun[0] = 1;
        d.ToId[0] = kHandEntry.id;
        d.Kingaku[0] = kHandEntry.amount;
        d.Bikou[0] = kHandEntry.note;
        ASSERT_TRUE(hozonSiwake(journal()));
    }

    // The first booking: payouts to 花屋 3,000 and その他 800, cash sales of
    // 120,000, saved.
    void bookTheDay()
    {
        frmNippou2& f = openActive();
        typePayout(f, 1, QStringLiteral("花屋"), "3000");
        typePayout(f, 2, QStringLiteral("その他"), "800");
        typeBox(f, 5, "120000");
        closeSaving(f);
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        ASSERT_EQ(dayLines(10), (std::vector<Line>{kHandEntry, {20, 3000, ""}, {-1, 800, ""}, {0, 120000, kCash}}));
    }
};

// Booked, corrected (the takings; a payout's amount; a payout deleted),
// saved: the journal's 10th holds the purchase the clerk typed, unchanged,
// and the report's lines as they now stand, each once; nothing to tell.
TEST_F(JournalCorrection, ACorrectedDayReplacesWhatItBooked)
{
    const struct {
        const char* name;
        std::function<void(frmNippou2&)> correct;
        std::vector<Line> booked;
    } cases[] = {
        {"the takings", [](frmNippou2& f) { typeBox(f, 5, "130000"); },
         {{20, 3000, ""}, {-1, 800, ""}, {0, 130000, kCash}}},
        {"a payout's amount",
         [](frmNippou2& f) {
             ::clickCell(f.Grid2, 1, 1);
             typeAtFocus("3500");
             pressAtFocus(Qt::Key_Tab);
         },
         {{20, 3500, ""}, {-1, 800, ""}, {0, 120000, kCash}}},
        {"a payout deleted",
         [](frmNippou2& f) {
             ::clickCell(f.Grid2, 1, 1);
             f.Command2[1]->setFocus();
             spaceAtFocus();
         },
         {{-1, 800, ""}, {0, 120000, kCash}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(month(0, 2024, 4));
        handEntryInTheJournal();
        bookTheDay();
        frmNippou2& f = openActive();
        c.correct(f);
        closeSaving(f);
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        const std::vector<Line> now = dayLines(10);
        ASSERT_FALSE(now.empty());
        EXPECT_EQ(now.front(), kHandEntry);
        EXPECT_EQ(sorted({now.begin() + 1, now.end()}), sorted(c.booked));
        // Shown in the journal and taken in again there: nothing more, and
        // nothing to save.
        frmNippou2& again = openActive();
        inTheJournal(again, [&](frmSiire& j) {
            EXPECT_EQ(j.Grid1->Rows(), int(now.size()) + 2);
            MsgBoxScript told;
            told.expect(QStringLiteral("日報から仕訳する行はありませんでした。"), Msg::OK, "Lumora",
                        Msg::OKOnly | Msg::Exclamation);
            j.Command1->setFocus();
            spaceAtFocus(); // 日報会計の吸収
            EXPECT_EQ(dayLines(10), now);
            MsgBoxScript none; // nothing taken in: nothing to save
            j.Command3->setFocus();
            spaceAtFocus();
        });
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        EXPECT_EQ(dayLines(10), now);
    }
}

// The cash sale booked, then its note changed in the journal: the entry is
// the clerk's. The takings corrected in the report: his entry stays as he
// left it, the corrected takings are not booked beside it, and the clerk
// is told which line and why, once; the journal he is sent to shows it.
TEST_F(JournalCorrection, AnEntryChangedInTheJournalStaysAndIsToldOnce)
{
    handEntryInTheJournal();
    bookTheDay();
    frmNippou2& f = openActive();
    inTheJournal(f, [](frmSiire& j) {
        ::clickCell(j.Grid1, 4, 10); // the cash sale's note
        ASSERT_EQ(QApplication::focusWidget(), j.Text1);
        typeAtFocus("レジ締め後");
        pressAtFocus(Qt::Key_Tab);
        closeJournalSaving(j);
    });
    typeBox(f, 5, "130000");
    closeSaving(f, QStringLiteral("次の日報の行は、仕入仕訳票でその伝票が手で直されているため、その伝票をそのまま残し、"
                                  "日報の行のとおりには仕訳していません。\r"
                                  "2024年4月10日　日報：現金売上　130,000（備考：当日分現金売上）　仕訳票：現金売上　120,000（備考：レジ締め後）\r\r"
                                  "日報の行のとおりにするには、仕入仕訳票でその伝票を直してください。"));
    const std::vector<Line> kept{kHandEntry, {20, 3000, ""}, {-1, 800, ""}, {0, 120000, "レジ締め後"}};
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(dayLines(10), kept);
    // As the message says: the journal's 10th shows the clerk's entry.
    frmNippou2& again = openActive();
    inTheJournal(again, [](frmSiire& j) {
        EXPECT_EQ(j.Grid1->TextMatrix(4, 10), "レジ締め後");
        EXPECT_EQ(j.Grid1->Rows(), 6);
        MsgBoxScript none;
        j.Command3->setFocus();
        spaceAtFocus();
    });
    // Saved again: nothing more to tell.
    typeBox(again, 25, "1000");
    closeSaving(again);
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(dayLines(10), kept);
}

// The journal month cannot be read when the 10th is saved: the day waits.
// Booked at the next save of the month once the journal reads again (the
// 12th typed and saved), or at once as its message says (伝票入力, the day,
// 日報会計の吸収, and the journal saved over its damaged file); either way
// once, beside the clerk's entry, and no more at a later save.
TEST_F(JournalCorrection, ADayTheJournalCouldNotTakeIsBookedLater)
{
    const QString unread =
        QStringLiteral("仕訳のファイルが読めないため、この日の仕訳は作成されませんでした。\r"
                       "仕訳のファイルが読めるようになれば、次にこの月の日報を保存するときに作成されます。"
                       "すぐに作成するには、「伝票入力」（メイン画面では「仕入れ仕訳票」）でこの日を開いて"
                       "「日報会計の吸収」を押してください。");
    for (const bool advice : {false, true}) {
        SCOPED_TRACE(advice ? "the advice followed" : "a later save");
        QFile::remove(month(0, 2024, 4));
        writeBytes(journal(), "garbage\r\n");
        drive.saveOverDamagedAnswer = true; // a journal saved over it is the clerk's choice
        drive.saveOverDamagedQuestions.clear();
        {
            frmNippou2& f = openActive();
            typeBox(f, 5, "50000");
            closeSaving(f, unread);
        }
        EXPECT_EQ(readBytes(journal()), "garbage\r\n");
        ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
        EXPECT_EQ(G().NippouData[10].Kingaku[5], 50000);
        EXPECT_EQ(G().NippouData[10].SiwakeMati, 1);

        std::vector<Line> want{{0, 50000, kCash}};
        if (!advice) {
            handEntryInTheJournal(); // the journal put right
            frmNippou2& f = openActive();
            f.txd->setFocus();
            retype(f.txd, "12");
            ASSERT_EQ(G().SelDay, 12);
            typeBox(f, 5, "70000");
            closeSaving(f);
            want.insert(want.begin(), kHandEntry);
        } else {
            frmNippou2& f = openActive();
            inTheJournal(f, [](frmSiire& j) {
                {
                    MsgBoxScript told;
                    told.expect(QStringLiteral("日報の次の行を仕訳しました。\r日報：現金売上　50,000"), Msg::OK,
                                "Lumora", Msg::OKOnly | Msg::Exclamation);
                    j.Command1->setFocus();
                    spaceAtFocus(); // 日報会計の吸収
                }
                closeJournalSaving(j);
            });
            EXPECT_EQ(drive.saveOverDamagedQuestions.size(), 1);
            MsgBoxScript none;
            f.Command1->setFocus();
            spaceAtFocus();
            EXPECT_FALSE(f.isLoaded());
        }
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        EXPECT_EQ(dayLines(10), want);
        if (!advice) {
            EXPECT_EQ(dayLines(12), (std::vector<Line>{{0, 70000, kCash}}));
            ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
            EXPECT_EQ(G().NippouData[10].SiwakeMati, 2); // booked
        }
        // A later save of the month books nothing more.
        frmNippou2& f = openActive();
        typeBox(f, 25, "1000");
        closeSaving(f);
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        EXPECT_EQ(dayLines(10), want);
        ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
        EXPECT_EQ(G().NippouData[10].SiwakeMati, 2); // booked
    }
}
