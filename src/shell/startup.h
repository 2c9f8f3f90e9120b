// The program's start: splash, today's date, the data drive and its lock
// (DriveLock.h: the drive folder's, then the data folder's, with a data
// folder a crash left aside put back in between), the folder tree of a
// first installation, password and login, the data choice, the sample data,
// the ID counters and the options; then the main menu.
#pragma once

#include "BackupCopy.h"

#include <QDate>
#include <QStringList>

class QApplication;

// Runs the whole program; returns the exit code.
int runLumora(QApplication& app);

// Shows the notices of the record files (damaged file kept aside, failed
// write) as message boxes.
void installRecordNotices();
// Tells the user (once per name) of a store whose name cannot be its folder.
void installStoreNotice();
// Puts a print to a file (a PDF) in place through the program's one atomic
// save, writeFileAtomically, as every other writer (its failure told by the
// write-failure notice).
void installPrintFileWriter();

// Finishes or undoes a copy over the data folder or the backup folder that
// a crash interrupted (see finishInterruptedCopy) and tells the user; a
// backup on another drive likewise, unless another program is writing it.
// False when the data folder is missing and could not be put back, a look
// at it failed (told with its reason), or another program's lock holds a
// copy over it, under way (the start-up then stops, so that no fresh
// installation is made beside the data). A folder beside a whole data folder
// that cannot be removed or looked at is named, and the start goes on.
bool finishInterruptedCopies();
// Under the drive's lock, before the data folder is locked: when it is
// missing, puts back the folder a copy over it left aside
// (finishInterruptedCopy) and tells the user. Failed (told): it could not be
// put back, or a look that would tell failed (with its reason), and the
// start stops, so that no fresh folder is made and locked in its place.
// Held: another program's lock holds a copy over it, under way (a
// recovery): the start ends as "already running", nothing touched.
InterruptedCopy putBackMissingDataFolder();

// The folders of a first installation, relative to the drive, in the order
// they are made.
QStringList firstInstallationFolders();
// Whether the real data root holds an installation: a password file or an
// ID file (anything under either name). What is on disk decides, not which
// start made the folder.
bool hasInstallation();
// Makes those folders (a folder that already exists is left as it is),
// flushes them to disk, and writes ttid.dat with the counters in memory into
// the sample root and then, last, into the real root. False when a folder
// could not be made or flushed (the message shown) or a ttid.dat not
// written (its notice shown): the next start makes the installation again.
bool createFirstInstallation();

enum class StartOutcome { MainMenu, Stop };
// The start-up from today's date to the options, with G().Drive already
// set (and the program's lock taken, by runLumora): unfinished copies and
// saves, the first installation of a data folder without one, password
// file, login, data choice, sample data, ID counters and options of the
// chosen root. Stop: the password file was damaged or unreadable (nobody
// gets in), the login was cancelled, the ID counters could not be read, the
// first installation could not be made, or an interrupted copy left the
// data folder missing (the message was shown).
StartOutcome startUp(const QDate& today = QDate::currentDate());

// Reads ttid.dat and opt.dat of the current data root. A damaged ttid.dat
// (its copy kept) gives counters raised to the largest IDs in the data,
// written back, and a message. A missing opt.dat is replaced by one tax row
// (2000-01-01, 5 %), which is written there; a damaged or unreadable one
// gives that row in memory only. Returns false when ttid.dat could not be
// read and that is not tolerated: the message has then been shown and the
// program is to end.
bool readCountersAndOptions(bool toleratingMissingIds);

inline const char idFileFailedMessage[] = "IDファイルのオープンに失敗しました。もう一度起動しなおしてください";
