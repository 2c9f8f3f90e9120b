// Rename dialog of the order items: the name of order item HenkouIdx.
#pragma once

#include "RenameDialog.h"

class frmMeibo5 : public RenameDialog {
    Q_OBJECT
public:
    explicit frmMeibo5(QWidget* parent = nullptr) : RenameDialog(parent) {}

protected:
    QString currentName(int idx) const override;
};
