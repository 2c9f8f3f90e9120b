#include "frmSime.h"

#include "Busy.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "StoreSettingsFiles.h"

#include <QGridLayout>
#include <QHBoxLayout>

frmSime::frmSime(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("締め日"));

    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(180);
    Label1 = new QLabel(QStringLiteral("店の"), this);
    const QStringList captions = {QStringLiteral("勤務の締め日"), QStringLiteral("現金仕入れの締め日"),
                                  QStringLiteral("給料の締め日"), QStringLiteral("クレジット締め日")};
    for (size_t i = 0; i < 4; ++i) {
        Frame4[i] = new QGroupBox(captions[int(i)], this);
        Text4[i] = new TextBox(Frame4[i]);
        Text4[i]->setNumberField(kClosingDayField);
        Text4[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        Text4[i]->setFixedWidth(48);
        Text4[i]->setAlignment(Qt::AlignRight);
        VScroll3[i] = new SpinBar(0, 32, Frame4[i]);
        VScroll3[i]->setFixedSize(18, 28);
        VScroll3[i]->stepsFrom(Text4[i]); // Up and Down in the box step the day
        Label7[i] = new QLabel(QStringLiteral("日"), Frame4[i]);
        auto* row = new QHBoxLayout(Frame4[i]);
        row->addWidget(Text4[i]);
        row->addWidget(VScroll3[i]);
        row->addWidget(Label7[i]);
        row->addStretch();
    }
    Command6 = new QPushButton(QStringLiteral("OK"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(Combo1, 0, 0);
    g->addWidget(Label1, 0, 1);
    // Salary first, then work, cash purchases and credit.
    int r = 1;
    for (size_t i : {size_t(2), size_t(0), size_t(1), size_t(3)}) g->addWidget(Frame4[i], r++, 0, 1, 2);
    g->addWidget(Command6, r, 0, 1, 2);

    Combo1->onClick = [this] { Combo1_Click(); };
    bindArray(VScroll3, &SpinBar::onChange, [this](int i) { VScroll3_Change(i); });
    bindArray(Text4, &TextBox::onChange, [this](int i) { Text4_Change(i); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

qint16& frmSime::day(int i)
{
    auto& g = G();
    switch (i) {
    case 0: return g.SimeBi[0];
    case 1: return g.SimeBi[1];
    case 2: return g.SimeKyuyo;
    default: return g.SimeCredit;
    }
}

// ---- lifecycle

void frmSime::Form_Load()
{
    for (int i = 0; i < 4; ++i) m_asOpened[size_t(i)] = day(i);
    if (!readStoreList()) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        Unload();
        return;
    }
    fillStoreBox(Combo1);
    m_loading = 1;
    choosePreferredStore(Combo1);
    m_loading = 0;
}

void frmSime::Form_Activate() { setBusy(false); }

void frmSime::putBackOnEscape()
{
    for (int i = 0; i < 4; ++i) day(i) = m_asOpened[size_t(i)];
}

// ---- procedures

bool frmSime::hozon()
{
    return m_path && hozonSimebi(*m_path);
}

// ---- events

void frmSime::Combo1_Click()
{
    if (m_restoring) return;
    if (!m_loading && m_path && !hozon()) {
        // The write failed (and was reported): stay on the store shown, its
        // days unsaved on screen.
        returnToStore(Combo1, m_shown, m_restoring);
        return;
    }
    const int r = Combo1->ListIndex();
    if (r < 0) return;
    m_shown = r;
    m_path = storeFile(r, QStringLiteral("simebi.dat"));
    openStore(r, {.closingDays = true}); // a missing or damaged file leaves all four at 31
    for (size_t i = 0; i < 4; ++i) {
        const qint16 d = day(int(i));
        VScroll3[i]->setValue(d);
        // The box shows the store's day also where the spin already held it.
        if (!m_typing) Text4[i]->setText(QString::number(VScroll3[i]->Value()));
    }
}

void frmSime::VScroll3_Change(int Index)
{
    SpinBar* s = VScroll3[size_t(Index)];
    const int v = s->Value();
    // The ring 1..31: the wrapped value comes back here and is taken then.
    if (wrapRing(*s, 1, 31)) return;
    day(Index) = qint16(v);
    if (!m_typing) Text4[size_t(Index)]->setText(QString::number(v));
}

void frmSime::Text4_Change(int Index)
{
    // A day outside 0..31, or no number, is refused (TextBox::takeNumber):
    // the box gets its day back.
    const std::optional<double> v = Text4[size_t(Index)]->takeNumber();
    if (!v) return;
    const int n = CInt(*v);
    const int prev = m_typing;
    m_typing = 1;
    VScroll3[size_t(Index)]->setValue(n);
    m_typing = prev;
}

void frmSime::Command6_Click()
{
    // Without a store there is nothing to write: OK only closes. A failed
    // write keeps the window open with the days unsaved.
    if (m_path && !hozon()) return;
    Unload();
}
