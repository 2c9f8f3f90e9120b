/*
 * Runs the shared top bar of the one-store, one-day windows and turns its events into redraws. A
 * store choice goes through Combo1_Click and selTenpo, which load the store, and a date change
 * goes through dateChanged; both end in the subclass's hyouji2. m_tenpo and the Sel fields in G()
 * carry the current choice between them.
 */
#include "StoreDayForm.h"

#include "Busy.h"
#include "DayBoxes.h"
#include "Paths.h"
#include "SharedState.h"
#include "StoreListOpen.h"

void StoreDayForm::buildStoreDayBar(QHBoxLayout* bar, QLabel*& dayWord, QLabel*& weekWord)
{
    bar->addWidget(new QLabel(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    bar->addWidget(Combo1);
    bar->addSpacing(12);
    Dates = newBarDateChoice(this);
    // These members are shortcuts to widgets that Dates created, not further boxes.
    txy = Dates->txy;
    txm = Dates->txm;
    txd = Dates->txd;
    VSy = Dates->VSy;
    VSm = Dates->VSm;
    VSd = Dates->VSd;
    Label6 = Dates->weekdayLabel;
    dayWord = new QLabel(QStringLiteral("日"), this);
    weekWord = new QLabel(QStringLiteral("曜日"), this);
    bar->addWidget(txy);
    bar->addWidget(VSy);
    bar->addWidget(new QLabel(QStringLiteral("年"), this));
    bar->addWidget(txm);
    bar->addWidget(VSm);
    bar->addWidget(new QLabel(QStringLiteral("月"), this));
    bar->addWidget(txd);
    bar->addWidget(VSd);
    bar->addWidget(dayWord);
    bar->addSpacing(8);
    bar->addWidget(Label6);
    bar->addWidget(weekWord);
    bar->addSpacing(12);

    Combo1->onClick = [this] { Combo1_Click(); };
    Dates->onDateChanged = [this] { dateChanged(); };
}

void StoreDayForm::Form_Load()
{
    auto& g = G();
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    g.SelDay = g.TodayD;
    m_tenpo = -1;
    if (!storesOrClose(this)) return;
    Combo1->Clear();
    fillStoreBox(Combo1);
    Hyouji();

    // Today's date; the boxes show it as plain digits.
    m_loading = true;
    showTodayInDayBoxes(Dates);
    m_loading = false;

    // Comes after the date is set, because the store's click shows the day held in the Sel fields.
    choosePreferredStore(Combo1);
}

void StoreDayForm::Form_Activate() { setBusy(false); }

void StoreDayForm::Combo1_Click()
{
    if (Combo1->ListIndex() < 0) return;
    selTenpo();
    // The shared month cache no longer names this store's month.
    G().YomiYear = 0;
    G().YomiMonth = 0;
    Hyouji();
    hyouji2();
}

void StoreDayForm::selTenpo()
{
    const int idx = Combo1->ListIndex();
    // Dropped before the check, so that a store that cannot be used does not leave the previous
    // store's figures on show.
    forgetStore();
    if (!storeUsable(idx)) {
        m_tenpo = -1;
        Hyouji();
        return;
    }
    m_tenpo = idx;
    openStore(idx, storeFiles());
    const QString title = storeTitle(G().TenpoName[size_t(idx)]);
    if (!title.isEmpty()) setWindowTitle(title);
    Hyouji();
}

void StoreDayForm::dateChanged()
{
    takeChosenDay(Dates);
    // While loading, the chosen day is still recorded, but nothing is drawn because no store is
    // chosen yet.
    if (m_loading) return;
    hyouji2();
}

QString StoreDayForm::storeName() const
{
    return m_tenpo >= 0 ? G().TenpoName[static_cast<std::size_t>(m_tenpo)] : QString();
}
