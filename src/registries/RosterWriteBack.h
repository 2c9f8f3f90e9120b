// The roster of a list window that edits persons in place (the payslip
// list's payment methods, the income-tax list's declarations and
// dependants) written back to its meibo.dat, from here alone.
//
// Written only while a person changed differs from the file (RosterEdits:
// a method, a declaration or a number of dependants changed and changed
// back writes nothing), with the ID counters, as every save of the roster.
// When the save leaves the file as it was (not saved, or undone by the next
// start), the clerk is asked `goOnWithout` (Yes / No, No the default): Yes
// goes on with the persons put back as the file holds them; No keeps the
// change and the step that asked stays (false). A roster without a file to
// write (none loaded, or its read was damaged: `rosterFile` none) is never
// written.
#pragma once

#include <QString>
#include <optional>

class RosterEdits;

bool writeRosterBack(const std::optional<QString>& rosterFile, RosterEdits& edits, const QString& goOnWithout);
