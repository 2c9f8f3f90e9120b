// Window base classes with the classic window lifecycle.
//
// Form (a QDialog) and MainForm (a QMainWindow) share the lifecycle below.
// Controls are created in the constructor; the lifecycle runs on opening:
//   - Form_Load() runs once before the window is first shown. When it calls
//     Unload(), the opening fails: showModal()/showModeless() return false
//     and nothing is shown.
//   - Form_Activate() runs when the window is first shown and again whenever
//     a modal window opened while this one was the active form closes (the
//     opener gets it on return). Switching to another program and back does
//     not run it. Only the first, the opening's (openingActivation()), may
//     place the clerk: back from a window it opened he is where he was
//     (FocusReturn.h), whether the activation comes before the return puts
//     him back or after it, as a window manager's may.
//   - A window always has a control with the focus: one its Load or first
//     Activate gave the focus keeps it; else its first stop in the Tab
//     order (TabChain.h) has it once the window is first shown. The control
//     that gets the focus is scrolled into view however it came but by a
//     click (TabChain.h: scrollIntoView), and stays in view whatever key
//     or turn of the wheel scrolls the window (keepFocusInView). Every
//     control with the focus draws its mark (a picker, a button, a tick
//     box too), however the focus came.
//   - Form_QueryUnload(cancel) runs before every close: the close box, Esc is
//     ignored, Unload(). Setting cancel = true keeps the window open (Cancel
//     at its closing question): the clerk is back where he was before the
//     close began: on 戻る when he pressed it by the keys, else in the box,
//     the grid or the cell editor left open over its cell (CellEditor.h),
//     with the focus there and a box's figure selected (a click on 戻る or
//     another command button took the focus only for the click).
//   - Unload() asks Form_QueryUnload and, unless cancelled, closes the window
//     (ends its modal loop) and returns true. A window unloaded can be opened
//     again; Form_Load then runs again.
//   - Typed values first: a box that takes its typed value only at Enter or
//     when the focus leaves it (TextBox::setApplyWhenComplete, and every
//     number box: TextBox::setNumberField), and a picker over a cell showing
//     a choice reached with the keys (ComboBox), takes it
//     before Form_QueryUnload runs, whatever the way of closing (close box,
//     Unload() from a button or Esc, the program ending), before Esc or Enter
//     presses the form's buttons, and when the window loses activation: what
//     a box shows is what the window keeps. A typed number its box refuses
//     then (TextBox: the message says why, the box shows what it held)
//     stops the close, or the button, there: the window stays open, nothing
//     is asked, saved or dropped, and the refused box has the focus, its
//     figure selected. A box that only chooses what
//     the window shows (TextBox::setChoosesView: a month, a year, a day)
//     keeps nothing: closing drops its waiting text instead (the box shows
//     again what it last took), so a click on 戻る and the close box close
//     at once; on Tab, Enter, Esc and deactivation it is taken as any other
//     box.
// The window's keys, one rule for every window (Form and MainForm), so no
// window keeps a key handler of its own for them:
//   - Enter presses the command button that has the focus (a push or tool
//     button), else the form's default button: the one setDefaultButton
//     names, else a dialog's button captioned "OK", so that Enter in any of
//     a dialog's one-line boxes, lists or pickers presses its OK (none:
//     nothing); Space presses the focused button as Qt does. No button
//     presses itself by Enter and none becomes the default by taking the
//     focus: the default button alone is drawn as the default.
//   - Esc presses the form's cancel button (setCancelButton); while a panel
//     shown over the window holds the keys (TabChain.h: holdKeysWhileShown),
//     its close button instead. A dialog (a window with a button captioned
//     "OK") that names no cancel button closes by Esc as by a cancel: what
//     it changed since it opened is put back (putBackOnEscape), what its
//     boxes wait with is dropped, and its Form_QueryUnload knows the close
//     keeps nothing (closingUnchanged), so Esc leaves every dialog
//     unchanged. A window (a Form) with no way back of its own (no 戻る, no
//     cancel button, no OK: the back tables, the data choice) closes by Esc
//     as by its title bar's close box (one without a title bar, the
//     splash, by nothing), asking its closing question only while what
//     it holds differs from its files. A window with 戻る: nothing (戻る
//     is its way out; Esc never closes it by itself), nor the main menu.
//   - A key a control uses itself (Enter in a box whose window moves on, a
//     cell editor's keys) never reaches the window.
// The typed values are taken before either press (above).
// Modal opening: form.showModal() runs Load, shows the window modally and
// returns when it is unloaded; the form that was active when it was opened
// gets Form_Activate on return, and then the clerk is back where he opened
// it from (FocusReturn.h): his window active, the button that opened it
// focused. This happens automatically: there is no need to pass the opener.
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QAbstractButton>
#include <QList>
#include <QPointer>

class QKeyEvent;
class TextBox;

// Whether `w` has the focus only for a click: a command button (a push or
// tool button) the mouse pressed, which takes the focus only for its click
// (the clerk is still where he was: Form_QueryUnload above).
bool focusOnlyForAClick(const QWidget* w);

class FormBase {
public:
    virtual ~FormBase();

    // True between a successful Load and Unload.
    bool isLoaded() const { return m_loaded; }
    // True during the window's first Form_Activate, the one of its opening.
    bool openingActivation() const { return m_openingActivation; }
    // Asks Form_QueryUnload; unless cancelled the window closes. Returns
    // whether it was unloaded. Calling it from Form_Load makes the opening fail.
    bool Unload();

    // The form that opens the next modal window: the innermost modal form
    // being shown, else the main form.
    static FormBase* activeForm();
    // Every loaded form, in the order they were loaded (the main form too).
    static QList<FormBase*> loadedForms();

    // The control the clerk was last in (the focus last came to it; a command
    // button only when the keys brought him there, never the menu bar), if
    // it still shows, enabled, in this window.
    QWidget* clerkControl() const;
    // A command button disabled while it has the focus (処理をひとつ戻す with
    // nothing more to undo) hands it back to the work it acted on: the
    // control the clerk was last in that is no command button (a grid, on
    // its current cell; a cell editor put away meanwhile: its grid), never
    // the window's first control; with no such control shown and enabled,
    // the focus goes on from the button's place in the Tab order. Whether
    // the focus went somewhere.
    bool focusBackToWork(QWidget* button);

    // Makes every box of this window that still waits for Enter or for the
    // focus to leave take its typed value now (its Change fires). Boxes of
    // other windows (a child form) are left alone. False when a box refused
    // its typed number: that box then has the focus, its figure selected.
    bool applyTypedValues();

protected:
    // applyTypedValues; when closing, the boxes that only choose what the
    // window shows drop their waiting text instead. The first box that
    // refused its typed number, if any.
    TextBox* takeTypedValues(bool closing);
    // A close stopped (a refused number, Cancel at the closing question):
    // the focus goes back to `box` (the one refused, else where the clerk
    // was: a cell editor still open, else its grid), a box's figure
    // selected.
    void backTo(QWidget* box);
    // Where the clerk was, as the focus last came to a control of this
    // window (a command button only when the keys brought it there, not a
    // click); and the control that gets the focus scrolled into view
    // (TabChain.h), but after a click.
    void followFocus(QWidget* self);
    // On the first show, after Form_Activate: a window whose opening gave
    // no control the focus gives it to its first stop (TabChain.h).
    void focusFirstStop();
    // The window active again: a menu bar left holding its focus (its keys
    // ended while the window was not active) gives it back to the control
    // the clerk was in, so the focus always stands on a control.
    void menuBarGivesBackTheFocus();
    // The window's keys (above): Enter and Esc handled, true; any other key
    // is left to the window, false.
    bool windowKey(QKeyEvent* e, QAbstractButton* defaultButton, QAbstractButton* cancelButton);
    // The command buttons of this window leave Enter to windowKey; only
    // `defaultButton` is drawn as the default.
    void buttonsLeaveEnter(QAbstractButton* defaultButton);

    // Esc in a dialog that names no cancel button (above): puts back what
    // the dialog changed since it opened (in memory; it writes nothing).
    virtual void putBackOnEscape() {}
    // True while such a dialog closes by Esc: its Form_QueryUnload keeps
    // and writes nothing.
    bool closingUnchanged() const { return m_escaping; }
    // A dialog without a cancel button closed by Esc (above).
    void closeUnchanged();

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& cancel) { (void)cancel; }
    virtual void Form_Resize() {}

    // The window these hooks belong to.
    virtual QWidget* formWidget() = 0;

    // Lifecycle plumbing used by Form and MainForm.
    bool runLoad();              // runs Form_Load when not loaded; false when it unloaded
    void firstShown();           // runs Form_Activate on the first show
    void returnedFromChild();    // a modal child opened by this form closed
    bool askClose();             // Form_QueryUnload for a close box; true = may close
    // A close request (the close box, close()): accepted when the form is not
    // loaded or already closing, else when Unload goes through.
    void closeRequested(QCloseEvent* e);
    // A show by the program: the frame kept on screen, Form_Activate on the first.
    void shown(const QShowEvent* e);
    virtual void closeWindow() = 0;

    bool m_loaded = false;
    bool m_loading = false;
    bool m_unloadedInLoad = false;
    bool m_shownOnce = false;
    bool m_openingActivation = false;
    bool m_inQueryUnload = false;
    bool m_closing = false;
    bool m_escaping = false;
    QPointer<QWidget> m_clerkAt; // the control the clerk was last in (followFocus)
    QPointer<QWidget> m_workAt;  // the last of them that is no command button (followFocus)

    friend class Form;
    friend class MainForm;
};

class Form : public QDialog, public FormBase {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs Load (when not loaded) and shows the window modally; returns when
    // it is unloaded. False when Load unloaded it (nothing was shown).
    bool showModal();
    // Runs Load and shows the window without a modal loop.
    bool showModeless();
    // QDialog's exec() runs the same lifecycle as showModal(); it returns
    // Rejected when Load unloaded the form, else the result set by done().
    int exec() override;

    // The button that Enter presses (when no command button has the focus;
    // unnamed: the window's "OK" button, if it has one) and the one that
    // Esc presses (null: none).
    void setDefaultButton(QAbstractButton* b);
    void setCancelButton(QAbstractButton* b) { m_cancelButton = b; }

protected:
    QWidget* formWidget() override { return this; }
    void closeWindow() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    // Enter and Esc: the window's keys (above).
    void keyPressEvent(QKeyEvent* e) override;
    // accept()/reject()/done() close the form through Unload() (asking first).
    void done(int r) override;
    // Tab and Shift+Tab walk the window's stops in the screen's order
    // (TabChain.h).
    bool focusNextPrevChild(bool next) override;

private:
    class QEventLoop* m_loop = nullptr;
    QPointer<QAbstractButton> m_defaultButton, m_cancelButton;
};

class MainForm : public QMainWindow, public FormBase {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);
    ~MainForm() override;

    // Runs Load and shows the main window. False when Load unloaded it.
    bool showMain();

protected:
    QWidget* formWidget() override { return this; }
    void closeWindow() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    // Enter presses the focused command button (the window's keys, above).
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override; // as Form's
};
