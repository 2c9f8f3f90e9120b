// Helpers of the list-editor tests: a data root per test, list set-up and
// read-back, and answering a rename dialog shown modally.
#pragma once

#include "Controls.h"
#include "MsgBoxScript.h"
#include "Paths.h"
#include "RenameDialog.h"
#include "RootListFiles.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <functional>

class ListTest : public DriveTest {
protected:
    void SetUp() override { drive.makeRoot(); }
};

// Runs `act` on the rename dialog of type D as soon as it is shown modally
// (the editor's click waits inside the dialog's modal loop meanwhile).
template <class D>
void whenDialogShown(std::function<void(D&)> act)
{
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, tries, poll] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                act(*d);
                *poll = nullptr;
                return;
            }
        }
        if (++*tries < 200) QTimer::singleShot(5, *poll);
        else ADD_FAILURE() << "rename dialog never shown";
    };
    QTimer::singleShot(0, *poll);
}

// Answers the next rename dialog: types `text` (when not null) and presses
// OK, or presses Cancel.
template <class D>
void renameWith(const QString& text, bool ok = true)
{
    whenDialogShown<D>([text, ok](D& d) {
        if (!text.isNull()) d.Text1->setText(text);
        if (ok) d.Command1_Click();
        else d.Command2_Click();
    });
}

inline QStringList listItems(ListBox* l)
{
    QStringList r;
    for (int i = 0; i < l->ListCount(); ++i) r << l->List(i);
    return r;
}
