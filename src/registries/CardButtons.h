// The buttons the employee card (frmpers) and the customer card (frmpers2)
// share, as the office names them: made, laid out and wired once for both.
#pragma once

#include "CardFields.h"

#include <array>
#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace cardfields {

// The buttons both cards have, as the office names them.
struct CardButtons {
    QPushButton* Command4 = nullptr; // ▲▲
    QPushButton* Command2 = nullptr; // ▲
    std::array<QLabel*, 1> Label9{}; // position " 3/ 12"
    QPushButton* Command3 = nullptr; // ▼
    QPushButton* Command5 = nullptr; // ▼▼
    QPushButton* Command6 = nullptr; // 新規追加
    QPushButton* Command9 = nullptr; // 戻る

    // Makes them on `card`, in this order (the order Tab takes them).
    void makeButtons(QWidget* card);
    // The paging row: ▲▲ ▲ position ▼ ▼▼.
    void layPaging(QBoxLayout* row) const;
    // Each button runs the card's handler: a page, a new record, closing.
    void wireButtons(QWidget* card, const std::function<void(CardPage)>& page, const std::function<void()>& newEntry,
                     const std::function<void()>& close) const;
};

} // namespace cardfields
