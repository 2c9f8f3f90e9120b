// The personal-sales unit prices of a store: what a customer pays per
// nomination kind, companion visit and order category (KyuKingaku 33..41).
#pragma once

#include "KyuyoBoxesForm.h"

#include <array>

class frmKyuyo3 : public KyuyoBoxesForm {
    Q_OBJECT
public:
    explicit frmKyuyo3(QWidget* parent = nullptr);

    std::array<TextBox*, 42> Text1{}; // elements 33..41

protected:
    double value(int key) const override;
    void store(int key, double number) override;
    QString storeChangeQuestion() const override;
};
