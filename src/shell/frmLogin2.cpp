/*
 * Differs from frmLogin only in the hint passed to LoginForm.
 */
#include "frmLogin2.h"

frmLogin2::frmLogin2(QWidget* parent) : LoginForm(QStringLiteral("ログイン時と同じパスワードです"), parent) {}
