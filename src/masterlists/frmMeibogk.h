// Rename dialog of the own bank-account list.
#pragma once

#include "RenameDialog.h"

class frmMeibogk : public RenameDialog {
    Q_OBJECT
public:
    explicit frmMeibogk(QWidget* parent = nullptr) : RenameDialog(parent) {}

protected:
    QString currentName(int idx) const override;
};
