// PrintItemChooser ("印刷設定"): the window both print-item choosers are,
// that of the compact payslip (frmSentaku) and that of the detailed one
// (frmSentaku2); each gives its boxes, their places and its defaults.
//
// Every opening starts afresh: DlgKekka(1) := 1 (it counts as cancelled
// until OK), InsatuFlag(0..21) := 0 and then the chooser's defaults := 1,
// with its boxes checked to match. A click on box i writes its value into
// InsatuFlag(i) at once. OK (also Enter, on a tick box too) sets
// DlgKekka(1) := 0 and closes; キャンセル (also Esc) and the close box close
// and leave DlgKekka(1) at 1. Entries
// 22..25 are never touched. The caller tests DlgKekka(1) afterwards: 1 means
// print nothing.
#pragma once

#include "Controls.h"
#include "Form.h"

#include "PayRules.h"

#include <QPushButton>
#include <array>
#include <functional>
#include <optional>
#include <span>

class PrintItemChooser : public Form {
    Q_OBJECT
public:
    std::array<Label*, 2> Label1{};     // the hint, the note in red
    std::array<CheckBox*, 22> Check1{}; // by flag; only the chooser's boxes exist
    QPushButton* Command1 = nullptr;    // OK
    QPushButton* Command2 = nullptr;    // キャンセル

    void Check1_Click(int Index);
    void Command1_Click();
    void Command2_Click();

    // A box: its flag, caption and place in twips.
    struct Box {
        int index;
        const char* caption;
        int left, top;
        int width = 1815, height = 255;
    };
    // The window: its size, the places of the two labels and of OK (キャンセル
    // beside it), the boxes in their order of creation, the defaults.
    struct Layout {
        int width, height;
        int hintLeft, hintTop;
        int noteLeft, noteTop;
        int okLeft, okTop;
        std::span<const Box> boxes;
        std::span<const int> defaults;
    };

protected:
    PrintItemChooser(const Layout& layout, QWidget* parent);

    void Form_Load() override;

private:
    Layout m_layout;
};

// The questions before a payslip print, the compact one's and the detailed
// one's alike: the print items (the chooser `chooseItems` shows), then for a
// month paid in two halves (`halves`: the month's cycle, pay::paidCycle) the
// period (frmPriMode, the hourglass pointer first: 1 both halves, 2 the
// first half, 3 the second). The period chosen, the month for a month paid
// once, or none when a question was cancelled.
std::optional<pay::SlipPeriod> choosePrintPeriod(QWidget* parent, bool halves,
                                                 const std::function<void()>& chooseItems);
