/*
 * Builds a column of nine yen amounts and binds each box straight to the element of G().KyuKingaku
 * that its key names. The constructor registers the keys with addBox, and value and store use the
 * same number as the array index, so no key has to be translated. The range a box accepts comes
 * from the base class, as field is not overridden here.
 */
#include "frmKyuyo3.h"

#include "SharedState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

frmKyuyo3::frmKyuyo3(QWidget* parent) : KyuyoBoxesForm(parent)
{
    setWindowTitle(QStringLiteral("個人売上設定"));
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("店名"), this));
    head->addWidget(Combo1);
    head->addStretch();
    top->addLayout(head);
    top->addWidget(new QLabel(QStringLiteral("実際にお客様からいただく金額を登録してください。"), this));

    auto* frame = new QGroupBox(QStringLiteral("個人売上用設定"), boxesArea);
    auto* area = new QVBoxLayout(boxesArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(frame);
    auto* g = new QGridLayout(frame);
    const char* rows[9] = {"本指名", "本指名延長", "場内指名・場内指名延長", "同伴", "ボトル",
                           "ドリンク", "フルーツ", "フード", "その他"};
    for (int i = 0; i < 9; ++i) {
        // i runs from 0 to 8 and gives elements 33 to 41; 41 is the last one Text1 has room for,
        // so a tenth row needs a larger array.
        Text1[33 + i] = addBox(frame, 33 + i);
        Text1[33 + i]->setFixedWidth(90);
        g->addWidget(new QLabel(QString::fromUtf8(rows[i]), frame), i, 0);
        g->addWidget(Text1[33 + i], i, 1);
        g->addWidget(new QLabel(QStringLiteral("円"), frame), i, 2);
    }
    top->addWidget(boxesArea);
    auto* note = new QLabel(QStringLiteral("日報で入力した数字にここで設定した金額を掛けて個人の売上げとして"
                                           "「成績グラフ」で表示します。給料設定でボトル等が金額で入力に設定されて"
                                           "いる場合はここの金額を無視して日報に入力した金額で計算します。"),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red;"));
    top->addWidget(note);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(Command3);
    top->addLayout(foot);
    setMaximumWidth(460);
}

// The key is not checked before indexing, so it must be one registered in the constructor.
double frmKyuyo3::value(int key) const { return G().KyuKingaku[key]; }

void frmKyuyo3::store(int key, double number) { G().KyuKingaku[key] = number; }

QString frmKyuyo3::storeChangeQuestion() const { return QStringLiteral("ポイント設定に変更があります。保存しますか？"); }
