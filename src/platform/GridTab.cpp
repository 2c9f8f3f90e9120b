#include "GridTab.h"

#include "Controls.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const char* const kCatcherName = "lumoraTabCatcher";

// Takes what the editor holds before Tab moves on; false when a typed
// number was refused (the box shows what it held, and Tab does no more).
bool takeEditor(QWidget* editor)
{
    if (auto* t = qobject_cast<TextBox*>(editor)) return t->applyTyped();
    if (auto* c = qobject_cast<ComboBox*>(editor)) c->takeChoice();
    return true;
}

class TabCatcher : public QObject {
public:
    explicit TabCatcher(QWidget* editor) : QObject(editor), m_editor(editor)
    {
        setObjectName(QString::fromLatin1(kCatcherName));
    }
    // Null: Tab as Enter, Shift+Tab stays.
    void setOnTab(std::function<void(bool)> onTab) { m_onTab = std::move(onTab); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool ctrlOrAlt = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (!ctrlOrAlt && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
                const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
                tab(forward);
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    void tab(bool forward)
    {
        if (!takeEditor(m_editor)) return;
        if (m_onTab) {
            m_onTab(forward);
        } else if (forward) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(m_editor, &enter);
        } else if (auto* t = qobject_cast<TextBox*>(m_editor)) {
            t->selectFigure();
        }
    }

    QWidget* m_editor;
    std::function<void(bool)> m_onTab;
};

TabCatcher* catcherOf(QWidget* editor)
{
    if (auto* c = editor->findChild<QObject*>(QString::fromLatin1(kCatcherName), Qt::FindDirectChildrenOnly))
        return static_cast<TabCatcher*>(c);
    auto* catcher = new TabCatcher(editor);
    editor->installEventFilter(catcher);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(catcher);
    return catcher;
}

} // namespace

void keepTabInGrid(QWidget* editor, std::function<void(bool forward)> onTab)
{
    if (!editor) return;
    catcherOf(editor)->setOnTab(std::move(onTab));
}

void tabAsEnter(QWidget* editor)
{
    if (!editor) return;
    catcherOf(editor); // a window's own steps, when it gave them, stay
}
