// The employee roster of one store (meibo.dat): two lists (every person,
// and the persons still in the store), the order of the roster with four
// move buttons, delete, and the entry to the employee card (frmpers) for a
// person or a new one. Every edit, its own and the card's, stays in memory
// until "名簿の保存" or the save question at a store change or at closing
// writes meibo.dat and the ID counters (ttid.dat).
//
// Until a store is loaded the buttons that act on a roster (save, delete,
// show, new, overview) stay disabled, so nothing acts on another window's
// data. A save that fails keeps the roster marked as changed, and a save
// question answered Yes whose save failed keeps the store (or the window)
// as if Cancel had been pressed.
#pragma once

#include "Controls.h"
#include "RosterForm.h"
#include "SharedState.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

class frmbusyo : public RosterForm {
    Q_OBJECT
public:
    explicit frmbusyo(QWidget* parent = nullptr);
    ~frmbusyo() override;

    QLabel* Label1 = nullptr;  // hint under List2
    QLabel* Label2 = nullptr;  // 現存者一覧
    ListBox* List2 = nullptr;  // persons still in the store

    void Command3_Click();

private:
    void selTenpo() override;
    void lstIre() override;
    void clearRoster() override;
    void enableStoreButtons() override;
    int rosterCount() const override;
    int rosterMax() const override;
    QString fullMessage() const override;
    QString rosterFile() const override;
    bool writeRoster(const QString& path) override;
    QString deleteQuestion() const override;
    void removeEntry(int k) override;
    int moveEntry(int i, int Index) override;
    bool openCard() override;

    MeiboRec IdouRec;
};
