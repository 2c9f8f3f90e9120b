// Rename dialog of the store register (TourokuMode 0) and of the manager and account-item list (TourokuMode 1 and 2).
#pragma once

#include "RenameDialog.h"

class frmMeibo : public RenameDialog {
    Q_OBJECT
public:
    explicit frmMeibo(QWidget* parent = nullptr) : RenameDialog(parent) {}

protected:
    QString currentName(int idx) const override;
};
