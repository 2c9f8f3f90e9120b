/*
 * Supplies only the first-run password notice; the rest comes from LoginForm.
 */
#include "frmLogin.h"

frmLogin::frmLogin(QWidget* parent)
    : LoginForm(QStringLiteral("初回起動時に入力したパスワードが次回からログインする際のパスワードになります。"
                               "初回に空白のまま「OK」をクリックすると次回からこの画面は表示されなくなります。"),
                parent)
{
}
