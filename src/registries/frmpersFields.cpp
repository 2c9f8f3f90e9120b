/*
 * Connects the employee card's text boxes, date groups and option buttons to the MeiboData record
 * at PersIdx. Once wire() has run, a change event reaches a handler here, which converts the value
 * and stores it in one field through shown(). While the card's HyoujiTyu is 1 the card is filling
 * its own controls, and the handlers hold back the record write. Two of them go on working on the
 * controls even then: Text1_Change and Text3_Change mirror a text between two boxes, and
 * Option4_Click sets what is enabled.
 */
#include "frmpersFields.h"

#include "CardFields.h"
#include "Dependants.h"
#include "Eras.h"
#include "Insurances.h"
#include "Runtime.h"
#include "SharedState.h"
#include "frmpers.h"

namespace {

// Evaluated at each call, so the hooks stay right when the card moves to another employee. PersIdx
// must be a valid index.
MeiboRec& shown() { return G().MeiboData[static_cast<size_t>(G().PersIdx)]; }

} // namespace

// Only the reference is kept, since the card's controls may not exist yet. The card must outlive
// this object, and date(j) must not be used before wire() has filled m_dates.
frmpersFields::frmpersFields(frmpers& card) : w(card) {}

frmpersFields::~frmpersFields() = default;

void frmpersFields::wire()
{
    using cardfields::DatePart;
    // One index serves the box arrays, the Hiduke slots and m_dates alike, so a group's number
    // cannot change in one place alone.
    for (int j = 0; j < 7; ++j) {
        const auto k = static_cast<size_t>(j);
        cardfields::DateGroup::Hooks hooks;
        hooks.filling = [this] { return w.HyoujiTyu == 1; };
        hooks.store = [k](DatePart part, int v) {
            auto& h = shown().Hiduke;
            (part == DatePart::Year ? h.Year : part == DatePart::Month ? h.Month : h.Day)[k] = v;
        };
        if (j == 1) {
            // The birthday counts its year in the chosen era.
            hooks.yearTyped = [this] { w.Eto(); };
            // The era box on this card is Combo1[3]. With 昭和 chosen, a typed year of 60 is tested
            // as 1985.
            hooks.test = [this](int y, int m, int d) {
                return IsDate(eraWesternYear(w.Combo1[3]->ListIndex(), y), m, d);
            };
        }
        m_dates[k] = std::make_unique<cardfields::DateGroup>(w.txy[k], w.txm[k], w.txd[k], w.VSy[k], w.VSm[k],
                                                             w.VSd[k], hooks);
    }

    for (size_t i = 0; i < w.Text1.size(); ++i) {
        // Text1 has empty slots. They are skipped and not closed up, because the index is also the
        // slot in CardText.
        if (!w.Text1[i]) continue;
        w.Text1[i]->setRemoveCommas(true);
        w.Text1[i]->onChange = [this, i] { Text1_Change(int(i)); };
    }
    w.Text2[0]->setRemoveCommas(true);
    w.Text2[0]->onChange = [this] { Text2_Change(0); };
    for (TextBox* t : {w.Text3, w.Text4}) t->setRemoveCommas(true);
    w.Text3->onChange = [this] { Text3_Change(); };
    w.Text4->onChange = [this] { Text4_Change(); };
    w.Text4->onGotFocus = [this] { Text4_GotFocus(); };
    w.Text5->onKeyDown = [this](int k) { Text5_KeyDown(k); };
    w.Text6->onChange = [this] { Text6_Change(); };
    for (size_t i = 0; i < 4; ++i) {
        w.Text7[i]->onChange = [this, i] { Text7_Change(int(i)); };
    }
    w.Text8->onChange = [this] { Text8_Change(); };
    w.Text9->onChange = [this] { Text9_Change(); };
    w.Text12->onChange = [this] { Text12_Change(); };
    // Each number box takes its record field's range (RosterState.h).
    w.Text6->setNumberField(pay::kDependantsField);
    for (TextBox* t : w.Text7) t->setNumberField(pay::kInsuranceField);
    w.Text8->setNumberField(kRyouhiField);
    w.Text9->setNumberField(kSyogetuKyuyoField);
    w.Text12->setNumberField(kKoutuhiField);
    // These three get a range but no change handler here, so typing in them does not reach the
    // record through this class.
    for (TextBox* t : {w.Text5, w.Text10, w.Text11}) t->setNumberField(kMeiboWageField);
    // Numbers, telephone numbers, codes and dates are typed without the
    // Japanese input method.
    for (int i : {5, 8, 9, 10, 11, 12, 51, 56}) w.Text1[static_cast<size_t>(i)]->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (QWidget* t : std::initializer_list<QWidget*>{w.Text5, w.Text6, w.Text7[0], w.Text7[1], w.Text7[2], w.Text7[3],
                                                     w.Text8, w.Text9, w.Text10, w.Text11, w.Text12})
        t->setAttribute(Qt::WA_InputMethodEnabled, false);
    for (size_t j = 0; j < 7; ++j)
        for (QWidget* t : {w.txy[j], w.txm[j], w.txd[j]}) t->setAttribute(Qt::WA_InputMethodEnabled, false);

    bindArray(w.Option3, &OptionButton::onClick, [this](int i) { Option3_Click(i); });
    bindArray(w.Option4, &OptionButton::onClick, [this](int i) { Option4_Click(i); });
    bindArray(w.Option5, &OptionButton::onClick, [this](int i) { Option5_Click(i); });
    bindArray(w.Option7, &OptionButton::onClick, [this](int i) { Option7_Click(i); });
}

// Box 55 is stored in TennaiMei instead of CardText and is mirrored in Text3. The mirroring runs
// while a record is shown too, so filling box 55 fills both.
void frmpersFields::Text1_Change(int Index)
{
    const QString t = w.Text1[static_cast<size_t>(Index)]->Text();
    const bool showing = w.HyoujiTyu == 1; // showing a record never writes it
    if (Index == 55) {
        if (!showing) shown().TennaiMei = t;
        w.Text3->setText(t);
        return;
    }
    if (!showing) shown().CardText[static_cast<size_t>(Index)] = t;
}

void frmpersFields::Text2_Change(int Index)
{
    if (w.HyoujiTyu == 1) return;
    shown().Bikou[static_cast<size_t>(Index)] = cardfields::notesToRecord(w.Text2[static_cast<size_t>(Index)]->Text());
}

void frmpersFields::Text3_Change()
{
    // No check of HyoujiTyu is needed: the new text raises Text1_Change(55), which checks it and
    // stores. The two boxes set each other, so the exchange ends only because setting an equal
    // text raises no further change.
    w.Text1[55]->setText(w.Text3->Text());
}

void frmpersFields::Text4_Change()
{
    if (w.HyoujiTyu == 1) return;
    shown().UketukeText = w.Text4->Text();
}

// Reveals the list beside the box and selects the entry equal to the typed text. The first match
// wins among duplicates; an empty or unlisted text selects nothing (-1).
void frmpersFields::Text4_GotFocus()
{
    ComboBox* c = w.Combo1[1];
    c->setVisible(true);
    const QString t = w.Text4->Text();
    int at = -1;
    if (!t.isEmpty())
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i) == t) {
                at = i;
                break;
            }
    c->setListIndex(at);
}

void frmpersFields::Text5_KeyDown(int KeyCode)
{
    // Key code 13 is Enter, which acts like pressing Command11.
    if (KeyCode == 13) w.Command11_Click();
}

// A number typed into a box goes into the record; one the box refuses
// (TextBox::takeNumber) leaves box and record as they were. A stored value
// beyond the box's range (dependants above 7) is shown as it is.
void frmpersFields::Text6_Change()
{
    if (w.HyoujiTyu == 1) return;
    const std::optional<double> v = w.Text6->takeNumber();
    // This tests whether a number came back, not its value, so a typed 0 is stored. The other
    // number boxes work the same way.
    if (!v) return;
    shown().FuyouSu = CInt(*v);
}

void frmpersFields::Text7_Change(int Index)
{
    if (w.HyoujiTyu == 1) return;
    const std::optional<double> v = w.Text7[static_cast<size_t>(Index)]->takeNumber();
    if (!v) return;
    shown().Hoken[static_cast<size_t>(Index)] = *v;
}

void frmpersFields::Text8_Change()
{
    if (w.HyoujiTyu == 1) return;
    const std::optional<double> v = w.Text8->takeNumber();
    if (!v) return;
    shown().Ryouhi = *v;
}

void frmpersFields::Text9_Change()
{
    if (w.HyoujiTyu == 1) return;
    const std::optional<double> v = w.Text9->takeNumber();
    if (!v) return;
    shown().SyogetuKyuyo = CLng(*v);
}

void frmpersFields::Text12_Change()
{
    if (w.HyoujiTyu == 1) return;
    const std::optional<double> v = w.Text12->takeNumber();
    if (!v) return;
    // The field is a float, which holds whole numbers exactly up to 16,777,216.
    shown().Koutuhi = static_cast<float>(*v);
}

void frmpersFields::Option3_Click(int Index)
{
    if (w.HyoujiTyu == 1) return;
    shown().SiharaiHouhou = static_cast<qint16>(Index);
}

// Index 2 opens the transport cost box Text12 and its labels and closes Combo4; any other index
// does the reverse. Only the store depends on HyoujiTyu: returning early while a record is shown
// would leave the controls enabled as for the previous employee.
void frmpersFields::Option4_Click(int Index)
{
    if (w.HyoujiTyu == 0) shown().Kubun[3] = Index;
    const bool area = Index != 2;
    w.Label13->setEnabled(area);
    w.Combo4->setEnabled(area);
    w.Text12->setEnabled(!area);
    w.Label11[5]->setEnabled(!area);
    w.Label11[6]->setEnabled(!area);
}

void frmpersFields::Option5_Click(int Index)
{
    if (w.HyoujiTyu == 1) return;
    shown().OrderBackHou = static_cast<qint16>(Index);
}

void frmpersFields::Option7_Click(int Index)
{
    if (w.HyoujiTyu == 1) return;
    // The position of the button is the stored code, so reordering Option7 would change the
    // meaning of saved records.
    shown().SimeiBackHou = static_cast<qint16>(Index);
}
