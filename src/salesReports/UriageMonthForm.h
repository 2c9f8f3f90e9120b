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
// The year and month boxes with their spin bars are a DateChoice without
// its day: a step wraps and carries the month, stopping at the ends of the
// years 1000..9999; a typed month or year is taken on Enter or when the box
// is left, 1..12 and 1000..9999.
#pragma once

#include "Controls.h"
#include "DateChoice.h"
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
    void monthChosen();

    DateChoice* m_date = nullptr;
    std::unique_ptr<UriageMonth> m_days = std::make_unique<UriageMonth>();
    int m_tenpo = -1;
};
