// Rename dialog of the supplier list (HojoHenkou 0) and of the sub-account list (HojoHenkou 1).
#pragma once

#include "RenameDialog.h"

class frmMeibo2 : public RenameDialog {
    Q_OBJECT
public:
    explicit frmMeibo2(QWidget* parent = nullptr) : RenameDialog(parent) {}

protected:
    QString currentName(int idx) const override;
};
