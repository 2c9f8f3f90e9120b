// A saved payslip keeps its orders under their own items: the order items
// moved or deleted in their window after the payslip was saved, the payslip
// window and the payslip list's order CSV still show each item's count and
// back where they were, and the payslip's totals as saved. A payslip file
// saved before the items were kept beside the figures reads as it always
// did.
#include "ItiranFixture.h"

#include "CommonDialogDouble.h"
#include "CsvReader.h"
#include "ItiranOutputs.h"
#include "OlderPayslipMonths.h"
#include "Runtime.h"
#include "frmFRT.h"
#include "frmMItiran.h"
#include "frmMeisai2.h"

#include <QFile>
#include <functional>
#include <map>

namespace {

// An item's figures as an output shows them: on the payslip its count in
// the rows 前期, 後期, 合計; in the order CSV her count and back.
using Shown = std::map<QString, QStringList>;

const QString kCount = QStringLiteral("#####0.#"); // an order count on the payslip

class SavedOrderItems : public ItiranTest {
protected:
    void SetUp() override
    {
        ItiranTest::SetUp();
        G().KyuOpt[4] = 0; // order backs by the items' fixed backs
        listItems();
        order(dayOf(3), 0, 60, 1);  // A (id 1): one A in the first half
        order(dayOf(20), 0, 61, 9); // nine B in the second
    }

    // A ×1 at a fixed back of 2,000, B ×9 at 200 (1,800), C unsold.
    void listItems()
    {
        auto& g = G();
        g.FrtCount = 0;
        g.FrtData = {};
        const char* names[3] = {"A", "B", "C"};
        const float backs[3] = {2000, 200, 50};
        for (int i = 0; i < 3; ++i)
            g.FrtData[size_t(addItem(60 + i, 1, 1000, backs[i]))].Name = QString::fromUtf8(names[i]);
    }

    QString dat2() const { return monthFile(storeFolder(0).value(), "", year, month, ".dat2"); }

    // Her payslip (roster index 0) on the payslip window; `look` reads it.
    void onHerPayslip(const std::function<void(frmMeisai2&)>& look)
    {
        G().YomiYear = G().YomiMonth = 0;
        frmMeisai2 w;
        ASSERT_TRUE(w.showModeless());
        w.Combo2->setListIndex(G().MeiboCount - 1);
        ASSERT_EQ(w.Combo2->Text(), QStringLiteral("ﾃｽﾄ1"));
        look(w);
        closeDropping(&w);
        EXPECT_FALSE(w.isLoaded());
    }
    void saveHerPayslip()
    {
        QFile::remove(dat2());
        onHerPayslip([](frmMeisai2& w) { w.Command3_Click(); });
        ASSERT_EQ(yomiMeisai(dat2()), ReadStatus::Ok);
        ASSERT_GE(findMeisai(1), 0);
    }

    // Her orders on the payslip window by the heading of their column, and
    // the payslip's totals: the order backs, gross and net pay.
    std::pair<Shown, QStringList> payslip()
    {
        Shown items;
        QStringList totals;
        onHerPayslip([&](frmMeisai2& w) {
            for (int c = slipOrderCol(0); c < w.Grid2->Cols(); ++c)
                items[w.Grid2->TextMatrix(0, c)] = {w.Grid2->TextMatrix(1, c), w.Grid2->TextMatrix(2, c),
                                                    w.Grid2->TextMatrix(3, c)};
            for (int r = 1; r <= 3; ++r) totals << w.Grid4->TextMatrix(r, 3);
            totals << w.Label12->text() << w.Label13->text();
        });
        return {items, totals};
    }

    // Her line of the whole month's order CSV, by item: count and back; the
    // items in the order of the file's columns.
    std::pair<Shown, QStringList> orderCsv()
    {
        G().YomiYear = G().YomiMonth = 0;
        frmMItiran f;
        EXPECT_TRUE(f.showModeless());
        f.Option2[2]->setValue(true); // 全期
        CommonDialogDouble dialogs;
        const QString path = drive.path() + "/orders.csv";
        QFile::remove(path);
        dialogs.saveAnswers = {path};
        {
            MsgBoxScript script;
            script.expect(QStringLiteral("ファイル処理に成功しました"), Msg::OK);
            f.Command18_Click();
        }
        EXPECT_TRUE(f.Unload());
        const auto rows = readCsvRows(decodeRecordBytes(readBytes(path)));
        Shown items;
        QStringList order;
        if (!rows || rows->size() < 3) return {};
        const QStringList& head = (*rows)[1];
        const QStringList* her = nullptr;
        for (const QStringList& r : *rows)
            if (r.value(0) == QStringLiteral("山田花子; ﾃｽﾄ1")) her = &r;
        EXPECT_NE(her, nullptr);
        if (!her) return {};
        const int n = (int(head.size()) - 1 - kOrderCounts - kOrderAmounts) / 2;
        for (int k = 0; k < n; ++k) {
            const int count = 1 + kOrderCounts + k, back = 1 + kOrderCounts + n + kOrderAmounts + k;
            order << head[count];
            EXPECT_EQ(head[back], head[count]);
            items[head[count]] = {her->value(count), her->value(back)};
        }
        return {items, order};
    }

    // The order items changed in their window as the clerk does, kept at
    // closing.
    void inOrderItems(const std::function<void(frmFRT&)>& change)
    {
        frmFRT f;
        ASSERT_TRUE(f.showModeless());
        change(f);
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Yes, "確認");
        EXPECT_TRUE(f.Unload());
    }

    // B (row 1) deleted in the order items' window, both questions answered
    // OK.
    static void deleteB(frmFRT& f)
    {
        f.List1->setListIndex(1);
        MsgBoxScript script;
        script
            .expect(QStringLiteral("オーダー項目「B」を削除します。日報にこの項目で入力した本数は日報に表示されなくなり、"
                                   "これから計算する給料やポイント・集計にも数えられません"
                                   "（同じ名前で新規追加し直しても元には戻りません）。"
                                   "保存済みの給料明細では、この項目の本数とバックは合計にそのまま残り、"
                                   "ほかの項目の欄に移ることはありません。本当に削除しますか？"),
                    Msg::OK, "削除", Msg::OKCancel | Msg::Critical)
            .expect("本当に削除しますか？", Msg::OK, "再確認");
        f.cmdname_Click(1);
    }

    // The file as a payslip file saved before the order items were kept:
    // each record's items (the last block) cut off.
    void asAnOlderFile()
    {
        ASSERT_EQ(yomiMeisai(dat2()), ReadStatus::Ok);
        qsizetype drop = 0;
        // The order items (and after them the insurances, what the tax was
        // worked out with and what the payslip was paid under) no older file
        // holds.
        for (int r = 0; r < G().MeisaiCount; ++r) {
            const MeisaiRec& m = G().MeisaiData[size_t(r)];
            drop += 4 + m.OrderItemCount + m.HokenCount + m.KazeiCount + m.KikanCount;
        }
        const QByteArray bytes = readBytes(dat2());
        qsizetype keep = bytes.count('\n') - drop, at = 0;
        while (keep-- > 0) at = bytes.indexOf('\n', at) + 1;
        writeBytes(dat2(), bytes.left(at));
    }
};

TEST_F(SavedOrderItems, OrdersStayUnderTheirItemsWhateverTheListDoes)
{
    struct Case {
        const char* what;
        std::function<void(frmFRT&)> change;
        QStringList columns; // the items' columns after the change
    };
    const Case cases[] = {
        {"B moved first with ∧",
         [](frmFRT& f) {
             f.List1->setListIndex(1);
             f.Command4_Click(0);
         },
         {"B", "A", "C"}},
        {"B deleted", deleteB, {"A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listItems();
        writeFiles();
        saveHerPayslip();
        const auto [slip, slipTotals] = payslip();
        const auto [csv, csvOrder] = orderCsv();
        ASSERT_EQ(csvOrder, (QStringList{"A", "B", "C"}));
        EXPECT_EQ(slip.at("A")[0], Format(1, kCount));
        EXPECT_EQ(slip.at("B")[1], Format(9, kCount));
        EXPECT_EQ(csv.at("A"), (QStringList{"1", "2000"}));
        EXPECT_EQ(csv.at("B"), (QStringList{"9", "1800"}));

        inOrderItems(c.change);
        const auto [slipAfter, slipTotalsAfter] = payslip();
        const auto [csvAfter, csvOrderAfter] = orderCsv();
        EXPECT_EQ(csvOrderAfter, c.columns);
        Shown slipKept = slip, csvKept = csv;
        if (!c.columns.contains("B")) {
            slipKept.erase("B");
            csvKept.erase("B");
        }
        EXPECT_EQ(slipAfter, slipKept);
        EXPECT_EQ(csvAfter, csvKept);
        // The totals as saved: a deleted item's back stays in them.
        EXPECT_EQ(slipTotalsAfter, slipTotals);
        EXPECT_EQ(slipTotals[2], QStringLiteral("3800"));
    }
}

// A file saved before the items were kept beside the figures reads as it
// always did: by the items' places in the list.
TEST_F(SavedOrderItems, AFileWithoutTheItemsReadsByPlace)
{
    writeFiles();
    saveHerPayslip();
    const auto slip = payslip();
    const auto csv = orderCsv();
    asAnOlderFile();
    ASSERT_EQ(yomiMeisai(dat2()), ReadStatus::Ok);
    EXPECT_EQ(G().MeisaiData[size_t(findMeisai(1))].OrderItemCount, 0);
    EXPECT_EQ(payslip(), slip);
    EXPECT_EQ(orderCsv(), csv);
}

// A month saved before the items were kept beside its figures keeps its
// orders under their own items through changes of the order list: B
// deleted, then C moved first, the payslip reopened and saved again: A
// keeps its 1 and C its 3, on the payslip and in the order CSV (read by
// the places of the items, A would show B's 9 and C nothing).
TEST_F(SavedOrderItems, AnOlderMonthKeepsItsOrdersUnderTheirItems)
{
    order(dayOf(3), 0, 62, 3); // three C in the first half
    writeFiles();
    saveHerPayslip();
    asAnOlderFile();
    inOrderItems(deleteB);
    // The month keeps its items from the delete on.
    ASSERT_EQ(yomiMeisai(dat2()), ReadStatus::Ok);
    EXPECT_GT(G().MeisaiData[size_t(findMeisai(1))].OrderItemCount, 0);
    inOrderItems([](frmFRT& f) {
        f.List1->setListIndex(1);
        f.Command4_Click(2); // C to the top
    });
    const auto [slip, slipTotals] = payslip();
    EXPECT_EQ(slip.at("A")[0], Format(1, kCount));
    EXPECT_EQ(slip.at("C")[0], Format(3, kCount));
    onHerPayslip([](frmMeisai2& w) { w.Command3_Click(); });
    const auto [csv, csvOrder] = orderCsv();
    EXPECT_EQ(csvOrder, (QStringList{"C", "A"}));
    EXPECT_EQ(csv.at("A"), (QStringList{"1", "2000"}));
    EXPECT_EQ(csv.at("C"), (QStringList{"3", "150"}));
    // The totals as saved first: B's back stays in them.
    EXPECT_EQ(payslip().second, slipTotals);
}

// A payslip month that cannot be read refuses the save of a list that
// changes the items' places, naming the month: the list and every month
// stay as they were, the change on screen until the clerk drops it.
TEST_F(SavedOrderItems, AMonthThatCannotBeReadRefusesTheChange)
{
    writeFiles();
    saveHerPayslip();
    asAnOlderFile();
    const QString damaged = monthFile(storeFolder(0).value(), "", year, month - 1, ".dat2");
    writeBytes(damaged, "壊れた\r\n");
    const QString list = storeFolder(0).value() + "frt.dat";
    const QByteArray listBytes = readBytes(list), monthBytes = readBytes(dat2());
    frmFRT f;
    ASSERT_TRUE(f.showModeless());
    f.List1->setListIndex(1);
    f.Command4_Click(0); // B first
    drive.messages.clear();
    {
        MsgBoxScript script;
        script.expect("データを保存しますか", Msg::Yes, "確認");
        EXPECT_FALSE(f.Unload());
    }
    EXPECT_EQ(drive.messages,
              QStringList{olderMonthRefusedMessage(year, month - 1, damaged, QStringLiteral("ファイルが壊れています"))});
    EXPECT_EQ(drive.damagedNotices.size(), 1);
    EXPECT_EQ(readBytes(list), listBytes);
    EXPECT_EQ(readBytes(dat2()), monthBytes);
    EXPECT_TRUE(f.changed());
    MsgBoxScript script;
    script.expect("データを保存しますか", Msg::No, "確認");
    EXPECT_TRUE(f.Unload());
}

} // namespace
