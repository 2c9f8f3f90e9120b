// A payslip file whose insurance block is cut short is damaged: told and
// kept aside as every damaged month file is, never read as a payslip with
// fewer insurances.
#include "SlipFixture.h"

#include "KeyPresses.h"
#include "RecordCodec.h"

#include <QFile>

namespace {

class DamagedBlock : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0;
        MeiboRec& a = addPerson(1, 0);
        a.TennaiMei = QStringLiteral("あや");
        a.Hoken = {8000, 9000, 1000, 500};
        attend(dayOf(3), 1, 6, 1);
    }
    void press(QWidget* control)
    {
        makeActive(w.get());
        control->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
};

} // namespace

// Saved with 8,000 / 9,000 / 1,000 / 500, then the block cut to its first
// two amounts (its count 2), or one amount gone (its count 4): the file is
// told damaged and kept aside, the month shows as not saved (the roster's
// four insurances deducted, never 8,000 / 9,000 / 0 / 0), and a 保存 over it
// asks first.
TEST_F(DamagedBlock, AnInsuranceBlockCutShortIsToldAsDamage)
{
    open();
    press(w->Command3); // 保存
    const QString deducted = w->Label11->text();
    const QString net = w->Label13->text();
    ASSERT_EQ(deducted, QStringLiteral("18,500"));
    {
        MsgBoxScript none;
        press(w->Command5);
    }
    ASSERT_FALSE(w->isLoaded());
    const QByteArray saved = readBytes(dat2());
    const QList<QByteArray> lines = saved.split('\n');
    // The file's last blocks: her insurances (a count and four amounts),
    // then what her tax was worked out with (a count and three values) and
    // what she was paid under (a count and four values).
    const qsizetype at = lines.size() - 1 - 5 - 4 - 5;
    ASSERT_EQ(lines.mid(at, 5), (QList<QByteArray>{"4\r", "8000\r", "9000\r", "1000\r", "500\r"}));
    struct Cut {
        const char* what;
        QList<QByteArray> block;
    };
    for (const Cut& c : {Cut{"cut to two amounts", {"2\r", "8000\r", "9000\r"}},
                         Cut{"an amount gone", {"4\r", "8000\r", "9000\r", "500\r"}}}) {
        SCOPED_TRACE(c.what);
        QList<QByteArray> cut = lines;
        cut.remove(at, 5);
        for (qsizetype i = 0; i < c.block.size(); ++i) cut.insert(at + i, c.block[i]);
        writeBytes(dat2(), cut.join('\n'));
        drive.damagedNotices.clear();
        drive.saveOverDamagedQuestions.clear();
        open();
        EXPECT_EQ(drive.damagedNotices, QStringList{dat2()});
        EXPECT_FALSE(keptDamagedCopy(dat2()).isEmpty());
        EXPECT_EQ(w->Text8[2]->Text(), QStringLiteral("1000"));
        EXPECT_EQ(w->Text8[3]->Text(), QStringLiteral("500"));
        EXPECT_EQ(w->Label11->text(), deducted);
        EXPECT_EQ(w->Label13->text(), net);
        press(w->Command3); // 保存: asked first, No writes nothing
        EXPECT_EQ(drive.saveOverDamagedQuestions.size(), 1);
        EXPECT_EQ(readBytes(dat2()), cut.join('\n'));
        closeDropping(w.get());
        w.reset();
    }
}
