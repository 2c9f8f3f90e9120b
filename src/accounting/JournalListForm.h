// What the two journal lists share: the five filter lists with the match
// option, the list grid and the totals grid, the rebuild from a row builder,
// the totals line and the print. The period list (frmGHJ2) and the
// date-range list (frmYHJ) add their period controls and their month walk.
//
// The lists work on what the purchase journal has loaded: the store
// (TenpoIdx), suppliers, own bank accounts, account items and sub-accounts.
// They read the store's journal month files into buffers of their own, so
// the journal's month in memory stays as it was, and they write no file.
// Opened without a usable store they say so and close.
#pragma once

#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "JournalList.h"

#include <QGroupBox>
#include <QLayout>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

// Whether the purchase journal has a usable store loaded; when not, says so
// (the caller closes). Shared with the cash book.
bool journalStoreChosen();
// Fills `box` with the sub-accounts offered for account item position `item`
// (1.. in the item list): "全て" and then the choices, their positions in
// `ty`. Left empty (returns false) for "全て" or a position past the list.
bool fillSubAccountList(ComboBox* box, std::vector<qint32>& ty, int item);

class JournalListForm : public Form {
    Q_OBJECT
public:
    explicit JournalListForm(bool rangeList, QWidget* parent = nullptr);

    // Filters: 0 どこへ, 1 どこから, 2 勘定科目, 3 補助科目, 4 種別.
    std::array<ComboBox*, 5> Combo1{};
    std::array<QLabel*, 5> Label1{};
    std::array<OptionButton*, 2> Option1{}; // 両方一致, どちらか一致
    QGroupBox* Frame1 = nullptr;
    FlexGrid* Grid1 = nullptr;
    FlexGrid* Grid2 = nullptr;
    QPushButton* Command3 = nullptr; // 戻る
    QPushButton* Command4 = nullptr; // 再計算
    QPushButton* Command5 = nullptr; // 印刷

    qint16 IttiMode = 0;
    qint16 YomikomiTyu = 0;
    std::array<qint16, 6> FilterIdx{};
    std::vector<qint32> FilterTy;       // sub-account list position p -> index p - 1 here
    std::vector<JournalListCounterpart> Aite; // counterpart position p -> entry p - 1
    std::array<double, 11> RetuGoukei{};

    void preHyouji();
    void goukei();
    void Combo1_Click(int Index);
    void Option1_Click(int Index);
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // The filter the lists' positions stand for.
    JournalListFilter currentFilter() const;

protected:
    void Form_Activate() override;
    // Checks the store and fills the filter lists; false when the window
    // cannot open (it has unloaded).
    bool loadFilters();
    // Lays the window out: the filters in a row ending in `topRight` (when
    // given), the two grids, and under them `periodFrame`, print and back.
    void layOut(QGroupBox* periodFrame, QLayout* topRight);
    // Lays out both grids (hidden until the rows are in).
    void layoutGrids();
    // Takes the builder's rows into Grid1 (which formats the rows in view)
    // and the print copy, shows them, goukei, and widens the columns to fit.
    void showRows(JournalListBuilder& b);
    // Widens each column of both grids to its heading and its widest figure
    // at the grid's font (never below its design width).
    void fitColumns();
    QString storeName() const;

    virtual void Hyouji() = 0;
    virtual void listRows() = 0;
    // The print's heading line, naming the period and the filters of the
    // rows just built; taken at each rebuild, so that dates typed since are
    // not printed over rows they did not build.
    virtual QString printHeading() const = 0;

    bool m_range = false;
    double m_printLeft = 80, m_printDateX = 110;

private:
    int m_inSubReset = 0;
    QString m_heading;
    JournalListPrintCopy InsatuText; // print copy of grid rows 1..
    std::shared_ptr<const JournalListRows> m_rows; // Grid1's rows 1..
};
