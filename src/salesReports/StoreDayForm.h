// The common face of the windows that show one store on one day (the point
// tables and the pick-up table): the top bar with 店名 and the store box,
// the date boxes with their spin bars and the weekday; the opening on today
// with the preferred store (a window without any store says so and does
// not open); the store choice, which loads what the window needs of the
// store and shows its day; a date change, which shows the chosen day.
//
// A window adds its own controls and says which store files it needs, what
// a store choice drops, how its title names the store, what its heads are
// (Hyouji) and what it shows of a day (hyouji2).
#pragma once

#include "Controls.h"
#include "DateChoice.h"
#include "Form.h"
#include "StoreOpen.h"

#include <QHBoxLayout>
#include <QLabel>

class StoreDayForm : public Form {
    Q_OBJECT
public:
    ComboBox* Combo1 = nullptr; // stores
    DateChoice* Dates = nullptr;
    TextBox* txy = nullptr;
    TextBox* txm = nullptr;
    TextBox* txd = nullptr;
    SpinBar* VSy = nullptr;
    SpinBar* VSm = nullptr;
    SpinBar* VSd = nullptr;
    QLabel* Label6 = nullptr; // weekday

    void Combo1_Click();

protected:
    explicit StoreDayForm(QWidget* parent = nullptr) : Form(parent) {}

    // Builds the top bar into `bar`; `dayWord` and `weekWord` are the labels
    // "日" and "曜日" after the day and the weekday.
    void buildStoreDayBar(QHBoxLayout* bar, QLabel*& dayWord, QLabel*& weekWord);

    void Form_Load() override;
    void Form_Activate() override;

    // The store files a store choice loads.
    virtual StoreFiles storeFiles() const = 0;
    // What the window shows of a store, dropped at a store choice.
    virtual void forgetStore() = 0;
    // The title a store choice gives the window (empty: the title stays).
    virtual QString storeTitle(const QString& storeName) const = 0;
    virtual void Hyouji() = 0;
    virtual void hyouji2() = 0;

    // The name of the store loaded (empty when none).
    QString storeName() const;

    int m_tenpo = -1;       // the store loaded, -1 none
    bool m_loading = false; // Form_Load sets the date

private:
    void selTenpo();
    void dateChanged();
};
