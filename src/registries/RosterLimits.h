// Capacities of the roster and of a wage history, with the messages that
// refuse an addition beyond them.
#pragma once

#include <QString>

// MeiboData holds the records 0..1000.
constexpr int kMeiboMax = 1001;
// A wage history holds the entries 0..1000.
constexpr int kRirekiMax = 1001;

inline QString rosterFullMessage()
{
    return QStringLiteral("名簿には1001人までしか登録できません。これ以上追加できません。");
}
inline QString historyFullMessage()
{
    return QStringLiteral("この履歴には1001件までしか登録できません。これ以上追加できません。");
}
