/*
 * Edits the consumption tax rows, the rounding choice and the moment a credit sale counts as a
 * sale. The handlers change the shared state behind G() directly, so an edit is in effect before
 * it is saved. OK and Apply write that state to opt.dat; Cancel takes the edits back by reading
 * opt.dat over them. The tax rows are parallel arrays of which the first ZeiCount entries are in
 * use, and each add or delete refills the list, so list row i stays tax row i.
 */
#include "frmOptions.h"

#include "Busy.h"
#include "Months.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedState.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>
#include <tuple>

namespace {

// The tax rows and options as they stood, to put back after a failed read.
struct OptSnapshot {
    qint16 count = 0, hasuu = 0, kijun = 0;
    // One type serves all four copies, so ZeiMonth, ZeiDay and ZeiRate must stay assignable to and
    // from the type of ZeiYear.
    decltype(RootListsState::ZeiYear) y{}, m{}, d{}, rate{};
    static std::unique_ptr<OptSnapshot> take()
    {
        auto s = std::make_unique<OptSnapshot>();
        const auto& g = G();
        s->count = g.ZeiCount;
        s->hasuu = g.ZeiHasuu;
        s->kijun = g.UriageKijun;
        s->y = g.ZeiYear;
        s->m = g.ZeiMonth;
        s->d = g.ZeiDay;
        s->rate = g.ZeiRate;
        return s;
    }
    void restore() const
    {
        auto& g = G();
        g.ZeiCount = count;
        g.ZeiHasuu = hasuu;
        g.UriageKijun = kijun;
        g.ZeiYear = y;
        g.ZeiMonth = m;
        g.ZeiDay = d;
        g.ZeiRate = rate;
    }
};

} // namespace

frmOptions::frmOptions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("ｵﾌﾟｼｮﾝ"));
    auto* top = new QVBoxLayout(this);
    tbsOptions = new QTabWidget(this);
    top->addWidget(tbsOptions);

    // Page "消費税".
    auto* page1 = new QWidget;
    auto* p1 = new QVBoxLayout(page1);
    auto* fraRate = new QGroupBox(QStringLiteral("消費税率"), page1);
    auto* gl = new QGridLayout(fraRate);
    List1 = new ListBox(fraRate);
    gl->addWidget(List1, 0, 0, 1, 9);
    dates = new DateChoice(fraRate);
    // The weekday label gets no cell in the grid below, so it is hidden.
    dates->weekdayLabel->hide();
    int col = 0;
    // Three parts of box, spin and unit fill columns 0 to 8, which is why the list above and the
    // rate row below span 9 columns.
    for (auto [box, spin, unit] : {std::tuple{dates->txy, dates->VSy, "年"}, std::tuple{dates->txm, dates->VSm, "月"},
                                   std::tuple{dates->txd, dates->VSd, "日"}}) {
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        gl->addWidget(box, 1, col++);
        gl->addWidget(spin, 1, col++);
        gl->addWidget(new QLabel(QString::fromUtf8(unit), fraRate), 1, col++);
    }
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(new QLabel(QStringLiteral("税率"), fraRate));
    Text5 = new TextBox(fraRate);
    Text5->setAttribute(Qt::WA_InputMethodEnabled, false);
    Text5->setNumberField(kZeiRateField);
    rateRow->addWidget(Text5);
    rateRow->addWidget(new QLabel(QStringLiteral("％"), fraRate));
    Command11 = new QPushButton(QStringLiteral("追加"), fraRate);
    Command10 = new QPushButton(QStringLiteral("削除"), fraRate);
    rateRow->addWidget(Command11);
    rateRow->addWidget(Command10);
    gl->addLayout(rateRow, 2, 0, 1, 9);
    p1->addWidget(fraRate);
    auto* fraSample2 = new QGroupBox(QStringLiteral("消費税小数点以下"), page1);
    auto* h2 = new QHBoxLayout(fraSample2);
    Option1[0] = new OptionButton(QStringLiteral("切り捨て"), fraSample2);
    Option1[1] = new OptionButton(QStringLiteral("切り上げ"), fraSample2);
    h2->addWidget(Option1[0]);
    h2->addWidget(Option1[1]);
    p1->addWidget(fraSample2);
    tbsOptions->addTab(page1, QStringLiteral("消費税"));

    // Page "売掛金の処理".
    auto* page2 = new QWidget;
    auto* p2 = new QVBoxLayout(page2);
    Option2[0] = new OptionButton(QStringLiteral("掛売り発生時に売上として処理する"), page2);
    Option2[1] = new OptionButton(QStringLiteral("集金時に売上として処理する"), page2);
    p2->addWidget(Option2[0]);
    p2->addWidget(Option2[1]);
    p2->addStretch();
    tbsOptions->addTab(page2, QStringLiteral("売掛金の処理"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmdApply = new QPushButton(QStringLiteral("適用(&A)"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdApply);
    top->addLayout(buttons);

    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setCancelButton(cmdCancel);
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    List1->onClick = [this] { List1_Click(); };
    Option1[0]->onClick = [this] { Option1_Click(0); };
    Option1[1]->onClick = [this] { Option1_Click(1); };
    Option2[0]->onClick = [this] { Option2_Click(0); };
    Option2[1]->onClick = [this] { Option2_Click(1); };
}

void frmOptions::Form_Load()
{
    tbsOptions->setCurrentIndex(0);
    Hyouji();
}

void frmOptions::Form_Activate() { setBusy(false); }

void frmOptions::Hyouji()
{
    m_filling = true;
    const auto& g = G();
    dates->setDate(g.today());
    Command10->setEnabled(false);
    m_filling = false;
    // Only a stored 1 picks the second button; any other value shows the first. The same holds for
    // UriageKijun.
    Option1[g.ZeiHasuu == 1 ? 1 : 0]->setValue(true);
    Option2[g.UriageKijun == 1 ? 1 : 0]->setValue(true);
    Ls1Ire();
}

QString frmOptions::zeiLine(int i)
{
    const auto& g = G();
    return dateCaption(g.ZeiYear[i], g.ZeiMonth[i], g.ZeiDay[i]) + QStringLiteral(":") + Str(g.ZeiRate[i]) +
           QStringLiteral("％");
}

void frmOptions::Ls1Ire()
{
    List1->Clear();
    // A count outside 0..kZeiMax is held to that range before it is used to index the rows.
    const int n = std::clamp<int>(G().ZeiCount, 0, kZeiMax);
    for (int i = 0; i < n; ++i) List1->AddItem(zeiLine(i));
}

void frmOptions::List1_Click() { Command10->setEnabled(true); }

void frmOptions::Option1_Click(int Index) { G().ZeiHasuu = static_cast<qint16>(Index); }

void frmOptions::Option2_Click(int Index) { G().UriageKijun = static_cast<qint16>(Index); }

// Inserts the typed rate by date. With rows dated 2001/4/1 and 2005/4/1, adding 2003/1/1 gives at
// = 1: the 2005 row moves to index 2, the new row takes index 1 and ZeiCount becomes 3.
void frmOptions::Command11_Click()
{
    auto& g = G();
    // The rate is a whole percentage: one beyond it, a fraction or no
    // number adds no row (TextBox::takeNumber says why).
    const std::optional<double> typed = Text5->takeNumber();
    if (!typed) return;
    const double r = *typed;
    if (r == 0) {
        MsgBox(QStringLiteral("税率が入力されていません"), Msg::OKOnly);
        return;
    }
    const int cap = kZeiMax;
    // Has to come before the shift, which writes to index ZeiCount: the last row allowed in lands
    // at kZeiMax - 1.
    if (g.ZeiCount >= cap) {
        MsgBox(QStringLiteral("税率はこれ以上登録できません（最大%1件）").arg(cap), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    const YMD nd = dates->ymd();
    // Tuples compare year first, then month, then day, so 2003/12/31 sorts before 2004/1/1.
    const auto key = [](int y, int m, int d) { return std::tuple{y, m, d}; };
    // Stays at the end if no row is later, which also covers an empty table. The comparison is
    // strict, so a row with a date already present goes in behind the existing one.
    int at = g.ZeiCount;
    for (int i = 0; i < g.ZeiCount; ++i) {
        if (key(g.ZeiYear[i], g.ZeiMonth[i], g.ZeiDay[i]) > key(nd.y, nd.m, nd.d)) {
            at = i;
            break;
        }
    }
    // Runs from the end downwards so that each row is copied before it is overwritten; all four
    // arrays must move together.
    for (int i = g.ZeiCount; i > at; --i) {
        g.ZeiYear[i] = g.ZeiYear[i - 1];
        g.ZeiMonth[i] = g.ZeiMonth[i - 1];
        g.ZeiDay[i] = g.ZeiDay[i - 1];
        g.ZeiRate[i] = g.ZeiRate[i - 1];
    }
    g.ZeiYear[at] = static_cast<qint16>(nd.y);
    g.ZeiMonth[at] = static_cast<qint16>(nd.m);
    g.ZeiDay[at] = static_cast<qint16>(nd.d);
    g.ZeiRate[at] = CInt(r);
    ++g.ZeiCount;
    Ls1Ire();
}

void frmOptions::Command10_Click()
{
    // Disabled before anything else, so each delete needs a fresh click in the list, even when the
    // index check below returns early.
    Command10->setEnabled(false);
    const int sel = List1->ListIndex();
    auto& g = G();
    if (sel < 0 || sel >= g.ZeiCount) return;
    // Closes the gap from the front. Deleting row 0 of 3 copies row 1 to 0 and row 2 to 1; for the
    // last row the loop does not run.
    for (int i = sel; i < g.ZeiCount - 1; ++i) {
        g.ZeiYear[i] = g.ZeiYear[i + 1];
        g.ZeiMonth[i] = g.ZeiMonth[i + 1];
        g.ZeiDay[i] = g.ZeiDay[i + 1];
        g.ZeiRate[i] = g.ZeiRate[i + 1];
    }
    --g.ZeiCount;
    // ZeiCount is already lowered here, so it indexes the slot just vacated, which is zeroed.
    g.ZeiYear[g.ZeiCount] = g.ZeiMonth[g.ZeiCount] = g.ZeiDay[g.ZeiCount] = g.ZeiRate[g.ZeiCount] = 0;
    Ls1Ire();
}

bool frmOptions::saveOptions()
{
    return hozonOpt(rootFile(QStringLiteral("opt.dat")));
}

void frmOptions::cmdOK_Click()
{
    // A failed write has been reported; the window stays open with the edits.
    if (saveOptions()) Unload();
}

// The window stays open whether or not the write succeeds. After a successful one, Cancel goes
// back only as far as the state applied here.
void frmOptions::cmdApply_Click() { saveOptions(); }

void frmOptions::cmdCancel_Click()
{
    // Must be taken before yomiOpt runs: if the read fails, this copy is what brings the edits
    // back.
    const auto before = OptSnapshot::take();
    if (yomiOpt(rootFile(QStringLiteral("opt.dat"))) != ReadStatus::Ok) before->restore(); // unreadable: the edits stay
    Unload();
}
