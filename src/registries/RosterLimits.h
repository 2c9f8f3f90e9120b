// The messages that refuse an addition beyond the capacities of the roster
// and of a wage history (kMeiboMax, kRirekiMax: the roster's state).
#pragma once

#include "state/RosterState.h" // kMeiboMax, kRirekiMax

#include <QString>

inline QString rosterFullMessage()
{
    return QStringLiteral("名簿には%1人までしか登録できません。これ以上追加できません。").arg(kMeiboMax);
}
inline QString historyFullMessage()
{
    return QStringLiteral("この履歴には%1件までしか登録できません。これ以上追加できません。").arg(kRirekiMax);
}
