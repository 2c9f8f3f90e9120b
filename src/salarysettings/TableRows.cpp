/*
 * Keeps the salary tables sorted by upper limit in arrays held column by column, so a row moves by
 * the same shift in each column. Re-entering a limit takes the row out, closes the gap and inserts
 * it again; for back tables that is removeBackRow() followed by addBackRow().
 */
#include "TableRows.h"

#include "Runtime.h"
#include "Twips.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A count of -1 is worked with as 0 and one above Capacity as Capacity, which keeps the loops
// inside the arrays.
int backCount(const BackTable& t) { return std::clamp<int>(*t.count, 0, BackTable::Capacity); }

} // namespace

int placeRateRow(KyuTblRec& t, int r, double limit)
{
    const int n = rateRowCount(t);
    if (r < 0 || r >= n) return -1;
    std::array<double, 9> row{};
    for (int c = 0; c < 9; ++c) row[c] = t.c[c][r];
    for (int c = 0; c < 9; ++c)
        for (int i = r; i < n - 1; ++i) t.c[c][i] = t.c[c][i + 1];
    int p = n - 1;
    // Limits 100, 200, 300 with row 0 re-entered as 250 become 200, 300 once the gap is closed;
    // 300 is the first greater one, so the row lands at 1: 200, 250, 300.
    for (int i = 0; i < n - 1; ++i) {
        if (t.c[0][i] > limit) {
            p = i;
            break;
        }
    }
    for (int c = 0; c < 9; ++c) {
        for (int i = n - 1; i > p; --i) t.c[c][i] = t.c[c][i - 1];
        t.c[c][p] = row[c];
    }
    // The saved row still carries its old limit, so the new one is written over it last.
    t.c[0][p] = limit;
    return p;
}

int addBackRow(BackTable t, double limit, const std::vector<float>& rates)
{
    const int n = backCount(t);
    if (n >= BackTable::Capacity) return -1;
    int p = n;
    for (int i = 0; i < n; ++i) {
        if ((*t.point)[i] > limit) {
            p = i;
            break;
        }
    }
    // Runs from the end down; going up would copy row p over all the later rows.
    for (int i = n; i > p; --i) {
        (*t.point)[i] = (*t.point)[i - 1];
        for (auto* col : t.rates) (*col)[i] = (*col)[i - 1];
    }
    (*t.point)[p] = CInt(limit);
    for (std::size_t j = 0; j < t.rates.size(); ++j) (*t.rates[j])[p] = j < rates.size() ? rates[j] : 0.0f;
    *t.count = static_cast<qint16>(n + 1);
    return p;
}

bool removeBackRow(BackTable t, int r)
{
    const int n = backCount(t);
    if (r < 0 || r >= n) return false;
    for (int i = r; i < n - 1; ++i) {
        (*t.point)[i] = (*t.point)[i + 1];
        for (auto* col : t.rates) (*col)[i] = (*col)[i + 1];
    }
    (*t.point)[n - 1] = 0;
    for (auto* col : t.rates) (*col)[n - 1] = 0;
    *t.count = static_cast<qint16>(n - 1);
    return true;
}

int placeBackRow(BackTable t, int r, double limit)
{
    const int n = backCount(t);
    if (r < 0 || r >= n) return -1;
    std::vector<float> rates;
    // Copied out first, because the removal overwrites or clears row r.
    for (auto* col : t.rates) rates.push_back((*col)[r]);
    // The removal frees a row, so the add finds room even in a table that was full.
    removeBackRow(t, r);
    return addBackRow(t, limit, rates);
}

int headingRowTwips(const QFont& font, int atLeast)
{
    // The grid lays a wrapped text into its row less the bottom line.
    const int px = 2 * QFontMetrics(font).lineSpacing() + 2;
    return std::max(atLeast, static_cast<int>(std::ceil(pixelsToTwipsY(px))));
}
