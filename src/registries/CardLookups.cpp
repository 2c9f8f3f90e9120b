#include "CardLookups.h"

#include "MsgBox.h"
#include "SharedState.h"

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

} // namespace

// ================================================================ combos

CardLookups::CardLookups(Hooks hooks) : m_hooks(std::move(hooks)) {}

bool CardLookups::mayClose(const SaveOutcome& out)
{
    if (!out.oldStands()) return true;
    return MsgBox(QStringLiteral("追加した候補を保存せずにカードを閉じますか？"),
                  Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2) == Msg::Yes;
}

void CardLookups::attachBanks(const std::array<ComboBox*, 3>& boxes, TextField field)
{
    m_banks.boxes = boxes;
    m_banks.lists = LookupLists::kBankChain;
    m_banks.idx = &GKIdx;
    m_banks.field = std::move(field);
    for (int i = 0; i < 3; ++i) {
        ComboBox* b = boxes[at(i)];
        if (!b) continue;
        b->setRemoveCommas(true);
        b->onChange = [this, i] { cmbGK_Change(i); };
        b->onClick = [this, i] { cmbGK_Click(i); };
        b->onLostFocus = [this, i] { cmbGK_LostFocus(i); };
    }
}

void CardLookups::attachAddress(const std::array<ComboBox*, 3>& boxes, TextField field)
{
    m_address.boxes = boxes;
    m_address.lists = LookupLists::kAddressChain;
    m_address.idx = &SitemIdx;
    m_address.field = std::move(field);
    for (int i = 0; i < 3; ++i) {
        ComboBox* b = boxes[at(i)];
        if (!b) continue;
        b->setRemoveCommas(true);
        b->onChange = [this, i] { Combo2_Change(i); };
        b->onClick = [this, i] { Combo2_Click(i); };
        b->onLostFocus = [this, i] { Combo2_LostFocus(i); };
    }
}

void CardLookups::attachArea(ComboBox* box, std::function<qint32&()> field)
{
    m_area = box;
    m_areaField = std::move(field);
    if (!box) return;
    // A comma would split HMitem.dat's entry when it is read back.
    box->setRemoveCommas(true);
    box->onClick = [this] { Combo4_Click(); };
    box->onLostFocus = [this] { Combo4_LostFocus(); };
}

void CardLookups::attachWeekdays(const std::array<ComboBox*, 7>& boxes, std::function<qint16&(int)> field)
{
    m_week = boxes;
    m_weekField = std::move(field);
    for (int d = 0; d < 7; ++d)
        if (boxes[at(d)]) boxes[at(d)]->onClick = [this, d] { Combo3_Click(d); };
}

void CardLookups::cmbGK_Change(int Index) { change(m_banks, Index); }
void CardLookups::cmbGK_Click(int Index) { click(m_banks, Index); }
void CardLookups::cmbGK_LostFocus(int Index) { lostFocus(m_banks, Index); }
void CardLookups::Combo2_Change(int Index) { change(m_address, Index); }
void CardLookups::Combo2_Click(int Index) { click(m_address, Index); }
void CardLookups::Combo2_LostFocus(int Index) { lostFocus(m_address, Index); }

void CardLookups::clearBelow(Chain& c, int k)
{
    for (int j = k + 1; j < c.lists.linked; ++j)
        if (c.boxes[at(j)]) c.boxes[at(j)]->Clear();
}

void CardLookups::change(Chain& c, int k)
{
    ComboBox* b = c.boxes[at(k)];
    if (!b) return;
    // Filling the boxes from a record never writes the record: the lower
    // boxes are emptied here and set by the display right after.
    if (!filling()) {
        if (c.field) c.field(k) = b->Text();
    }
    clearBelow(c, k);
}

void CardLookups::click(Chain& c, int k)
{
    ComboBox* b = c.boxes[at(k)];
    if (!b) return;
    const int p = b->ListIndex();
    if (p < 0) return;
    // The entry the record holds already (the box's text matched to its
    // entry as the clerk leaves the box, or the same entry chosen again):
    // no change, and the boxes below keep their texts; only their lists
    // follow the entry.
    const bool held = !filling() && c.field && c.field(k) == b->Text();
    if (!filling() && !held) {
        if (c.field) c.field(k) = b->Text();
    }
    (*c.idx)[at(k)] = p;
    if (k + 1 >= c.lists.linked) return;
    ComboBox* next = c.boxes[at(k + 1)];
    if (held) {
        while (next && next->ListCount() > 0) next->RemoveItem(0); // its text stays
    } else {
        clearBelow(c, k);
    }
    if (!next) return;
    const auto& idx = *c.idx;
    for (const QString& s : LookupLists::entries(c.lists.levels[at(k + 1)], idx[0], idx[1])) next->AddItem(s);
}

void CardLookups::lostFocus(Chain& c, int k)
{
    ComboBox* b = c.boxes[at(k)];
    if (!b) return;
    std::array<QString, 3> texts;
    for (int j = 0; j < 3; ++j) texts[at(j)] = c.boxes[at(j)] ? c.boxes[at(j)]->Text() : QString();
    const LookupLists::Filing f = lists.fileTyped(c.lists, k, texts, *c.idx);
    // A full list leaves the typed text in the record, but cannot take it.
    if (f.full) MsgBox(LookupLists::fullMessage(c.lists.levels[at(k)]), Msg::OKOnly | Msg::Exclamation);
    if (f.added) b->AddItem(texts[at(k)]);
}

void CardLookups::Combo4_Click()
{
    if (!m_area) return;
    const int p = m_area->ListIndex();
    if (p < 0 || filling()) return;
    if (m_areaField) m_areaField() = p + 1;
}

void CardLookups::Combo4_LostFocus()
{
    if (!m_area) return;
    const QString t = m_area->Text();
    if (t.isEmpty()) return;
    if (LookupLists::isFullFor(LookupLevel::Area, t)) {
        // The area is stored as a list position: a text the full list cannot
        // take is refused and the box shows the stored area again.
        MsgBox(LookupLists::fullMessage(LookupLevel::Area), Msg::OKOnly | Msg::Exclamation);
        const qint32 stored = m_areaField ? m_areaField() : 0;
        m_area->setText(stored >= 1 && stored <= m_area->ListCount() ? m_area->List(stored - 1) : QString());
        return;
    }
    const int before = G().HMCount;
    const int p = lists.learn(LookupLevel::Area, t);
    if (p < 0) return;
    if (p >= before) m_area->AddItem(t);
    // The area the record holds already, left as it was: no change.
    if (m_areaField && m_areaField() == p + 1) return;
    if (m_areaField) m_areaField() = p + 1;
}

void CardLookups::Combo3_Click(int Index)
{
    ComboBox* b = m_week[at(Index)];
    // Showing a record leaves its stored work kinds as they are (also one
    // whose kind is no longer in the store's list).
    if (!b || !m_weekField || filling()) return;
    const int p = b->ListIndex();
    const auto& g = G();
    qint16 v = 0;
    if (p == 0)
        v = kCannotWork;
    else if (p >= 1 && p - 1 < kKinmuMax)
        v = static_cast<qint16>(g.KinmuId[at(p - 1)]);
    m_weekField(Index) = v;
}
