// The sales list (売上一覧): for one store and one month a table with one
// row per day and fourteen values of the sales daily report, with the
// month's total and the averages of both half months and of the whole month
// under it (UitiranList.h); printed on one sheet and written as a CSV file.
// The window reads the month file only; it writes no data file.
#pragma once

#include "FlexGrid.h"
#include "UitiranList.h"
#include "UriageMonthForm.h"

#include <QLabel>
#include <QPushButton>
#include <array>

class frmUitiran : public UriageMonthForm {
    Q_OBJECT
public:
    explicit frmUitiran(QWidget* parent = nullptr);
    ~frmUitiran() override;

    FlexGrid* Grid1 = nullptr; // days
    FlexGrid* Grid2 = nullptr; // total and averages
    QPushButton* Command1 = nullptr; // 戻る
    QPushButton* Command2 = nullptr; // 印刷
    QPushButton* Command3 = nullptr; // CSVファイル

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The day count of the month laid out last.
    int nissu() const { return m_nissu; }
    // The list's texts the grids were filled from (rows 1..n+4, columns
    // 2..15); the print and the CSV file take them, never the grids' texts.
    uitiran::TextTable textTable() const { return m_text; }

protected:
    void selTenpo() override;
    void Hyouji() override;
    void hyouji2() override;
    void showNothing() override;

private:
    bool needStore();
    bool somethingListed(const QString& act) const; // false: said there is nothing to print or write
    void fitColumns();
    int m_nissu = 0;
    uitiran::TextTable m_text;
    std::array<int, uitiran::kLastCol + 1> m_colWidth{}; // twips, as laid out
};
