// A person's four monthly insurances (MeiboRec.Hoken 0..3: health,
// pension, pension fund, labour insurance), typed on the employee card and
// the payslip window, shown there, on the payslip's papers, the payslip
// list and the income-tax list, and deducted by the pay computation.
#pragma once

#include "FieldRange.h"

namespace pay {

// An insurance as the clerk types it: whole yen (a typed fraction is
// refused).
inline constexpr FieldRange kInsuranceField = kWholeYenField;

// An insurance as every window and paper shows it and the pay computation
// deducts it: the stored amount in whole yen as "######" writes it (a half
// away from zero: 5000.5 is 5001; 0 when not finite). An amount an earlier
// version stored with a fraction stays in the record as it is until the
// clerk types another; the card, the payslip and every list use this one
// figure of it.
double insuranceAmount(double stored);

} // namespace pay
