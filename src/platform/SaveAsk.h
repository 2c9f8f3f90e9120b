// The save questions of a window that holds what its files do not (each
// window asks only then, by its one comparison: KeptAsSaved, recordfiles).
//
// The two-step save question: the window's own question (Yes / No /
// Cancel, titled "保存確認"); No asks again "本当に保存しませんか？…"
// ("保存再確認"), where Yes drops the changes and No cancels.
#pragma once

#include <QString>
#include <functional>

enum class SaveChoice { Save, Drop, Cancel };

SaveChoice askSaveOrDrop(const QString& question);

// The one-step question "データを保存しますか" (Yes / No / Cancel, titled "確認").
SaveChoice askSaveData();

// That question with its answer carried out: Yes runs `save`, No drops what
// the window holds. False when the caller must stop (Cancel, or a save that
// failed and was reported).
bool saveDataOrDrop(const std::function<bool()>& save);

// The one-step question as a window that holds a month asks it before a
// step that would drop what it holds (another day's month, store or year,
// the closing): a figure still waiting in a box of `window` taken first (a
// refusal stops the step, the clerk in the box); then the question, only
// while `changed()` (the window differs from its files), Yes running
// `save`. Whether the step may go on.
class FormBase;
bool saveDataBeforeStep(FormBase& window, const std::function<bool()>& changed, const std::function<bool()>& save);

// The two-step question with its answer carried out: on Save the result of
// `save`, true on Drop, false on Cancel. True means the caller may go on.
bool saveOrDrop(const QString& question, const std::function<bool()>& save);
