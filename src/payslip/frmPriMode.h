// frmPriMode ("給料明細の印刷設定"): the print-period chooser of a store that
// pays each month in two halves.
//
// Opened modally after the print-item chooser. It sets PriMode := 0 when it
// opens; "全期印刷", "前期印刷" and "後期印刷" (Command1(0..2)) set PriMode to
// 1, 2 or 3 and close; キャンセル (Command2, also Esc) sets 0 and closes. The
// window offers no close box; a close that does not come from its buttons
// (the window manager) leaves PriMode at 0, so it prints nothing. The
// caller sets the hourglass pointer before opening it; the window sets the
// normal pointer when activated.
#pragma once

#include "Controls.h"
#include "Form.h"

#include <QPushButton>
#include <array>

class frmPriMode : public Form {
    Q_OBJECT
public:
    explicit frmPriMode(QWidget* parent = nullptr);

    Label* Label1 = nullptr;
    std::array<QPushButton*, 3> Command1{}; // 全期印刷, 前期印刷, 後期印刷
    QPushButton* Command2 = nullptr;        // キャンセル

    void Command1_Click(int Index);
    void Command2_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};
