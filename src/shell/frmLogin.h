// The login window of the start-up.
#pragma once

#include "LoginForm.h"

class frmLogin : public LoginForm {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
};
