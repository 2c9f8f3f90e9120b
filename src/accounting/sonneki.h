// The profit-and-loss sheet "損益表" of one store and month: four groups of
// amount cells (収入 txt22, 給料 and 支払い等 txt, 業者支払い１ txt12,
// 業者支払い２ txt13) with their subtotals, the expenses total, the month's
// result, and the list of what falls due to the credit suppliers. Typed
// cells are kept in the store's <YM>sk.dat; cells still 0 are filled from
// the sales daily report's sums over the cash-purchase closing period.
//
// The sheet lives in a ProfitLossSheet: the window shows it, hands over
// only what the clerk typed, and saves what it holds. Each cell is a label
// showing the value ("###,###") with an edit box laid over it while the
// cell is edited (click the label; the box hides when it loses the focus).
// A typed amount is taken at Enter or when the box is left, read with the
// one reading of typed numbers and checked against the sheet file's cells
// (32-bit integers); a text that is no number, or a number beyond them, is
// refused with a message and the cell keeps its value. A change runs the
// column's recalculation through to the result at once. The save question
// comes before another store, month or year and before closing, only while
// the sheet differs from its file as read and shown (its empty cells filled
// from the report) or last saved (KeptAsSaved): a figure typed and typed
// back asks nothing; a failed
// write keeps the sheet and cancels the step. The sheet's reads never
// replace the months other windows hold.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "OwnMonthRead.h"
#include "ProfitLoss.h"

#include <QGroupBox>
#include <QPushButton>
#include <array>
#include <functional>
#include <map>
#include <memory>

class sonneki : public Form {
    Q_OBJECT
public:
    explicit sonneki(QWidget* parent = nullptr);

    std::array<ComboBox*, 1> Combo1{};
    DateChoice* Dates = nullptr;
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    std::array<TextBox*, 22> txt{};
    std::array<TextBox*, 10> txt22{}, txt12{}, txt13{};
    std::array<Label*, 22> Label10{};
    std::array<Label*, 10> Label20{}, Label12{}, Label13{};
    TextBox* txtA = nullptr;
    ListBox* List1 = nullptr;
    QPushButton* Command1 = nullptr; // 戻る
    QPushButton* Command2 = nullptr; // 画面印刷

    // The sheet shown.
    ProfitLossSheet sheet;

    qint32 CancelFlag = 0, HyoujiChu = 0, LoadFlag = 0;
    QString HyoujiTenpo;
    double SiireGoukei = 0;
    qint16 ZenYear = 0, ZenMonth = 0;

    void kakunin();
    // False, after a message naming the cell, when a cell's value does not
    // fit the sheet file (a 32-bit integer).
    bool cellsFitTheFile();
    void preHozon();
    bool hozon();
    // Whether the sheet differs from its file as read and shown or last saved.
    bool changed();
    std::optional<QString> sheetPath() const; // none without a store
    std::vector<QByteArray> sheetBytes();     // what a save would write now
    KeptAsSaved m_asSaved{[this] { return sheetBytes(); }};
    void hyouji2();
    void hyouji3();

    void Combo1_Click();
    void txt_Change(int Index);
    void txt22_Change(int Index);
    void txt12_Change(int Index);
    void txt13_Change(int Index);
    void Label10_Click(int Index);
    void Label20_Click(int Index);
    void Label12_Click(int Index);
    void Label13_Click(int Index);
    void txt_KeyDown(int Index, int KeyCode);
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // The sheet's groups as the constructor lays them out.
    struct SheetGroups {
        QGroupBox* income = nullptr;   // 収入
        QGroupBox* expenses = nullptr; // 経費: 業者支払い１, ２, 給料, 支払い等 and the expenses total
    };
    // The parts of the constructor, in the order the controls are created.
    SheetGroups buildSheetGroups(const QFont& cellFont);
    // One titled group of amount cells: cells first..first+captions.size()-1
    // of boxes and labels, a line above the last (the subtotal); `above`
    // goes above the cells.
    QGroupBox* buildCellGroup(const QFont& cellFont, const QString& title, const QStringList& captions,
                              TextBox** boxes, Label** labels, int first, const std::function<bool(int)>& computed,
                              QWidget* above = nullptr);
    void buildHeadControls(const QFont& cellFont); // store, month, the month's result, 戻る and 画面印刷
    void layOutSheet(QGroupBox* income, QGroupBox* expenses);
    void connectEvents();

    void typedCell(int column, int cell);
    void showSheet();
    TextBox* box(int column, int cell) const;
    Label* label(int column, int cell) const;
    void openCell(int column, int cell);
    // The cells in the order the keys walk them (the grid rule): down each
    // column of the sheet's frames, the columns from left to right.
    std::vector<std::pair<int, int>> m_walk; // (sheet column, cell)
    void useSheetRule();
    bool dateChanging(const YMD& to);
    void dateChanged();
    int m_store = -1;
    int m_storeGuard = 0;
    int m_readYear = 0, m_readMonth = 0; // the month whose files the buffers hold
    std::unique_ptr<NippouMonth> m_nippou, m_zenNippou;
    std::map<const TextBox*, QString> m_cellNames;
    // Fills beyond the file's range: shown in their cells (the value arrays
    // cannot hold them), refused at the save.
    std::vector<ProfitLossSheet::BigFill> m_bigFills;
    int m_showing = 0; // the boxes are being set from the sheet
};
