/*
 * Builds a print-item dialog from a layout table and runs the questions that come before a payslip
 * print. The window and its caller share no return value: ticks and the OK/cancel result travel
 * through the shared state from G(). Form_Load resets that state on opening, the click handlers
 * update it, and choosePrintPeriod reads it once the chooser has returned.
 */
#include "PrintItemChooser.h"

#include "Busy.h"
#include "Fonts.h"
#include "SharedState.h"
#include "Twips.h"
#include "frmPriMode.h"

// The copied Layout holds spans, not the boxes themselves, so the arrays behind them must outlive
// the window: Form_Load reads them again.
PrintItemChooser::PrintItemChooser(const Layout& layout, QWidget* parent) : Form(parent), m_layout(layout)
{
    setWindowTitle(QStringLiteral("印刷設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixelsX(layout.width), twipsToPixelsY(layout.height));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));

    Label1[0] = new Label(QStringLiteral("印刷する項目にチェックを入れてください"), this);
    Label1[0]->setGeometry(twipsRect(layout.hintLeft, layout.hintTop, 4635, 375));
    Label1[1] = new Label(QStringLiteral("印刷しなくても計算には含まれます"), this);
    Label1[1]->setGeometry(twipsRect(layout.noteLeft, layout.noteTop, 4635, 375));
    QPalette red = Label1[1]->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1[1]->setPalette(red);

    for (const Box& b : layout.boxes) {
        auto* box = new CheckBox(QString::fromUtf8(b.caption), this);
        box->setGeometry(twipsRect(b.left, b.top, b.width, b.height));
        // The index is not checked: it must be 0 to 21 and unique, or a later box takes the slot
        // of an earlier one.
        Check1[size_t(b.index)] = box;
    }
    bindArray(Check1, &CheckBox::onClick, [this](int i) { Check1_Click(i); });

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setGeometry(twipsRect(layout.okLeft, layout.okTop, 1155, 375));
    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    Command2->setGeometry(twipsRect(layout.okLeft + 1560, layout.okTop, 1155, 375));
    for (QPushButton* b : {Command1, Command2})
        b->setStyleSheet(QStringLiteral("background-color: #ffff00; color: black;"));
    // Enter presses OK wherever the clerk is (a tick box too) but on
    // キャンセル, as in every dialog with an OK (Form.h); Esc presses キャンセル.
    setCancelButton(Command2);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void PrintItemChooser::Form_Load()
{
    auto& g = G();
    g.DlgKekka[1] = 1;
    for (int i = 0; i <= 21; ++i) g.InsatuFlag[size_t(i)] = 0;
    // A default that has no box stays at 1, since no click can clear it.
    for (int i : m_layout.defaults) g.InsatuFlag[size_t(i)] = 1;
    // The boxes show the flags (a box that changes writes the same value).
    for (const Box& b : m_layout.boxes) Check1[size_t(b.index)]->setValue(g.InsatuFlag[size_t(b.index)]);
}

void PrintItemChooser::Check1_Click(int Index)
{
    if (CheckBox* box = Check1[size_t(Index)]) G().InsatuFlag[size_t(Index)] = qint16(box->Value());
}

void PrintItemChooser::Command1_Click()
{
    G().DlgKekka[1] = 0;
    Unload();
}

// Flags already changed by clicks are not put back; the next Form_Load resets them.
void PrintItemChooser::Command2_Click() { Unload(); }

std::optional<pay::SlipPeriod> choosePrintPeriod(QWidget* parent, bool halves,
                                                 const std::function<void()>& chooseItems)
{
    auto& g = G();
    // Must return only after the chooser has closed, because the next line reads its result.
    chooseItems();
    if (g.DlgKekka[1] == 1) return std::nullopt;
    if (!halves) return pay::SlipPeriod::Month;
    setBusy(true);
    {
        // The inner scope destroys the dialog before the busy state ends; its answer survives in
        // PriMode.
        frmPriMode period(parent);
        period.showModal();
    }
    setBusy(false);
    switch (g.PriMode) {
    case 1: return pay::SlipPeriod::BothHalves;
    case 2: return pay::SlipPeriod::FirstHalf;
    case 3: return pay::SlipPeriod::SecondHalf;
    default: return std::nullopt;
    }
}
