// frmSentaku ("印刷設定"): the print-item chooser of the compact payslip.
//
// Opened modally before a compact print (the payslip window, the payslip
// list's batch print). Every opening starts afresh: DlgKekka(1) := 1 (it
// counts as cancelled until OK), InsatuFlag(0..21) := 0 and then the nine
// defaults 0, 2, 3, 4, 5, 10, 11, 14 and 21 := 1, with the boxes checked to
// match. A click on box i writes its value into InsatuFlag(i) at once. OK
// sets DlgKekka(1) := 0 and closes; キャンセル (also Esc) and the close box
// close and leave DlgKekka(1) at 1. Entries 22..25 are never touched. The
// caller tests DlgKekka(1) afterwards: 1 means print nothing.
#pragma once

#include "Controls.h"
#include "Form.h"

#include <QPushButton>
#include <array>

class frmSentaku : public Form {
    Q_OBJECT
public:
    explicit frmSentaku(QWidget* parent = nullptr);

    std::array<Label*, 2> Label1{};
    std::array<CheckBox*, 22> Check1{};
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // キャンセル

    void Check1_Click(int Index);
    void Command1_Click();
    void Command2_Click();

    // The flags the chooser opens with.
    static constexpr std::array<int, 9> kDefaults{0, 2, 3, 4, 5, 10, 11, 14, 21};

protected:
    void Form_Load() override;
};
