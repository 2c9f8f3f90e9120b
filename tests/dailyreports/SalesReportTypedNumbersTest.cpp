// What the clerk types into the sales report's number boxes and amount
// cells is read as the clerk means it: full-width digits are digits, a yen
// sign and grouping commas are taken, an empty box is 0. A text that is no
// number, or a number beyond its field (a double of the month file), is
// refused with what the box takes (its own range named), and the box keeps
// its value; so is a fraction where the box keeps whole yen (a money box
// shown "###,##0", a line's amount, booked into the journal) or a count (the
// guests), while the hours and the month's fixed costs take it, and a
// negative number where the box counts (the hours, the guests). The month
// file gets what the boxes show.
#include "FieldRange.h"
#include "SalesReportFixture.h"
#include "TypedNumber.h"

TEST_F(SalesReport, TypedNumbersAreReadAsMeantOrRefused)
{
    frmNippou2& f = open();
    struct Place {
        const char* what;
        std::function<TextBox*()> open;
        std::function<QString()> kept; // what the day holds, as the window shows it
        FieldRange field;
    };
    const Place places[] = {
        {"cash sales", [&] { return f.txt[5]; }, [&] { return f.boxes.text(5); }, kWholeYenField},
        {"hours", [&] { return f.txt[23]; }, [&] { return f.boxes.text(23); }, kHoursField},
        {"guests", [&] { return f.txt[13]; }, [&] { return f.boxes.text(13); }, kCountField},
        {"fixed costs", [&] { return f.Text1; }, [&] { return f.boxes.text1(); }, kMoneyField},
        {"a payout", [&] { f.clickCell(0, 1, 1); return f.Text25; }, [&] { return f.Grid2->TextMatrix(1, 1); },
         kWholeYenField},
        {"a credit sale", [&] { f.clickCell(3, 1, 1); return f.Text4; }, [&] { return f.Grid5->TextMatrix(1, 1); },
         kWholeYenField},
    };
    const std::pair<const char*, const char*> accepted[] = {
        {"１２３", "123"}, {"¥1000", "1000"}, {"￥２，５００", "2500"}, {"－５", "-5"},
        {"7.5", "7.5"},    {"", ""},          {"4321", "4321"},
    };
    const QString refused[] = {"abc", "0x10", "--5", "1e400", "12abc", QString(400, QLatin1Char('9')),
                               "1000000000000000"};
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        TextBox* box = p.open();
        for (const auto& [typed, kept] : accepted) {
            const bool fraction = QString::fromUtf8(typed).contains('.');
            const bool negative = QString::fromUtf8(kept).startsWith('-');
            const QString why = fraction && p.field.whole ? notWholeMessage(p.field)
                                : negative && p.field.lo >= 0 ? beyondFieldMessage(p.field)
                                                              : QString();
            const QString before = p.kept();
            MsgBoxScript s;
            if (!why.isEmpty()) s.expect(why, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            box->setText(QString::fromUtf8(typed));
            s.verify();
            const QString now = why.isEmpty() ? QString::fromUtf8(kept) : before;
            EXPECT_EQ(p.kept(), now) << typed;
            EXPECT_EQ(box->Text(), now) << typed;
        }
        for (const QString& typed : refused) {
            const bool number = readTypedNumber(typed).has_value(); // a number, beyond the field
            MsgBoxScript script;
            script.expect(number ? beyondFieldMessage(p.field) : notNumberMessage(p.field), Msg::OK, "Lumora",
                          Msg::OKOnly | Msg::Exclamation);
            box->setText(typed);
            EXPECT_EQ(box->Text(), "4321") << qPrintable(typed);
            EXPECT_EQ(p.kept(), "4321") << qPrintable(typed);
        }
    }
    EXPECT_EQ(f.boxes.text(7), "8642"); // 4321 cash + 4321 on credit
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        f.VSm->stepUp();
    }
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    const NippouDay& d = G().NippouData[10];
    EXPECT_EQ(d.Kingaku[5], 4321);
    EXPECT_EQ(d.Kingaku[23], 4321);
    EXPECT_EQ(d.Kingaku[13], 4321);
    EXPECT_EQ(G().NippouKoteihi, 4321);
    EXPECT_EQ(d.Siharai.Count, 1);
    EXPECT_EQ(d.Siharai.Kingaku[0], 4321);
    EXPECT_EQ(d.Urikake.Kingaku[0], 4321);
    EXPECT_EQ(d.Kingaku[7], 8642);
}
