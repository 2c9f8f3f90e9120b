// How lateness and absences are fined: the salary settings' penalty option
// (option 3, "ペナルティー").
#pragma once

#include <QtGlobal>

namespace pay {

enum class FineMode {
    // "日報に直接金額で入力する": the daily report takes the fines as amounts.
    Amounts,
    // "時間・回数で入力し、自動計算する": the daily report takes minutes late and
    // absences; the pay computation fines them at KyuKingaku(19) per 30
    // minutes and KyuKingaku(21), (22) per absence.
    Computed,
    // "時間･回数だけ入力し手動計算する": the daily report takes minutes late and
    // absences only; their fines are entered on the payslip by hand.
    ByHand,
};

// The mode of the option's stored value: 0 Amounts, 1 Computed, any other
// value ByHand.
FineMode fineModeOf(qint32 option);

} // namespace pay
