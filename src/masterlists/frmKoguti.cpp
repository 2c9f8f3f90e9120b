#include "frmKoguti.h"

#include "Busy.h"
#include "Months.h"
#include "Paths.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreSettingsFiles.h"
#include "TabChain.h"

#include <QGridLayout>
#include <algorithm>
#include <utility>

namespace {

// The year whose calendar the closing date follows: no 29 February.
constexpr int kYear = 1999;

// A typed month; a typed day, 0 being the last day of the month before.
// The months of a date without a year form a ring: 13 is January, 0 December.
int ringMonth(int m) { return wrapMonth(kYear, m).second; }

} // namespace

frmKoguti::frmKoguti(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("決算日の設定"));

    txm = new TextBox(this);
    VSm = new SpinBar(0, 13, this);
    txd = new TextBox(this);
    VSd = new SpinBar(0, 32, this);
    Label2 = new QLabel(QStringLiteral("月"), this);
    Label3 = new QLabel(QStringLiteral("日"), this);
    Label6 = new QLabel(this);
    Command1 = new QPushButton(QStringLiteral("OK"), this);

    txm->setNumberField(kMonthField);
    txd->setNumberField(kClosingDayField);
    for (TextBox* t : {txm, txd}) {
        t->setAttribute(Qt::WA_InputMethodEnabled, false);
        t->setFixedWidth(48);
        t->setAlignment(Qt::AlignRight);
    }
    for (SpinBar* s : {VSm, VSd}) s->setFixedSize(18, 28);
    VSm->stepsFrom(txm); // Up and Down in a box step it
    VSd->stepsFrom(txd);

    auto* g = new QGridLayout(this);
    g->addWidget(txm, 0, 0);
    g->addWidget(VSm, 0, 1);
    g->addWidget(Label2, 0, 2);
    g->addWidget(txd, 0, 3);
    g->addWidget(VSd, 0, 4);
    g->addWidget(Label3, 0, 5);
    g->addWidget(Label6, 0, 6);
    g->addWidget(Command1, 1, 0, 1, 7);
    setTabChain(this, {txd, txm, Command1}); // the day box first

    txm->onChange = [this] { txm_Change(); };
    txd->onChange = [this] { txd_Change(); };
    VSm->onChange = [this] { VSm_Change(); };
    VSd->onChange = [this] { VSd_Change(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

bool frmKoguti::storeChosen()
{
    const auto& g = G();
    const int n = std::min<int>(g.TenpoCount, int(g.TenpoName.size()));
    return g.TenpoIdx >= 0 && g.TenpoIdx < n && !g.TenpoName[size_t(g.TenpoIdx)].isEmpty() && storeUsable(g.TenpoIdx);
}

// ---- lifecycle

void frmKoguti::Form_Load()
{
    m_asOpened = {G().KesanTuki, G().KesanBi};
    m_loading = 1;
    m_dayHandled = false;
    hyouji3();
    m_loading = 0;
    // A day box that did not move its spin (the spin already held that day)
    // ran no rule: run it now, so spins, label and the pair agree.
    if (!m_dayHandled) VSd_Change();
}

void frmKoguti::Form_Activate() { setBusy(false); }

void frmKoguti::Form_QueryUnload(bool&)
{
    // Written on every close but Escape's; a failed write has been reported
    // and the date stays in memory.
    if (!closingUnchanged()) hozon();
}

void frmKoguti::putBackOnEscape()
{
    G().KesanTuki = m_asOpened.first;
    G().KesanBi = m_asOpened.second;
}

void frmKoguti::Command1_Click() { Unload(); }

// ---- procedures

void frmKoguti::hyouji3()
{
    showNumber(txm, G().KesanTuki);
    showNumber(txd, G().KesanBi);
}

void frmKoguti::Youbi()
{
    if (IsDate(kYear, m_m, m_d)) {
        m_invalid = 0;
        Label6->setText(weekdayKanji(kYear, m_m, m_d));
    } else {
        m_invalid = 1;
    }
}

bool frmKoguti::hozon()
{
    const std::optional<QString> path = storeChosen() ? storeFile(G().TenpoIdx, QStringLiteral("kesan.dat"))
                                                      : std::nullopt;
    return path && hozonKesan(*path);
}

void frmKoguti::setSpins()
{
    const int prev = m_spinSet;
    m_spinSet = 1;
    VSd->setValue(m_d);
    VSm->setValue(m_m);
    m_spinSet = prev;
    G().KesanTuki = qint16(m_m);
    G().KesanBi = qint16(m_d);
}

// ---- spins

void frmKoguti::VSd_Change()
{
    m_dayHandled = true;
    if (!m_spinSet) {
        m_m = VSm->Value();
        m_d = VSd->Value();
    }
    m_wrappedDown = 0;
    if (m_d == 32) {
        m_d = 1;
        m_m = ringMonth(std::min(m_m + 1, 13));
    }
    if (m_d == 0) {
        m_wrappedDown = 1;
        m_d = 31;
        m_m = ringMonth(std::max(m_m - 1, 0));
    }
    Youbi();
    if (m_invalid) {
        if (m_wrappedDown) {
            while (m_invalid && m_d > 1) {
                --m_d;
                Youbi();
            }
        } else {
            m_d = 1;
            m_m = ringMonth(std::min(m_m + 1, 13));
            Youbi();
        }
    }
    setSpins();
    if (!m_txdFlag) showNumber(txd, m_d);
}

void frmKoguti::VSm_Change()
{
    if (m_loading) return;
    if (!m_spinSet) {
        m_m = VSm->Value();
        m_d = VSd->Value();
    }
    m_m = ringMonth(m_m);
    Youbi();
    while (m_invalid && m_d > 1) {
        --m_d;
        Youbi();
    }
    setSpins();
    if (!m_txmFlag) showNumber(txm, m_m);
}

// ---- boxes (no filter: a typed text, commas and all, goes as typed to the
// one reading, TextBox::takeNumber)

void frmKoguti::showNumber(TextBox* box, int value)
{
    const std::optional<int> was = std::exchange(m_showing, value);
    box->setText(QString::number(value));
    m_showing = was;
}

// The number a box holds: one the window shows itself (the stored date, a
// day held to 0..31, the spins' date) as it is, never read back from the
// box; typed, the box's number if it is one of the box's range
// (TextBox::takeNumber refuses anything else, and the box gets its number
// back).
std::optional<double> frmKoguti::boxNumber(TextBox* box)
{
    if (m_showing) return double(*m_showing);
    return box->takeNumber();
}

void frmKoguti::txm_Change()
{
    const std::optional<double> v = boxNumber(txm);
    // A stored month outside 1..12 moves nothing.
    if (!v || !fitsField(*v, kMonthField)) return;
    const int prev = m_txmFlag;
    m_txmFlag = 1;
    VSm->setValue(CInt(*v));
    m_txmFlag = prev;
}

void frmKoguti::txd_Change()
{
    const std::optional<double> v = boxNumber(txd);
    if (!v) return;
    if (!fitsField(*v, kClosingDayField)) {
        // A stored day outside 0..31 is held to it and then follows the
        // day rules, as every loaded date does; the text comes back here.
        showNumber(txd, *v < 0 ? 0 : 31);
        return;
    }
    const int n = CInt(*v);
    const int prev = m_txdFlag;
    m_txdFlag = 1;
    VSd->setValue(n);
    G().KesanBi = qint16(VSd->Value());
    G().KesanTuki = qint16(VSm->Value());
    m_txdFlag = prev;
}
