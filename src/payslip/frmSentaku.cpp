#include "frmSentaku.h"

#include "Fonts.h"
#include "SharedState.h"
#include "Twips.h"

namespace {

const char* const kCaptions[22] = {
    "店内名", "本名", "給料体系", "出勤日数", "労働時間", "時給･日給",
    "健康保険", "年金", "年金基金", "労働保険", "指名バック", "オーダーバック及び\n諸経費",
    "特別手当", "皆勤手当", "同伴手当", "遅刻・欠勤", "寮費", "その他控除",
    "納税準備金", "日払い金", "共益費", "交通費",
};

const QColor kBack(0xC0, 0xC0, 0xFF);

} // namespace

frmSentaku::frmSentaku(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("印刷設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(9630), twipsToPixelsY(5925));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBack);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));

    Label1[0] = new Label(QStringLiteral("印刷する項目にチェックを入れてください"), this);
    Label1[0]->setGeometry(twipsRect(510, 120, 4635, 375));
    Label1[1] = new Label(QStringLiteral("印刷しなくても計算には含まれます"), this);
    Label1[1]->setGeometry(twipsRect(900, 4620, 4635, 375));
    QPalette red = Label1[1]->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1[1]->setPalette(red);

    const int xs[4] = {510, 2870, 5230, 7590};
    for (int i = 0; i < 22; ++i) {
        auto* box = new CheckBox(QString::fromUtf8(kCaptions[i]), this);
        const int col = i / 6, row = i % 6;
        if (i == 11)
            box->setGeometry(twipsRect(2870, 3720, 1740, 555));
        else
            box->setGeometry(twipsRect(xs[col], 780 + 618 * row, 1815, 255));
        Check1[size_t(i)] = box;
    }

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twipsRect(6720, 5250, 1155, 375));
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Command2->setGeometry(twipsRect(8280, 5250, 1155, 375));
    for (QPushButton* b : {Command1, Command2}) {
        b->setStyleSheet(QStringLiteral("background-color: #ffff00; color: black;"));
        b->setAutoDefault(false);
    }
    setCancelButton(Command2);

    bindArray(Check1, &CheckBox::onClick, [this](int i) { Check1_Click(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmSentaku::Form_Load()
{
    auto& g = G();
    g.DlgKekka[1] = 1;
    for (int i = 0; i <= 21; ++i) g.InsatuFlag[size_t(i)] = 0;
    for (int i : kDefaults) g.InsatuFlag[size_t(i)] = 1;
    // The boxes show the flags (a box that changes writes the same value).
    for (int i = 0; i <= 21; ++i) Check1[size_t(i)]->setValue(g.InsatuFlag[size_t(i)]);
}

void frmSentaku::Check1_Click(int Index) { G().InsatuFlag[size_t(Index)] = qint16(Check1[size_t(Index)]->Value()); }

void frmSentaku::Command1_Click()
{
    G().DlgKekka[1] = 0;
    Unload();
}

void frmSentaku::Command2_Click() { Unload(); }
