// The monthly counts table (月間売上数): per employee the nominations,
// companion visits, order quantities and sales amount over the salary
// period that ends in the chosen month (frmPointFrame.h).
#pragma once

#include "frmPointFrame.h"

class frmPoint2 : public frmPointFrame {
    Q_OBJECT
public:
    explicit frmPoint2(QWidget* parent = nullptr);
};
