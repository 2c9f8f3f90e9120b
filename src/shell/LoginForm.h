// The login window shared by frmLogin (start-up) and frmLogin2 (before a
// recovery); they differ only in their note.
//
// Storing mode (PassNew 1): OK stores the typed password (hashed; an empty
// one means no login from then on) in passw.dat of the real root. Checking
// mode (PassNew 0): OK accepts only the stored password. A password kept in
// the clear by an earlier version is accepted once and replaced by its hash
// in passw.dat at once. The caller reads OK after the modal window closed.
#pragma once

#include "Controls.h"
#include "Form.h"

#include <QLabel>
#include <QPushButton>
#include <array>

class LoginForm : public Form {
    Q_OBJECT
public:
    // False until the OK button accepts.
    bool OK = false;

    std::array<QLabel*, 3> lblLabels{};
    TextBox* txtUserName = nullptr;
    TextBox* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    LoginForm(const QString& note, QWidget* parent);
    void Form_Load() override;
    void Form_Activate() override;
};

// The name of the user logged on to the system (informational).
QString currentUserName();

inline const char wrongPasswordMessage[] = "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !";
