// The business-card window: picks a store and an employee, fills the eight
// card texts from the store list and the roster, lets the user edit them
// and choose a font for each (kept in msf.dat), and prints ten identical
// cards on one portrait sheet, two columns by five rows.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "Printer.h"

#include <QGroupBox>
#include <QPushButton>
#include <array>

class frmMeisi : public Form {
    Q_OBJECT
public:
    explicit frmMeisi(QWidget* parent = nullptr);

    ComboBox* Combo1 = nullptr;            // stores
    ComboBox* Combo2 = nullptr;            // employees
    CheckBox* Check1 = nullptr;            // 携帯電話番号を入れる
    ListBox* List1 = nullptr;              // installed fonts
    QGroupBox* Frame1 = nullptr;           // 名刺概観 (the preview)
    std::array<TextBox*, 8> Text{};        // the card texts
    std::array<Label*, 8> Label1{};        // their captions
    QPushButton* Command1 = nullptr;       // 印刷
    QPushButton* Command2 = nullptr;       // 戻る

    qint16 KeitaiFlag = 0;
    qint16 TextIdx = 0;
    std::array<QString, 9> InsatuText;     // 1..8: the card texts at printing

    // Event procedures.
    void Combo1_Click();
    void Combo2_Click();
    void Check1_Click();
    void Text_Click(int Index);
    void List1_Click();
    void Command1_Click();
    void Command2_Click();

    // Procedures.
    void selTenpo(int i);
    void lstIre();
    void preHozon();

    // Draws the sheet of ten cards from InsatuText and MsfText; a text wider
    // than its place on the card prints at a smaller size, whole.
    void printCards(Printer& p) const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void setText(int k, const QString& t);
};

// Whether a font name can be used (not empty, installed).
bool cardFontUsable(const QString& name);
