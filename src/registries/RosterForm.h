// What the employee roster (frmbusyo) and the customer list (frmbusyo2)
// share: the store box, the buttons and the list, the changed flag
// MeiboHenkou with its save question ("データを保存しますか"), and the store
// change that asks it first. Each window builds its own face and says how its
// roster is read (selTenpo), listed (lstIre), cleared and saved (hozon).
//
// Until a store is loaded the buttons that act on a roster stay disabled. A
// save question answered Yes whose save failed keeps the store (or the
// window) as if Cancel had been pressed.
#pragma once

#include "Controls.h"
#include "Form.h"

#include <QPushButton>
#include <array>

class RosterForm : public Form {
    Q_OBJECT
public:
    explicit RosterForm(QWidget* parent = nullptr) : Form(parent) {}

    ComboBox* Combo1 = nullptr;            // stores
    QPushButton* Command5 = nullptr;       // 名簿の保存
    std::array<QPushButton*, 4> cmdname{}; // 1 削除, 2 変更・表示, 3 新規追加
    ListBox* List1 = nullptr;              // the roster, in its stored order
    std::array<QPushButton*, 4> Command4{}; // ∧ ∨ ≫ ≪
    QPushButton* Command3 = nullptr;       // 名簿の一覧
    QPushButton* Command6 = nullptr;       // メイン画面に戻る

    void Combo1_Click();
    void Command5_Click();
    void Command6_Click();

    // The store whose roster is loaded here; -1 while none is.
    int loadedStore() const { return m_loadedStore; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    virtual void selTenpo() = 0;
    virtual void lstIre() = 0;
    virtual bool hozon() = 0;
    virtual void clearRoster() = 0;
    virtual void enableStoreButtons();

    void kakunin();
    void afterCardOrDelete();
    void enableEntryButtons(bool on);

    qint16 KakuninCancel = 0;
    qint16 ModosiTyu = 0;
    int m_loadedStore = -1;
};
