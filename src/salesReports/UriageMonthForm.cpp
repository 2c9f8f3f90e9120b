#include "UriageMonthForm.h"

#include "OwnMonthRead.h"

#include "Busy.h"
#include "MonthFiles.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "StoreListOpen.h"
#include "MonthBars.h"

#include <utility>

UriageMonthForm::UriageMonthForm(QWidget* parent) : Form(parent) {}

UriageMonthForm::~UriageMonthForm() = default;

void UriageMonthForm::makeMonthControls()
{
    QFont f(QStringLiteral("ＭＳ Ｐゴシック"), 9);
    f.setBold(true);
    setFont(f);
    Combo1 = new ComboBox(this);
    const YearMonthBoxes b = makeYearMonthBoxes(this);
    txy = b.txy;
    VSy = b.VSy;
    txm = b.txm;
    VSm = b.VSm;
    Combo1->onClick = [this] { Combo1_Click(); };
    txy->onChange = [this] { txy_Change(); };
    txm->onChange = [this] { txm_Change(); };
    VSy->onChange = [this] { VSy_Change(); };
    VSm->onChange = [this] { VSm_Change(); };
}

void UriageMonthForm::Form_Load()
{
    auto& g = G();
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    m_tenpo = -1;
    m_loadingBoxes = true;
    txy->setText(QString::number(g.SelYear));
    txm->setText(QString::number(g.SelMonth));
    m_loadingBoxes = false;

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
        m_days = std::make_unique<UriageMonth>();
        showNothing();
        return;
    }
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

void UriageMonthForm::VSm_Change() { spinStep(true); }

void UriageMonthForm::VSy_Change() { spinStep(false); }

void UriageMonthForm::spinStep(bool month)
{
    if (m_loadingBoxes) return;
    const bool nested = m_spinUpdate;
    if (!nested) {
        m_year = VSy->Value();
        m_month = VSm->Value();
    }
    if (month) wrapSpunMonth(m_year, m_month);
    m_spinUpdate = true;
    VSm->setValue(m_month);
    VSy->setValue(m_year);
    m_spinUpdate = nested;
    auto& g = G();
    g.SelYear = m_year;
    g.SelMonth = m_month;
    // A handler raised by the bars being set here loads nothing: the outer
    // one loads the month once.
    if (!nested && Combo1->ListIndex() >= 0) loadShown();
    if (month) {
        if (!m_typingMonth) txm->setText(Str(VSm->Value()));
    } else if (!m_typingYear) {
        txy->setText(Str(VSy->Value()));
    }
}

void UriageMonthForm::txm_Change() { passTypedValue(txm, VSm, m_typingMonth); }

void UriageMonthForm::txy_Change() { passTypedValue(txy, VSy, m_typingYear); }

QString UriageMonthForm::storeName() const
{
    return storeShown() ? G().TenpoName[static_cast<std::size_t>(m_tenpo)] : QString();
}
