// frmSentaku2 ("印刷設定"): the print-item chooser of the detailed payslip
// (給与支払明細書; PrintItemChooser), opened before the payslip window's
// パターン2印刷 and the payslip list's 明細の一括印刷2. The defaults are 0, 21,
// 2, 3, 4, 5, 10, 11, 14, so the boxes 本名, 同伴手当 and 交通費 open checked.
// The boxes, by flag: 0 本名, 1 店内名 (the addressee line), 12 特別手当, 13
// 皆勤手当, 14 同伴手当, 16 寮費, 17 その他控除, 18 納税準備金, 19 日払い金, 20
// 共益費, 21 交通費 (the transport row always prints; the box is kept for the
// shared flags). The focus opens on 店内名.
#pragma once

#include "PrintItemChooser.h"

class frmSentaku2 : public PrintItemChooser {
    Q_OBJECT
public:
    explicit frmSentaku2(QWidget* parent = nullptr);

    static constexpr std::array<int, 11> kBoxes{0, 1, 12, 13, 14, 16, 17, 18, 19, 20, 21};
    static constexpr std::array<int, 9> kDefaults{0, 21, 2, 3, 4, 5, 10, 11, 14};

protected:
    void Form_Load() override;
};
