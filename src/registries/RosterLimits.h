// The messages that refuse an addition beyond the capacities of the roster
// and of a wage history (kMeiboMax, kRirekiMax: the roster's state).
#pragma once

#include "state/RosterState.h" // kMeiboMax, kRirekiMax

#include <QString>

inline QString rosterFullMessage()
{
    return QStringLiteral("名簿には1001人までしか登録できません。これ以上追加できません。");
}
inline QString historyFullMessage()
{
    return QStringLiteral("この履歴には1001件までしか登録できません。これ以上追加できません。");
}
