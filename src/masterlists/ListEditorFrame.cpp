#include "ListEditorFrame.h"

#include "Busy.h"
#include "Controls.h"
#include "FocusReturn.h"
#include "MsgBox.h"
#include "SaveAsk.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton* makeButton(const QString& caption, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

} // namespace

ListEditorFrame::ListEditorFrame(QWidget* parent) : Form(parent)
{
    List1 = new ListBox(this);
    Text1 = new TextBox(this);
    Text1->setToolTip(QStringLiteral("ここに名前を入れてください"));
    Text1->setRemoveCommas(true);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);

    cmdname[0] = makeButton(QStringLiteral("挿入"), QStringLiteral("下のテキストボックスにいれた名前を挿入します"), this);
    cmdname[1] = makeButton(QStringLiteral("削除"), QStringLiteral("上のリストで選んだ項目を削除します"), this);
    cmdname[2] = makeButton(QStringLiteral("変更"), QStringLiteral("上のリストで選んだ項目名を変更します"), this);
    Command4[0] = makeButton(QStringLiteral("∧"), QStringLiteral("ひとつ上へ"), this);
    Command4[1] = makeButton(QStringLiteral("∨"), QStringLiteral("ひとつ下へ"), this);
    // Top and bottom: arrows to a bar (no vertical-writing font to turn
    // "≫" / "≪" upright here); the tooltips say the same.
    Command4[2] = makeButton(QStringLiteral("⤒"), QStringLiteral("一番上へ"), this);
    Command4[3] = makeButton(QStringLiteral("⤓"), QStringLiteral("一番下へ"), this);
    Command5 = makeButton(QStringLiteral("保存"), QStringLiteral("変更したデータを保存します"), this);
    Command6 = makeButton(QStringLiteral("戻る"), QString(), this);

    for (auto* b : cmdname) b->setEnabled(false);
    for (auto* b : Command4) b->setEnabled(false);

    grid = new QGridLayout(this);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (auto* b : Command4) {
        b->setFixedWidth(36);
        moves->addWidget(b);
    }
    moves->addStretch();
    grid->addWidget(List1, 0, 0, 1, 3);
    grid->addLayout(moves, 0, 3);
    grid->addWidget(Label2, 1, 0, 1, 4);
    grid->addWidget(Text1, 2, 0, 1, 4);
    grid->addWidget(cmdname[0], 3, 0);
    grid->addWidget(cmdname[1], 3, 1);
    grid->addWidget(cmdname[2], 3, 2);
    grid->addWidget(Command5, 4, 0);
    grid->addWidget(Command6, 4, 2);
    List1->setMinimumSize(220, 260);

    List1->onClick = [this] { List1_Click(); };
    Text1->onChange = [this] { Text1_Change(); };
    Text1->onKeyDown = [this](int k) { Text1_KeyDown(k); };
    for (int i = 0; i < 3; ++i) connect(cmdname[i], &QPushButton::clicked, this, [this, i] { cmdname_Click(i); });
    for (int i = 0; i < 4; ++i) connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

void ListEditorFrame::setBackColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
    setAutoFillBackground(true);
    // The hint stands on the window's colour: white on a dark one (the blue
    // of the bank list), black otherwise, so that it stays readable.
    const double luma = 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue();
    QPalette lp = Label2->palette();
    lp.setColor(QPalette::WindowText, luma < 128 ? QColor(Qt::white) : QColor(Qt::black));
    Label2->setPalette(lp);
}

// ---- lifecycle

void ListEditorFrame::Form_Load()
{
    // The list as the window finds it; an editor that reads its file keeps
    // what it read (modosi).
    keepList();
    hajime();
}

void ListEditorFrame::Form_Activate()
{
    // An entry shown chosen is chosen: what it arms stays armed (back from
    // a rename refused, the entry is still chosen).
    setEntryButtons(List1->ListIndex() >= 0);
    // The window opens in the name box; back from a window it opened, the
    // clerk is where he was.
    if (openingActivation()) Text1->setFocus();
    setBusy(false);
}

void ListEditorFrame::Form_QueryUnload(bool& cancel)
{
    if (!closeQuestions()) cancel = true;
}

bool ListEditorFrame::changed() { return m_asSaved.differs(); }

bool ListEditorFrame::closeQuestions()
{
    if (!changed()) return true;
    const SaveChoice r = askSaveOrDrop(saveQuestion());
    // A write that failed was reported: the window and the edits stay.
    if (r == SaveChoice::Save) return hozon();
    if (r == SaveChoice::Drop) {
        modosi();
        return true;
    }
    return false;
}

// ---- procedures

void ListEditorFrame::hajime()
{
    modosi();
    lstIre();
}

void ListEditorFrame::lstIre()
{
    List1->Clear();
    EditedList& l = list();
    for (int i = 0; i < l.count(); ++i) List1->AddItem(l.name(i));
}

void ListEditorFrame::setEntryButtons(bool on)
{
    cmdname[1]->setEnabled(on);
    cmdname[2]->setEnabled(on);
    for (auto* b : Command4) b->setEnabled(on);
}

void ListEditorFrame::refillAfterEdit()
{
    lstIre();
    setEntryButtons(false);
}

// ---- events

void ListEditorFrame::List1_Click()
{
    const int i = List1->ListIndex();
    if (i < 0) return;
    setEntryButtons(true);
    IdouIdx = i;
    entryChosen(i);
}

void ListEditorFrame::Text1_Change()
{
    // The box's filter has already taken the commas out.
    cmdname[0]->setEnabled(!Text1->Text().isEmpty());
}

void ListEditorFrame::Text1_KeyDown(int keyCode)
{
    if (keyCode == 13 && cmdname[0]->isEnabled()) cmdname_Click(0);
}

void ListEditorFrame::cmdname_Click(int index)
{
    switch (index) {
    case 0: insertEntry(); break;
    case 1: deleteEntry(); break;
    case 2: renameEntry(); break;
    default: break;
    }
}

void ListEditorFrame::insertEntry()
{
    EditedList& l = list();
    const QString text = Text1->Text();
    if (text.isEmpty()) return;
    if (l.find(text) >= 0) {
        MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
        backInRefusedBox(Text1);
        return;
    }
    if (l.count() >= l.capacity()) {
        MsgBox(QStringLiteral("これ以上登録できません。登録できるのは%1件までです。").arg(l.capacity()),
               Msg::OKOnly | Msg::Exclamation);
        return;
    }
    // No ID left: refused before anything is made for the name.
    if (!l.newIdLeft()) return;
    if (!acceptNewName(text)) {
        backInRefusedBox(Text1);
        return;
    }
    const int selected = List1->ListIndex();
    const int at = (selected >= 0 && selected < l.count()) ? selected : l.count();
    if (!l.insertAt(at, text)) return;
    entryInserted(at);
    // The new entry is the one chosen, the clerk on it. The name box is
    // emptied only then, which disables 挿入: a button disabled while it
    // holds the focus would hand it on by Qt's own chain (to 保存).
    showChosen(at, List1);
    Text1->setText(QString());
}

bool ListEditorFrame::askWhatTheDeleteLeaves(const QString& what)
{
    return MsgBox(what + QStringLiteral("本当に削除しますか？"), Msg::OKCancel | Msg::Critical, QStringLiteral("削除")) ==
           Msg::OK;
}

void ListEditorFrame::deleteEntry()
{
    const int idx = List1->ListIndex();
    if (idx < 0 || idx >= list().count()) return;
    if (const QString why = deleteRefusal(idx); !why.isEmpty()) {
        MsgBox(why, Msg::OKOnly | Msg::Exclamation, QStringLiteral("削除"));
        return;
    }
    if (!confirmDeleteFirst(list().name(idx))) return;
    if (MsgBox(QStringLiteral("本当に削除しますか？"), Msg::OKCancel | Msg::Exclamation, QStringLiteral("再確認")) !=
        Msg::OK)
        return;
    list().removeAt(idx);
    showInPlaceOf(idx);
}

void ListEditorFrame::renameEntry()
{
    const int idx = List1->ListIndex();
    if (idx < 0 || idx >= list().count()) return;
    if (!confirmRenameFirst()) return;
    G().HenkouIdx = idx;
    setBusy(true);
    openRenameDialog();
    setBusy(false);
    const QString newName = G().HenkouName;
    EditedList& l = list();
    // Cancelled, or the name as it was: nothing is renamed or saved, and the
    // entry stays chosen with its buttons armed (the dialog's return
    // disarmed them), the clerk back on 変更.
    if (newName == l.name(idx)) {
        setEntryButtons(List1->ListIndex() >= 0);
        return;
    }
    bool taken = false;
    for (int i = 0; i < l.count() && !taken; ++i) taken = i != idx && l.name(i) == newName;
    if (taken) {
        MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
        // The entry stays chosen, its buttons as they were before the
        // dialog (whose return disarmed them).
        setEntryButtons(List1->ListIndex() >= 0);
        return;
    }
    applyRename(idx, newName);
    // The list shows what stands, the entry renamed (or its rename refused)
    // still chosen, the clerk back on 変更.
    showChosen(idx, cmdname[2]);
}

void ListEditorFrame::applyRename(int idx, const QString& newName) { list().setName(idx, newName); }

void ListEditorFrame::showChosen(int at, QWidget* clerkOn)
{
    lstIre();
    choose(at, clerkOn);
}

void ListEditorFrame::showInPlaceOf(int row)
{
    lstIre();
    choose(std::min(row, List1->ListCount() - 1), List1);
}

void ListEditorFrame::choose(int at, QWidget* clerkOn)
{
    // As a click on it: its buttons armed, what the editor shows of an
    // entry showing it.
    if (at >= 0 && at < List1->ListCount()) {
        List1->setListIndex(at);
        if (clerkOn) clerkOn->setFocus();
        return;
    }
    // Nothing to choose: the clerk placed before the buttons he may be on
    // go out.
    if (clerkOn) clerkOn->setFocus();
    setEntryButtons(false);
}

void ListEditorFrame::Command4_Click(int index)
{
    EditedList& l = list();
    const int s = IdouIdx;
    const int ns = l.moveBy(s, index);
    if (ns == s) return; // at its end already: nothing moved
    IdouIdx = ns;
    // The moved entry chosen again (as a click), the clerk on the button he
    // pressed, to move it on.
    showChosen(ns, nullptr);
}

void ListEditorFrame::Command5_Click() { hozon(); }

bool ListEditorFrame::saveList(const std::vector<ListFileWrite>& files)
{
    const SaveOutcome out = saveWithIdCounters(files);
    return out.pending() || settleChanged(out);
}

bool ListEditorFrame::settleChanged(const SaveOutcome& out)
{
    // The save told how it ended; the list is as its file holds it once what
    // the save wrote stands (saved, or finished by the next start).
    if (out.pending()) return false;
    const bool saved = out.newStands();
    if (saved) keepList();
    return saved;
}

void ListEditorFrame::Command6_Click() { Unload(); }
