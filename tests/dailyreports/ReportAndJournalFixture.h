// The sales report of 10 April 2024 and the purchase journal it opens
// (伝票入力), worked by keys as a clerk works: payout lines and boxes typed,
// the report saved at 戻る, the journal opened on the 10th.
#pragma once

#include "KeyPresses.h"
#include "ModalDriver.h"
#include "SalesReportFixture.h"
#include "frmSiire.h"

#include <QAbstractItemView>
#include <QApplication>
#include <ostream>
#include <tuple>
#include <vector>

class ReportAndJournal : public SalesReport {
public:
    // An entry of a journal day as the clerk reads it: payee, amount, note.
    struct Entry {
        qint32 id;
        double amount;
        QString note;
        bool operator==(const Entry&) const = default;
        friend void PrintTo(const Entry& e, std::ostream* os)
        {
            *os << "{" << e.id << ", " << e.amount << ", " << e.note.toStdString() << "}";
        }
    };

protected:
    QString journal() const { return month(0, 2024, 4, "u.dat"); }

    frmNippou2& openActive()
    {
        win.reset();
        frmNippou2& f = open();
        makeActive(&f);
        return f;
    }
    // A payout line typed on `row`: the supplier's list opened, Down until
    // `supplier` is marked, Enter, Tab, the amount, Tab.
    static void typePayout(frmNippou2& f, int row, const QString& supplier, const QString& amount)
    {
        typeLine(f.Grid2, f.Combo2, f.Text25, row, supplier, amount);
    }
    // A credit sale typed on `row`, its customer picked as a supplier is.
    static void typeCreditSale(frmNippou2& f, int row, const QString& customer, const QString& amount)
    {
        typeLine(f.Grid5, f.Combo5, f.Text4, row, customer, amount);
    }
    static void typeLine(FlexGrid* grid, ComboBox* picker, TextBox* amountBox, int row, const QString& name,
                         const QString& amount)
    {
        ::clickCell(grid, row, 0);
        ASSERT_EQ(QApplication::focusWidget(), picker);
        pressKey(picker, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(picker->view()->isVisible());
        for (int i = 0; i < 8 && picker->view()->currentIndex().data().toString() != name; ++i)
            pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Return);
        ASSERT_EQ(grid->TextMatrix(row, 0), name);
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), amountBox);
        typeAtFocus(amount);
        pressAtFocus(Qt::Key_Tab);
    }
    // A figure typed into a box opened from its label, and Tab.
    static void typeBox(frmNippou2& f, int box, const QString& figure)
    {
        f.Label10_Click(box);
        ASSERT_EQ(QApplication::focusWidget(), f.txt[size_t(box)]);
        typeAtFocus(figure);
        pressAtFocus(Qt::Key_Tab);
    }
    // 戻る, answering はい to the save question; `told`: what the save tells.
    void closeSaving(frmNippou2& f, const QString& told = {})
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        if (!told.isEmpty()) s.expect(told, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f.Command1->setFocus();
        spaceAtFocus();
        ASSERT_FALSE(f.isLoaded());
    }
    // The purchase journal opened by 伝票入力 (on today's date), 10 April
    // 2024 typed into its date boxes; `work` done there.
    void inTheJournal(frmNippou2& f, const std::function<void(frmSiire&)>& work)
    {
        bool ran = false;
        whenModalShown([&](QWidget* w) {
            auto* j = dynamic_cast<frmSiire*>(w);
            ASSERT_NE(j, nullptr);
            makeActive(j);
            for (const auto& [box, text] : {std::pair{j->txy, "2024"}, {j->txm, "4"}, {j->txd, "10"}}) {
                box->setFocus();
                retype(box, text);
            }
            ASSERT_EQ(G().SelYear, 2024);
            ASSERT_EQ(G().SelMonth, 4);
            ASSERT_EQ(G().SelDay, 10);
            work(*j);
            ran = true;
        });
        f.Command4->setFocus();
        spaceAtFocus();
        EXPECT_TRUE(ran);
        makeActive(&f); // the report active again once the journal is closed
    }
    static void closeJournalSaving(frmSiire& j)
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        j.Command3->setFocus();
        spaceAtFocus();
    }

    static std::vector<Entry> entriesOf(int day)
    {
        const SiwakeDay& d = G().SiwakeData[size_t(day)];
        std::vector<Entry> l;
        for (int p = 0; p < d.Kensu; ++p) l.push_back({d.ToId[size_t(p)], d.Kingaku[size_t(p)], d.Bikou[size_t(p)]});
        return l;
    }

    static inline const QString kCash = QStringLiteral("当日分現金売上");
    // The notice's parts: why, the lines (date, the report's line, the
    // clerk's entry), what to do.
    static inline const QString kChangedThere = QStringLiteral(
        "次の日報の行は、仕入仕訳票でその伝票が手で直されているため、その伝票をそのまま残し、日報の行のとおりには仕訳していません。");
    static inline const QString kEnteredThere = QStringLiteral(
        "次の日報の行は、同じ取引の伝票が仕入仕訳票で入力されているため、その伝票をそのまま残し、日報の行のとおりには仕訳していません。");
    static inline const QString kCorrectIt =
        QStringLiteral("日報の行のとおりにするには、仕入仕訳票でその伝票を直してください。");
    static inline const QString kDeleteIt =
        QStringLiteral("日報から削除した行の伝票が要らなければ、仕入仕訳票で削除してください。");
    static inline const QString kNothingToBook = QStringLiteral("日報から仕訳する行はありませんでした。");
    static inline const QString kDeletedThere =
        QStringLiteral("次の日報の行は、仕入仕訳票でその伝票が削除されているため、仕訳していません。");
    static inline const QString kNoEntryThere =
        QStringLiteral("次の日報の行は、仕入仕訳票にその伝票がないため、仕訳していません。");
    static inline const QString kTakeItIn =
        QStringLiteral("\r仕訳するには、仕入仕訳票でその日を表示し、「日報会計の吸収」を押してください。");

    // A line of the notice: the report's line of 10 April and the clerk's entry.
    static QString item(const QString& line, const QString& entry)
    {
        return QStringLiteral("\r2024年4月10日　日報：") + line + QStringLiteral("　仕訳票：") + entry;
    }
    // The notice of a line whose entry the clerk deleted.
    static QString deletedLine(const QString& line)
    {
        return kDeletedThere + QStringLiteral("\r2024年4月10日　日報：") + line + kTakeItIn;
    }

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
    // The same, in a journal an older program wrote: its file ends where
    // the entries' marks and the bookings' records would begin.
    void olderJournalHolds(const std::vector<std::tuple<qint16, qint32, double, QString>>& entries)
    {
        journalHolds(entries);
        const qsizetype lines = 31 + 11 * qsizetype(entries.size()); // the entries, then six blocks of theirs
        const QList<QByteArray> all = readBytes(journal()).split('\n');
        ASSERT_GT(all.size(), lines);
        writeBytes(journal(), all.mid(0, lines).join('\n') + '\n');
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        ASSERT_EQ(G().SiwakeData[10].Kiroku, kKirokuOlder);
    }
    std::vector<Entry> journalDay()
    {
        EXPECT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        return entriesOf(10);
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
    // The journal month unreadable (a save of the report leaves the 10th
    // waiting), then put back as it was.
    QByteArray spoilJournal()
    {
        const QByteArray held = readBytes(journal());
        writeBytes(journal(), "garbage\r\n");
        return held;
    }
    static const QString& kUnread()
    {
        static const QString t =
            QStringLiteral("仕訳のファイルが読めないため、この日の仕訳は作成されませんでした。\r"
                           "仕訳のファイルが読めるようになれば、次にこの月の日報を保存するときに作成されます。"
                           "すぐに作成するには、「伝票入力」（メイン画面では「仕入れ仕訳票」）でこの日を開いて"
                           "「日報会計の吸収」を押してください。");
        return t;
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
    // A payment of the store to `supplier` typed in the journal's entry row:
    // its kind, where from, where to picked from their lists, its amount.
    static void typePaymentInJournal(frmSiire& j, const QString& supplier, const QString& amount)
    {
        const int row = j.Grid1->Rows() - 1;
        const QString store = G().TenpoName[0];
        for (const auto& [col, picker, name] : {std::tuple{2, j.Combo6, QStringLiteral("支払い")},
                                                std::tuple{3, j.Combo2, store}, std::tuple{7, j.Combo1, supplier}}) {
            ::clickCell(j.Grid1, row, col);
            ASSERT_EQ(QApplication::focusWidget(), picker);
            pressKey(picker, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(picker->view()->isVisible());
            for (int i = 0; i < 12 && picker->view()->currentIndex().data().toString() != name; ++i)
                pressAtFocus(Qt::Key_Down);
            pressAtFocus(Qt::Key_Return);
            ASSERT_EQ(j.Grid1->TextMatrix(row, col), name);
        }
        correctInJournal(j, row, amount);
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
