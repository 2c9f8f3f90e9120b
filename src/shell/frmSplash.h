// The splash window shown while the program starts: logo, product name,
// maker and version. No behaviour of its own.
#pragma once

#include "Form.h"

class frmSplash : public Form {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
};
