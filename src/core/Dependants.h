// A person's dependants (MeiboRec.FuyouSu) and their declaration
// (MeiboRec.FuyouSinkoku), read one way by the employee card, the payslip
// window, the pay computation, the income-tax rule and the income-tax list.
#pragma once

#include "FieldRange.h"

#include <QtGlobal>

namespace pay {

// The number of dependants a clerk can give: a whole number, 0 to 7 (the
// withholding table's columns). A value stored by an earlier version outside
// it is shown and used as it is, but never typed.
inline constexpr FieldRange kDependantsField{0, 7, true};

// Dependants are declared (扶養申告あり, withholding column 甲) when the flag
// is 1; any other value is no declaration (column 乙).
constexpr bool dependantsDeclared(qint16 fuyouSinkoku) { return fuyouSinkoku == 1; }

} // namespace pay
