// The frame of the back-rate table windows (the nomination-back table
// smbk.dat and the order-back table odbk.dat): a store list, a grid of
// steps (upper point limit and one or two rates), edit boxes laid over the
// clicked cell, add boxes with "追加", "削除" of the clicked row, a check
// box for the table's flag, and the save question at a store change and at
// closing.
//
// A typed upper limit is placed (the row re-sorted) once, when its box
// loses the focus or Enter moves on; the selection follows the placed row.
// "削除" acts only on a data row clicked since the last load or delete. A
// full table (1001 rows) refuses a new row. The save question is asked only
// while the table held (a limit typed placed first) differs from its file as
// loaded or last saved (KeptAsSaved): a rate typed and typed back, a flag
// ticked and unticked asks nothing. An upper limit beyond 16 bits or
// a rate beyond a single, typed into a cell or an add box, is refused with
// the range allowed: the cell keeps its value, no row is added. With no
// store loaded nothing can be edited or saved.
#pragma once

#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "RecordCodec.h"
#include "TableRows.h"

#include <QPushButton>
#include <array>
#include <optional>

class BackTableForm : public Form {
    Q_OBJECT
public:
    // rateColumns: 1 (nomination back) or 2 (order back).
    BackTableForm(int rateColumns, QWidget* parent = nullptr);

    ComboBox* Combo1 = nullptr;
    FlexGrid* grdSet = nullptr;
    TextBox* Text2 = nullptr; // edit box of the upper-limit column
    TextBox* Text3 = nullptr; // edit box of rate column 1
    TextBox* Text1 = nullptr; // edit box of rate column 2 (order back only)
    TextBox* txtJG = nullptr; // add: upper limit
    TextBox* txtJK = nullptr; // add: rate 1
    TextBox* txtJK2 = nullptr; // add: rate 2 (order back only)
    QPushButton* Command1 = nullptr; // 追加
    QPushButton* Command2 = nullptr; // 削除
    CheckBox* Check1 = nullptr;
    QWidget* editArea = nullptr;

    void Combo1_Click();
    void grdSet_Click();
    void editBox_Change(int gridCol);
    void editBox_LostFocus(int gridCol);
    void editBox_KeyDown(int gridCol, int keyCode);
    void addBox_KeyDown(int box, int keyCode); // 0 txtJG, 1 txtJK, 2 txtJK2
    void Command1_Click();
    void Command2_Click();
    // 削除 armed while a row of the table is chosen.
    void armDelete();
    void Check1_Click();
    void Hyouji();
    // Whether the table differs from its file as loaded or last saved.
    bool changed();

    std::optional<QString> HozonPath; // the file of the store loaded; none without one
    qint32 HyoujiChu = 0;
    qint32 SelRow = -1;
    double NewPoint = 0;
    qint32 PointHenkou = 0;
    qint32 EnterFlag = 0;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // The table of the window.
    virtual BackTable table() const = 0;
    virtual qint16& flag() const = 0;
    virtual ReadStatus readTable(const QString& path) = 0;
    virtual bool writeTable(const QString& path) = 0;
    virtual void clearTable() = 0;
    virtual QString fileName() const = 0;
    virtual QString saveQuestionText() const = 0;
    virtual QStringList headers() const = 0;

    void buildLayout(const QString& checkCaption, const QStringList& addCaptions);
    int rateColumns() const { return m_rates; }

private:
    TextBox* editBox(int gridCol) const;
    void hideEditBoxes();
    bool placePending(); // true when a row moved
    void moveTo(int gridRow, int gridCol);
    bool hozon();
    // The question, asked only when the table changed; false when the caller
    // must stop (Cancel, No and No, a save that failed).
    bool saveQuestion();
    std::vector<QByteArray> tableBytes(); // what a save would write now
    bool storeLoaded() const { return m_loadedStore >= 0; }
    int count() const;

    int m_rates;
    int m_loadedStore = -1;
    bool m_restoring = false;
    KeptAsSaved m_asSaved{[this] { return tableBytes(); }};
};
