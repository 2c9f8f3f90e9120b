/*
 * Places eleven check boxes from one table, whose order also gives the tab order, and leaves the
 * rest to PrintItemChooser.
 */
#include "frmSentaku2.h"

#include "TabChain.h"

namespace {

// In tab order after 店内名, OK and キャンセル.
const PrintItemChooser::Box kLayout[11] = {
    {1, "店内名", 510, 1410},      {0, "本名", 510, 780},         {12, "特別手当", 2910, 2040},
    {13, "皆勤手当", 2910, 1410},  {14, "同伴手当", 2910, 780},   {16, "寮費", 5310, 2670},
    {17, "その他控除", 5310, 3300}, {18, "納税準備金", 5310, 780}, {19, "日払い金", 5310, 1410},
    {20, "共益費", 5310, 2040},     {21, "交通費", 2910, 2670},
};

} // namespace

frmSentaku2::frmSentaku2(QWidget* parent)
    : PrintItemChooser({7965, 4830, 510, 150, 360, 3180, 4350, 3930, kLayout, kDefaults}, parent)
{
    // Check1 is indexed by flag, not by place in kLayout. The table's entry 0 (店内名, flag 1)
    // already heads the list, so the loop starts at 1 and 本名 (flag 0) follows キャンセル.
    QList<QWidget*> order = {Check1[1], Command1, Command2};
    for (int k = 1; k < 11; ++k) order.append(Check1[size_t(kLayout[k].index)]);
    setTabChain(this, order);
}

void frmSentaku2::Form_Load()
{
    // The focus is set after the base class's load, so that 店内名 has the last word.
    PrintItemChooser::Form_Load();
    Check1[1]->setFocus();
}
