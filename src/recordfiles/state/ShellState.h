// Start-up, password, data choice and the values the main menu hands to the
// windows it opens.
#pragma once

#include "Bounds.h"
#include <QString>

struct ShellState {
    // passw.dat (always in the real data root)
    QString Password;              // stored password form; empty = no login
    Arr<qint16, 1> DataSentaku{};  // 0: do-not-show flag (stored), 1: button chosen (0 real, 1 sample)
    QString PasswYobi;             // spare text, written back as read
    qint16 PassNew = 0;            // 1: passw.dat could not be read, the login stores the password

    // Main menu
    qint32 YusenTenpo = 0;   // preferred store: index into TenpoName
};
