// The income-tax list (所得税一覧): for one store and a span of months,
// every roster employee's pay, tax reserve and withheld income tax summed
// over the span, the dependants declaration, the number of dependants and
// the four monthly insurances, a try-out fee row and a totals row; printed
// and written as a CSV file.
//
// The list is computed when a store is chosen and on 再計算 (TaxList.h);
// a change of the span only sets the span (a typed year outside 1000..9999
// or month outside 1..12 is refused with the range allowed and the box gets
// its text back). The declaration (column 5) and
// the dependants (column 6) are edited in place: the edit changes the
// roster in memory at once and reaches the list at the next 再計算 (a
// number of dependants outside 0..7 is refused with the range allowed and
// the cell keeps its number). An
// edited roster is written back to the store's meibo.dat when the store
// changes and when the window closes, only while it differs from the file
// (a declaration or dependants changed and changed back writes nothing:
// writeRosterBack); when that write fails the user is asked whether to go
// on without it (No keeps the store and the edits).
// A roster that could not be read is never written back.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "FieldRange.h"
#include "FlexGrid.h"
#include "Form.h"
#include "RosterEdits.h"
#include "SpinBar.h"
#include "TaxList.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

class frmZei2 : public Form {
    Q_OBJECT
public:
    explicit frmZei2(QWidget* parent = nullptr);
    ~frmZei2() override;

    ComboBox* Combo1 = nullptr;             // stores
    std::array<TextBox*, 2> txy{}, txm{};   // first and last month of the span
    std::array<SpinBar*, 2> VSy{}, VSm{};
    QLabel* Label3 = nullptr;               // the span
    FlexGrid* Grid1 = nullptr;              // the list
    FlexGrid* Grid2 = nullptr;              // the totals
    ComboBox* Combo2 = nullptr;             // editor of column 5
    TextBox* Text24 = nullptr;              // editor of column 6
    QPushButton* Command1 = nullptr;        // 再計算
    QPushButton* Command2 = nullptr;        // 一覧表印刷
    QPushButton* Command3 = nullptr;        // CSVファイル変換
    QPushButton* Command4 = nullptr;        // 戻る

    void Combo1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Grid1_Click();
    bool editableCell(int row, int col) const;
    void Grid1_Scroll();
    void Combo2_Click();
    void Text24_Change();

    // The span as the boxes set it.
    qint32 KaisiYear = 0, KaisiMonth = 0;
    qint32 SyuryouYear = 0, SyuryouMonth = 0;

    const TaxList& list() const { return m_list; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void kesi();
    void spanChosen(int i);
    void selTenpo();
    void Hyouji();
    void hyouji2();
    // The totals under their columns: each column as wide as the wider of
    // the two, scrolled with the list.
    void alignTotals();
    // Writes an edited roster back; false when the user keeps it after a
    // failed write.
    bool writeBackRoster();
    bool needStore();
    bool somethingListed(const QString& act) const; // false: said there is nothing to print or write
    void layEditor(QWidget* editor, int row, int col);
    // The title of the print and the CSV file (taxListTitle).
    QString listTitle() const;

    TaxListComputer m_calc;
    TaxList m_list;
    // The employees' lines as the list shows them: as computed, with the
    // edits in place made since (declaration, dependants); the editors
    // open on them.
    std::vector<TaxListLine> m_lines;
    std::optional<QString> ZeiMeiboPath; // meibo.dat of the store loaded; none without one
    int m_tenpoNo = -1;         // the store loaded, -1 none
    RosterEdits m_rosterEdits;  // the persons edited in the list since the roster was read or written
    bool m_computing = false;   // ZeiKeisanTyu
    std::array<DateChoice*, 2> m_span{}; // the span's first and last month
    bool m_opening = false;     // an editor is being laid over a cell
    int m_editRow = 0;          // the row the open editor edits
    bool m_tenpoModosi = false; // the store combo is set back
};
