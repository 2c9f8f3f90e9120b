/*
 * Keeps the month on screen in step with the store box and the date boxes. Both handlers end in
 * loadShown, which sets m_tenpo, fills m_days and then calls the window's drawing methods in a
 * fixed order. The year and month travel through G(), so monthChosen has to store them there
 * before loadMonth reads them.
 */
#include "UriageMonthForm.h"

#include "OwnMonthRead.h"

#include "Busy.h"
#include "MonthFiles.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "StoreListOpen.h"

#include <utility>

UriageMonthForm::UriageMonthForm(QWidget* parent) : Form(parent) {}

UriageMonthForm::~UriageMonthForm() = default;

void UriageMonthForm::makeMonthControls()
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    f.setBold(true);
    setFont(f);
    Combo1 = new ComboBox(this);
    m_date = new DateChoice(this, true, false);
    m_date->setChoosesView();
    txy = m_date->txy;
    VSy = m_date->VSy;
    txm = m_date->txm;
    VSm = m_date->VSm;
    Combo1->onClick = [this] { Combo1_Click(); };
    m_date->onDateChanged = [this] { monthChosen(); };
}

void UriageMonthForm::Form_Load()
{
    auto& g = G();
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    // With -1 storeShown() stays false until a usable store is loaded.
    m_tenpo = -1;
    m_date->setDate(g.SelYear, g.SelMonth, 1);
    m_date->showDigits();

    openStoreBox(this, Combo1);
}

void UriageMonthForm::Form_Activate() { setBusy(false); }

void UriageMonthForm::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    loadShown();
}

// The chosen store's shown month, read again and drawn.
void UriageMonthForm::loadShown()
{
    const int idx = Combo1->ListIndex();
    if (idx < 0) return;
    if (!storeUsable(idx)) {
        // A store whose name cannot be a folder counts as no store.
        m_tenpo = -1;
        // An empty month replaces the previous store's days, so days() cannot return them while no
        // store counts as shown.
        m_days = std::make_unique<UriageMonth>();
        showNothing();
        return;
    }
    // Set before the calls below, because storeName() and loadMonth() both index by m_tenpo.
    m_tenpo = idx;
    selTenpo();
    loadMonth();
    Hyouji();
    hyouji2();
}

void UriageMonthForm::loadMonth()
{
    const auto& g = G();
    m_days = std::move(readNippouMonth(storeFolder(m_tenpo), g.SelYear, g.SelMonth).days);
}

// A month chosen in the boxes: shown, and read again when a store is chosen.
void UriageMonthForm::monthChosen()
{
    auto& g = G();
    g.SelYear = static_cast<qint16>(m_date->year());
    g.SelMonth = static_cast<qint16>(m_date->month());
    if (Combo1->ListIndex() >= 0) loadShown();
}

QString UriageMonthForm::storeName() const
{
    return storeShown() ? G().TenpoName[static_cast<std::size_t>(m_tenpo)] : QString();
}
