#pragma once

#include "Controls.h"
#include "FieldRange.h"
#include "TypedNumber.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <optional>

// Single-line text box. Change fires on every change of the text.
//
// Apply when complete (setApplyWhenComplete(n), for year, month and day
// boxes, and always for number boxes): text the user types fires Change only
// once the clerk is done with it: on Enter (before KeyDown), when the focus
// moves to another control or when the window hides the box (a cell editor
// put away);
// a box holding its full n characters is no such sign. So "1" then "2" typed
// into a month box fire nothing, and the Enter after them fires one Change
// with "12" (a save question it raises is answered by the clerk, not by the
// next key). Text set in code (a spin click) still fires at once (and a
// pending typed text then counts as reported).
//
// A box that only chooses what its window shows (setChoosesView: a month, a
// year, a day; never a date stored on a card) holds nothing to keep when the
// window closes. Its typed text still waiting is dropped, not taken, when the
// window closes (Form) and when a mouse press on a button that closes the
// window (setClosesWindow) takes the focus from it: the box shows again what
// it last took, and the window closes without loading what was typed. Left
// any other way (Tab or Shift+Tab onto that button, Enter, the program moving
// the focus) it takes its text as every box does.
//
// Number boxes (setNumberField, for a box or grid cell editor whose text a
// window stores into a number field): the box reads its text the one way
// (TypedNumber.h: full-width digits and signs, the input method's minus,
// grouping commas where they group, a leading yen sign; blank is 0) and
// checks it against the field's range (FieldRange.h: a fraction in a field
// of whole numbers is refused, never rounded). Nothing stands between the
// text typed and the reading: a number box takes no filter (no comma is
// removed). An edit is taken whole or not at all: a number box always takes
// its typed text when complete (as above: Enter, the focus leaving it, its
// window taking typed values before it closes, saves or loses activation),
// never key by key, so no half-typed prefix reaches a stored value or a
// figure. A complete text that is no number of the field is refused before
// the window sees it: the box shows again exactly what it held before the
// edit began (the number set in code or last taken), no Change fires, and one
// exclamation box tells the clerk what the box takes (an Enter that brought a
// refusal does no more: no KeyDown, no default button; nor does a key whose
// KeyDown brought one, say a close the window began). A text that is a
// number of the field fires Change, and the window takes it with
// takeNumber() (blank is 0) or takeEntry() (blank is no value: a cell that
// may be left empty); takeNumber(range) checks against a range of the moment
// (a day of the month shown), which the box keeps for the next edit, and
// refuses the same way. A text set in code fires Change at once and is
// refused only when the window takes it: a stored value shown while the
// window takes nothing stays as it is, even one beyond the field.
//
// Refused as the focus leaves the box (Tab, Shift+Tab, a click elsewhere,
// the program moving the focus): the focus comes back to the box before the
// message shows, its figure selected, so the clerk is still in it after the
// message and what he types next replaces the figure; the control the focus
// was going to never gets it (no LostFocus here, no GotFocus there). A
// click that took the focus away does nothing more: its press and release
// reach no control (a button does not act, a grid's current cell stays).
//
// A figure retyped as the box held it, however written (a number of the
// same value, "１０" over 10 or "1000" over "1,000"; blank over blank), is
// no edit: no Change fires, and the box shows again what it held. Blank and
// 0 are two entries (a cell may be left empty).
//
// A figure taken as typed (the window neither refused it nor showed
// another text in its Change) is then shown as the program writes figures:
// plainDigits (Runtime.h), half-width, without grouping commas or yen sign
// ("１０" shows as 10, "¥1,234" as 1234, "ー０" as 0); an emptied box stays
// empty. A window that shows its figure itself in its Change keeps its own
// text.
//
// Escape in a number box or a cell editor (CellEditor.h) puts back what the
// box showed before the edit began (a text typed and not taken yet goes, and
// nothing is taken; a box whose Change fires key by key gets the text of the
// edit's start again, with its Change), and selects it. A cell editor is
// then closed; another box lets the window have the Escape as well (its
// cancel button).
//
// Entering: a number box, or a cell editor, has its figure selected
// whenever it gets the focus, however the focus comes: a click into it (the
// press selects), Tab or Shift+Tab, the program's setFocus, the window's
// activation (after a message box, another program), the focus put back
// after a refusal; so what is typed replaces it. Only a click in a box that
// already has the focus places the caret, and a popup closing (a context
// menu) gives back the focus without selecting. After a take that leaves it
// focused (Enter, a refusal putting back what it held) the figure is
// selected again and the next click selects it again. A figure the program
// sets into a number box while it has the focus (a spin clicked beside it,
// the window computing it anew or putting it back) is selected as on
// entering, so the clerk's next keys replace it, never append to it.
//
// A box the clerk cannot type into (setReadOnly: a figure the window
// computes, as the payslip's income tax) takes no focus while it is so: no
// Tab stop (TabChain.h), and a click leaves the clerk where he was, so no
// key typed there is dropped without a word. Made editable again, it takes
// the focus as it did before.
//
// FitText (off unless turned on, for boxes that show figures): while the box
// has no focus, a text wider than its room is shown in a smaller font (its
// point size lowered in quarter points until it fits), so a figure shows
// whole with its sign; while the clerk types in it the box keeps its own
// font and scrolls.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString Text() const { return text(); }
    // The text the box held before the last change that fired Change: in a
    // Change handler, what to put back when the handler refuses the new text.
    QString previousText() const { return m_previous; }
    // Sets the text; fires Change when it differs (after the filter).
    void setText(const QString& t);
    // A filter every change passes through (typed or set in code); the cursor
    // keeps its place relative to the characters that stay. For text boxes
    // only: a number box takes none (see above).
    void setFilter(TextFilter f);
    // Shorthand: the filter removeCommas (a comma would split a text's value
    // in the data files).
    void setRemoveCommas(bool on = true);
    // Typed text fires Change only when complete (see above): any length
    // above 0 (the box's full length) turns it on, 0 turns it off (a number
    // box stays on).
    void setApplyWhenComplete(int fullLength);
    // Fires the Change a typed text still waits for (nothing when none waits).
    // False when a number box refused it (the box shows what it held).
    bool applyTyped();
    // Puts back the text last taken, dropping a typed text that still waits
    // (no Change fires; nothing when none waits).
    void dropTyped();
    // The box holds a number of field r (see above); takeNumber() checks the
    // text against r, takeNumber(range) against a range of the moment (a day
    // of the month shown), which the box keeps for the next edit. None: the
    // text was refused (the box shows what it held; the message was shown).
    // takeEntry reads blank text as the entry "no value".
    void setNumberField(const FieldRange& r);
    bool isNumberBox() const { return m_field.has_value(); }
    std::optional<double> takeNumber();
    std::optional<double> takeNumber(const FieldRange& r);
    std::optional<TypedEntry> takeEntry();
    std::optional<TypedEntry> takeEntry(const FieldRange& r);
    // Hiding the box takes a typed text still waiting (see above).
    void setVisible(bool visible) override;
    // Selects the whole text, and the next click into the box selects it
    // again (see Entering above).
    void selectFigure();
    // The box only chooses what the window shows (see above).
    void setChoosesView(bool on = true) { m_choosesView = on; }
    bool choosesView() const { return m_choosesView; }

    bool FitText() const { return m_fitText; }
    void setFitText(bool on);
    // The box's own font (the one it types in).
    QFont ownFont() const { return m_fitText ? m_ownFont : font(); }
    // The room the text has inside the frame and margins.
    QRect textRoom() const;

    Handler onChange, onClick, onGotFocus, onLostFocus;
    KeyHandler onKeyDown;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    // With the focus, a box with a frame draws the platform's mark along its
    // edge (FocusMark.h): seen on every window's colour.
    void paintEvent(QPaintEvent* e) override;

private:
    void textWasChanged(const QString& t);
    // Escape: the text of the edit's start again; false when no edit was open.
    bool putBackEdit();
    // Selects the figure on entering and after a take (see above).
    bool selectsFigure() const;
    void fitFont();
    // A typed text not taken yet that is no number of the field is refused:
    // true.
    bool refuseUnsettled();
    // The text shown is the number the box holds.
    void held();
    // A figure taken as typed is shown as the program writes it.
    void writeFigure();
    // A refusal as the focus leaves: the focus comes back to the box (true
    // when it did).
    bool keepFocus();
    // Shows the text last held again, then says why (no Change fires).
    void refuseTyped(const QString& why);
    QFont m_ownFont;
    Qt::FocusPolicy m_editablePolicy = Qt::StrongFocus; // the focus it takes while editable
    bool m_fitText = false;
    bool m_fitting = false; // the box sets its own font
    bool m_focused = false; // between its focus-in and focus-out
    bool m_leaving = false;   // taking the typed text as the focus leaves
    Qt::FocusReason m_leaveReason = Qt::OtherFocusReason; // why the focus left
    bool m_focusKept = false; // a refusal brought the focus back
    TextFilter m_filter;
    QString m_last;
    QString m_previous;
    bool m_filtering = false;
    bool m_applyWhenComplete = false;
    bool m_inCode = false;  // the text is being set in code
    bool m_pending = false; // typed text whose Change waits for completion
    bool m_choosesView = false;
    std::optional<FieldRange> m_field; // a number box's field
    QString m_held;          // the text a number box last held (set in code or taken)
    bool m_unsettled = false; // typed text a number box has not taken yet
    int m_refusals = 0;       // texts refused so far
    bool m_editing = false;   // the clerk has typed since the edit began
    QString m_editStart;      // what the box showed when the edit began
    bool m_selectOnClick = false; // the next click selects the figure
    bool m_clickSelected = false; // a press selected it: its move and release place nothing
};

// Marks a button that closes its window (戻る): a mouse press on it does not
// take the typed text of a box that only chooses what the window shows.
void setClosesWindow(QAbstractButton* button);
bool closesWindow(const QWidget* w);
