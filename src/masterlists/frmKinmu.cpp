#include "frmKinmu.h"

#include "Busy.h"
#include "EditedList.h"
#include "FocusReturn.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "StoreSettingsFiles.h"
#include "frmMeibo3.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

// The work kinds as an edited list: every entry carries its mark and its
// five time values with it.
class KinmuList : public EditedList {
public:
    int count() const override { return G().KinmuCount; }
    void setCount(int n) override { G().KinmuCount = static_cast<qint16>(n); }
    int upper() const override { return 100; }
    QString name(int i) const override { return G().KinmuName[i]; }
    void setName(int i, const QString& v) override { G().KinmuName[i] = v; }
    qint32 id(int i) const override { return G().KinmuId[i]; }
    void setId(int i, qint32 v) override { G().KinmuId[i] = v; }
    qint32& counter() override { return G().IdKinmu; }
    void copyEntry(int from, int to) override
    {
        auto& g = G();
        g.KinmuName[to] = g.KinmuName[from];
        g.KinmuId[to] = g.KinmuId[from];
        g.KinmuMark[to] = g.KinmuMark[from];
        g.KinmuTime[to] = g.KinmuTime[from];
    }
    void toBuffer(int i) override
    {
        auto& g = G();
        m_name = g.KinmuName[i];
        m_id = g.KinmuId[i];
        m_mark = g.KinmuMark[i];
        m_time = g.KinmuTime[i];
    }
    void fromBuffer(int i) override
    {
        auto& g = G();
        g.KinmuName[i] = m_name;
        g.KinmuId[i] = m_id;
        g.KinmuMark[i] = m_mark;
        g.KinmuTime[i] = m_time;
    }
    void clearDetails(int i) override
    {
        G().KinmuMark[i] = G().KinmuName[i].left(1);
        G().KinmuTime[i] = {};
    }
    void clearRow(int i)
    {
        auto& g = G();
        g.KinmuName[i].clear();
        g.KinmuId[i] = 0;
        g.KinmuMark[i].clear();
        g.KinmuTime[i] = {};
    }

private:
    QString m_name, m_mark;
    qint32 m_id = 0;
    std::array<qint16, 5> m_time{};
};

const QStringList& frmKinmu::symbols()
{
    static const QStringList s = {
        QStringLiteral("○"), QStringLiteral("●"), QStringLiteral("◎"), QStringLiteral("◇"), QStringLiteral("◆"),
        QStringLiteral("□"), QStringLiteral("■"), QStringLiteral("△"), QStringLiteral("▲"), QStringLiteral("▽"),
        QStringLiteral("▼"), QStringLiteral("＃"), QStringLiteral("※"), QStringLiteral("☆"), QStringLiteral("♂"),
        QStringLiteral("♀"), QStringLiteral("∧"), QStringLiteral("∨"), QStringLiteral("↑"), QStringLiteral("&"),
        QStringLiteral("%"), QStringLiteral("$"), QStringLiteral("〆"),
    };
    return s;
}

double frmKinmu::kinmuHours(int sh, int sm, int eh, int em)
{
    double h = ((eh * 60 + em) - (sh * 60 + sm)) / 60.0;
    if (h < 0) h += 24;
    return h;
}

frmKinmu::frmKinmu(QWidget* parent) : Form(parent), m_list(std::make_unique<KinmuList>())
{
    setWindowTitle(QStringLiteral("勤務設定"));
    auto* top = new QVBoxLayout(this);
    auto* storeRow = new QHBoxLayout;
    storeRow->addWidget(new QLabel(QStringLiteral("店舗名"), this));
    Combo1 = new ComboBox(this);
    storeRow->addWidget(Combo1, 1);
    top->addLayout(storeRow);
    top->addWidget(new QLabel(QStringLiteral("各々の勤務をクリックして下の標準勤務時間を設定してください"), this));

    auto* mid = new QHBoxLayout;
    List1 = new ListBox(this);
    mid->addWidget(List1, 1);
    auto* moves = new QVBoxLayout;
    const char* moveCaptions[4] = {"∧", "∨", "⤒", "⤓"};
    const char* moveTips[4] = {"ひとつ上へ", "ひとつ下へ", "一番上へ", "一番下へ"};
    for (int i = 0; i < 4; ++i) {
        Command4[i] = new QPushButton(QString::fromUtf8(moveCaptions[i]), this);
        Command4[i]->setToolTip(QString::fromUtf8(moveTips[i]));
        moves->addWidget(Command4[i]);
        connect(Command4[i], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    }
    mid->addLayout(moves);
    top->addLayout(mid);

    top->addWidget(new QLabel(
        QStringLiteral("新規で勤務を登録する場合は勤務名を下のテキストボックスに記入して挿入ボタンをクリックしてください。"),
        this));
    auto* nameRow = new QHBoxLayout;
    Text3 = new TextBox(this);
    Text3->setToolTip(QStringLiteral("ここに名前を入れてください"));
    Text3->setRemoveCommas();
    nameRow->addWidget(Text3, 1);
    const char* nameCaptions[3] = {"挿入", "削除", "変更"};
    const char* nameTips[3] = {"下のテキストボックスにいれた名前を挿入します", "上のリストで選んだ項目を削除します",
                               "上のリストで選んだ項目名を変更します"};
    for (int i = 0; i < 3; ++i) {
        cmdname[i] = new QPushButton(QString::fromUtf8(nameCaptions[i]), this);
        cmdname[i]->setToolTip(QString::fromUtf8(nameTips[i]));
        cmdname[i]->setEnabled(false);
        nameRow->addWidget(cmdname[i]);
        connect(cmdname[i], &QPushButton::clicked, this, [this, i] { cmdname_Click(i); });
    }
    top->addLayout(nameRow);

    fraTime = new QGroupBox(QStringLiteral("勤務時間設定"), this);
    auto* tl = new QHBoxLayout(fraTime);
    for (int i = 0; i < 2; ++i) {
        Text1[i] = new TextBox(fraTime);
        Text1[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        VScroll1[i] = new SpinBar(-1, 25, fraTime);
        Text2[i] = new TextBox(fraTime);
        Text2[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        // A typed hour (24 is hour 0) and minute (60 is minute 0 of the next hour).
        Text1[i]->setNumberField(kWorkHourField);
        Text2[i]->setNumberField(kWorkMinuteField);
        VScroll2[i] = new SpinBar(-1, 60, fraTime);
        VScroll2[i]->setLargeChange(15);
        // Up and Down in a box step its spin.
        VScroll1[i]->stepsFrom(Text1[i]);
        VScroll2[i]->stepsFrom(Text2[i]);
        for (auto* box : {Text1[i], Text2[i]}) box->setMaximumWidth(48);
        for (auto* spin : {VScroll1[i], VScroll2[i]}) spin->setFixedHeight(Text1[i]->sizeHint().height() + 8);
        tl->addWidget(Text1[i]);
        tl->addWidget(VScroll1[i]);
        tl->addWidget(new QLabel(QStringLiteral("時"), fraTime));
        tl->addWidget(Text2[i]);
        tl->addWidget(VScroll2[i]);
        tl->addWidget(new QLabel(QStringLiteral("分"), fraTime));
        if (i == 0) tl->addWidget(new QLabel(QStringLiteral("から"), fraTime));
    }
    Label4 = new QLabel(fraTime);
    tl->addWidget(Label4);
    tl->addWidget(new QLabel(QStringLiteral("時間"), fraTime));
    tl->addStretch();
    top->addWidget(fraTime);

    auto* markRow = new QHBoxLayout;
    markRow->addWidget(new QLabel(QStringLiteral("表示略語"), this));
    Text4 = new TextBox(this);
    Text4->setMaxLength(4);
    Text4->setMaximumWidth(80);
    Text4->setRemoveCommas();
    markRow->addWidget(Text4);
    markRow->addWidget(new QLabel(QStringLiteral("記号リスト"), this));
    Combo2 = new ComboBox(this);
    Combo2->setToolTip(QStringLiteral("この中から好きな記号を選んでクリックすると表示略語として使用できます"));
    markRow->addWidget(Combo2);
    markRow->addStretch();
    Command6 = new QPushButton(QStringLiteral("戻る"), this);
    markRow->addWidget(Command6);
    top->addLayout(markRow);

    Combo1->onClick = [this] { Combo1_Click(); };
    List1->onClick = [this] { List1_Click(); };
    Text3->onChange = [this] { Text3_Change(); };
    Text3->onKeyDown = [this](int key) {
        if (key == 13 && cmdname[0]->isEnabled()) cmdname_Click(0);
    };
    Text4->onChange = [this] { Text4_Change(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    bindArray(VScroll1, &SpinBar::onChange, [this](int i) { VScroll1_Change(i); });
    bindArray(VScroll2, &SpinBar::onChange, [this](int i) { VScroll2_Change(i); });
    bindArray(Text1, &TextBox::onChange, [this](int i) { Text1_Change(i); });
    bindArray(Text2, &TextBox::onChange, [this](int i) { Text2_Change(i); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

frmKinmu::~frmKinmu() = default;

bool frmKinmu::storeLoaded() const { return m_loadedStore >= 0 && m_loadedStore < G().TenpoCount; }

void frmKinmu::Form_Load()
{
    if (!readStoreList()) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        Unload();
        return;
    }
    fillStoreBox(Combo1);
    m_showing = true;
    choosePreferredStore(Combo1);
    if (List1->ListCount() > 0) List1->setListIndex(0);
    m_showing = false;
    Text3->setEnabled(storeLoaded());
}

void frmKinmu::Form_Activate()
{
    // The kind shown chosen (the first, as the window opens) is chosen: its
    // buttons are armed.
    enableEntryButtons(storeLoaded() && List1->ListIndex() >= 0);
    // The symbols afresh, the one the clerk had chosen still chosen (the
    // first as the window opens).
    const QString chosen = openingActivation() ? QString() : Combo2->Text();
    m_fillingSymbols = true;
    Combo2->Clear();
    for (const QString& s : symbols()) Combo2->AddItem(s);
    Combo2->setListIndex(std::max<int>(0, symbols().indexOf(chosen)));
    m_fillingSymbols = false;
    setBusy(false);
}

void frmKinmu::enableEntryButtons(bool on)
{
    cmdname[1]->setEnabled(on);
    cmdname[2]->setEnabled(on);
    for (auto* b : Command4) b->setEnabled(on);
}

void frmKinmu::Combo1_Click()
{
    if (m_restoringStore) return;
    if (!m_showing) preHozon();
    kakunin();
    if (m_cancelled) {
        m_cancelled = false;
        returnToStore(Combo1, m_loadedStore, m_restoringStore);
        return;
    }
    const int chosen = Combo1->ListIndex();
    // A store whose name cannot be its folder counts as no store.
    if (chosen < 0 || !storeUsable(chosen)) {
        m_loadedStore = -1;
        clearKinmu();
        lstIre();
        Text3->setEnabled(false);
        m_asSaved.keep();
        return;
    }
    openStore(chosen, {.workKinds = true});
    m_loadedStore = chosen;
    Text3->setEnabled(true);
    lstIre();
    m_shown = 0;
    m_selected = -1;
    choose(List1->ListCount() > 0 ? 0 : -1);
    m_asSaved.keep();
}

void frmKinmu::choose(int i)
{
    const bool wasShowing = m_showing;
    m_showing = true;
    if (i >= 0 && i < List1->ListCount()) {
        fraTime->setEnabled(true);
        Text4->setEnabled(true);
        Combo2->setEnabled(true);
        List1->setListIndex(i); // as a click: shown, its buttons armed
    } else {
        showNoKind();
    }
    m_showing = wasShowing;
}

void frmKinmu::showNoKind()
{
    for (auto* s : VScroll1) s->setValue(0);
    for (auto* s : VScroll2) s->setValue(0);
    m_echo = true;
    for (auto* t : Text1) t->setText(QStringLiteral("0"));
    for (auto* t : Text2) t->setText(QStringLiteral("0"));
    m_echo = false;
    Text4->setText(QString());
    fraTime->setTitle(QStringLiteral("勤務時間設定"));
    enableEntryButtons(false);
    // No kind to edit: the frame is locked until a kind is inserted.
    fraTime->setEnabled(false);
    Text4->setEnabled(false);
    Combo2->setEnabled(false);
}

std::vector<ListFileWrite> frmKinmu::kindFiles() const
{
    const std::optional<QString> path =
        storeLoaded() ? storeFile(m_loadedStore, QStringLiteral("kinmu.dat")) : std::nullopt;
    if (!path) return {};
    return {{*path, hozonKinmu}};
}

bool frmKinmu::changed() { return storeLoaded() && m_asSaved.differs(); }

void frmKinmu::lstIre()
{
    List1->Clear();
    for (int i = 0; i < G().KinmuCount; ++i) List1->AddItem(G().KinmuName[i]);
}

void frmKinmu::List1_Click()
{
    const int i = List1->ListIndex();
    if (i < 0) return;
    if (!m_showing) preHozon();
    enableEntryButtons(true);
    m_selected = m_shown = i;
    Hyouji();
}

void frmKinmu::Hyouji()
{
    const bool wasShowing = m_showing;
    m_showing = true;
    const auto& g = G();
    if (m_shown >= 0 && m_shown < g.KinmuCount) {
        fraTime->setTitle(g.KinmuName[m_shown] + QStringLiteral("の勤務時間設定"));
        const auto& t = g.KinmuTime[m_shown];
        VScroll1[0]->setValue(t[0]);
        VScroll2[0]->setValue(t[1]);
        VScroll1[1]->setValue(t[2]);
        VScroll2[1]->setValue(t[3]);
        // Boxes follow their spins even where a spin kept its value.
        m_echo = true;
        Text1[0]->setText(QString::number(VScroll1[0]->Value()));
        Text2[0]->setText(QString::number(VScroll2[0]->Value()));
        Text1[1]->setText(QString::number(VScroll1[1]->Value()));
        Text2[1]->setText(QString::number(VScroll2[1]->Value()));
        m_echo = false;
        tkeisan();
        Text4->setText(g.KinmuMark[m_shown]);
    }
    m_showing = wasShowing;
}

void frmKinmu::shownInto(std::array<qint16, 5>& t, QString& mark) const
{
    t[0] = static_cast<qint16>(VScroll1[0]->Value());
    t[1] = static_cast<qint16>(VScroll2[0]->Value());
    t[2] = static_cast<qint16>(VScroll1[1]->Value());
    t[3] = static_cast<qint16>(VScroll2[1]->Value());
    mark = Text4->Text();
}

void frmKinmu::preHozon()
{
    auto& g = G();
    if (m_shown < 0 || m_shown >= g.KinmuCount) return;
    shownInto(g.KinmuTime[m_shown], g.KinmuMark[m_shown]);
}

void frmKinmu::tkeisan()
{
    const int sh = VScroll1[0]->Value(), eh = VScroll1[1]->Value();
    const int sm = VScroll2[0]->Value(), em = VScroll2[1]->Value();
    if (sh < 0 || sh > 23 || eh < 0 || eh > 23 || sm < 0 || sm > 59 || em < 0 || em > 59) return;
    m_hours = kinmuHours(sh, sm, eh, em);
    Label4->setText(Format(m_hours, QStringLiteral("###.##")));
}

void frmKinmu::VScroll1_Change(int Index)
{
    SpinBar* s = VScroll1[Index];
    if (s->Value() >= 24) {
        s->setValue(s->Value() - 24);
        return;
    }
    if (s->Value() < 0) {
        s->setValue(23);
        return;
    }
    tkeisan();
    if (!m_typing) {
        m_echo = true;
        Text1[Index]->setText(QString::number(s->Value()));
        m_echo = false;
    }
}

void frmKinmu::VScroll2_Change(int Index)
{
    SpinBar* s = VScroll2[Index];
    if (s->Value() >= 60) {
        s->setValue(0);
        VScroll1[Index]->setValue(VScroll1[Index]->Value() + 1);
        return;
    }
    if (s->Value() < 0) {
        s->setValue(59);
        VScroll1[Index]->setValue(VScroll1[Index]->Value() - 1);
        return;
    }
    tkeisan();
    if (!m_typing) {
        m_echo = true;
        Text2[Index]->setText(QString::number(s->Value()));
        m_echo = false;
    }
}

// The spin takes a typed time rounded; a time outside the box's range, or
// no number, is refused with what the box takes (TextBox::takeNumber) and
// the box gets its time back.
void frmKinmu::takeTypedTime(TextBox* box, SpinBar* spin)
{
    const std::optional<double> v = box->takeNumber();
    if (!v) return;
    const bool wasTyping = m_typing;
    m_typing = true;
    spin->setValue(CInt(*v));
    m_typing = wasTyping;
}

void frmKinmu::Text1_Change(int Index)
{
    if (m_echo) return;
    takeTypedTime(Text1[Index], VScroll1[Index]);
}

void frmKinmu::Text2_Change(int Index)
{
    if (m_echo) return;
    takeTypedTime(Text2[Index], VScroll2[Index]);
}

void frmKinmu::Text3_Change() { cmdname[0]->setEnabled(!Text3->Text().isEmpty() && storeLoaded()); }

void frmKinmu::Text4_Change()
{
    // A typed mark is a change of the kind shown (kindsOnScreen), so
    // closing asks to save it.
}

void frmKinmu::Combo2_Click()
{
    if (m_fillingSymbols || Combo2->ListIndex() < 0) return;
    Text4->setText(Combo2->List(Combo2->ListIndex()));
}

void frmKinmu::afterEdit()
{
    enableEntryButtons(false);
    lstIre();
    m_selected = -1;
    Hyouji();
}

void frmKinmu::cmdname_Click(int Index)
{
    auto& g = G();
    if (!storeLoaded()) return;
    preHozon();
    if (Index == 0) {
        const QString name = Text3->Text();
        if (name.isEmpty()) return;
        if (m_list->find(name) >= 0) {
            MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
            backInRefusedBox(Text3);
            return;
        }
        if (g.KinmuCount >= m_list->capacity()) {
            MsgBox(QStringLiteral("勤務はこれ以上登録できません（最大%1件）").arg(m_list->capacity()),
                   Msg::OKOnly | Msg::Exclamation);
            return;
        }
        const int at = List1->ListIndex() >= 0 ? List1->ListIndex() : g.KinmuCount;
        if (!m_list->insertAt(at, name)) return; // no ID left: the clerk was told
        m_shown = at;
        afterEdit();
        choose(at); // the new kind is the one shown and chosen
        // The clerk goes on with the new kind's times. The name box is
        // emptied only then, which disables 挿入: a button disabled while it
        // holds the focus hands it on by Qt's own chain, past every control
        // disabled on the way (戻る when the list was empty).
        Text1[0]->setFocus();
        Text3->setText(QString());
    } else if (Index == 1) {
        const int sel = List1->ListIndex();
        if (sel < 0) return;
        // What becomes of what uses the kind: a planned day of it is no
        // kind's any more, shown and saved as Help (times alone); a weekday
        // of the card that names it plans nothing.
        if (MsgBox(QStringLiteral("勤務「%1」を削除します。シフト表でこの勤務を予定した日は、勤務時間だけの「Help」と"
                                  "表示され、次にその月のシフト表を保存したときに「Help」として保存されます。"
                                  "個人データの曜日ごとの勤務にこの勤務を選んだ曜日は、シフト表に予定が入らなくなります。"
                                  "本当に削除しますか？")
                       .arg(g.KinmuName[sel]),
                   Msg::OKCancel | Msg::Critical, QStringLiteral("削除")) != Msg::OK)
            return;
        const int last = g.KinmuCount - 1;
        m_list->removeAt(sel);
        m_list->clearRow(last);
        m_shown = 0;
        afterEdit();
        // The first kind shown and chosen; none left: the frame empty, the
        // clerk in the name box to insert one.
        choose(g.KinmuCount > 0 ? 0 : -1);
        if (g.KinmuCount == 0) Text3->setFocus();
    } else {
        const int sel = List1->ListIndex();
        if (sel < 0) return;
        g.HenkouIdx = sel;
        setBusy(true);
        frmMeibo3 dlg(this);
        dlg.showModal();
        // Cancelled, or the name as it was: nothing renamed; the kind stays
        // chosen with its buttons (the dialog's return disarmed them), the
        // clerk back on 変更.
        if (g.HenkouName == g.KinmuName[sel]) {
            enableEntryButtons(true);
            return;
        }
        const int other = m_list->find(g.HenkouName);
        if (other >= 0 && other != sel) {
            MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
            // The kind stays chosen, with its buttons as before the dialog
            // (whose return disarmed them).
            enableEntryButtons(true);
            return;
        }
        g.KinmuName[sel] = g.HenkouName;
        m_shown = sel;
        // The kind renamed stays chosen, its buttons armed throughout (one
        // disabled while it holds the focus would hand it on), the clerk
        // back on 変更.
        lstIre();
        choose(sel);
        cmdname[2]->setFocus();
    }
}

void frmKinmu::Command4_Click(int Index)
{
    preHozon();
    const int s = m_selected;
    if (s < 0 || s >= G().KinmuCount) return;
    const int to = m_list->moveBy(s, Index);
    if (to == s) return;
    lstIre();
    const bool wasShowing = m_showing;
    m_showing = true;
    List1->setListIndex(to);
    m_showing = wasShowing;
}

void frmKinmu::kakunin()
{
    if (!changed()) return;
    // A save that failed keeps the changes here: like Cancel.
    if (!saveDataOrDrop([this] {
            preHozon();
            return hozon();
        }))
        m_cancelled = true;
}

bool frmKinmu::hozon()
{
    preHozon();
    // Nothing is written without a loaded store.
    const std::vector<ListFileWrite> files = kindFiles();
    if (files.empty()) return false;
    // The save told how it ended; unless what it wrote stands, the kinds
    // stay as edited.
    if (!saveWithIdCounters(files).newStands()) return false;
    m_asSaved.keep();
    return true;
}

void frmKinmu::Command6_Click() { Unload(); }

void frmKinmu::Form_QueryUnload(bool& cancel)
{
    if (!changed()) return;
    preHozon();
    kakunin();
    if (m_cancelled) {
        m_cancelled = false;
        cancel = true;
        return;
    }
}
