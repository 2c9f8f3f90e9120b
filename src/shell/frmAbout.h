// The about box: the program's title and version, and a button for the
// system-information tool, which this platform does not have (the button
// says so).
#pragma once

#include "Form.h"

#include <QLabel>
#include <QPushButton>

class frmAbout : public Form {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

protected:
    void Form_Load() override;
    void Form_Activate() override;
};

inline const char sysInfoUnavailableMessage[] = "現時点ではｼｽﾃﾑ情報を使用できません";
