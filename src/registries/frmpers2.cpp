/*
 * Builds the customer card and keeps its controls in step with one record, the KokyakuData entry
 * at PersIdx. The constructor creates the controls and hooks their events; Form_Load then fills
 * the choice lists and lets m_pages open a record, with Hyouji and sinki as its callbacks for
 * filling the card. Edits run the other way: each handler writes its own field through rec().
 * HyoujiTyu separates the two directions: it is 1 while code fills the controls, and the handlers,
 * the address lookups and the date groups all consult it.
 */
#include "frmpers2.h"

#include "Busy.h"
#include "CardFields.h"
#include "CardList.h"
#include "CardLookups.h"
#include "Eras.h"
#include "Lookups.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "LookupFiles.h"
#include "Runtime.h"
#include "SharedState.h"
#include "frmbusyo2.h"
#include "StoreChoice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using cardfields::DatePart;

namespace {

// Looks the record up afresh at each call, so callbacks hooked once in the constructor follow
// PersIdx as the card pages. PersIdx must already be a valid index into KokyakuData.
KokyakuRec& rec() { return G().KokyakuData[static_cast<size_t>(G().PersIdx)]; }

} // namespace

// A real class and not an alias, because the header declares frmpers2::Pages by name only.
class frmpers2::Pages : public cardfields::CardList<KokyakuRec, decltype(SharedState::KokyakuData)> {
    using CardList::CardList;
};

// The controls are created first and wired last, since the hooks and date groups take the pointers
// as they stand. No record is touched here: the lambdas use rec() only when called, and opening
// waits for Form_Load.
frmpers2::frmpers2(QWidget* parent) : Form(parent)
{
    // data and count are pointers to members of SharedState, not addresses of one list. The
    // lambdas name controls that do not exist yet at this point, which holds as long as nothing
    // calls them before the constructor is through.
    m_pages = std::make_unique<Pages>(Pages::Card{
        .data = &SharedState::KokyakuData,
        .count = &SharedState::KokyakuCount,
        .capacity = kKokyakuMax,
        .fullMessage = customerListFullMessage(),
        .notListedMessage = QStringLiteral("この顧客は名簿に登録されていません。"),
        .idLeft = kokyakuIdLeft,
        .issueId = newKokyakuId,
        .fillNew = [this](KokyakuRec& r) { sinki(r); },
        .show = [this] { Hyouji(); },
        // A new card opens on the name.
        .toFirstBox = [this] { Text1[1]->setFocus(); }});
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    makeButtons(this);

    for (auto& t : Text1) {
        t = new TextBox(this);
        t->setRemoveCommas(true);
    }
    Text1Memo = new MemoBox(this);
    Text1Memo->setRemoveCommas(true);
    Text1Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Boxes 4 and 5 take telephone numbers, which need no Japanese input method.
    for (int i : {4, 5}) Text1[static_cast<size_t>(i)]->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (auto& c : Combo1) c = new ComboBox(this);
    for (auto& c : Combo2) {
        c = new ComboBox(this);
        c->setEditable(true);
        c->setToolTip(QStringLiteral("ドロップダウンリストにない場合は直接入力してください"));
    }
    auto* sexFrame = new QGroupBox(this);
    auto* sex = new QHBoxLayout(sexFrame);
    Option1[0] = new OptionButton(QStringLiteral("男"), sexFrame);
    Option1[1] = new OptionButton(QStringLiteral("女"), sexFrame);
    sex->addWidget(Option1[0]);
    sex->addWidget(Option1[1]);

    // Besides returning the row, this fills slot j of the six date arrays. Both calls, for 1 and
    // for 0, must therefore come before the DateGroup objects are made from those slots at the
    // end.
    auto dateGroup = [&](int j, const QString& yearCaption) {
        auto* h = new QHBoxLayout;
        const auto k = static_cast<size_t>(j);
        txy[k] = new TextBox(this);
        txm[k] = new TextBox(this);
        txd[k] = new TextBox(this);
        txy[k]->setMaximumWidth(56);
        txm[k]->setMaximumWidth(36);
        txd[k]->setMaximumWidth(36);
        VSy[k] = new SpinBar(0, 20000, this);
        // The month and day bars reach one step beyond the real values at both ends, 0 and 13, 0
        // and 32, so a step past December or the 31st is still a position the bar can take.
        VSm[k] = new SpinBar(0, 13, this);
        VSd[k] = new SpinBar(0, 32, this);
        for (QWidget* t : {static_cast<QWidget*>(txy[k]), static_cast<QWidget*>(txm[k]), static_cast<QWidget*>(txd[k])})
            t->setAttribute(Qt::WA_InputMethodEnabled, false);
        h->addWidget(txy[k]);
        h->addWidget(VSy[k]);
        h->addWidget(label(yearCaption));
        h->addWidget(txm[k]);
        h->addWidget(VSm[k]);
        h->addWidget(label(QStringLiteral("月")));
        h->addWidget(txd[k]);
        h->addWidget(VSd[k]);
        h->addWidget(label(QStringLiteral("日")));
        h->addStretch(1);
        return h;
    };

    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    layPaging(head);
    head->addStretch(1);
    head->addWidget(Command6);
    head->addWidget(Command9);
    top->addLayout(head);

    auto* grid = new QGridLayout;
    // r moves on in the last call of each row, so calls sharing a row depend on their order. The
    // birth date, the sex frame and the zodiac all land in row 2, and only the zodiac's call
    // advances to row 3.
    int r = 0;
    grid->addWidget(label(QStringLiteral("フリガナ")), r, 0);
    grid->addWidget(Text1[0], r++, 1, 1, 4);
    grid->addWidget(label(QStringLiteral("氏名")), r, 0);
    grid->addWidget(Text1[1], r++, 1, 1, 4);
    grid->addWidget(label(QStringLiteral("生年月日")), r, 0);
    auto* birth = new QHBoxLayout;
    birth->addWidget(Combo1[1]);
    birth->addLayout(dateGroup(1, QStringLiteral("年")));
    grid->addLayout(birth, r, 1, 1, 2);
    grid->addWidget(sexFrame, r, 3);
    auto* eto = new QHBoxLayout;
    eto->addWidget(label(QStringLiteral("干支")));
    eto->addWidget(Combo1[0]);
    grid->addLayout(eto, r++, 4);
    grid->addWidget(label(QStringLiteral("フリガナ")), r, 0);
    grid->addWidget(Text1[2], r++, 1, 1, 4);
    grid->addWidget(label(QStringLiteral("現住所")), r, 0);
    for (int i = 0; i < 3; ++i) grid->addWidget(Combo2[static_cast<size_t>(i)], r, i + 1);
    grid->addWidget(Text1[3], r++, 4);
    grid->addWidget(label(QStringLiteral("TEL")), r, 0);
    grid->addWidget(Text1[4], r, 1);
    grid->addWidget(label(QStringLiteral("携帯電話")), r, 2);
    grid->addWidget(Text1[5], r++, 3, 1, 2);
    grid->addWidget(label(QStringLiteral("初来店年月日  西暦")), r, 0);
    grid->addLayout(dateGroup(0, QStringLiteral("年")), r++, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("備考")), r, 0, Qt::AlignTop);
    grid->addWidget(Text1Memo, r++, 1, 1, 4);
    top->addLayout(grid);
    resize(760, 480);

    wireButtons(this, [this](cardfields::CardPage p) { page(p); }, [this] { Command6_Click(); },
                [this] { Command9_Click(); });
    for (int i = 0; i < 6; ++i) Text1[static_cast<size_t>(i)]->onChange = [this, i] { Text1_Change(i); };
    // The memo is no member of Text1, yet it reports as index 6, the slot of Text it is stored in.
    Text1Memo->onChange = [this] { Text1_Change(6); };
    bindArray(Combo1, &ComboBox::onClick, [this](int i) { Combo1_Click(i); });
    bindArray(Option1, &OptionButton::onClick, [this](int i) { Option1_Click(i); });

    CardLookups::Hooks hooks;
    // A function rather than a value, because HyoujiTyu goes on changing after the hooks are
    // handed over.
    hooks.filling = [this] { return HyoujiTyu == 1; };
    m_lookups = std::make_unique<CardLookups>(hooks);
    // The reference points into the customer current at the time of the call. One kept over a page
    // change would still write to the former customer.
    m_lookups->attachAddress(Combo2, [](int slot) -> QString& { return rec().Jyusyo[static_cast<size_t>(slot)]; });

    for (int j = 0; j < 2; ++j) {
        const auto k = static_cast<size_t>(j);
        cardfields::DateGroup::Hooks dh;
        dh.filling = [this] { return HyoujiTyu == 1; };
        // k fixes the group while rec() finds the customer at the time of storing: a month typed
        // for the birthday goes to Hiduke.Month[1].
        dh.store = [k](DatePart part, int v) {
            auto& h = rec().Hiduke;
            (part == DatePart::Year ? h.Year : part == DatePart::Month ? h.Month : h.Day)[k] = v;
        };
        // Only the birthday counts its year within an era. The year must be turned into a western
        // one before the date is tested: 29 February of 平成12 is valid because that year is 2000, a
        // leap year.
        if (j == 1) {
            dh.yearTyped = [this] { Eto(); };
            dh.test = [this](int y, int m, int d) {
                return IsDate(eraWesternYear(Combo1[1]->ListIndex(), y), m, d);
            };
        }
        m_dates[k] = std::make_unique<cardfields::DateGroup>(txy[k], txm[k], txd[k], VSy[k], VSm[k], VSd[k], dh);
    }
}

frmpers2::~frmpers2() = default;

// ---- lifecycle

void frmpers2::Form_Load()
{
    auto& g = G();
    // The clamp keeps the index inside TenpoName: a TenpoIdx of -1 shows the name in slot 0.
    setWindowTitle(g.TenpoName[static_cast<size_t>(std::clamp(g.TenpoIdx, 0, kTenpoMax - 1))] + QStringLiteral("のデータです"));
    readStoreList();
    yomiSitem(rootFile(QStringLiteral("Sitem.dat")));

    // The lists are filled before a record is opened, since showing one picks zodiac and era by
    // their position in the list.
    Combo2[0]->Clear();
    for (const QString& s : LookupLists::entries(LookupLevel::Addr1)) Combo2[0]->AddItem(s);
    Combo1[0]->Clear();
    for (const QString& s : zodiacNames()) Combo1[0]->AddItem(s);
    Combo1[1]->Clear();
    for (const QString& s : eraNames()) Combo1[1]->AddItem(s);

    // PersSinki 1 asks for a new customer instead of an existing one. If no card could be opened,
    // the form closes again at once.
    if (!m_pages->open(g.PersSinki == 1)) Unload();
}

void frmpers2::Form_Activate() { setBusy(false); }

void frmpers2::Form_QueryUnload(bool& cancel)
{
    // Address entries typed on this card survive in Sitem.dat; a card whose
    // list was not saved stays open unless the clerk says so. A new customer
    // untouched is none.
    if (!m_pages->close([this] { return m_lookups->saveLists(); })) cancel = true;
}

// ---- procedures

void frmpers2::showPosition() { Label9[0]->setText(cardfields::cardPosition(G().PersIdx, G().KokyakuCount)); }

// HyoujiTyu stays 1 from first to last fill, so change events raised by the fills do not write
// back. An early return in between would leave it at 1, and all later typing would be dropped by
// the handlers.
void frmpers2::Hyouji()
{
    HyoujiTyu = 1;
    const KokyakuRec& r = rec();
    Text1[0]->setText(r.Text[0]);
    // Slot 1 is left out because the name is kept in Simei and set separately below.
    for (size_t i = 2; i <= 5; ++i) Text1[i]->setText(r.Text[i]);
    // The memo is stored with its line breaks encoded. This decoding and the encoding in
    // Text1_Change must stay a matching pair.
    Text1Memo->setText(decodeLineBreaks(r.Text[6]));
    cardfields::showChoice(Combo1[1], r.Sentaku[1]);
    cardfields::showChoice(Combo1[0], r.Sentaku[0]);
    for (size_t i = 0; i < 3; ++i) Combo2[i]->setText(r.Jyusyo[i]);
    Text1[1]->setText(r.Simei);
    showPosition();

    // Dates show what the record holds; a part it does not hold shows an
    // empty box, the spin bar standing at a sensible date for a first click.
    const QDate now = G().today();
    // A birth 35 years back.
    auto [era, year] = showaOrHeisei(now.year() - 35);
    // The suggested year must fit the era the record holds. In 2020, 35 years back is 昭和60; for a
    // record in 平成 (1) the suggestion becomes year 1. In 2030 it is 平成7; for a record in 昭和 (0) it
    // becomes 63.
    if ((r.Sentaku[1] == 0 || r.Sentaku[1] == 1) && r.Sentaku[1] != era)
        year = r.Sentaku[1] == 0 ? 63 : 1;
    m_dates[0]->showStored(DatePart::Year, r.Hiduke.Year[0], now.year());
    m_dates[0]->showStored(DatePart::Month, r.Hiduke.Month[0], now.month());
    m_dates[0]->showStored(DatePart::Day, r.Hiduke.Day[0], now.day());
    m_dates[1]->showStored(DatePart::Year, r.Hiduke.Year[1], year);
    m_dates[1]->showStored(DatePart::Month, r.Hiduke.Month[1], 1);
    m_dates[1]->showStored(DatePart::Day, r.Hiduke.Day[1], 1);

    cardfields::selectOption(Option1, r.Kubun[0]);
    HyoujiTyu = 0;
}

// HyoujiTyu is not raised here, so a click event from this selection reaches Combo1_Click(0),
// which stores the sign. Index 0 does not call Eto again, so the two cannot loop.
void frmpers2::Eto()
{
    // The birth year as the record holds it (its date group stores each part it takes).
    Combo1[0]->setListIndex(zodiacSign(Combo1[1]->ListIndex(), rec().Hiduke.Year[1]));
}

// With HyoujiTyu at 1 the handlers store nothing, so each default put into a control is also
// assigned to r by hand. A default added to one side only would make card and record differ.
void frmpers2::sinki(KokyakuRec& r)
{
    HyoujiTyu = 1;
    showPosition();
    for (auto* t : Text1) t->setText(QString());
    Text1Memo->setText(QString());
    for (auto* c : Combo1) {
        c->setListIndex(-1);
    }
    for (auto* c : Combo2) {
        c->setListIndex(-1);
        c->setText(QString());
    }

    const QDate now = G().today();
    m_dates[0]->show(DatePart::Year, now.year());
    m_dates[0]->show(DatePart::Month, now.month());
    m_dates[0]->show(DatePart::Day, now.day());
    r.Hiduke.Year[0] = now.year();
    r.Hiduke.Month[0] = now.month();
    r.Hiduke.Day[0] = now.day();

    // A birth 35 years back.
    auto [era, year] = showaOrHeisei(now.year() - 35);
    Combo1[1]->setListIndex(era);
    m_dates[1]->show(DatePart::Year, year);
    m_dates[1]->show(DatePart::Month, 1);
    m_dates[1]->show(DatePart::Day, 1);
    r.Sentaku[1] = era;
    r.Hiduke.Year[1] = year;
    r.Hiduke.Month[1] = 1;
    r.Hiduke.Day[1] = 1;
    // The sign is worked out from the same era and year just stored. In 2024 the birth year is
    // 1989, so the card gets 平成1 and the sign of 1989.
    r.Sentaku[0] = zodiacSign(era, year);
    Combo1[0]->setListIndex(r.Sentaku[0]);

    Option1[0]->setValue(true);
    r.Kubun[0] = 0;
    HyoujiTyu = 0;
}

// ---- events

void frmpers2::Command4_Click() { page(cardfields::CardPage::First); }
void frmpers2::Command2_Click() { page(cardfields::CardPage::Previous); }
void frmpers2::Command3_Click() { page(cardfields::CardPage::Next); }
void frmpers2::Command5_Click() { page(cardfields::CardPage::Last); }

void frmpers2::page(cardfields::CardPage p) { m_pages->page(p); }

void frmpers2::Command6_Click() { m_pages->newEntry(); }

void frmpers2::Command9_Click() { Unload(); }

// Index 1 goes to Simei and 6 to the encoded memo; the others share their slot number with Text.
// Index 6 must be caught before the last branch, as Text1 ends at 5.
void frmpers2::Text1_Change(int Index)
{
    if (HyoujiTyu == 1) return; // showing a customer never writes the record
    KokyakuRec& r = rec();
    if (Index == 1)
        r.Simei = Text1[1]->Text();
    else if (Index == 6)
        r.Text[6] = encodeLineBreaks(Text1Memo->Text());
    else
        r.Text[static_cast<size_t>(Index)] = Text1[static_cast<size_t>(Index)]->Text();
}

void frmpers2::Combo1_Click(int Index)
{
    const int p = Combo1[static_cast<size_t>(Index)]->ListIndex();
    // A cleared box reports -1, which is no choice and must not replace the stored one.
    if (p < 0 || HyoujiTyu == 1) return;
    rec().Sentaku[static_cast<size_t>(Index)] = p;
    // The zodiac follows only a change of era, and only after the era is stored. Choosing a zodiac
    // directly leaves the birthday alone.
    if (Index == 1) Eto();
}

void frmpers2::Option1_Click(int Index)
{
    if (HyoujiTyu == 1) return;
    // The button's position is the stored code: 0 for 男, 1 for 女, as Hyouji reads it back.
    rec().Kubun[0] = Index;
}
