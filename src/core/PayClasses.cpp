/*
 * Sorts pay class numbers into wage schemes with range checks and small maps that share no state,
 * the fixed-wage test and the class names being built on the other functions' results.
 */
#include "PayClasses.h"

namespace pay {

int contractGroup(int payClass)
{
    if (payClass == 0 || payClass == 5) return 0;
    if (payClass == 1 || payClass == 6) return 1;
    return 2;
}

int rateTableOf(int payClass)
{
    switch (payClass) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    case 7: return 6;
    case 9: return 7;
    default: return -1;
    }
}

bool isDailyClass(int payClass) { return payClass >= 5 && payClass <= 9; }

bool isPartTimeB(int payClass) { return payClass == 3 || payClass == 8; }

// rateTableOf gives -1 both for a fixed wage and for no class chosen, so the check against 0 keeps
// -1 from counting as a fixed wage.
bool isFixedWageClass(int payClass) { return payClass >= 0 && rateTableOf(payClass) < 0; }

bool isHourlyOrDailyClass(int payClass) { return payClass >= 0 && payClass <= 9; }

int specialHourlyNo(int payClass) { return payClass >= 10 && payClass <= 15 ? payClass - 9 : 0; }

int guaranteedHourlyNo(int payClass) { return payClass >= 16 && payClass < kPayClasses ? payClass - 15 : 0; }

QString payClassName(int payClass)
{
    static const char* const kNames[10] = {"レギュラー時給", "セミレギュラー時給", "アルバイトA時給", "アルバイトB時給",
                                           "アルバイトC時給", "レギュラー日給",     "セミレギュラー日給", "アルバイトA日給",
                                           "アルバイトB日給", "アルバイトC日給"};
    if (isHourlyOrDailyClass(payClass)) return QString::fromUtf8(kNames[payClass]);
    // Each number is 0 outside its own range, so a class falls through to the next test: 17 gives
    // 0 here, then 17 - 15 = 2 and "保障時給2".
    if (const int n = specialHourlyNo(payClass)) return QStringLiteral("特別時給") + QString::number(n);
    if (const int n = guaranteedHourlyNo(payClass)) return QStringLiteral("保障時給") + QString::number(n);
    return QString();
}

} // namespace pay
