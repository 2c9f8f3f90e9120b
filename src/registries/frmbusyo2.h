// The customer list of one store (meibok.dat): the list of customers in
// their stored order, four move buttons, delete, and the entry to the
// customer card (frmpers2) for a customer or a new one. Every edit, its own
// and the card's, stays in memory until "名簿の保存" or the save question at
// a store change or at closing writes meibok.dat and the ID counters
// (ttid.dat; customers take their IDs from the person counter).
//
// A twin of the employee roster window: the same store combo, buttons,
// moves, save question and comparison with the file. Until a store is
// loaded (or when the store's name cannot be its folder) the buttons that
// act on a list stay disabled and nothing can be saved. A full list (50001
// customers) refuses a new one with a message. "名簿の一覧" has no window
// behind it and is hidden.
#pragma once

#include "Controls.h"
#include "RosterForm.h"
#include "SharedState.h"

#include <QLabel>
#include <QPushButton>
#include <array>
#include <vector>

// The message that refuses a customer beyond the list's capacity (kKokyakuMax).
QString customerListFullMessage();

class frmbusyo2 : public RosterForm {
    Q_OBJECT
public:
    explicit frmbusyo2(QWidget* parent = nullptr);
    ~frmbusyo2() override;

private:
    void selTenpo() override;
    void lstIre() override;
    void clearRoster() override;
    int rosterCount() const override;
    int rosterMax() const override;
    QString fullMessage() const override;
    QString rosterFile() const override;
    bool writeRoster(const QString& path) override;
    QString deleteQuestion() const override;
    void removeEntry(int k) override;
    int moveEntry(int i, int Index) override;
    bool openCard() override;

    KokyakuRec IdouRec;
};
