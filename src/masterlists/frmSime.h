// The four closing days of one store (simebi.dat): work, cash purchases,
// salary and credit. A day of 0 shows as 31 (both mean the month end). The
// days of the store shown are written when another store is chosen and on
// OK, without a question; the close box writes nothing, and Escape neither,
// putting back in memory the days as the window found them. Nothing is written
// while no store is shown, and a failed write keeps the store and its days
// on screen (OK then leaves the window open).
//
// Each spin covers 1..31 in a ring (its range 0..32: one step beyond each
// end wraps); a typed day outside 0..31 is refused with the range allowed
// (the box keeps its day), and 0 sets the day 31 while the box keeps the
// typed text.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "SpinBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

class frmSime : public Form {
    Q_OBJECT
public:
    explicit frmSime(QWidget* parent = nullptr);

    ComboBox* Combo1 = nullptr; // stores
    QLabel* Label1 = nullptr;   // 店の
    // i: 0 work, 1 cash purchases, 2 salary, 3 credit.
    std::array<QGroupBox*, 4> Frame4{};
    std::array<TextBox*, 4> Text4{};
    std::array<SpinBar*, 4> VScroll3{};
    std::array<QLabel*, 4> Label7{};
    QPushButton* Command6 = nullptr; // OK

    void Combo1_Click();
    void VScroll3_Change(int Index);
    void Text4_Change(int Index);
    void Command6_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    // Escape: the four days in memory as the window found them.
    void putBackOnEscape() override;

private:
    bool hozon();
    static qint16& day(int i);

    int m_loading = 0;
    int m_typing = 0;
    int m_restoring = 0;
    int m_shown = -1;
    std::optional<QString> m_path; // simebi.dat of the store shown; none without one
    std::array<qint16, 4> m_asOpened{}; // the four days in memory as the window opened
};
