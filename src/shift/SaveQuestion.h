// The save question of a changed shift plan, asked before a store change,
// a month change, the closing or the employee card drop the plan:
// "<store>のシフトの内容に変更があります。保存しますか？" (Yes / No / Cancel);
// No asks again "本当に保存しませんか？…" (Yes drops the changes, No
// cancels).
#pragma once

#include "SaveAsk.h"

#include <QString>
#include <functional>

// The question for a plan that differs from its files, and on Yes the save.
// Returns true when the caller may go on (saved or dropped); false when it
// must stop (Cancel, or a save that failed).
bool saveOrDropPlan(const QString& storeName, const std::function<bool()>& save);
