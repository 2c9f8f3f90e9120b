// The main menu: the hub from which every feature window is opened, the
// preferred store (YusenTenpo), the switch between the real and the sample
// data, the menu bar and the status bar. Closing it runs the shutdown.
//
// Feature buttons open their windows through the table of MenuWindows.h;
// a button whose window cannot be opened only resets the busy pointer. A
// window that works on a store opens only while the store list has one the
// rule for a store's name takes (mayOpenMenuWindow: otherwise the clerk is
// told, once, and nothing opens).
//
// The preferred store is always a store the rule takes while the list has
// one: the first such store when the data is opened (the start, the switch
// between the real and the sample data); the store the clerk chooses in the
// box (a refused store is not offered) or a daily report chose; and when a
// window closes, the store preferred before, followed by its ID wherever
// the store register moved it; with none before (no store yet), the store
// registered first (the lowest ID), whatever was inserted before it in the
// same sitting; once the one preferred is gone (deleted), the first store
// the rule takes.
#pragma once

#include "Controls.h"
#include "Form.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <array>

class frmMain : public MainForm {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label1{}; // product name, version
    QLabel* Label2 = nullptr;        // 優先表示店舗
    ComboBox* Combo1 = nullptr;      // store list
    std::array<QLabel*, 2> Label3{}; // notes along the bottom
    std::array<QGroupBox*, 6> Frame{};
    // Buttons by their number: Command[6] is Command6. Command[20] does not exist.
    std::array<QPushButton*, 36> Command{};

    QStatusBar* sbStatusBar = nullptr;
    std::array<QLabel*, 3> sbPanels{}; // ｽﾃｰﾀｽ, date, time

    QAction* mnuFileExit = nullptr;
    QAction* mnuViewStatusBar = nullptr;
    QAction* mnuViewOptions = nullptr;
    QAction* mnuHelpAbout = nullptr;

    void Combo1_Click();
    // Every feature button: sets its shared value, opens its window.
    void Command_Click(int number);
    void Command28_Click(); // real / sample data
    void Command34_Click(); // backup
    void Command35_Click(); // recovery
    void mnuFileExit_Click();
    void mnuViewStatusBar_Click();
    void mnuViewOptions_Click();
    void mnuHelpAbout_Click();


protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    // The parts of the constructor, in the order the controls are created.
    void buildTitleAndStoreBox(QWidget* central); // the product name, the version, the preferred store
    void buildMenuButtons(QWidget* central);      // the six groups of feature buttons (Frame, Command)
    void buildSampleSwitch(QWidget* central);     // the real / sample data button and the notes
    void layOutPanel(QWidget* central);
    void buildMenuBar();
    // A text panel, the date and the time, kept up to date by the bar itself.
    void buildStatusBar();
    void connectEvents();

    void fillStoreList();
    // YusenTenpo settled after a window closed (see above), and kept with
    // its store's ID.
    void settlePreferredStore();
    void keepPreferredStore();
    void showDataState();
    void updateClock();
    void endProgram();

    QTimer m_clock;
    bool m_ended = false;
    int m_preferred = -1;     // YusenTenpo as the menu last settled it
    qint32 m_preferredId = 0; // the ID of that store
};

inline const char showSampleCaption[] = "サンプルデータの表示";
inline const char showRealCaption[] = "真データの表示";
