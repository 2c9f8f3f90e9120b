// The roster overview: every employee of the store in a display-only grid
// (name, pay class, telephone, mobile, address, birthday, ID) and the same
// list printed as a ruled table on landscape pages, 33 rows a page.
//
// The roster window sets TenpoIdx and opens it modally with the store's
// roster in memory (unsaved edits included). It reads and writes no file.
#pragma once

#include "FlexGrid.h"
#include "Form.h"
#include "PayClasses.h"
#include "Printer.h"

#include <QPushButton>
#include <QString>

struct MeiboRec;

// Name of a pay class (0..51); empty for any other value.
using pay::payClassName;
// The value of column c (0..6) of a roster row, as the grid and the print
// show it.
QString meiboColumn(const MeiboRec& m, int c);
// Prints the roster in memory of store TenpoIdx on the printer (landscape,
// user scale 1000 x 2000). No text crosses a rule: a name is cut before it,
// every other value is printed whole, smaller when wider than its column.
// Errors go to the caller (runPrint).
void printMeibo(Printer& p);

class Meibo : public Form {
    Q_OBJECT
public:
    explicit Meibo(QWidget* parent = nullptr);

    FlexGrid* Grid1 = nullptr;
    QPushButton* Command3 = nullptr;  // 戻る
    QAction* print = nullptr;         // menu 印刷

    void Command3_Click();
    void print_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutGrid();
};
