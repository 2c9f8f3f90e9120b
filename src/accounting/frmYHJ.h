// The date-range journal list "月間支出一覧": the journal entries of the
// store chosen in the purchase journal from one day to another, filtered,
// with running columns that start again with each calendar month, the
// totals of the whole range and the print.
//
// The range opens on the fiscal year that holds the purchase journal's day
// (SelYear/SelMonth/SelDay, fiscal closing KesanTuki/KesanBi). The date
// controls only change the range; it is listed at 再計算 or the next filter
// or option change. A start after the end lists nothing. The print names
// the range and the filters the shown rows were built from.
#pragma once

#include "DateChoice.h"
#include "JournalListForm.h"

class frmYHJ : public JournalListForm {
    Q_OBJECT
public:
    explicit frmYHJ(QWidget* parent = nullptr);

    QGroupBox* Frame4 = nullptr; // 計算期間
    std::array<DateChoice*, 2> Dates{}; // 0 start, 1 end
    std::array<TextBox*, 2> txy{}, txm{}, txd{};
    std::array<SpinBar*, 2> VSy{}, VSm{}, VSd{};

    qint32 CurYear = 0, CurMonth = 0;
    qint16 FirstMonth = 0, LastMonth = 0, FirstDay = 0, LastDay = 0;

    void Hyouji() override;
    void NHyouji();
    void hyouji2(JournalListBuilder& b);

    // The default range for a shown day and a fiscal closing date.
    static std::pair<YMD, YMD> defaultRange(int selYear, int selMonth, int selDay, int kesanTuki, int kesanBi);

protected:
    void Form_Load() override;
    void listRows() override { NHyouji(); }
    QString printHeading() const override;

private:
    std::pair<YMD, YMD> m_built; // the range of the rows shown
};
