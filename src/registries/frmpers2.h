// The customer card: one customer of the list in memory (KokyakuData) shown
// in every control and edited in place; paging over the whole list, a new
// customer (sinki), the zodiac sign from the birth era and year, the three
// address levels (shared address list, as on the employee card), and the
// two date groups (first visit, birthday in its era).
//
// The card never reads or writes meibok.dat: every edit goes straight into
// KokyakuData(PersIdx); the customer list saves, and asks only when the
// list differs from its file. Opening, paging, 新規追加 and closing are the
// employee card's too (cardfields::CardList): a new customer takes an ID
// only once the card leaves her holding something to keep, and one left as
// she was made is no customer. Showing a customer never
// changes the record: a date part the record does not hold shows an empty
// box, a stored choice outside its list shows no choice, and the zodiac
// shown is the stored one until the user changes the era or the year.
// Closing writes Sitem.dat when the card added an address entry.
//
// A new customer gets an ID one above the larger of the person counter and
// the largest customer ID, today as first visit, 男, and the birthday 1
// January 35 years back, written as showaOrHeisei writes it (昭和 up to
// 昭和63, then 平成), the era box set to match. A full list (50001
// customers), or no ID left past the largest 32-bit number, refuses a new
// customer with a message, nothing added.
#pragma once

#include "CardButtons.h"
#include "Controls.h"
#include "Form.h"
#include "SpinBar.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>

class CardLookups;
struct KokyakuRec;
namespace cardfields {
class DateGroup;
enum class CardPage;
}

class frmpers2 : public Form, public cardfields::CardButtons {
    Q_OBJECT
public:
    explicit frmpers2(QWidget* parent = nullptr);
    ~frmpers2() override;

    // The paging, 新規追加 and 戻る: CardButtons.

    // Text1(0) reading, (1) name, (2) address reading, (3) street, (4) TEL,
    // (5) mobile; the memo Text1(6) is a box of several lines.
    std::array<TextBox*, 6> Text1{};
    MemoBox* Text1Memo = nullptr;             // Text1(6) 備考
    std::array<ComboBox*, 2> Combo1{};        // 0 zodiac, 1 birth era
    std::array<ComboBox*, 3> Combo2{};        // address levels 1..3
    std::array<OptionButton*, 2> Option1{};   // 男 女
    // Date groups: 0 first visit, 1 birthday (year within the era).
    std::array<TextBox*, 2> txy{}, txm{}, txd{};
    std::array<SpinBar*, 2> VSy{}, VSm{}, VSd{};

    qint32 HyoujiTyu = 0;

    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command9_Click();
    void Text1_Change(int Index);
    void Combo1_Click(int Index);
    void Option1_Click(int Index);

    void Hyouji();
    // A new customer's defaults into her record (cleared already, PersIdx)
    // and into every control.
    void sinki(KokyakuRec& r);
    void Eto();


protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void showPosition();
    void page(cardfields::CardPage p);

    class Pages; // opening, paging, new entry and closing over KokyakuData
    std::unique_ptr<Pages> m_pages;
    std::unique_ptr<CardLookups> m_lookups;
    std::array<std::unique_ptr<cardfields::DateGroup>, 2> m_dates;
};
