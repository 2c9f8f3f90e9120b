#include "frmSentaku2.h"

#include "Fonts.h"
#include "SharedState.h"
#include "Twips.h"

namespace {

struct Box {
    int index;
    const char* caption;
    int left, top;
};

// In tab order after 店内名, OK and キャンセル.
const Box kLayout[11] = {
    {1, "店内名", 510, 1410},      {0, "本名", 510, 780},         {12, "特別手当", 2910, 2040},
    {13, "皆勤手当", 2910, 1410},  {14, "同伴手当", 2910, 780},   {16, "寮費", 5310, 2670},
    {17, "その他控除", 5310, 3300}, {18, "納税準備金", 5310, 780}, {19, "日払い金", 5310, 1410},
    {20, "共益費", 5310, 2040},     {21, "交通費", 2910, 2670},
};

const QColor kBack(0xC0, 0xC0, 0xFF);

} // namespace

frmSentaku2::frmSentaku2(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("印刷設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(7965), twipsToPixelsY(4830));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBack);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));

    Label1[0] = new Label(QStringLiteral("印刷する項目にチェックを入れてください"), this);
    Label1[0]->setGeometry(twipsRect(510, 150, 4635, 375));
    Label1[1] = new Label(QStringLiteral("印刷しなくても計算には含まれます"), this);
    Label1[1]->setGeometry(twipsRect(360, 3180, 4635, 375));
    QPalette red = Label1[1]->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1[1]->setPalette(red);

    for (const Box& b : kLayout) {
        auto* box = new CheckBox(QString::fromUtf8(b.caption), this);
        box->setGeometry(twipsRect(b.left, b.top, 1815, 255));
        Check1[size_t(b.index)] = box;
        const int i = b.index;
        box->onClick = [this, i] { Check1_Click(i); };
    }

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twipsRect(4350, 3930, 1155, 375));
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Command2->setGeometry(twipsRect(5910, 3930, 1155, 375));
    for (QPushButton* b : {Command1, Command2}) {
        b->setStyleSheet(QStringLiteral("background-color: #ffff00; color: black;"));
        b->setAutoDefault(false);
    }
    setCancelButton(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    QWidget* order[13] = {Check1[1], Command1, Command2};
    for (int k = 1; k < 11; ++k) order[k + 2] = Check1[size_t(kLayout[k].index)];
    for (int k = 0; k + 1 < 13; ++k) setTabOrder(order[k], order[k + 1]);
}

void frmSentaku2::Form_Load()
{
    auto& g = G();
    g.DlgKekka[1] = 1;
    for (int i = 0; i <= 21; ++i) g.InsatuFlag[size_t(i)] = 0;
    for (int i : kDefaults) g.InsatuFlag[size_t(i)] = 1;
    for (int i : kBoxes) Check1[size_t(i)]->setValue(g.InsatuFlag[size_t(i)]);
    Check1[1]->setFocus();
}

void frmSentaku2::Check1_Click(int Index)
{
    if (CheckBox* box = Check1[size_t(Index)]) G().InsatuFlag[size_t(Index)] = qint16(box->Value());
}

void frmSentaku2::Command1_Click()
{
    G().DlgKekka[1] = 0;
    Unload();
}

void frmSentaku2::Command2_Click() { Unload(); }
