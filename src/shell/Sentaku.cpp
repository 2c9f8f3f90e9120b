/*
 * Builds the start-up choice window and has each click write straight into the shared DataSentaku
 * pair, so nothing is read back from the widgets.
 */
#include "Sentaku.h"

#include "SharedState.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

Sentaku::Sentaku(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("データ選択"));
    Check1 = new CheckBox(QStringLiteral("次回からこの画面を表示しない"), this);
    Command1[0] = new QPushButton(QStringLiteral("真データ"), this);
    Command1[1] = new QPushButton(QStringLiteral("サンプル"), this);
    for (QPushButton* b : Command1) b->setMinimumSize(140, 60);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto* col = new QVBoxLayout(this);
    col->addLayout(buttons);
    col->addWidget(Check1);

    Check1->onClick = [this] { Check1_Click(); };
    // i is captured by value because the loop variable is gone when a click arrives.
    for (int i = 0; i < 2; ++i)
        connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
}

void Sentaku::Check1_Click() { G().DataSentaku[0] = static_cast<qint16>(Check1->Value()); }

void Sentaku::Command1_Click(int Index)
{
    // Stored before Unload, so the choice is in place once the window closes.
    G().DataSentaku[1] = static_cast<qint16>(Index);
    Unload();
}
