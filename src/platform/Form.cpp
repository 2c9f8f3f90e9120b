#include "Form.h"

#include "CellEditor.h"
#include "Controls.h"
#include "FocusReturn.h"
#include "TabChain.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace {
QList<FormBase*> g_modalStack; // forms shown modally, innermost last
QList<FormBase*> g_loaded;
FormBase* g_main = nullptr;

// A command button: a push or tool button (a check or option button is no
// command).
QAbstractButton* commandButton(QWidget* w)
{
    if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) return static_cast<QAbstractButton*>(w);
    return nullptr;
}

// Tab and Shift+Tab from where the clerk is, in the screen's order. A
// command button disabled while it has the focus hands it back to the
// work it acted on (FormBase::focusBackToWork); Qt's other moves of the
// focus away from a control hidden or disabled stay Qt's.
bool walkTab(QWidget* window, bool next)
{
    QWidget* from = window->focusWidget();
    if (from && !from->isEnabled() && commandButton(from))
        if (auto* form = dynamic_cast<FormBase*>(window); form && form->focusBackToWork(from)) return true;
    if (from && (!from->isEnabled() || !from->isVisibleTo(window))) return false;
    return tabOn(from ? from : window, next);
}

// Whether the focus last came by a press of the mouse: a command button
// takes the focus only for its click (followFocus).
bool g_focusByClick = false;

class FocusArrival : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            g_focusByClick = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
        return false;
    }
};

// Watches the focus arriving, once for the program.
void watchFocusArrival()
{
    static QPointer<FocusArrival> watcher;
    if (watcher) return;
    watcher = new FocusArrival;
    watcher->setParent(qApp);
    qApp->installEventFilter(watcher);
}

// The window's own button captioned "OK": the default button of a dialog
// that names none.
QPushButton* okButtonOf(QWidget* window)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->window() == window && b->text() == QLatin1String("OK")) return b;
    return nullptr;
}

// The window's own way back: a button captioned 戻る (メイン画面に戻る too)
// or one that closes the window (setClosesWindow, TextBox.h).
QAbstractButton* backButtonOf(QWidget* window)
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (b->window() == window && commandButton(b) && b->isVisibleTo(window) &&
            (b->text().endsWith(QStringLiteral("戻る")) || closesWindow(b)))
            return b;
    return nullptr;
}
} // namespace

bool focusOnlyForAClick(const QWidget* w)
{
    return w && w == QApplication::focusWidget() && g_focusByClick && commandButton(const_cast<QWidget*>(w));
}

FormBase::~FormBase()
{
    g_modalStack.removeAll(this);
    g_loaded.removeAll(this);
    if (g_main == this) g_main = nullptr;
}

FormBase* FormBase::activeForm() { return g_modalStack.isEmpty() ? g_main : g_modalStack.last(); }

QList<FormBase*> FormBase::loadedForms() { return g_loaded; }

bool FormBase::runLoad()
{
    if (m_loaded) return true;
    m_loading = true;
    m_unloadedInLoad = false;
    m_shownOnce = false;
    Form_Load();
    m_loading = false;
    if (m_unloadedInLoad) return false;
    m_loaded = true;
    g_loaded.append(this);
    return true;
}

bool FormBase::applyTypedValues()
{
    if (TextBox* refused = takeTypedValues(false)) {
        backTo(refused);
        return false;
    }
    return true;
}

TextBox* FormBase::takeTypedValues(bool closing)
{
    QWidget* w = formWidget();
    if (!w) return nullptr;
    // Guarded: a Change handler may close or rebuild parts of the window.
    QList<QPointer<TextBox>> boxes;
    for (TextBox* b : w->findChildren<TextBox*>()) {
        // A box inside another window (a child form) belongs to that window.
        bool own = true;
        for (QWidget* p = b; p && p != w; p = p->parentWidget())
            if (p->isWindow()) own = false;
        if (own) boxes.append(b);
    }
    // A box that only chooses what the window shows has nothing to keep
    // when the window closes: what was typed into it is dropped.
    // Nor has a dialog closed by Escape, which keeps nothing.
    QPointer<TextBox> refused;
    for (const QPointer<TextBox>& b : boxes)
        if (b) {
            if (closing && (b->choosesView() || m_escaping)) b->dropTyped();
            else if (!b->applyTyped() && !refused) refused = b;
        }
    if (closing && m_escaping) return nullptr;
    // A picker over a cell showing a choice reached with the keys takes it.
    QList<QPointer<ComboBox>> pickers;
    for (ComboBox* c : w->findChildren<ComboBox*>())
        if (c->window() == w) pickers.append(c);
    for (const QPointer<ComboBox>& c : pickers)
        if (c) c->takeChoice();
    return refused.data();
}

void FormBase::backTo(QWidget* box)
{
    QWidget* w = formWidget();
    if (!w) return;
    const auto usable = [w](const QWidget* c) { return c && c->window() == w && c->isVisible() && c->isEnabled(); };
    QWidget* to = box;
    // A cell editor put away meanwhile: the grid its cell lies on.
    if (to && !usable(to) && isCellEditor(to)) to = editorHome(to);
    if (!usable(to)) {
        // A cell editor still open over its cell.
        to = nullptr;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (usable(c) && isCellEditor(c)) {
                to = c;
                break;
            }
    }
    if (!to) return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus != to && !to->isAncestorOf(focus)) to->setFocus(Qt::OtherFocusReason);
    if (auto* t = qobject_cast<TextBox*>(to); t && (t->isNumberBox() || isCellEditor(t))) t->selectFigure();
}

void FormBase::followFocus(QWidget* self)
{
    watchFocusArrival();
    QObject::connect(qApp, &QApplication::focusChanged, self, [this, self](QWidget*, QWidget* now) {
        if (!now || now->window() != self) return;
        // The control the clerk is in is in view, however the focus came,
        // but by a click (it lies under the mouse; scrolling it would take
        // the release away from it).
        if (QApplication::mouseButtons() == Qt::NoButton) scrollIntoView(now);
        // A command button (戻る, 保存) clicked takes the focus only for its
        // click; one the clerk reached by the keys is where he is. The menu
        // bar holding the keys is no place of his: they go back where he
        // was once its menu closes.
        if ((!commandButton(now) || !g_focusByClick) && !qobject_cast<QMenuBar*>(now)) m_clerkAt = now;
        // The work a button acts on: the control the clerk was last in that
        // is no command button.
        if (!commandButton(now) && !qobject_cast<QMenuBar*>(now)) m_workAt = now;
    });
}

QWidget* FormBase::clerkControl() const
{
    QWidget* c = m_clerkAt;
    QWidget* w = const_cast<FormBase*>(this)->formWidget();
    return c && w && c->window() == w && c->isVisible() && c->isEnabled() ? c : nullptr;
}

bool FormBase::focusBackToWork(QWidget* button)
{
    QWidget* w = formWidget();
    QWidget* to = m_workAt;
    // A cell editor put away as the button took the focus: its grid, on its
    // cell.
    if (to && isCellEditor(to) && !to->isVisible()) to = editorHome(to);
    if (to && w && to->window() == w && to->isVisible() && to->isEnabled() &&
        (to->focusPolicy() != Qt::NoFocus || isCellEditor(to))) {
        to->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // No such place: on from the button's place in the Tab order.
    return button && tabOn(button, true);
}

void FormBase::menuBarGivesBackTheFocus()
{
    QWidget* w = formWidget();
    if (!w || !qobject_cast<QMenuBar*>(w->focusWidget())) return;
    if (QWidget* c = clerkControl()) {
        c->setFocus(Qt::ActiveWindowFocusReason);
        return;
    }
    const QList<QWidget*> stops = tabStops(w);
    if (!stops.isEmpty()) stops.first()->setFocus(Qt::ActiveWindowFocusReason);
}

void FormBase::focusFirstStop()
{
    QWidget* w = formWidget();
    if (!w) return;
    // The control the window's opening named keeps the focus.
    if (const QWidget* f = w->focusWidget();
        f && f != w && f->isVisibleTo(w) && f->isEnabled() && (f->focusPolicy() != Qt::NoFocus || isCellEditor(f)))
        return;
    const QList<QWidget*> stops = tabStops(w);
    if (!stops.isEmpty()) stops.first()->setFocus(Qt::OtherFocusReason);
}

bool FormBase::windowKey(QKeyEvent* e, QAbstractButton* defaultButton, QAbstractButton* cancelButton)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (!enter && e->key() != Qt::Key_Escape) return false;
    e->accept();
    QAbstractButton* b = nullptr;
    if (enter && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* w = formWidget();
        QWidget* focus = w ? w->focusWidget() : nullptr;
        b = focus && focus->window() == w ? commandButton(focus) : nullptr;
        if (!b) b = defaultButton;
    } else if (!enter && e->modifiers() == Qt::NoModifier) {
        // A panel shown over the window holds Escape (TabChain.h).
        const QWidget* panel = panelHoldingKeys(formWidget());
        b = panel ? panelCloseButton(panel) : cancelButton;
        // A dialog with no cancel button of its own: Escape is its cancel.
        if (!panel && !cancelButton && okButtonOf(formWidget())) {
            closeUnchanged();
            return true;
        }
        // A window with no way back of its own: Escape closes it as the
        // title bar's close box does (asking its closing question); one with
        // no title bar (the splash) has none.
        QWidget* w = formWidget();
        if (!panel && !cancelButton && qobject_cast<QDialog*>(w) && !(w->windowFlags() & Qt::FramelessWindowHint) &&
            !backButtonOf(w)) {
            Unload();
            return true;
        }
    }
    const QPointer<QAbstractButton> press = b;
    if (!press || !press->isVisible() || !press->isEnabled()) return true;
    // The button acts on what the boxes show; a refused number stops it.
    if (!applyTypedValues()) return true;
    if (press && press->isVisible() && press->isEnabled()) press->click();
    return true;
}

void FormBase::closeUnchanged()
{
    if (m_escaping) return;
    m_escaping = true;
    putBackOnEscape();
    Unload();
    m_escaping = false;
}

void FormBase::buttonsLeaveEnter(QAbstractButton* defaultButton)
{
    QWidget* w = formWidget();
    if (!w) return;
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        if (b->window() != w) continue;
        b->setAutoDefault(false);
        b->setDefault(b == defaultButton);
    }
}

bool FormBase::Unload()
{
    if (!m_loaded && !m_loading) return true;
    if (m_inQueryUnload) return false; // Unload() from inside Form_QueryUnload: the outer call decides
    const QPointer<QWidget> clerkAt = m_clerkAt;
    // What the boxes show is what the window keeps, saves or asks about; a
    // typed number refused stops the close before anything is asked.
    if (!m_loading) {
        const QPointer<TextBox> refused = takeTypedValues(true);
        if (!m_loaded) return true; // what the value set off closed the window already
        if (refused) {
            backTo(refused);
            return false;
        }
    }
    bool cancel = false;
    m_inQueryUnload = true;
    Form_QueryUnload(cancel);
    m_inQueryUnload = false;
    if (cancel) {
        backTo(clerkAt);
        return false;
    }
    if (m_loading) {
        m_unloadedInLoad = true;
        return true;
    }
    m_loaded = false;
    g_loaded.removeAll(this);
    if (g_main == this) g_main = nullptr;
    closeWindow();
    return true;
}

void FormBase::firstShown()
{
    if (m_shownOnce || !m_loaded) return;
    m_shownOnce = true;
    m_openingActivation = true;
    Form_Activate();
    m_openingActivation = false;
    if (m_loaded) focusFirstStop();
}

void FormBase::closeRequested(QCloseEvent* e)
{
    // Unload asks Form_QueryUnload; its own close() is a no-op inside this
    // close, so the event decides.
    if (m_closing || !m_loaded || Unload())
        e->accept();
    else
        e->ignore();
}

void FormBase::shown(const QShowEvent* e)
{
    if (e->spontaneous()) return;
    // Every control with the focus draws its mark, however the focus came
    // (the style draws a picker's, a button's or a tick box's only in a
    // window marked worked by keyboard; showing the window unmarks it).
    if (QWidget* w = formWidget()) w->setAttribute(Qt::WA_KeyboardFocusChange);
    // The control with the focus stays in view whatever scrolls the window.
    keepFocusInView(formWidget());
    keepFrameOnScreen(formWidget());
    firstShown();
}

void FormBase::returnedFromChild()
{
    if (m_loaded && m_shownOnce) Form_Activate();
}

// ---------------------------------------------------------------- Form

Form::Form(QWidget* parent)
    : QDialog(parent)
{
    followFocus(this);
}

Form::~Form()
{
    // Before FormBase goes: the focus moving as the widgets go records nothing.
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool Form::showModal()
{
    // Where the clerk opened it from: he is back there once it closes.
    const ClerkPlace from = clerkPlace();
    FormBase* opener = activeForm();
    if (opener == this) opener = nullptr;
    g_modalStack.append(this);
    const bool ok = runLoad();
    if (ok) {
        setWindowModality(Qt::ApplicationModal);
        show(); // Form_Activate on the first show
        if (m_loaded) {
            QEventLoop loop;
            m_loop = &loop;
            loop.exec(QEventLoop::DialogExec);
            m_loop = nullptr;
        }
    }
    g_modalStack.removeAll(this);
    if (ok && opener) opener->returnedFromChild();
    if (ok) returnTo(from, true);
    return ok;
}

int Form::exec()
{
    setResult(QDialog::Rejected);
    if (!showModal()) return QDialog::Rejected;
    return result();
}

bool Form::showModeless()
{
    if (!runLoad()) return false;
    setWindowModality(Qt::NonModal);
    show();
    return true;
}

void Form::closeWindow()
{
    m_closing = true;
    close();
    m_closing = false;
    if (m_loop) m_loop->exit();
}

void Form::closeEvent(QCloseEvent* e) { closeRequested(e); }

void Form::setDefaultButton(QAbstractButton* b)
{
    m_defaultButton = b;
    if (m_shownOnce) buttonsLeaveEnter(b);
}

void Form::showEvent(QShowEvent* e)
{
    if (!e->spontaneous() && !m_shownOnce) {
        // A dialog's OK is its default button unless it named another.
        if (!m_defaultButton) m_defaultButton = okButtonOf(this);
        buttonsLeaveEnter(m_defaultButton);
    }
    QDialog::showEvent(e);
    shown(e);
}

void Form::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    if (m_loaded) Form_Resize();
}

bool Form::event(QEvent* e)
{
    // Another window (another program, a message box) takes the activation.
    if (e->type() == QEvent::WindowDeactivate && m_loaded) applyTypedValues();
    if (e->type() == QEvent::WindowActivate && m_loaded) menuBarGivesBackTheFocus();
    return QDialog::event(e);
}

void Form::keyPressEvent(QKeyEvent* e)
{
    if (!windowKey(e, m_defaultButton, m_cancelButton)) QDialog::keyPressEvent(e);
}

bool Form::focusNextPrevChild(bool next) { return walkTab(this, next) || QDialog::focusNextPrevChild(next); }

void Form::done(int r)
{
    setResult(r);
    Unload();
}

// ---------------------------------------------------------------- MainForm

MainForm::MainForm(QWidget* parent)
    : QMainWindow(parent)
{
    followFocus(this);
}

MainForm::~MainForm()
{
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

bool MainForm::showMain()
{
    if (!runLoad()) return false;
    g_main = this;
    show();
    return m_loaded;
}

void MainForm::closeWindow()
{
    m_closing = true;
    close();
    m_closing = false;
}

void MainForm::closeEvent(QCloseEvent* e) { closeRequested(e); }

void MainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    shown(e);
}

bool MainForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowDeactivate && m_loaded) applyTypedValues();
    if (e->type() == QEvent::WindowActivate && m_loaded) menuBarGivesBackTheFocus();
    return QMainWindow::event(e);
}

void MainForm::keyPressEvent(QKeyEvent* e)
{
    if (!windowKey(e, nullptr, nullptr)) QMainWindow::keyPressEvent(e);
}

bool MainForm::focusNextPrevChild(bool next)
{
    return walkTab(this, next) || QMainWindow::focusNextPrevChild(next);
}

void MainForm::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (m_loaded) Form_Resize();
}
