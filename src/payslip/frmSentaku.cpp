/*
 * Computes the places of 22 check boxes once and passes them, with the window's measures and the
 * default flags, to PrintItemChooser, which does the rest.
 */
#include "frmSentaku.h"

namespace {

// The position in this array is the flag number, so a caption moved here would stand for another
// flag.
const char* const kCaptions[22] = {
    "店内名", "本名", "給料体系", "出勤日数", "労働時間", "時給･日給",
    "健康保険", "年金", "年金基金", "労働保険", "指名バック", "オーダーバック及び\n諸経費",
    "特別手当", "皆勤手当", "同伴手当", "遅刻・欠勤", "寮費", "その他控除",
    "納税準備金", "日払い金", "共益費", "交通費",
};

// Six boxes a column in four columns, by flag; the order-back box takes two
// lines.
const std::array<PrintItemChooser::Box, 22>& boxes()
{
    static const std::array<PrintItemChooser::Box, 22> b = [] {
        std::array<PrintItemChooser::Box, 22> a{};
        const int xs[4] = {510, 2870, 5230, 7590};
        // i / 6 picks the column and i % 6 the row: flag 14 lands at x 5230, y 780 + 618 * 2 =
        // 2016. By that rule flag 11 would start at y 3870; its taller box starts at 3720 instead.
        for (int i = 0; i < 22; ++i)
            a[size_t(i)] = i == 11 ? PrintItemChooser::Box{i, kCaptions[i], 2870, 3720, 1740, 555}
                                   : PrintItemChooser::Box{i, kCaptions[i], xs[i / 6], 780 + 618 * (i % 6)};
        return a;
    }();
    return b;
}

} // namespace

frmSentaku::frmSentaku(QWidget* parent)
    : PrintItemChooser({9630, 5925, 510, 120, 900, 4620, 6720, 5250, boxes(), kDefaults}, parent)
{
}
