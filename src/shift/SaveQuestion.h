// The save question of a changed shift plan, asked before a store change,
// a month change, the closing or the employee card drop the plan:
// "<store>のシフトの内容に変更があります。保存しますか？" (Yes / No / Cancel);
// No asks again "本当に保存しませんか？…" (Yes drops the changes, No
// cancels).
#pragma once

#include <QString>

enum class SaveChoice { Save, Drop, Cancel };

SaveChoice askShiftSaveQuestion(const QString& storeName);
