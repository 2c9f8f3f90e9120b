// The program's start: splash, today's date, the data drive, the folder tree
// of a first installation, password and login, the data choice, the sample
// data, the ID counters and the options; then the main menu.
#pragma once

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
// a crash interrupted (see finishInterruptedCopy) and tells the user. False
// when the data folder is missing and could not be put back (the start-up
// then stops, so that no fresh installation is made beside the data).
bool finishInterruptedCopies();
// Before the data folder is locked: when it is missing, puts back the
// folder a copy over it left aside (finishInterruptedCopy) and tells the
// user. False when it is missing and could not be put back (the start then
// stops, so that no fresh folder is made and locked in its place).
bool putBackMissingDataFolder();

// The folders of a first installation, relative to the drive, in the order
// they are made.
QStringList firstInstallationFolders();
// Makes those folders (a folder that already exists is left as it is) and
// writes ttid.dat with the counters in memory into both roots.
void createFirstInstallation();

enum class StartOutcome { MainMenu, Stop };
// The start-up from today's date to the options, with G().Drive already
// set: folder tree, password file, login, data choice, sample data, ID
// counters and options of the chosen root. Stop: the password file was
// damaged or unreadable (nobody gets in), the login was cancelled, the
// ID counters could not be read, or an interrupted copy left the data folder
// missing (the message was shown). `dataFolderMade`: the start's lock has
// just made the data folder, so this is a first installation.
StartOutcome startUp(const QDate& today = QDate::currentDate(), bool dataFolderMade = false);

// Reads ttid.dat and opt.dat of the current data root. A damaged ttid.dat
// (its copy kept) gives counters raised to the largest IDs in the data,
// written back, and a message. A missing opt.dat is replaced by one tax row
// (2000-01-01, 5 %), which is written there; a damaged or unreadable one
// gives that row in memory only. Returns false when ttid.dat could not be
// read and that is not tolerated: the message has then been shown and the
// program is to end.
bool readCountersAndOptions(bool toleratingMissingIds);

inline const char idFileFailedMessage[] = "IDファイルのオープンに失敗しました。もう一度起動しなおしてください";
