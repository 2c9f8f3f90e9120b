// What the sales list and the sales trend graphs share: the store box, the
// year and month boxes with their spin bars, and the loading of the chosen
// store's daily-report month.
//
// Opening reads the store list (an unreadable one says so and closes the
// window), starts on today's month and selects the preferred store. Every
// store choice and every year or month step reads the month again (plain
// file name, then the blank-prefixed one; a month that cannot be read shows
// as empty) and calls selTenpo, Hyouji and hyouji2 of the window. With no
// store chosen a step moves only the boxes, the bars and SelYear/SelMonth.
//
// The month is read into the window's own buffer (days()); the shared
// NippouData and its two head values keep what they held, so a window
// that relies on them never sees another month in their place.
//
// A spin bar step wraps the month (13 -> 1 of the next year, 0 -> 12 of the
// year before, stopping at the ends of the years 1000..9999) and writes the
// bar's value back into its box with a leading blank, unless the step came
// from typing in that box. A typed value is taken when complete (Enter,
// leaving the box, or the box full); a typed month passes to its bar only
// from 1 to 12, a typed year only from 1000 to 9999.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "SharedState.h"
#include "SpinBar.h"

#include <memory>

using UriageMonth = Arr<NippouDay, 31>;

class UriageMonthForm : public Form {
    Q_OBJECT
public:
    explicit UriageMonthForm(QWidget* parent = nullptr);
    ~UriageMonthForm() override;

    ComboBox* Combo1 = nullptr; // stores
    TextBox* txy = nullptr;
    SpinBar* VSy = nullptr;
    TextBox* txm = nullptr;
    SpinBar* VSm = nullptr;

    void Combo1_Click();
    void VSm_Change();
    void VSy_Change();
    void txm_Change();
    void txy_Change();

    // The month read last (days 1..31) and whether a store's month is shown.
    const UriageMonth& days() const { return *m_days; }
    bool storeShown() const { return m_tenpo >= 0; }
    // The name of the store shown (empty when none).
    QString storeName() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

    // Caption of the window while a store is shown.
    virtual void selTenpo() = 0;
    virtual void Hyouji() = 0;
    virtual void hyouji2() = 0;
    // No store (or a store without a usable folder) is shown.
    virtual void showNothing() = 0;
    // Sets the windows' font (ＭＳ Ｐゴシック 9, bold) and builds the controls of
    // the year/month bar; the window places them.
    void makeMonthControls();

private:
    void loadShown();
    void loadMonth();
    void spinStep(bool month); // a step of the month (true) or year bar

    std::unique_ptr<UriageMonth> m_days = std::make_unique<UriageMonth>();
    int m_tenpo = -1;
    qint32 m_year = 0, m_month = 0;     // working year and month of the spin handlers
    bool m_loadingBoxes = false;        // Form_Load fills the boxes
    bool m_spinUpdate = false;
    bool m_typingMonth = false, m_typingYear = false;
};
