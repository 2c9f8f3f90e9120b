#include "GridTab.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class TabCatcher : public QObject {
public:
    TabCatcher(QObject* parent, std::function<void(bool)> onTab) : QObject(parent), m_onTab(std::move(onTab)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool ctrlOrAlt = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
            if (!ctrlOrAlt && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
                const bool forward = k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier);
                if (m_onTab) m_onTab(forward);
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void(bool)> m_onTab;
};

} // namespace

void keepTabInGrid(QWidget* editor, std::function<void(bool forward)> onTab)
{
    if (!editor) return;
    auto* catcher = new TabCatcher(editor, std::move(onTab));
    editor->installEventFilter(catcher);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        if (QLineEdit* edit = combo->lineEdit()) edit->installEventFilter(catcher);
}
