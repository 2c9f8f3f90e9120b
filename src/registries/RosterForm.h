// What the employee roster (frmbusyo) and the customer list (frmbusyo2)
// share: the head with its title and store box, the buttons and the list,
// the remembered entry (IdouIdx) that the four move buttons move, delete
// with its two questions, the entry to the card for an entry or a new one
// (refused with a message when the list is full), the save question
// ("データを保存しますか"), and the store change that asks it first. A
// change is what differs from the list's file as it was loaded or last
// saved (KeptAsSaved: the bytes the save would write), not a flag set on the
// way, so a card only looked at, a move and the move back, a move that moved
// nothing or a new card left untouched asks nothing. Each window builds the
// rest of its face and says how its list is read (selTenpo), listed
// (lstIre), cleared, counted, edited and saved, and which card it opens.
//
// Until a store is loaded the buttons that act on a roster stay disabled. A
// save question answered Yes whose save failed keeps the store (or the
// window) as if Cancel had been pressed.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "KeptAsSaved.h"
#include "RootListFiles.h"

#include <QLabel>
#include <QPushButton>
#include <array>

class QGridLayout;

class RosterForm : public Form {
    Q_OBJECT
public:
    explicit RosterForm(QWidget* parent = nullptr) : Form(parent) {}

    QLabel* Title = nullptr;               // the window's name in large type
    ComboBox* Combo1 = nullptr;            // stores
    QPushButton* Command5 = nullptr;       // 名簿の保存
    std::array<QPushButton*, 4> cmdname{}; // 1 削除, 2 変更・表示, 3 新規追加
    ListBox* List1 = nullptr;              // the roster, in its stored order
    std::array<QPushButton*, 4> Command4{}; // ∧ ∨ ≫ ≪
    QPushButton* Command3 = nullptr;       // 名簿の一覧
    QPushButton* Command6 = nullptr;       // メイン画面に戻る

    // The entry last clicked, which the move buttons move.
    int IdouIdx = 0;

    void Combo1_Click();
    void List1_Click();
    void cmdname_Click(int Index);
    void Command4_Click(int Index);
    void Command5_Click();
    void Command6_Click();

    // Whether the list differs from its file as loaded or last saved: what
    // the save question asks about.
    bool changed() const { return m_asSaved.differs(); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    // Builds the controls both windows have (title, store box, save, delete,
    // show, new, the list and its moves, overview, close) and wires them;
    // `lists` is where the window lays its list and moves.
    void buildCommon(const QString& title, QGridLayout*& lists);

    virtual void selTenpo() = 0;
    virtual void lstIre() = 0;
    virtual void clearRoster() = 0;
    virtual void enableStoreButtons();
    // The list: its entries in use, its capacity and the message that
    // refuses one more; the file it is saved to in the store's folder.
    virtual int rosterCount() const = 0;
    virtual int rosterMax() const = 0;
    virtual QString fullMessage() const = 0;
    virtual QString rosterFile() const = 0;
    virtual bool writeRoster(const QString& path) = 0;
    // The first of the two questions before an entry is deleted.
    virtual QString deleteQuestion() const = 0;
    // Removes entry k (the later ones close up) and moves entry i as move
    // button Index says (RosterOrder.h: where it now stands, -1 none).
    virtual void removeEntry(int k) = 0;
    virtual int moveEntry(int i, int Index) = 0;
    // Opens the card of PersIdx (a new entry when PersSinki is 1); false when
    // the card refused to open (a new entry with no ID left), nothing changed.
    virtual bool openCard() = 0;

    bool hozon();
    void kakunin();
    void afterCardOrDelete();
    void enableEntryButtons(bool on);

    qint16 KakuninCancel = 0;
    qint16 ModosiTyu = 0;
    int m_loadedStore = -1;

private:
    // The list's file of the store loaded with its writer (none without one).
    std::vector<ListFileWrite> rosterFiles();
    KeptAsSaved m_asSaved{[this] { return bytesOfFiles(rosterFiles()); }};
};
