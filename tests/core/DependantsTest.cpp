// A person's income-tax declaration read from its two flags, named and
// chosen as the income-tax list does, the same for every flag an earlier
// version may have left.
#include "Dependants.h"

#include <gtest/gtest.h>

using pay::TaxDeclaration;

TEST(TaxDeclaration, ReadFromTheFlagsAndChosenBack)
{
    struct Case {
        qint16 hostess, declared;
        TaxDeclaration d;
        const char* caption;
    };
    const Case cases[] = {
        {1, 0, TaxDeclaration::Hostess, "ホステス"}, {1, 1, TaxDeclaration::Hostess, "ホステス"},
        {0, 1, TaxDeclaration::Declared, "あり"},   {0, 0, TaxDeclaration::None, "無し"},
        {2, 1, TaxDeclaration::Declared, "あり"},   {-1, 2, TaxDeclaration::None, "無し"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hostess << ", " << c.declared);
        EXPECT_EQ(pay::taxDeclaration(c.hostess, c.declared), c.d);
        EXPECT_EQ(pay::hostessTaxed(c.hostess), c.d == TaxDeclaration::Hostess);
        EXPECT_EQ(pay::taxDeclarationCaption(c.d), QString::fromUtf8(c.caption));
        // Each choice gives flags that read as it; the hostess rule keeps
        // the declaration beneath it.
        for (const TaxDeclaration chosen : pay::kTaxDeclarations) {
            qint16 h = c.hostess, f = c.declared;
            pay::setTaxDeclaration(chosen, h, f);
            EXPECT_EQ(pay::taxDeclaration(h, f), chosen);
            if (chosen == TaxDeclaration::Hostess) {
                EXPECT_EQ(f, c.declared);
            }
        }
    }
}
