// The options window: the consumption-tax table, the tax fraction rule and
// when a credit sale counts as a sale. It edits the shared tables at once;
// OK and Apply write opt.dat, Cancel (or Esc) reads it back, the close box
// does neither.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "Form.h"

#include <QPushButton>
#include <QTabWidget>
#include <array>

class frmOptions : public Form {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    QTabWidget* tbsOptions = nullptr;
    ListBox* List1 = nullptr;
    DateChoice* dates = nullptr; // txy/VSy, txm/VSm, txd/VSd
    TextBox* Text5 = nullptr;
    QPushButton* Command11 = nullptr; // 追加
    QPushButton* Command10 = nullptr; // 削除
    std::array<OptionButton*, 2> Option1{};
    std::array<OptionButton*, 2> Option2{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;

    void Command11_Click();
    void Command10_Click();
    void List1_Click();
    void Option1_Click(int Index);
    void Option2_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdApply_Click();

    // The list line of tax row i.
    static QString zeiLine(int i);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Hyouji();
    void Ls1Ire();
    bool saveOptions();
    bool m_filling = false;
};
