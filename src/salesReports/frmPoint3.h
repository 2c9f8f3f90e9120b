// The daily table (本日売上集計): per employee on the chosen day's attendance
// report the nominations, companion visits, order quantities and sales
// amount (frmPointFrame.h).
#pragma once

#include "frmPointFrame.h"

class frmPoint3 : public frmPointFrame {
    Q_OBJECT
public:
    explicit frmPoint3(QWidget* parent = nullptr);
};
