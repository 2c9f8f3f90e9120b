// A person's income-tax declaration: the hostess rule (MeiboRec.HostessKazei),
// the dependants (MeiboRec.FuyouSu) and their declaration
// (MeiboRec.FuyouSinkoku), read one way by the employee card, the payslip
// window, the pay computation, the income-tax rule and the income-tax list.
#pragma once

#include "FieldRange.h"

#include <QString>
#include <QtGlobal>

namespace pay {

// The number of dependants a clerk can give: a whole number, 0 to 7 (the
// withholding table's columns). A value stored by an earlier version outside
// it is shown and used as it is, but never typed.
inline constexpr FieldRange kDependantsField{0, 7, true};

// Dependants are declared (扶養申告あり, withholding column 甲) when the flag
// is 1; any other value is no declaration (column 乙).
constexpr bool dependantsDeclared(qint16 fuyouSinkoku) { return fuyouSinkoku == 1; }

// The hostess rule of income tax applies when the flag is 1; any other
// value is the withholding table (column 甲 or 乙 by the declaration).
constexpr bool hostessTaxed(qint16 hostessKazei) { return hostessKazei == 1; }

// A person's declaration as the income-tax list shows and edits it, in the
// order of its editor's choices: the hostess rule, no declaration (乙),
// dependants declared (甲).
enum class TaxDeclaration { Hostess = 0, None = 1, Declared = 2 };
inline constexpr TaxDeclaration kTaxDeclarations[] = {TaxDeclaration::Hostess, TaxDeclaration::None,
                                                      TaxDeclaration::Declared};

constexpr TaxDeclaration taxDeclaration(qint16 hostessKazei, qint16 fuyouSinkoku)
{
    if (hostessTaxed(hostessKazei)) return TaxDeclaration::Hostess;
    return dependantsDeclared(fuyouSinkoku) ? TaxDeclaration::Declared : TaxDeclaration::None;
}

// The list's caption of a declaration: "ホステス", "無し", "あり".
inline QString taxDeclarationCaption(TaxDeclaration d)
{
    switch (d) {
    case TaxDeclaration::Hostess: return QStringLiteral("ホステス");
    case TaxDeclaration::Declared: return QStringLiteral("あり");
    case TaxDeclaration::None: break;
    }
    return QStringLiteral("無し");
}

// The flags of a declaration chosen: the hostess rule leaves the dependants'
// declaration as it was; the other two end the hostess rule.
constexpr void setTaxDeclaration(TaxDeclaration d, qint16& hostessKazei, qint16& fuyouSinkoku)
{
    if (d == TaxDeclaration::Hostess) {
        hostessKazei = 1;
        return;
    }
    hostessKazei = 0;
    fuyouSinkoku = d == TaxDeclaration::Declared ? 1 : 0;
}

} // namespace pay
