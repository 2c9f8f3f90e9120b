/*
 * Builds the fixed-size dialog that asks which part of the month to print and hands the answer
 * back through the shared G().PriMode. Form_Load clears the answer; a button click stores the new
 * one and then unloads the window. The window keeps no copy of its own, so the result outlives it.
 */
#include "frmPriMode.h"

#include "Busy.h"
#include "Fonts.h"
#include "SharedState.h"
#include "TabChain.h"
#include "Twips.h"

frmPriMode::frmPriMode(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("給料明細の印刷設定"));
    // No control box: the buttons are the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixelsX(4890), twipsToPixelsY(3495));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0xC0));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));

    Label1 = new Label(QStringLiteral("A4用紙縦向きで印刷してください"), this);
    Label1->setGeometry(twipsRect(540, 360, 3435, 375));

    const char* const captions[3] = {"全期印刷", "前期印刷", "後期印刷"};
    // The loop index is what Command1_Click receives, so the captions must keep this order. The
    // tops come to 960, 1740 and 2520 twips.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setGeometry(twipsRect(1020, 960 + 780 * i, 1935, 435));
        b->setStyleSheet(QStringLiteral("background-color: #ffc080; color: black;"));
        Command1[size_t(i)] = b;
        // i is captured by value, since the loop variable is gone when a click arrives.
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Command2->setGeometry(twipsRect(3540, 2820, 1155, 435));
    Command2->setStyleSheet(QStringLiteral("background-color: #ff8080; color: black;"));
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    setCancelButton(Command2);

    // キャンセル comes second in the tab order, ahead of the two half-month buttons.
    setTabChain(this, {Command1[0], Command2, Command1[1], Command1[2]});
}

void frmPriMode::Form_Load()
{
    // A close that does not come from the buttons prints nothing.
    G().PriMode = 0;
    Command1[0]->setFocus();
}

void frmPriMode::Form_Activate() { setBusy(false); }

void frmPriMode::Command1_Click(int Index)
{
    // 0 is taken by "print nothing", so Index 0..2 is stored as 1..3: 後期印刷 has index 2 and gives
    // 3.
    G().PriMode = qint16(Index + 1);
    Unload();
}

void frmPriMode::Command2_Click()
{
    G().PriMode = 0;
    Unload();
}
