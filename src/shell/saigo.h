// The shutdown: run by the main menu's Form_QueryUnload, however it closes.
//
// 1. The ID counters go to ttid.dat of the current data root (real or
//    sample); not after a recovery in this run, whose restored ttid.dat
//    must stay as restored.
// 2. Every other loaded window is unloaded.
// 3. Unless minimized, the main window's left, top, width and height go to
//    the settings "MainLeft", "MainTop", "MainWidth", "MainHeight" (twips).
// 4. The backup question; on Yes the real data root is copied over
//    Drive/vorndalbu (built aside and swapped in when complete; a failure
//    before the swap leaves the earlier backup as it was, one after it says
//    where the backup now is, each reported before the end, and so is a
//    folder the copy no longer needs that it could not remove).
#pragma once

#include "BackupCopy.h"

class QWidget;

void saigo(QWidget* mainWindow);

inline const char backupQuestion[] =
    "バックアップに上書きしますか？\rエラーが出た場合は上書きしないでください。保存する場合は「はい」を押してください。";
inline const char backupQuestionTitle[] = "バックアップの確認";
inline const char shutdownCopyFailedMessage[] =
    "バックアップフォルダへの上書きに失敗しました。以前のバックアップはそのまま残っています。";
// The copy failed once it had replaced the backup folder (where the backup
// now is is said after the reason): the copy stands in its place, or the
// backup folder is missing until the next start puts one there.
inline const char shutdownCopyInPlaceMessage[] =
    "バックアップフォルダをコピーした内容に入れ替えましたが、最後まで済みませんでした。";
inline const char shutdownCopyUnfinishedMessage[] = "バックアップフォルダへの上書きは最後まで済みませんでした。";
// The copy made, with a folder it no longer needs that it could not remove.
inline const char shutdownCopyLeftOverMessage[] = "バックアップフォルダへの上書きは済みました。";
// The words of every outcome of the copy at exit.
CopyOutcomeWords shutdownCopyWords();
