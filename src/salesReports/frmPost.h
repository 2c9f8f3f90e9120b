// The performance graph window (成績グラフ): for one store and one month a
// horizontal bar per roster employee for a measure chosen from seven, over
// the work period (frmPostGraph.h), scrolled when the roster is long, and
// its print. Every store, year or month change reloads the store and both
// months; a change of the measure only draws again.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "Form.h"
#include "GraphCanvas.h"
#include "PayEngine.h"
#include "SpinBar.h"
#include "frmPostGraph.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <memory>

class frmPost : public Form {
    Q_OBJECT
public:
    explicit frmPost(QWidget* parent = nullptr);
    ~frmPost() override;

    ComboBox* Combo1 = nullptr; // stores
    ComboBox* Combo2 = nullptr; // measures
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    QLabel* Label3 = nullptr;
    QWidget* Picture1 = nullptr;    // the window onto the canvas
    GraphCanvas* Canvas = nullptr;  // the graph
    QScrollBar* VScroll1 = nullptr;
    QPushButton* Command2 = nullptr; // 印刷
    QPushButton* Command1 = nullptr; // 戻る

    void Combo1_Click();
    void Combo2_Click();
    void VScroll1_Change();
    void Command2_Click();

    const PostValues& values() const { return m_values; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LDnippo();
    void hyouji2();
    void monthChosen();

    DateChoice* m_date = nullptr;
    int m_tenpo = -1;
    int m_syurui = 0;
    bool m_syokika = false;
    int m_zenMonth = 0;
    PostValues m_values;
    std::unique_ptr<DayBuffer> m_zen, m_kon;
};
