#include "MsgBox.h"

#include "Busy.h"
#include "FocusReturn.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace {

MsgBoxHandler& handler()
{
    static MsgBoxHandler h;
    return h;
}

// CR LF and LF stay line breaks; a lone CR becomes one.
QString normaliseBreaks(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

int showBox(const QString& text, int flags, const QString& title, QWidget* over)
{
    // Over the clerk's window, which gets the activation back when it closes.
    QMessageBox box(over && over->isVisible() ? over : QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(normaliseBreaks(text));
    box.setTextFormat(Qt::PlainText);
    switch (flags & 0x70) {
    case Msg::Critical: box.setIcon(QMessageBox::Critical); break;
    case Msg::Question: box.setIcon(QMessageBox::Question); break;
    case Msg::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Msg::Information: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Btn { const char* text; QMessageBox::ButtonRole role; int result; };
    QList<Btn> buttons;
    int escapeResult = Msg::OK;
    switch (flags & 0x7) {
    case Msg::OKCancel:
        buttons = {{"OK", QMessageBox::AcceptRole, Msg::OK}, {"キャンセル", QMessageBox::RejectRole, Msg::Cancel}};
        escapeResult = Msg::Cancel;
        break;
    case Msg::YesNoCancel:
        buttons = {{"はい", QMessageBox::YesRole, Msg::Yes},
                   {"いいえ", QMessageBox::NoRole, Msg::No},
                   {"キャンセル", QMessageBox::RejectRole, Msg::Cancel}};
        escapeResult = Msg::Cancel;
        break;
    case Msg::YesNo:
        buttons = {{"はい", QMessageBox::YesRole, Msg::Yes}, {"いいえ", QMessageBox::NoRole, Msg::No}};
        escapeResult = Msg::No;
        break;
    default:
        buttons = {{"OK", QMessageBox::AcceptRole, Msg::OK}};
        escapeResult = Msg::OK;
        break;
    }
    QList<QPair<QAbstractButton*, int>> made;
    for (const Btn& b : buttons) {
        QPushButton* pb = box.addButton(QString::fromUtf8(b.text), b.role);
        made.append({pb, b.result});
        if (b.result == escapeResult) box.setEscapeButton(pb);
    }
    const int defaultIndex = (flags & Msg::DefaultButton3) ? 2 : (flags & Msg::DefaultButton2) ? 1 : 0;
    box.setDefaultButton(static_cast<QPushButton*>(made.value(defaultIndex, made.first()).first));

    // A box sized to a short text would leave its title too little room
    // beside the frame's buttons (the window manager shows "Lu… ra"): the box
    // is at least as wide as its whole title needs. The box builds its layout
    // anew as its text and icon are set, so the room is added last.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(title, box.font()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());

    // The pointer must not stay an hourglass while the user reads the box.
    const bool wasBusy = isBusy();
    if (wasBusy) setBusy(false);
    box.exec();
    if (wasBusy) setBusy(true);

    QAbstractButton* clicked = box.clickedButton();
    for (const auto& m : made)
        if (m.first == clicked) return m.second;
    return escapeResult;
}

} // namespace

int titleWidth(const QString& title, const QFont& font)
{
    // A title bar sets its text in a bold face of about the box's size; its
    // icon, its buttons (close, and the others a window manager may add) and
    // margins take the rest.
    QFont bold = font;
    bold.setBold(true);
    constexpr int kFrameRoom = 160;
    return QFontMetrics(bold).horizontalAdvance(title) + kFrameRoom;
}

int MsgBox(const QString& text, int flags, const QString& title)
{
    const QString t = title.isEmpty() ? programTitle() : title;
    // The clerk is back where he was once the box closes (FocusReturn.h).
    const ClerkPlace at = clerkPlace();
    const bool shown = !handler();
    const int answer = shown ? showBox(text, flags, t, at.window) : handler()(text, flags, t);
    returnTo(at, shown);
    return answer;
}

MsgBoxHandler setMsgBoxHandler(MsgBoxHandler h)
{
    MsgBoxHandler old = std::move(handler());
    handler() = std::move(h);
    return old;
}
