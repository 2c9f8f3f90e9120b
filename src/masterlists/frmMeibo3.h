// Rename dialog of the work-kind list.
#pragma once

#include "RenameDialog.h"

class frmMeibo3 : public RenameDialog {
    Q_OBJECT
public:
    explicit frmMeibo3(QWidget* parent = nullptr) : RenameDialog(parent) {}

protected:
    QString currentName(int idx) const override;
};
