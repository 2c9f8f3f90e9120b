// The login window shown before a recovery: the same password as at start-up.
#pragma once

#include "LoginForm.h"

class frmLogin2 : public LoginForm {
    Q_OBJECT
public:
    explicit frmLogin2(QWidget* parent = nullptr);
};
