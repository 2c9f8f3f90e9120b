// The employee card opened from a window that is no roster window (the
// shift table, the payslip), and the roster's save question such a window
// asks, from here alone: 「名簿のデータの変更を保存しますか」 (Yes / No,
// titled 確認).
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

enum class RosterAnswer {
    AsFound, // nothing to ask: the roster is what it was
    Saved,   // Yes, and the save stands
    NotSaved, // Yes, and the save failed (told): the roster stays as edited
    PutBack, // No: the roster put back
};

// The question with its answer carried out: Yes runs `save` (the window's
// own save of the roster), No runs `putBack`.
RosterAnswer askRosterSave(const std::function<bool()>& save, const std::function<void()>& putBack);

// Opens the employee card (PersCaller 1) on the person `personId`
// (kNewPerson: a new one) of the store `store`, whose roster is loaded, its
// file `rosterFile`. The question follows only when the card left the
// roster other than it found it (what meibo.dat would hold, before and
// after: KeptAsSaved); No puts back the roster the card found.
RosterAnswer employeeCardFrom(QWidget* parent, qint32 personId, int store, const std::optional<QString>& rosterFile,
                              const std::function<bool()>& save);
