// The common window of the three point tables (frmPoint, frmPoint2,
// frmPoint3): the store box, the date boxes with their spin bars, the
// table grid Grid1 with one row per listed employee, the totals grid Grid2,
// the print button and the close button. Choosing a store loads its closing
// days, roster, salary settings, order items and order-back table; every
// store choice and every date change recomputes the table (frmPointCount.h).
// The windows only read data files.
//
// Without a registered store the window says so and does not open; while no
// store is chosen it shows the empty heads and computes nothing.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "FlexGrid.h"
#include "Form.h"
#include "frmPointCount.h"

#include <QLabel>
#include <QPushButton>

class frmPointFrame : public Form {
    Q_OBJECT
public:
    frmPointFrame(PointTableKind kind, QWidget* parent = nullptr);
    ~frmPointFrame() override;

    ComboBox* Combo1 = nullptr; // stores
    DateChoice* Dates = nullptr;
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    TextBox* txd = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    SpinBar* VSd = nullptr;
    QLabel* Label6 = nullptr;   // weekday
    FlexGrid* Grid1 = nullptr;  // the table
    FlexGrid* Grid2 = nullptr;  // the totals
    QPushButton* Command1 = nullptr; // 戻る
    QPushButton* Command2 = nullptr; // 印刷

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();

    const PointTable& table() const { return m_table; }
    PointTableKind kind() const { return m_kind; }
    int monthReads() const { return m_counter.monthReads(); }

protected:
    void Form_Load() override;
    void Form_Activate() override;

    // The grid's last head and the print's heading of the last column.
    QString lastHead() const;
    QString lastPrintHead() const;

private:
    void selTenpo();
    void Hyouji();
    void hyouji2();
    // The totals under their columns (合計 under No. and 名前), each column
    // as wide as the wider of the two.
    void alignTotals();
    void dateChanged();

    const PointTableKind m_kind;
    PointTableCounter m_counter;
    PointTable m_table;
    int m_tenpo = -1;        // the store loaded, -1 none
    bool m_loading = false;  // Form_Load sets the date
    bool m_computing = false; // HyoujiTyu
};
