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
#include "Form.h"
#include "SharedState.h"

#include <QLabel>
#include <QPushButton>
#include <array>

class frmbusyo : public Form {
    Q_OBJECT
public:
    explicit frmbusyo(QWidget* parent = nullptr);
    ~frmbusyo() override;

    std::array<QLabel*, 2> Label1{};       // title, hint under List2
    QLabel* Label2 = nullptr;              // 現存者一覧
    ComboBox* Combo1 = nullptr;            // stores
    QPushButton* Command5 = nullptr;       // 名簿の保存
    std::array<QPushButton*, 4> cmdname{}; // 1 削除, 2 変更・表示, 3 新規追加
    ListBox* List1 = nullptr;              // every person, in roster order
    ListBox* List2 = nullptr;              // persons still in the store
    std::array<QPushButton*, 4> Command4{}; // ∧ ∨ ≫ ≪
    QPushButton* Command3 = nullptr;       // 名簿の一覧
    QPushButton* Command6 = nullptr;       // メイン画面に戻る

    void Combo1_Click();
    void List1_Click();
    void cmdname_Click(int Index);
    void Command4_Click(int Index);
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();

    // The store whose roster is loaded here; -1 while none is.
    int loadedStore() const { return m_loadedStore; }
    int idouIdx() const { return IdouIdx; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    void selTenpo();
    void lstIre();
    bool hozon();
    void kakunin();
    void openCard();
    void afterCardOrDelete();
    void enableEntryButtons(bool on);
    void enableStoreButtons();

    int IdouIdx = 0;
    MeiboRec IdouRec;
    qint16 KakuninCancel = 0;
    qint16 ModosiTyu = 0;
    int m_loadedStore = -1;
};
