/*
 * Lays out the about box in its constructor and fills in the title and version when the form
 * loads. Both buttons go through their own click handlers: OK unloads the form, the other ends in
 * a message box.
 */
#include "frmAbout.h"

#include "Busy.h"
#include "MsgBox.h"
#include "ProgramVersion.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The parent given here owns the line, so callers need not delete it.
QFrame* separator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace

frmAbout::frmAbout(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報 Lumora"));

    picIcon = new QLabel(this);
    QIcon icon = QApplication::windowIcon();
    // Without an application icon the style's computer icon stands in, so the label is not left
    // empty.
    if (icon.isNull()) icon = style()->standardIcon(QStyle::SP_ComputerIcon);
    picIcon->setPixmap(icon.pixmap(32, 32));
    lblTitle = new QLabel(this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(this);
    lblDisclaimer = new QLabel(QStringLiteral("警告: ..."), this);
    lblDisclaimer->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdSysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);

    auto* grid = new QGridLayout(this);
    // Spans two rows, so the icon stands beside both title and version.
    grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(lblTitle, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(separator(this), 2, 0, 1, 2);
    grid->addWidget(lblDisclaimer, 3, 0, 1, 2);
    grid->addWidget(separator(this), 4, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addLayout(buttons);
    grid->addLayout(bottom, 5, 0, 1, 2);
    setMinimumWidth(380);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load()
{
    lblVersion->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + programVersion());
    lblTitle->setText(programTitle());
}

// The main menu sets the busy state before opening this window and clears it itself only when
// opening fails, so it has to end here.
void frmAbout::Form_Activate() { setBusy(false); }

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

// This platform has no system-information tool to start.
void frmAbout::StartSysInfo() { MsgBox(QString::fromUtf8(sysInfoUnavailableMessage), Msg::OKOnly); }
