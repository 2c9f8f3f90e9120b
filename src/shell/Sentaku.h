// The data choice at start-up: real data or the sample, and the wish not to
// be asked again (DataSentaku[0], stored by the start-up in passw.dat). The
// button pressed goes to DataSentaku[1]; closing the window without a button
// leaves it 0 (real data).
#pragma once

#include "Controls.h"
#include "Form.h"

#include <QPushButton>
#include <array>

class Sentaku : public Form {
    Q_OBJECT
public:
    explicit Sentaku(QWidget* parent = nullptr);

    CheckBox* Check1 = nullptr;
    std::array<QPushButton*, 2> Command1{}; // 0 真データ, 1 サンプル

    void Check1_Click();
    void Command1_Click(int Index);
};
