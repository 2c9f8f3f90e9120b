#include "CardLookups.h"

#include "LookupFiles.h"
#include "MsgBox.h"
#include "Paths.h"
#include "SharedState.h"

#include <algorithm>

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

bool inList(int p, int count, int cap) { return p >= 0 && p < std::min(count, cap); }

// The count and the entry slots of a level, or null when a parent position
// is not an entry.
struct LevelRef {
    qint32* count = nullptr;
    std::function<QString&(int)> entry;
};

LevelRef levelRef(LookupLevel level, int p0, int p1)
{
    auto& g = G();
    LevelRef r;
    switch (level) {
    case LookupLevel::Bank:
        r.count = &g.GKBankCount;
        r.entry = [&g](int i) -> QString& { return g.GKBank[at(i)]; };
        break;
    case LookupLevel::Branch:
        if (!inList(p0, g.GKBankCount, kLookupMax)) break;
        r.count = &g.GKSitenCount[at(p0)];
        r.entry = [&g, p0](int i) -> QString& { return g.GKSiten[at(p0)][at(i)]; };
        break;
    case LookupLevel::Kind:
        r.count = &g.GKSyubetuCount;
        r.entry = [&g](int i) -> QString& { return g.GKSyubetu[at(i)]; };
        break;
    case LookupLevel::Addr1:
        r.count = &g.SitemCount1;
        r.entry = [&g](int i) -> QString& { return g.SitemLv1[at(i)]; };
        break;
    case LookupLevel::Addr2:
        if (!inList(p0, g.SitemCount1, kLookupMax)) break;
        r.count = &g.SitemCount2[at(p0)];
        r.entry = [&g, p0](int i) -> QString& { return g.SitemLv2[at(p0)][at(i)]; };
        break;
    case LookupLevel::Addr3:
        if (!inList(p0, g.SitemCount1, kLookupMax) || !inList(p1, g.SitemCount2[at(p0)], kLookupMax)) break;
        r.count = &g.SitemCount3[at(p0)][at(p1)];
        r.entry = [&g, p0, p1](int i) -> QString& { return g.SitemLv3[at(p0)][at(p1)][at(i)]; };
        break;
    case LookupLevel::Area:
        r.count = &g.HMCount;
        r.entry = [&g](int i) -> QString& { return g.HMName[at(i)]; };
        break;
    }
    return r;
}

// Whether a text the level lacks can no longer be added (the level full).
bool refusedAsFull(LookupLevel level, const QString& text, int p0, int p1)
{
    if (text.isEmpty()) return false;
    const LevelRef r = levelRef(level, p0, p1);
    if (!r.count) return false;
    const int n = std::clamp(*r.count, 0, LookupLists::capacity(level));
    for (int i = 0; i < n; ++i)
        if (r.entry(i) == text) return false;
    return n >= LookupLists::capacity(level);
}

QString listFullMessage(LookupLevel level)
{
    switch (level) {
    case LookupLevel::Bank: return QStringLiteral("銀行名の候補はこれ以上追加できません。");
    case LookupLevel::Branch: return QStringLiteral("支店名の候補はこれ以上追加できません。");
    case LookupLevel::Kind: return QStringLiteral("口座の種類の候補はこれ以上追加できません。");
    case LookupLevel::Area: return QStringLiteral("方面の候補はこれ以上追加できません。");
    default: return QStringLiteral("住所の候補はこれ以上追加できません。");
    }
}

} // namespace

// ================================================================ lists

int LookupLists::capacity(LookupLevel level)
{
    switch (level) {
    case LookupLevel::Kind: return int(G().GKSyubetu.size());
    case LookupLevel::Addr3: return kSitemLv3Max;
    default: return kLookupMax;
    }
}

QStringList LookupLists::entries(LookupLevel level, int p0, int p1)
{
    QStringList out;
    const LevelRef r = levelRef(level, p0, p1);
    if (!r.count) return out;
    const int n = std::clamp(*r.count, 0, capacity(level));
    for (int i = 0; i < n; ++i) out << r.entry(i);
    return out;
}

int LookupLists::learn(LookupLevel level, const QString& text, int p0, int p1)
{
    if (text.isEmpty()) return -1;
    const LevelRef r = levelRef(level, p0, p1);
    if (!r.count) return -1;
    const int cap = capacity(level);
    const int n = std::clamp(*r.count, 0, cap);
    int found = -1;
    for (int i = 0; i < n; ++i) {
        if (r.entry(i) == text) {
            found = i;
            if (level == LookupLevel::Area) break;  // the areas take the first
        }
    }
    if (found >= 0) return found;
    if (n >= cap) return -1;
    r.entry(n) = text;
    *r.count = n + 1;
    switch (level) {
    case LookupLevel::Bank:
    case LookupLevel::Branch:
    case LookupLevel::Kind: gkitemAdded = true; break;
    case LookupLevel::Addr1:
    case LookupLevel::Addr2:
    case LookupLevel::Addr3: sitemAdded = true; break;
    case LookupLevel::Area: hmitemAdded = true; break;
    }
    return n;
}

bool LookupLists::saveAdded()
{
    // The lists the card extended, as one save: all or none.
    const bool ok = saveTogether([&] {
        if (sitemAdded) hozonSitem(rootFile(QStringLiteral("Sitem.dat")));
        if (gkitemAdded) hozonGKitem(rootFile(QStringLiteral("GKitem.dat")));
        if (hmitemAdded) hozonHMitem(rootFile(QStringLiteral("HMitem.dat")));
    });
    if (ok) sitemAdded = gkitemAdded = hmitemAdded = false;
    return ok;
}

// ================================================================ combos

CardLookups::CardLookups(Hooks hooks) : m_hooks(std::move(hooks)) {}

void CardLookups::attachBanks(const std::array<ComboBox*, 3>& boxes, TextField field)
{
    m_banks.boxes = boxes;
    m_banks.levels = {LookupLevel::Bank, LookupLevel::Branch, LookupLevel::Kind};
    m_banks.linked = 2;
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
    m_address.levels = {LookupLevel::Addr1, LookupLevel::Addr2, LookupLevel::Addr3};
    m_address.linked = 3;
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
    for (int j = k + 1; j < c.linked; ++j)
        if (c.boxes[at(j)]) c.boxes[at(j)]->Clear();
}

void CardLookups::change(Chain& c, int k)
{
    ComboBox* b = c.boxes[at(k)];
    if (!b) return;
    // Filling the boxes from a record never writes the record: the lower
    // boxes are emptied here and set by the display right after.
    if (!filling()) {
        changed();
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
    if (!filling()) {
        changed();
        if (c.field) c.field(k) = b->Text();
    }
    (*c.idx)[at(k)] = p;
    if (k + 1 >= c.linked) return;
    clearBelow(c, k);
    ComboBox* next = c.boxes[at(k + 1)];
    if (!next) return;
    const auto& idx = *c.idx;
    for (const QString& s : LookupLists::entries(c.levels[at(k + 1)], idx[0], idx[1])) next->AddItem(s);
}

void CardLookups::lostFocus(Chain& c, int k)
{
    ComboBox* b = c.boxes[at(k)];
    if (!b) return;
    const QString t = b->Text();
    if (t.isEmpty()) return;
    auto& idx = *c.idx;
    const int before = [&] {
        const LevelRef r = levelRef(c.levels[at(k)], idx[0], idx[1]);
        return r.count ? *r.count : -1;
    }();
    if (refusedAsFull(c.levels[at(k)], t, idx[0], idx[1])) {
        // The record keeps the typed text; the list cannot take it.
        MsgBox(listFullMessage(c.levels[at(k)]), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    const int p = lists.learn(c.levels[at(k)], t, idx[0], idx[1]);
    if (p < 0) return;
    if (p >= before && before >= 0) b->AddItem(t);  // appended
    idx[at(k)] = p;
}

void CardLookups::Combo4_Click()
{
    if (!m_area) return;
    const int p = m_area->ListIndex();
    if (p < 0 || filling()) return;
    changed();
    if (m_areaField) m_areaField() = p + 1;
}

void CardLookups::Combo4_LostFocus()
{
    if (!m_area) return;
    const QString t = m_area->Text();
    if (t.isEmpty()) return;
    if (refusedAsFull(LookupLevel::Area, t, 0, 0)) {
        // The area is stored as a list position: a text the full list cannot
        // take is refused and the box shows the stored area again.
        MsgBox(listFullMessage(LookupLevel::Area), Msg::OKOnly | Msg::Exclamation);
        const qint32 stored = m_areaField ? m_areaField() : 0;
        m_area->setText(stored >= 1 && stored <= m_area->ListCount() ? m_area->List(stored - 1) : QString());
        return;
    }
    const int before = G().HMCount;
    const int p = lists.learn(LookupLevel::Area, t);
    if (p < 0) return;
    if (p >= before) m_area->AddItem(t);
    if (m_areaField) m_areaField() = p + 1;
    changed();
}

void CardLookups::Combo3_Click(int Index)
{
    ComboBox* b = m_week[at(Index)];
    // Showing a record leaves its stored work kinds as they are (also one
    // whose kind is no longer in the store's list).
    if (!b || !m_weekField || filling()) return;
    changed();
    const int p = b->ListIndex();
    const auto& g = G();
    qint16 v = 0;
    if (p == 0)
        v = 9999;
    else if (p >= 1 && p - 1 <= 100)
        v = static_cast<qint16>(g.KinmuId[at(p - 1)]);
    m_weekField(Index) = v;
}
