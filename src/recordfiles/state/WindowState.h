// Values that windows hand to one another: list-editor rename dialogs, the
// employee card hand-over, print-dialog results and the like.
#pragma once

#include "Bounds.h"
#include <QString>

// The PersId that opens the employee card on a new person.
constexpr qint32 kNewPerson = 999999;

struct WindowState {
    // List editors and their rename dialogs.
    qint32 TourokuMode = 0;  // which list the shared editor serves: 0 stores, 1 managers, 2 account items, 3 sub-accounts
    qint32 HenkouIdx = 0;    // index of the entry to rename, set by the editor before it opens the dialog
    QString HenkouName;      // the name the rename dialog returns (the current name after a cancel)
    qint16 HojoHenkou = 0;   // list of frmMeibo2: 0 suppliers, 1 sub-accounts
    qint16 UrikakeMode = 0;  // 1 while the sales daily report has the sub-account editor open as its credit-customer register

    // Employee card hand-over (the roster window, the shift table, the payslip).
    qint32 TenpoIdx = 0;     // index of the store whose roster is loaded
    qint32 PersSinki = 0;    // 1 = the card opens for a new person (roster window)
    qint32 PersIdx = 0;      // index in MeiboData of the record the card shows
    qint16 PersCaller = 0;   // 1 = the card is opened by the shift table or the payslip
    qint32 PersId = 0;       // person to show when PersCaller is 1; kNewPerson = a new person

    // Payslip print choosers: the item flags (1 = print the item; what an
    // index means depends on the chooser opened last), the item chooser's
    // result in element 1 (1 cancelled, 0 OK; element 0 is the recovery
    // window's, kept in the backup state) and the period chooser's result
    // (1 whole month, 2 first half, 3 second half, 0 cancelled).
    Arr<qint16, 25> InsatuFlag{};
    Arr<qint16, 1> DlgKekka{};
    qint16 PriMode = 0;
};
