// The nomination point settings of a store: per nomination kind its price
// (SimeiKakaku), its point value (KyuKingaku 9..13, with SimeiPoint the
// same value as a whole number) and its fixed back (SimeiBack). Kind 4
// (B同伴) and the fixed back of kind 3 are kept but not shown.
#pragma once

#include "KyuyoBoxesForm.h"

#include <array>

class frmKyuyo2 : public KyuyoBoxesForm {
    Q_OBJECT
public:
    explicit frmKyuyo2(QWidget* parent = nullptr);

    std::array<TextBox*, 5> Text2{}; // prices of kinds 0..4
    std::array<TextBox*, 14> Text1{}; // point values, elements 9..13
    std::array<TextBox*, 5> Text3{}; // fixed backs of kinds 0..4

protected:
    double value(int key) const override;
    void store(int key, double number) override;
    FieldRange field(int key) const override;
    QString storeChangeQuestion() const override;
};
