// The sales trend graphs (売上状況): for one store and one month four graphs
// of the sales daily report day by day (sales, guests, sales per guest,
// estimated cast pay) as lines or bars, each with the month's total (not for
// sales per guest) and the average per business day (UriageGraphs.h); the
// window can be printed as it looks. It reads the month file only.
#pragma once

#include "Controls.h"
#include "GraphCanvas.h"
#include "UriageGraphs.h"
#include "UriageMonthForm.h"

#include <QPushButton>
#include <array>

class frmUriage : public UriageMonthForm {
    Q_OBJECT
public:
    explicit frmUriage(QWidget* parent = nullptr);
    ~frmUriage() override;

    std::array<OptionButton*, 2> Option1{}; // 折れ線グラフ, 棒グラフ
    std::array<GraphCanvas*, 4> Picture1{};
    std::array<Label*, 4> Label7{};         // totals; element 2 does not exist (nullptr)
    std::array<Label*, 4> Label8{};         // averages
    QPushButton* Command1 = nullptr;        // 戻る
    QPushButton* Command2 = nullptr;        // 画面印刷

    void Option1_Click(int Index);
    void Command1_Click();
    void Command2_Click();

    qint16 UriageGrafu = 0; // 0 line graph, 1 bar graph
    qint32 UriageNissu = 0;

protected:
    void selTenpo() override;
    void Hyouji() override;
    void hyouji2() override;
    void showNothing() override;
};
