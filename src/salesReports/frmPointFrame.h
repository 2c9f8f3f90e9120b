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

#include "FlexGrid.h"
#include "StoreDayForm.h"
#include "frmPointCount.h"

#include <QPushButton>

class frmPointFrame : public StoreDayForm {
    Q_OBJECT
public:
    frmPointFrame(PointTableKind kind, QWidget* parent = nullptr);
    ~frmPointFrame() override;

    FlexGrid* Grid1 = nullptr;  // the table
    FlexGrid* Grid2 = nullptr;  // the totals
    QPushButton* Command1 = nullptr; // 戻る
    QPushButton* Command2 = nullptr; // 印刷

    void Command1_Click();
    void Command2_Click();

    const PointTable& table() const { return m_table; }
    PointTableKind kind() const { return m_kind; }

protected:
    // The grid's last head and the print's heading of the last column.
    QString lastHead() const;
    QString lastPrintHead() const;

    StoreFiles storeFiles() const override { return StoreFiles::payTables(); }
    void forgetStore() override;
    QString storeTitle(const QString& storeName) const override;
    void Hyouji() override;
    void hyouji2() override;

private:
    // The totals under their columns (合計 under No. and 名前), each column
    // as wide as the wider of the two.
    void alignTotals();

    const PointTableKind m_kind;
    PointTableCounter m_counter;
    PointTable m_table;
    bool m_computing = false; // HyoujiTyu
};
