#include "LoginForm.h"

#include "Busy.h"
#include "MsgBox.h"
#include "PasswFile.h"
#include "PasswordHash.h"
#include "Paths.h"
#include "SharedState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <pwd.h>
#include <unistd.h>

QString currentUserName()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name).left(255);
    return qEnvironmentVariable("USER").left(255);
}

LoginForm::LoginForm(const QString& note, QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("ﾛｸﾞｵﾝ"));

    lblLabels[0] = new QLabel(QStringLiteral("ﾕｰｻﾞｰ名(&U):"), this);
    lblLabels[1] = new QLabel(QStringLiteral("ﾊﾟｽﾜｰﾄﾞ(&P):"), this);
    lblLabels[2] = new QLabel(note, this);
    lblLabels[2]->setWordWrap(true);
    txtUserName = new TextBox(this);
    txtPassword = new TextBox(this);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    lblLabels[0]->setBuddy(txtUserName);
    lblLabels[1]->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    setCancelButton(cmdCancel);

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblLabels[0], 0, 0);
    grid->addWidget(txtUserName, 0, 1);
    grid->addWidget(lblLabels[1], 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(lblLabels[2], 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    setMinimumWidth(360);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    txtPassword->setFocus();
}

void LoginForm::Form_Load()
{
    const QString name = currentUserName();
    txtUserName->setText(name.size() < 1 ? QString() : name);
    txtPassword->setFocus();
}

void LoginForm::Form_Activate() { setBusy(false); }

void LoginForm::cmdOK_Click()
{
    SharedState& g = G();
    const QString typed = txtPassword->Text();
    if (g.PassNew != 0) {
        g.Password = hashPassword(typed);
        // A new password that could not be stored (told by the writer, with
        // its reason) lets nobody in on it: the clerk stays here to try
        // again or cancel, and no later start finds the data unprotected
        // behind a password the clerk believes is set.
        if (!hozonPassw(realDataRoot() + "passw.dat")) {
            txtPassword->setFocus();
            txtPassword->selectAll();
            return;
        }
        OK = true;
        Unload();
        return;
    }
    if (!checkPassword(typed, g.Password)) {
        MsgBox(QString::fromUtf8(wrongPasswordMessage), Msg::OKOnly, QStringLiteral("ﾛｸﾞｲﾝ"));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    if (!g.Password.isEmpty() && !isPasswordHash(g.Password)) {
        // A password kept in the clear by an earlier version: from now on
        // only its hash is stored.
        g.Password = hashPassword(typed);
        // One that could not be written (told by the writer) stays as it
        // was, and the next login tries again.
        [[maybe_unused]] const bool kept = hozonPassw(realDataRoot() + "passw.dat");
    }
    OK = true;
    Unload();
}

void LoginForm::cmdCancel_Click()
{
    OK = false;
    Unload();
}
