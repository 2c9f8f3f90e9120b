// The two-step save question of a window with unsaved changes: the window's
// own question (Yes / No / Cancel, titled "保存確認"); No asks again
// "本当に保存しませんか？…" ("保存再確認"), where Yes drops the changes and
// No cancels.
#pragma once

#include <QString>
#include <functional>

enum class SaveChoice { Save, Drop, Cancel };

SaveChoice askSaveOrDrop(const QString& question);

// The question with its answer carried out: on Save the result of `save`,
// true on Drop, false on Cancel. True means the caller may go on.
bool saveOrDrop(const QString& question, const std::function<bool()>& save);
