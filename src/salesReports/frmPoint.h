// The points table (ポイント表): per employee the nominations, companion
// visits, order quantities and point total from the start of the salary
// period up to the chosen day (frmPointFrame.h).
#pragma once

#include "frmPointFrame.h"

class frmPoint : public frmPointFrame {
    Q_OBJECT
public:
    explicit frmPoint(QWidget* parent = nullptr);
};
