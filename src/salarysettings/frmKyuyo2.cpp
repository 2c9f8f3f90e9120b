/*
 * Builds a grid of five nomination kinds with a price, a point and a fixed-back box each, and ties
 * every box to a setting in G() through one integer key. The constructor registers each box with
 * addBox under its key; value, store and field then decode that key by its range. The settings
 * themselves stay in the shared state, which value reads and store writes. The key ranges must not
 * overlap, because the range alone picks the target array.
 */
#include "frmKyuyo2.h"

#include "Runtime.h"
#include "SharedState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Box keys: 100 + k price, 9 + k points (the KyuKingaku slot), 200 + k fixed back.
constexpr int PriceKey = 100, BackKey = 200;
} // namespace

frmKyuyo2::frmKyuyo2(QWidget* parent) : KyuyoBoxesForm(parent)
{
    setWindowTitle(QStringLiteral("ポイント設定"));
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("店名"), this));
    head->addWidget(Combo1);
    head->addStretch();
    top->addLayout(head);

    auto* body = new QHBoxLayout;
    auto* frame = new QGroupBox(QStringLiteral("ポイント計算"), boxesArea);
    auto* area = new QVBoxLayout(boxesArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->addWidget(frame);
    auto* g = new QGridLayout(frame);
    g->addWidget(new QLabel(QStringLiteral("価格"), frame), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("ポイント"), frame), 0, 3);
    auto* backHead = new QLabel(QStringLiteral("固定バックの場合のバック額"), frame);
    g->addWidget(backHead, 0, 5);
    const char* kinds[5] = {"本指名", "本指名延長", "場内指名・場内指名延長", "A同伴", "B同伴"};
    for (int k = 0; k < 5; ++k) {
        auto* cap = new QLabel(QString::fromUtf8(kinds[k]), frame);
        // Row k = 2, for example, gets the keys 102, 11 and 202. Text1 is indexed by the key
        // itself, so its elements 0 to 8 stay null.
        Text2[k] = addBox(frame, PriceKey + k);
        Text1[9 + k] = addBox(frame, 9 + k);
        Text3[k] = addBox(frame, BackKey + k);
        auto* yen1 = new QLabel(QStringLiteral("円"), frame);
        auto* p = new QLabel(QStringLiteral("P"), frame);
        auto* yen2 = new QLabel(QStringLiteral("円"), frame);
        for (auto* b : {Text2[k], Text3[k]}) b->setFixedWidth(80);
        Text1[9 + k]->setFixedWidth(50);
        g->addWidget(cap, k + 1, 0);
        g->addWidget(Text2[k], k + 1, 1);
        g->addWidget(yen1, k + 1, 2);
        g->addWidget(Text1[9 + k], k + 1, 3);
        g->addWidget(p, k + 1, 4);
        g->addWidget(Text3[k], k + 1, 5);
        g->addWidget(yen2, k + 1, 6);
        // Hidden rather than left out: the box stays registered under key 203 and Text3[3] stays a
        // usable pointer.
        if (k == 3) {
            Text3[k]->hide();
            yen2->hide();
        }
        if (k == 4)
            for (QWidget* w : std::initializer_list<QWidget*>{cap, Text2[k], yen1, Text1[9 + k], p, Text3[k], yen2})
                w->hide();
    }
    body->addWidget(boxesArea);
    auto* note = new QLabel(QStringLiteral("変動時給の場合、ここで設定したすべてのポイントが反映されます。"
                                           "反映したくないものについてはポイントを設定しないかまたは「0」に"
                                           "するようにしてください。"),
                            this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red;"));
    note->setFixedWidth(140);
    body->addWidget(note, 0, Qt::AlignTop);
    top->addLayout(body);
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(Command3);
    top->addLayout(foot);
}

double frmKyuyo2::value(int key) const
{
    const auto& g = G();
    // The highest range is tested first, since a back key also passes the price test: 203 gives
    // SimeiBack[3], but would index SimeiKakaku at 103 if the two tests were swapped.
    if (key >= BackKey) return g.SimeiBack[key - BackKey];
    if (key >= PriceKey) return g.SimeiKakaku[key - PriceKey];
    return g.KyuKingaku[key];
}

void frmKyuyo2::store(int key, double number)
{
    auto& g = G();
    if (key >= BackKey) {
        g.SimeiBack[key - BackKey] = CLng(number);
    } else if (key >= PriceKey) {
        g.SimeiKakaku[key - PriceKey] = CLng(number);
    } else {
        g.KyuKingaku[key] = number;
        // Both copies of a point change together: key 11 writes KyuKingaku[11] and SimeiPoint[2].
        // Writing only one would leave the two arrays disagreeing.
        g.SimeiPoint[key - 9] = CLng(number);
    }
}

// Prices and fixed backs are 32-bit whole yen from 0 (SalaryState.h);
// points a double from 0 within the range of their whole copy (kPointField).
FieldRange frmKyuyo2::field(int key) const { return key >= PriceKey ? kSalaryWholeWageField : kPointField; }

QString frmKyuyo2::storeChangeQuestion() const { return QStringLiteral("ポイント設定に変更があります。保存しますか？"); }
