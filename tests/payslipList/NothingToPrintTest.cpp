// Every output of the payslip list with nothing in it says so before any of
// its dialogs: no print settings, no period, no printer, no file dialog.
#include "../payengine/PayFixture.h"

#include "CommonDialogDouble.h"
#include "ModalDriver.h"
#include "MsgBoxScript.h"
#include "frmMItiran.h"
#include "frmPriMode.h"
#include "PrintItemChooser.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace {

// Fails the test on any window shown modally while it lives, and closes
// it, so that no test waits on a dialog that should not have come.
class NoDialogComes {
public:
    NoDialogComes()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible()) return;
            ADD_FAILURE() << "a dialog came: " << w->metaObject()->className();
            w->close();
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// A store paid in two halves, March 2027, with two employees.
class NothingToPrint : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.HantukiFlag = 1;
        g.TodayY = 2027;
        g.TodayM = 3;
        g.YusenTenpo = 0;
        addPerson(1, 0);
        addPerson(2, 0);
    }
    void open()
    {
        reload();
        G().YomiYear = G().YomiMonth = 0;
        ASSERT_TRUE(f.showModeless());
    }
    void TearDown() override
    {
        if (f.isLoaded()) f.Unload();
    }
    frmMItiran f;
};

const QString kNobody = QStringLiteral("給料明細一覧に載っている人がいないため、");

// Nobody worked: every output of the list says so at once.
TEST_F(NothingToPrint, AnEmptyListSaysSoBeforeAnyDialog)
{
    open();
    ASSERT_FALSE(f.list().holdsEmployees());
    struct Output {
        const char* button;
        std::function<void()> press;
        QString said;
    };
    const Output outputs[] = {
        {"明細の一括印刷1", [&] { f.Command1_Click(); }, kNobody + "印刷する給料明細がありません。"},
        {"明細の一括印刷2", [&] { f.Command9_Click(); }, kNobody + "印刷する給料明細がありません。"},
        {"一覧表印刷", [&] { f.Command2_Click(); }, kNobody + "印刷する一覧表がありません。"},
        {"CSVファイル変換", [&] { f.Command3_Click(); }, kNobody + "出力する一覧表がありません。"},
        {"オーダー一覧表印刷", [&] { f.Command8_Click(); }, kNobody + "印刷するオーダー一覧表がありません。"},
        {"オーダー一覧表CSV", [&] { f.Command18_Click(); }, kNobody + "出力するオーダー一覧表がありません。"},
        {"銀行別集計印刷", [&] { f.Command7_Click(); },
         QStringLiteral("振り込みで支払う人がいないため、印刷する銀行別集計がありません。")},
    };
    CommonDialogDouble dialogs;
    NoDialogComes noDialog;
    for (const Output& o : outputs) {
        SCOPED_TRACE(o.button);
        MsgBoxScript script;
        script.expect(o.said, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        o.press();
    }
    EXPECT_TRUE(dialogs.printerRequests.empty());
    EXPECT_TRUE(dialogs.saveRequests.empty());
}

// Listed employees without basic pay get no batch payslip: said before the
// choosers when no period would print one, and after the period chooser,
// before the printer, when the period chosen prints none.
TEST_F(NothingToPrint, TheBatchPayslipsSayWhenNobodyHasBasicPay)
{
    attend(dayOf(3), 1, 5);      // the first employee works in the first half only
    otherFine(dayOf(10), 2, 1000); // the second is listed for a fine alone
    open();
    ASSERT_TRUE(f.list().holdsEmployees());
    CommonDialogDouble dialogs;
    // The second half chosen: nobody has basic pay in it.
    auto chooseSecondHalf = [] {
        whenModalShown([](QWidget* w) {
            whenModalShown([](QWidget* m) {
                auto* period = qobject_cast<frmPriMode*>(m);
                ASSERT_NE(period, nullptr);
                period->Command1_Click(2); // 後期印刷
            });
            auto* items = qobject_cast<PrintItemChooser*>(w);
            ASSERT_NE(items, nullptr);
            items->Command1_Click();
        });
    };
    for (bool detailed : {false, true}) {
        SCOPED_TRACE(detailed ? "明細の一括印刷2" : "明細の一括印刷1");
        MsgBoxScript script;
        script.expect(QStringLiteral("選んだ期間に基本給のある人がいないため、印刷する給料明細がありません。"), Msg::OK);
        chooseSecondHalf();
        detailed ? f.Command9_Click() : f.Command1_Click();
    }
    EXPECT_TRUE(dialogs.printerRequests.empty());

    // Her hours taken off: nobody listed has basic pay in any period.
    f.Unload();
    dayOf(3).Ninzu = 0;
    open();
    ASSERT_TRUE(f.list().holdsEmployees());
    NoDialogComes noDialog;
    for (bool detailed : {false, true}) {
        MsgBoxScript script;
        script.expect(QStringLiteral("給料明細一覧に基本給のある人がいないため、印刷する給料明細がありません。"), Msg::OK);
        detailed ? f.Command9_Click() : f.Command1_Click();
    }
    EXPECT_TRUE(dialogs.printerRequests.empty());
}

} // namespace
