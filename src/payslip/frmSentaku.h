// frmSentaku ("印刷設定"): the print-item chooser of the compact payslip
// (PrintItemChooser), opened modally before a compact print (the payslip
// window, the payslip list's batch print). Its 22 boxes stand for the flags
// 0..21; the defaults are 0, 2, 3, 4, 5, 10, 11, 14 and 21.
#pragma once

#include "PrintItemChooser.h"

class frmSentaku : public PrintItemChooser {
    Q_OBJECT
public:
    explicit frmSentaku(QWidget* parent = nullptr);

    // The flags the chooser opens with.
    static constexpr std::array<int, 9> kDefaults{0, 2, 3, 4, 5, 10, 11, 14, 21};
};
