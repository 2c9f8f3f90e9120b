// The rename dialogs of the list editors. The editor sets HenkouIdx (and
// HojoHenkou for frmMeibo2) and shows the dialog modally; on return
// HenkouName holds the new name, or the entry's current name when the user
// cancelled or left the box empty. The dialog reads its list, never changes
// it. Enter in the name box presses OK, Esc キャンセル. The dialogs differ only in the list they read (currentName).
#pragma once

#include "Form.h"

#include <QString>

class TextBox;
class QPushButton;

class RenameDialog : public Form {
    Q_OBJECT
public:
    explicit RenameDialog(QWidget* parent = nullptr);

    TextBox* Text1 = nullptr;
    QPushButton* Command1 = nullptr; // OK
    QPushButton* Command2 = nullptr; // キャンセル (also Esc)

    void Command1_Click();
    void Command2_Click();
    void Text1_Change() {} // the box's filter takes the commas out

protected:
    void Form_Load() override;
    void Form_Activate() override;

    // The name of entry `idx` of the dialog's list; empty outside its bounds.
    virtual QString currentName(int idx) const = 0;
};
