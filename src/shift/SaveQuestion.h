// The save question of a changed shift plan, asked before a store change,
// a month change, the closing or the employee card drop the plan:
// "<store>のシフトの内容に変更があります。保存しますか？" (Yes / No / Cancel);
// No asks again "本当に保存しませんか？…" (Yes drops the changes, No
// cancels).
#pragma once

#include "SaveAsk.h"

#include <QString>
#include <functional>

// The whole step for a plan whose changed flag is `changed` (1 = changed):
// nothing to ask when it is not 1; otherwise the question, and on Yes the
// save. Returns true when the caller may go on (saved, dropped or nothing
// changed); false when it must stop (Cancel, or a save that failed), with
// the changed flag kept at 1.
bool saveOrDropPlan(int& changed, const QString& storeName, const std::function<bool()>& save);
