/*
 * Lets the user edit one list entry's name and hands the result back through the shared
 * HenkouName, which loading fills first and only OK may replace.
 */
#include "RenameDialog.h"

#include "Busy.h"
#include "Controls.h"
#include "SharedState.h"

#include <QGridLayout>
#include <QPushButton>

RenameDialog::RenameDialog(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("名前の変更"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(p);
    setAutoFillBackground(true);

    Text1 = new TextBox(this);
    Text1->setRemoveCommas(true);
    Text1->setMinimumWidth(260);
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    setCancelButton(Command2); // Esc presses キャンセル; Enter in the box presses OK (Form.h)
    auto* g = new QGridLayout(this);
    g->addWidget(Text1, 0, 0, 1, 2);
    g->addWidget(Command1, 1, 0);
    g->addWidget(Command2, 1, 1);

    Text1->onChange = [this] { Text1_Change(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void RenameDialog::Form_Load()
{
    // The lookup is pure virtual, so it has to wait until loading: in the constructor the derived
    // dialog's override is not yet in force.
    const QString name = currentName(G().HenkouIdx);
    Text1->setText(name);
    G().HenkouName = Text1->Text();
}

// Ends the busy state an editor such as frmKinmu sets before showing the dialog.
void RenameDialog::Form_Activate() { setBusy(false); }

void RenameDialog::Command1_Click()
{
    // An empty box leaves the value stored on load, so the editor sees an unchanged name, just as
    // after a cancel.
    if (!Text1->Text().isEmpty()) G().HenkouName = Text1->Text();
    Unload();
}

void RenameDialog::Command2_Click() { Unload(); }
