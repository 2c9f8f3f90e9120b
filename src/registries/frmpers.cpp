/*
 * Shows one employee record as a large form and writes changes back into the roster in memory.
 * Construction builds and connects the controls; loading reads the lists, settles which record is
 * meant and leaves the rest to the paging object, which calls back to show a record or fill a new
 * one. HyoujiTyu ties this together: while it is 1 the controls are being filled, and the handlers
 * here that store a choice leave the record alone. Handlers find the record through G().PersIdx at
 * the time they run, so after paging they write to the person now shown.
 */
#include "frmpers.h"

#include "CardFields.h"
#include "CardList.h"
#include "CardLookups.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "Dependants.h"
#include "Eras.h"
#include "Insurances.h"
#include "Fonts.h"
#include "LookupFiles.h"
#include "LookupLists.h"
#include "Lookups.h"
#include "Months.h"
#include "MsgBox.h"
#include "PayClasses.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "RosterLimits.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "WindowPlace.h"
#include "frmpersFields.h"
#include "frmpersLookups.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using cardfields::DatePart;

namespace {

// Needs PersIdx to name an existing record. Take a new reference in each handler: one kept across
// a page turn would go on writing to the former person.
MeiboRec& rec() { return G().MeiboData[static_cast<size_t>(G().PersIdx)]; }

// Each number is both the box's place in Text1 and its slot in the record's CardText, so a
// renumbered box would show another field. 55 is the exception: it shows TennaiMei, and Hyouji
// leaves it out of the common loop.
const std::array<int, 16> kText1Indexes = {0, 1, 3, 5, 6, 8, 9, 10, 11, 12, 49, 50, 51, 55, 56, 57};

// The order carries meaning: row i of the pay class list is class i, and Combo1_Click stores the
// row number as Sentaku[7].
QStringList payClassNames()
{
    QStringList l;
    for (int i = 0; i < pay::kPayClasses; ++i) l << pay::payClassName(i);
    return l;
}

// The amount follows the date caption directly and is grouped by thousands, so a wage of 1500 ends
// the line as 1,500.
QString wageLine(int y, int m, int d, double w)
{
    return dateCaption(y, m, d) + Format(w, QStringLiteral("###,###"));
}

// A caption in `p`.
QLabel* label(const QString& t, QWidget* p) { return new QLabel(t, p); }

// A text box in `p`, at most `width` pixels wide when a width is given.
TextBox* box(QWidget* p, int width = 0)
{
    auto* t = new TextBox(p);
    if (width > 0) t->setMaximumWidth(width);
    return t;
}

} // namespace

// ============================================================ construction

class frmpers::Pages : public cardfields::CardList<MeiboRec, decltype(SharedState::MeiboData)> {
    using CardList::CardList;
};

// The two helpers receive the card while it has no controls yet. That is why they are wired last,
// after buildControls; moved ahead of it, the wiring would meet pointers with no widget behind
// them.
frmpers::frmpers(QWidget* parent)
    : Form(parent), m_lookups(std::make_unique<frmpersLookups>(*this)),
      m_fields(std::make_unique<frmpersFields>(*this))
{
    // Paging gets pointers to the shared array and its count, so it works on the very records the
    // roster window lists. The callbacks are only handed over here and run later: show draws the
    // record at PersIdx, so that index has to be right before it is called, while fillNew is given
    // its record directly.
    m_pages = std::make_unique<Pages>(Pages::Card{
        .data = &SharedState::MeiboData,
        .count = &SharedState::MeiboCount,
        .capacity = kMeiboMax,
        .fullMessage = rosterFullMessage(),
        .notListedMessage = QStringLiteral("この従業員は名簿に登録されていません。"),
        .idLeft = meiboIdLeft,
        .issueId = newMeiboId,
        .fillNew = [this](MeiboRec& m) { sinki(m); },
        .show = [this] { Hyouji(); },
        // A new card opens on 店内名.
        .toFirstBox = [this] { Text1[55]->setFocus(); }});
    buildControls();
    wireEvents();
    m_lookups->wire();
    m_fields->wire();
}

// Defaulted here, where Pages is a complete type. A unique_ptr cannot destroy a type that is only
// declared, so this line cannot move into the class declaration.
frmpers::~frmpers() = default;

// The card's controls group by group, then the card laid out. Widgets are
// created in this order, which is also their tab order.
void frmpers::buildControls()
{
    // The head has to come first, because it creates the Text1 and Combo1 widgets that the person
    // and payment groups merely place. The averaging groups need the salary frame as their first
    // parent, and layOutCard needs the finished frames it arranges.
    QGridLayout* head = buildHead();
    QGridLayout* person = buildPersonGroup();
    buildWeekGroup();
    buildTaxGroup();
    buildPickupGroup();
    buildInsuranceGroup();
    buildSalaryGroup();
    buildAveragingGroups();
    layOutCard(head, person);

    // The delete buttons and the daily panel are off until something turns them on.
    Command10->setEnabled(false);
    Command12->setEnabled(false);
    Command14->setEnabled(false);
    setDailyPanel(false);
    Check5->setEnabled(false);
    // The boxes that show the record's amounts show them whole.
    for (TextBox* t : {Text6, Text8, Text9, Text12, Text7[0], Text7[1], Text7[2], Text7[3]}) t->setFitText(true);
}

// The head: store name, pay class, paging, new person, 戻る, the left-store
// check, code and shop name, the photo button and the photo; and the text
// boxes the other groups place.
QGridLayout* frmpers::buildHead()
{
    Label8 = new QLabel(this);
    QFont bold = Label8->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label8->setFont(bold);
    // Slots 5 and 6 get no widget, which is why sinki tests the pointers of this array before
    // using them.
    for (int i : {0, 1, 2, 3, 4, 7}) Combo1[static_cast<size_t>(i)] = new ComboBox(this);
    makeButtons(this);
    Check1 = new CheckBox(QStringLiteral("退店済み"), this);
    Command1 = new QPushButton(QStringLiteral("写真ファイル指定"), this);
    Image1 = new QLabel(this);
    Image1->setFixedSize(120, 150);
    Image1->setFrameShape(QFrame::Box);
    Image1->setAlignment(Qt::AlignCenter);

    for (int i : kText1Indexes) Text1[static_cast<size_t>(i)] = new TextBox(this);
    Text2[0] = new MemoBox(this);
    Text2[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text3 = box(this, 120);
    Text4 = box(this);

    auto* head = new QGridLayout;
    head->addWidget(Label8, 0, 0, 1, 2);
    head->addWidget(label(QStringLiteral("給料体系"), this), 0, 2);
    head->addWidget(Combo1[7], 0, 3);
    auto* paging = new QHBoxLayout;
    layPaging(paging);
    head->addLayout(paging, 0, 4);
    head->addWidget(Command6, 0, 5);
    head->addWidget(Command9, 0, 6);
    head->addWidget(Check1, 1, 0);
    head->addWidget(label(QStringLiteral("従業員コード"), this), 1, 1);
    head->addWidget(Text1[56], 1, 2);
    head->addWidget(label(QStringLiteral("店内名"), this), 1, 3);
    head->addWidget(Text1[55], 1, 4);
    head->addWidget(Text3, 1, 5);
    head->addWidget(Command1, 1, 6);
    return head;
}

// Date group j: year, month and day boxes, each with its spin bar.
QHBoxLayout* frmpers::buildDateGroup(int j, QWidget* p, const QString& yearCaption)
{
    // The group number j means the same throughout the card: 0 application, 1 birth, 2 joining, 3
    // daily wage, 4 hourly wage, 5 monthly wage, 6 end of the first month. The record's Hiduke
    // arrays and m_fields->date count the same way, so a group cannot be renumbered here alone.
    auto* h = new QHBoxLayout;
    const auto k = static_cast<size_t>(j);
    txy[k] = box(p, 56);
    txm[k] = box(p, 36);
    txd[k] = box(p, 36);
    // The bars reach one step past the real date parts at both ends, 0 to 13 for months and 0 to
    // 32 for days. 0 and 13 are thus positions a bar can take, not months.
    VSy[k] = new SpinBar(0, 20000, p);
    VSm[k] = new SpinBar(0, 13, p);
    VSd[k] = new SpinBar(0, 32, p);
    h->addWidget(txy[k]);
    h->addWidget(VSy[k]);
    h->addWidget(label(yearCaption, p));
    h->addWidget(txm[k]);
    h->addWidget(VSm[k]);
    h->addWidget(label(QStringLiteral("月"), p));
    h->addWidget(txd[k]);
    h->addWidget(VSd[k]);
    h->addWidget(label(QStringLiteral("日"), p));
    h->addStretch(1);
    return h;
}

// The left column's person rows: name, application and birth dates, sex,
// zodiac, address, contact, commute, joining and notes.
QGridLayout* frmpers::buildPersonGroup()
{
    auto* person = new QGridLayout;
    // r is the grid row being filled. The last widget placed in a row carries the r++, so a
    // control added to an existing row has to be placed before that call or it lands one row
    // lower.
    int r = 0;
    person->addWidget(label(QStringLiteral("フリガナ"), this), r, 0);
    person->addWidget(Text1[0], r++, 1, 1, 5);
    person->addWidget(label(QStringLiteral("氏名"), this), r, 0);
    person->addWidget(Text1[1], r++, 1, 1, 5);

    person->addWidget(label(QStringLiteral("受付年月日"), this), r, 0);
    person->addLayout(buildDateGroup(0, this), r, 1, 1, 3);
    person->addWidget(label(QStringLiteral("受付者"), this), r, 4);
    // This cell takes two widgets, and only the second moves on to the next row. The list starts
    // hidden, so the box shows who took the application; picking a manager in Combo1_Click copies
    // the name into the box.
    person->addWidget(Text4, r, 5);
    person->addWidget(Combo1[1], r++, 5);
    Combo1[1]->raise(); // the manager list lies over the box
    Combo1[1]->hide();

    person->addWidget(label(QStringLiteral("生年月日"), this), r, 0);
    auto* birth = new QHBoxLayout;
    birth->addWidget(Combo1[3]);
    birth->addLayout(buildDateGroup(1, this));
    person->addLayout(birth, r, 1, 1, 3);
    Frame5 = new QGroupBox(this);
    auto* sex = new QHBoxLayout(Frame5);
    Option1[0] = new OptionButton(QStringLiteral("男"), Frame5);
    Option1[1] = new OptionButton(QStringLiteral("女"), Frame5);
    sex->addWidget(Option1[0]);
    sex->addWidget(Option1[1]);
    person->addWidget(Frame5, r, 4);
    auto* eto = new QHBoxLayout;
    eto->addWidget(label(QStringLiteral("干支"), this));
    eto->addWidget(Combo1[0]);
    person->addLayout(eto, r++, 5);

    person->addWidget(label(QStringLiteral("フリガナ"), this), r, 0);
    person->addWidget(Text1[3], r++, 1, 1, 5);
    person->addWidget(label(QStringLiteral("現住所"), this), r, 0);
    for (size_t i = 0; i < 3; ++i) {
        Combo2[i] = new ComboBox(this);
        // Address parts may be typed freely because the record keeps them as text: Hyouji puts
        // Jyusyo[i] back with setText and needs no matching row in the list.
        Combo2[i]->setEditable(true);
        Combo2[i]->setToolTip(QStringLiteral("ドロップダウンリストにない場合は直接入力してください"));
        person->addWidget(Combo2[i], r, int(i) + 1);
    }
    person->addWidget(Text1[6], r++, 4, 1, 2);
    person->addWidget(label(QStringLiteral("TEL"), this), r, 0);
    person->addWidget(Text1[5], r, 1);
    person->addWidget(label(QStringLiteral("緊急連絡先"), this), r, 2);
    person->addWidget(Text1[9], r++, 3);
    person->addWidget(label(QStringLiteral("携帯電話"), this), r, 0);
    person->addWidget(Text1[8], r, 1);
    person->addWidget(label(QStringLiteral("メールアドレス"), this), r, 2);
    person->addWidget(Text1[10], r++, 3, 1, 3);

    person->addWidget(label(QStringLiteral("通勤形態"), this), r, 0);
    person->addWidget(Combo1[2], r, 1);
    auto* commute = new QHBoxLayout;
    commute->addWidget(label(QStringLiteral("通勤所要時間"), this));
    Text1[11]->setMaximumWidth(40);
    Text1[12]->setMaximumWidth(40);
    commute->addWidget(Text1[11]);
    commute->addWidget(label(QStringLiteral("時間"), this));
    commute->addWidget(Text1[12]);
    commute->addWidget(label(QStringLiteral("分"), this));
    commute->addStretch(1);
    person->addLayout(commute, r++, 2, 1, 4);

    person->addWidget(label(QStringLiteral("当店を知った理由"), this), r, 0);
    person->addWidget(Combo1[4], r, 1);
    person->addWidget(label(QStringLiteral("紹介者・その他"), this), r, 2);
    person->addWidget(Text1[49], r++, 3, 1, 3);
    auto* start = new QHBoxLayout;
    start->addWidget(label(QStringLiteral("出勤時間"), this));
    Text1[51]->setMaximumWidth(40);
    start->addWidget(Text1[51]);
    start->addWidget(label(QStringLiteral("時から"), this));
    start->addStretch(1);
    person->addLayout(start, r++, 0, 1, 2);
    person->addWidget(label(QStringLiteral("入店年月日  西暦"), this), r, 0);
    person->addLayout(buildDateGroup(2, this), r, 1, 1, 3);
    person->addWidget(label(QStringLiteral("入店保証"), this), r, 4);
    person->addWidget(Text1[50], r++, 5);
    person->addWidget(label(QStringLiteral("備考"), this), r, 0);
    person->addWidget(Text2[0], r++, 1, 1, 5);
    return person;
}

// 基本出勤パターン: the usual work kind per weekday.
void frmpers::buildWeekGroup()
{
    Frame1 = new QGroupBox(QStringLiteral("基本出勤パターン"), this);
    auto* week = new QGridLayout(Frame1);
    // Sunday is day 0 here and in the record's YoubiKinmu, since Hyouji fills Combo3[j] from
    // YoubiKinmu[j]. Starting the week on Monday would take a change in both places.
    const QStringList days = {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"};
    for (size_t d = 0; d < 7; ++d) {
        Label10[d] = new QLabel(days[int(d)], Frame1);
        Combo3[d] = new ComboBox(Frame1);
        Command8[d] = new QPushButton(QStringLiteral("取り消し"), Frame1);
        week->addWidget(Label10[d], 0, int(d));
        week->addWidget(Combo3[d], 1, int(d));
        week->addWidget(Command8[d], 2, int(d));
    }
}

// 所得税設定, and the dormitory fee box laid under it.
void frmpers::buildTaxGroup()
{
    Frame3 = new QGroupBox(QStringLiteral("所得税設定"), this);
    auto* tax = new QGridLayout(Frame3);
    Check3 = new CheckBox(QStringLiteral("ホステス式課税"), Frame3);
    Check2 = new CheckBox(QStringLiteral("扶養申告有り"), Frame3);
    Text6 = box(Frame3, 50);
    Text6->setAlignment(Qt::AlignRight);
    tax->addWidget(Check3, 0, 0, 1, 3);
    tax->addWidget(Check2, 1, 0, 1, 3);
    tax->addWidget(label(QStringLiteral("扶養家族"), Frame3), 2, 0);
    tax->addWidget(Text6, 2, 1);
    tax->addWidget(label(QStringLiteral("人"), Frame3), 2, 2);
    Text8 = box(this, 90);
    Text8->setAlignment(Qt::AlignRight);
}

// 送迎: the pick-up need, its area and the transport cost per day.
void frmpers::buildPickupGroup()
{
    Frame8 = new QGroupBox(QStringLiteral("送迎"), this);
    auto* pick = new QGridLayout(Frame8);
    // The position of a caption is the value kept in Kubun[3], so 0 stands for a pick-up that is
    // needed and 2 for none. Hyouji selects the button by that number.
    const QStringList needs = {"必要", "時々必要", "不要"};
    for (size_t i = 0; i < 3; ++i) {
        Option4[i] = new OptionButton(needs[int(i)], Frame8);
        pick->addWidget(Option4[i], 0, int(i));
    }
    Label13 = new QLabel(QStringLiteral("方面"), Frame8);
    Combo4 = new ComboBox(Frame8);
    // Typing is allowed here as in the address boxes, but the record keeps the area as a position
    // in this list, counted from 1 (Houmen). What a stored number shows therefore depends on the
    // order of the entries.
    Combo4->setEditable(true);
    Label11[5] = new QLabel(QStringLiteral("交通費"), Frame8);
    Label11[6] = new QLabel(QStringLiteral("円/1日"), Frame8);
    Text12 = box(Frame8, 70);
    Text12->setAlignment(Qt::AlignRight);
    pick->addWidget(Label13, 1, 0);
    pick->addWidget(Combo4, 1, 1, 1, 2);
    pick->addWidget(Label11[5], 2, 0);
    pick->addWidget(Text12, 2, 1);
    pick->addWidget(Label11[6], 2, 2);
}

// 社会保険税額等: the four insurances.
void frmpers::buildInsuranceGroup()
{
    Frame4 = new QGroupBox(QStringLiteral("社会保険税額等"), this);
    auto* ins = new QGridLayout(Frame4);
    // Row i shows Hoken[i] of the record, so the names must keep this order: health insurance is 0
    // and labour insurance is 3.
    const QStringList insNames = {"健康保険", "年金", "年金基金", "労働保険"};
    for (size_t i = 0; i < 4; ++i) {
        Text7[i] = box(Frame4, 90);
        Text7[i]->setAlignment(Qt::AlignRight);
        ins->addWidget(label(insNames[int(i)], Frame4), int(i), 0);
        ins->addWidget(Text7[i], int(i), 1);
    }
}

// 給料設定 (the right column): the salary systems with their panels, the
// back frames and the payment.
void frmpers::buildSalaryGroup()
{
    Frame2[1] = new QGroupBox(QStringLiteral("給料設定"), this);
    QGroupBox* sal = Frame2[1];
    auto* salary = new QGridLayout(sal);
    // The position of a caption is the value stored in KyuyoHousiki and the case number in
    // Option2_Click, so the captions cannot be sorted for looks. Their places on screen are set
    // separately in the grid below, where 3 stands beside 1 and 4 beside 2.
    const QStringList systems = {"ポイント対応給料（ポイントに対応した給料が設定されます）", "固定制", "固定月給",
                                 "変動日給", "固定日給"};
    for (size_t i = 0; i < 5; ++i) Option2[i] = new OptionButton(systems[int(i)], sal);

    buildFirstMonthGroup(sal);
    buildHourlyPanel(sal);
    buildMonthlyPanel(sal);
    buildDailyPanel(sal);
    buildTwoChoiceFrame(Frame11, sal, QStringLiteral("指名バック"), Option7, QStringLiteral("固定金額"),
                        QStringLiteral("ポイント変動"), Label5);
    buildTwoChoiceFrame(Frame9, sal, QStringLiteral("オーダーバック"), Option5, QStringLiteral("固定金額"),
                        QStringLiteral("ポイント変動"), Label88);
    buildPayGroup(sal);

    // The panels must exist by now, as a null frame cannot be placed. The daily panel, Frame2[3],
    // is built above but gets no cell in this grid.
    salary->addWidget(Option2[0], 0, 0, 1, 2);
    salary->addWidget(Frame7, 1, 0, 1, 2);
    salary->addWidget(Option2[1], 2, 0);
    salary->addWidget(Option2[3], 2, 1);
    salary->addWidget(Frame2[0], 3, 0, 1, 2);
    salary->addWidget(Option2[2], 4, 0);
    salary->addWidget(Option2[4], 4, 1, Qt::AlignRight);
    salary->addWidget(Frame2[2], 5, 0, 1, 2);
    salary->addWidget(Frame11, 6, 0);
    salary->addWidget(Frame9, 6, 1);
    salary->addWidget(Frame6, 7, 0, 1, 2);
}

// 初月給与: the end of the first-month period and its wage.
void frmpers::buildFirstMonthGroup(QGroupBox* sal)
{
    Frame7 = new QGroupBox(QStringLiteral("初月給与"), sal);
    auto* first = new QGridLayout(Frame7);
    first->addLayout(buildDateGroup(6, Frame7), 0, 0, 1, 3);
    first->addWidget(label(QStringLiteral("分まで"), Frame7), 0, 3);
    lblSyogetu = new QLabel(QStringLiteral("時給"), Frame7);
    Text9 = box(Frame7, 90);
    Text9->setAlignment(Qt::AlignRight);
    first->addWidget(lblSyogetu, 1, 0);
    first->addWidget(Text9, 1, 1);
    first->addWidget(label(QStringLiteral("円"), Frame7), 1, 2);
    first->addWidget(label(QStringLiteral("初月給与の期間中はポイントに関係なく左の給与が割り当てられます"), Frame7), 2, 0,
                     1, 4);
}

// The hourly panel: the dated hourly wages.
void frmpers::buildHourlyPanel(QGroupBox* sal)
{
    Frame2[0] = new QGroupBox(sal);
    auto* hourly = new QGridLayout(Frame2[0]);
    hourly->addLayout(buildDateGroup(4, Frame2[0]), 0, 0, 1, 4);
    lblJikyu = new QLabel(QStringLiteral("時給￥"), Frame2[0]);
    Text5 = box(Frame2[0], 90);
    Command11 = new QPushButton(QStringLiteral("追加"), Frame2[0]);
    Command10 = new QPushButton(QStringLiteral("削除"), Frame2[0]);
    List1 = new ListBox(Frame2[0]);
    Check4 = new CheckBox(QStringLiteral("割り増しスライドする　"), Frame2[0]);
    hourly->addWidget(lblJikyu, 1, 0);
    hourly->addWidget(Text5, 1, 1);
    hourly->addWidget(Command11, 1, 2);
    hourly->addWidget(Command10, 1, 3);
    hourly->addWidget(List1, 2, 0, 1, 4);
    hourly->addWidget(Check4, 3, 0, 1, 4);
}

// The monthly panel: the dated monthly wages.
void frmpers::buildMonthlyPanel(QGroupBox* sal)
{
    Frame2[2] = new QGroupBox(sal);
    auto* monthly = new QGridLayout(Frame2[2]);
    monthly->addLayout(buildDateGroup(5, Frame2[2]), 0, 0, 1, 4);
    Text10 = box(Frame2[2], 90);
    Command13 = new QPushButton(QStringLiteral("追加"), Frame2[2]);
    Command12 = new QPushButton(QStringLiteral("削除"), Frame2[2]);
    List2 = new ListBox(Frame2[2]);
    monthly->addWidget(label(QStringLiteral("月給￥"), Frame2[2]), 1, 0);
    monthly->addWidget(Text10, 1, 1);
    monthly->addWidget(Command13, 1, 2);
    monthly->addWidget(Command12, 1, 3);
    monthly->addWidget(List2, 2, 0, 1, 4);
}

// The daily panel lies beyond the frame's edge: built, never seen.
void frmpers::buildDailyPanel(QGroupBox* sal)
{
    Frame2[3] = new QGroupBox(sal);
    auto* daily = new QGridLayout(Frame2[3]);
    daily->addLayout(buildDateGroup(3, Frame2[3]), 0, 0, 1, 4);
    Text11 = box(Frame2[3], 90);
    Command7 = new QPushButton(QStringLiteral("追加"), Frame2[3]);
    Command14 = new QPushButton(QStringLiteral("削除"), Frame2[3]);
    List3 = new ListBox(Frame2[3]);
    Check5 = new CheckBox(QStringLiteral("割り増しスライドする"), Frame2[3]);
    daily->addWidget(label(QStringLiteral("日給￥"), Frame2[3]), 1, 0);
    daily->addWidget(Text11, 1, 1);
    daily->addWidget(Command7, 1, 2);
    daily->addWidget(Command14, 1, 3);
    daily->addWidget(List3, 2, 0, 1, 4);
    daily->addWidget(Check5, 3, 0, 1, 4);
    Frame2[3]->hide();
}

// A frame in `parent` with two choices and a help line under them.
void frmpers::buildTwoChoiceFrame(QGroupBox*& frame, QWidget* parent, const QString& title,
                                  std::array<OptionButton*, 2>& opts, const QString& a, const QString& b,
                                  QLabel*& help)
{
    // frame and help are references to the card's own pointers, so one call creates the widgets
    // and also fills the members that the caller names. opts[0] and opts[1] stand for the stored
    // values 0 and 1, so a and b must be passed in that order.
    frame = new QGroupBox(title, parent);
    auto* g = new QGridLayout(frame);
    opts[0] = new OptionButton(a, frame);
    opts[1] = new OptionButton(b, frame);
    help = new QLabel(frame);
    help->setWordWrap(true);
    g->addWidget(opts[0], 0, 0);
    g->addWidget(opts[1], 0, 1);
    g->addWidget(help, 1, 0, 1, 2);
}

// 支払方法: transfer or by hand, and the bank account.
void frmpers::buildPayGroup(QGroupBox* sal)
{
    Frame6 = new QGroupBox(QStringLiteral("支払方法"), sal);
    auto* pay = new QGridLayout(Frame6);
    Option3[0] = new OptionButton(QStringLiteral("振込み"), Frame6);
    Option3[1] = new OptionButton(QStringLiteral("手渡し"), Frame6);
    pay->addWidget(Option3[0], 0, 0);
    pay->addWidget(Option3[1], 0, 1);
    const QStringList gk = {"銀行名", "支店名", "口座"};
    for (size_t i = 0; i < 3; ++i) {
        cmbGK[i] = new ComboBox(Frame6);
        cmbGK[i]->setEditable(true);
        // The hint speaks of a drop-down list, and the branch box is left without it: fillLists
        // gives entries to cmbGK[0] and cmbGK[2], but not to cmbGK[1].
        if (i != 1) cmbGK[i]->setToolTip(QStringLiteral("ドロップダウンリストにない場合は直接入力してください"));
        pay->addWidget(label(gk[int(i)], Frame6), int(i) + 1, 0);
        pay->addWidget(cmbGK[i], int(i) + 1, 1);
    }
    pay->addWidget(label(QStringLiteral("口座番号・口座名義"), Frame6), 4, 0);
    pay->addWidget(Text1[57], 4, 1);
}

// The three point-averaging frames (built in the salary frame, then moved
// onto the card).
void frmpers::buildAveragingGroups()
{
    QGroupBox* sal = Frame2[1];
    // The captions are fixed in one place, so choice 0 means the total and choice 1 the average
    // for salary, nomination and order points alike. The setParent call takes the frame out of the
    // salary box, because layOutCard places it in the left column.
    auto avgFrame = [&](QGroupBox*& frame, const QString& title, std::array<OptionButton*, 2>& opts, QLabel*& help) {
        buildTwoChoiceFrame(frame, sal, title, opts, QStringLiteral("合計で処理する"),
                            QStringLiteral("平均で処理する"), help);
        frame->setParent(this);
    };
    avgFrame(Frame10, QStringLiteral("給料ポイント平均"), Option11, Label14);
    avgFrame(Frame12, QStringLiteral("指名ポイント平均"), Option12, Label15);
    avgFrame(Frame13, QStringLiteral("オーダーポイント平均"), Option13, Label16);
}

// The card's columns and the scroll area it lies in.
void frmpers::layOutCard(QGridLayout* head, QGridLayout* person)
{
    auto* left = new QVBoxLayout;
    left->addLayout(person);
    left->addWidget(Frame1);
    auto* lower = new QGridLayout;
    lower->addWidget(Frame3, 0, 0);
    auto* dorm = new QHBoxLayout;
    dorm->addWidget(label(QStringLiteral("寮費"), this));
    dorm->addWidget(Text8);
    lower->addLayout(dorm, 1, 0);
    lower->addWidget(Frame8, 0, 1, 2, 1);
    lower->addWidget(Frame4, 0, 2, 2, 1);
    left->addLayout(lower);
    auto* avg = new QHBoxLayout;
    avg->addWidget(Frame10);
    avg->addWidget(Frame12);
    avg->addWidget(Frame13);
    left->addLayout(avg);

    auto* photo = new QVBoxLayout;
    photo->addWidget(Image1);
    photo->addStretch(1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(photo);
    body->addWidget(Frame2[1], 2);

    // The card is larger than a small screen: it lies in a scroll area and
    // opens as large as the screen allows.
    auto* content = new QWidget;
    // Adding the layouts to content also makes it the parent of the widgets in them, which were
    // created with the card as parent; that is why they scroll. content itself has no parent until
    // setWidget gives it to the scroll area, which owns it from then on.
    auto* top = new QVBoxLayout(content);
    top->addLayout(head);
    top->addLayout(body);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // The width leaves room for the vertical scroll bar, so that its appearance does not force a
    // horizontal one. The screen limit is applied first and the floor of 400 by 300 last, so the
    // floor wins on a tiny screen. With content of 1400 by 900 and a bar 16 wide the wish is 1420
    // by 904; if 1270 by 680 is free, the card opens at that size and scrolls.
    QSize want = content->sizeHint() + QSize(scroll->verticalScrollBar()->sizeHint().width() + 4, 4);
    if (const QScreen* sc = QGuiApplication::primaryScreen())
        want = want.boundedTo(sc->availableGeometry().size().shrunkBy(assumedFrameMargins()));
    resize(want.expandedTo(QSize(400, 300)));
}

void frmpers::wireEvents()
{
    wireButtons(this, [this](cardfields::CardPage p) { page(p); }, [this] { Command6_Click(); },
                [this] { Command9_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // i is captured by value, so button i clears weekday i. A captured reference to the loop
    // variable would no longer be valid when the click comes.
    for (int i = 0; i < 7; ++i)
        connect(Command8[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    List1->onClick = [this] { List1_Click(); };
    List2->onClick = [this] { List2_Click(); };
    // The handlers get the position of the button in its array, and that position is the value
    // they store. The order of creation in the build methods thus decides what ends up in the
    // record.
    bindArray(Option1, &OptionButton::onClick, [this](int i) { Option1_Click(i); });
    bindArray(Option2, &OptionButton::onClick, [this](int i) { Option2_Click(i); });
    bindArray(Option11, &OptionButton::onClick, [this](int i) { Option11_Click(i); });
    bindArray(Option12, &OptionButton::onClick, [this](int i) { Option12_Click(i); });
    bindArray(Option13, &OptionButton::onClick, [this](int i) { Option13_Click(i); });
    bindArray(Combo1, &ComboBox::onClick, [this](int i) { Combo1_Click(i); });
    bindArray(Combo1, &ComboBox::onLostFocus, [this](int i) { Combo1_LostFocus(i); });
    Check1->onClick = [this] { Check1_Click(); };
    Check2->onClick = [this] { Check2_Click(); };
    Check3->onClick = [this] { Check3_Click(); };
    Check4->onClick = [this] { Check4_Click(); };
}

// ============================================================ lifecycle

void frmpers::Form_Load()
{
    auto& g = G();
    // The store index is brought into range before it picks a name: -1 gives the first store and a
    // number past the end gives the last slot.
    const QString store = g.TenpoName[static_cast<size_t>(std::clamp(g.TenpoIdx, 0, kTenpoMax - 1))];
    setWindowTitle(store + QStringLiteral("のデータです"));
    Label8->setText(store);

    // These reads come before fillLists and enableFrames, which copy names and settings out of
    // G(). The lists in turn have to be full before a record is shown, because Hyouji selects rows
    // by number and an empty combo has no row to select.
    readStoreList();
    yomiKanri(rootFile(QStringLiteral("kanri.dat")));
    yomiSitem(rootFile(QStringLiteral("Sitem.dat")));

    fillLists();
    enableFrames();

    // The record to show.
    if (g.PersCaller == 1) {
        // Starts one past the last person, at 5 in a roster of 5. That is the place for a new
        // person, and when PersId is not found the index stays there and does not point at
        // somebody else. For other values of PersCaller, PersIdx and PersSinki are taken as the
        // caller left them.
        g.PersIdx = g.MeiboCount;
        if (g.PersId == kNewPerson) {
            g.PersSinki = 1;
        } else {
            g.PersSinki = 0;
            if (const int i = rosterIndexOf(loadedRoster(), g.PersId); i >= 0) g.PersIdx = i;
        }
    }
    // When open returns false there is no record to work on, and the window closes again at once.
    if (!m_pages->open(g.PersSinki == 1)) Unload();
}

// Ends the busy state as soon as the card is up, so the window that opens it may leave that state
// on while the card loads.
void frmpers::Form_Activate() { setBusy(false); }

void frmpers::Form_QueryUnload(bool& cancel)
{
    // Entries typed into the look-up combos survive in the files; a card
    // whose lists were not saved stays open unless the clerk says so. A new
    // person untouched is none.
    if (!m_pages->close([this] { return m_lookups->saveLists(); })) cancel = true;
}

// ============================================================ procedures

qint32 frmpers::kanriIdx(qint32 id) const { return std::max(managerPosition(id), 0); }

// Passes a negative answer on, unlike kanriIdx, which turns it into row 0. Hyouji needs the
// negative value to tell a listed work kind from "cannot work" and from no choice.
qint32 frmpers::kinmuIdx(qint32 id) const { return workKindPosition(id); }

void frmpers::fillLists()
{
    const auto& g = G();
    const std::pair<ComboBox*, LookupLevel> lists[] = {
        {Combo2[0], LookupLevel::Addr1}, {cmbGK[0], LookupLevel::Bank}, {cmbGK[2], LookupLevel::Kind}, {Combo4, LookupLevel::Area}};
    for (const auto& [box, level] : lists) {
        box->Clear();
        for (const QString& s : LookupLists::entries(level)) box->AddItem(s);
    }
    // A manager's row is also the index into KanriName and KanriId. Combo1_Click relies on this to
    // turn the chosen row into an id, so the list must not be sorted or filtered here.
    Combo1[1]->Clear();
    for (int i = 0; i < std::clamp(g.KanriCount, 0, kKanriMax); ++i)
        Combo1[1]->AddItem(g.KanriName[static_cast<size_t>(i)]);
    auto fill = [](ComboBox* c, const QStringList& items) {
        c->Clear();
        for (const QString& s : items) c->AddItem(s);
    };
    fill(Combo1[0], zodiacNames());
    fill(Combo1[2], {"車", "電車・バス等", "送迎", "その他"});
    fill(Combo1[3], eraNames());
    fill(Combo1[4], {"新聞折込", "求人誌", "紹介", "その他"});
    fill(Combo1[7], payClassNames());

    // Row 0 is the fixed entry for "cannot work", so work kind k stands in row k + 1 and the first
    // kind in row 1. Hyouji adds the same 1 when it selects a row; the two have to change
    // together.
    for (auto* c : Combo3) {
        c->Clear();
        c->AddItem(QStringLiteral("出勤不可"));
    }
    for (int k = 0; k < std::clamp<int>(g.KinmuCount, 0, kKinmuMax); ++k)
        for (auto* c : Combo3) c->AddItem(g.KinmuName[static_cast<size_t>(k)]);
}

void frmpers::enableFrames()
{
    const auto& g = G();
    const QString perStoreNote =
        QStringLiteral("給料設定のポイント平均処理設定で「従業員別に設定する」を選択した場合にここで設定します。");
    struct Row {
        int slot;
        QGroupBox* frame;
        QLabel* help;
        QString on, off;
    };
    // slot is the place in KyuOpt of the store setting that governs the frame. The numbers do not
    // follow the order of the frames, so a new row needs its own slot looked up.
    const std::array<Row, 5> rows = {{
        {7, Frame11, Label5, QStringLiteral("指名バックの設定を個々に設定して下さい。"),
         QStringLiteral("給料設定の指名バック設定で「従業員別に設定する」を選択した場合にここで設定します。")},
        {4, Frame9, Label88, QStringLiteral("オーダーバックの設定を個々に設定して下さい。"),
         QStringLiteral("給料設定のオーダーバック設定で「従業員別に設定する」を選択した場合にここで設定します。")},
        {8, Frame10, Label14, QStringLiteral("給料ポイントの計算設定を個々に設定して下さい。"), perStoreNote},
        {9, Frame12, Label15, QStringLiteral("指名ポイントの計算設定を個々に設定して下さい。"), perStoreNote},
        {10, Frame13, Label16, QStringLiteral("オーダーポイントの計算設定を個々に設定して下さい。"), perStoreNote},
    }};
    for (const Row& r : rows) {
        // 2 is the setting that leaves the choice to the single employee. With another value the
        // frame is disabled and its help line names the store setting that would open it.
        // KyuOpt[7] = 2, for example, opens the nomination back frame and leaves the other four to
        // their own slots.
        const bool on = g.KyuOpt[static_cast<size_t>(r.slot)] == 2;
        r.frame->setEnabled(on);
        r.help->setText(on ? r.on : r.off);
    }
}

void frmpers::showPosition() { Label9[0]->setText(cardfields::cardPosition(G().PersIdx, G().MeiboCount)); }

namespace {

// Loads a photo only from a regular file of sensible size: a pipe, a device
// or a folder would block or fail the card. Null when nothing was loaded.
QPixmap loadPhoto(const QString& path)
{
    QPixmap p;
    if (path.isEmpty()) return p;
    const QFileInfo fi(path);
    constexpr qint64 kMaxPhotoBytes = 32 * 1024 * 1024;
    // The test runs before the load, so a file that is too large is not read at all. The limit is
    // 33,554,432 bytes: a file of exactly that size still loads, and one byte more does not.
    if (!fi.isFile() || fi.size() > kMaxPhotoBytes) return p;
    p.load(fi.absoluteFilePath());
    return p;
}

} // namespace

void frmpers::showPicture(const QString& path)
{
    // A path whose picture cannot be loaded shows nothing; the path stays.
    const QPixmap p = loadPhoto(path);
    // Clearing matters when paging: without it the photo of the person shown before would stay
    // beside the new name.
    if (p.isNull()) {
        Image1->clear();
        return;
    }
    Image1->setPixmap(p.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Fills the card from the record at PersIdx. The flag goes up before the first control is set and
// comes down after the last, so handlers set off by the filling can adjust captions and panels but
// store nothing. A return added in between would leave the flag at 1, and later clicks would no
// longer reach the record.
void frmpers::Hyouji()
{
    auto& g = G();
    HyoujiTyu = 1;
    MeiboRec& m = rec();
    Check1->setValue(m.Taiten == 1 ? 1 : 0);
    for (int i : kText1Indexes)
        if (i != 55) Text1[static_cast<size_t>(i)]->setText(m.CardText[static_cast<size_t>(i)]);
    cardfields::showChoice(Combo1[0], m.Sentaku[0]);
    if (m.Sentaku[1] >= 0 && g.KanriCount > 0) cardfields::showChoice(Combo1[1], kanriIdx(m.Sentaku[1]));
    for (size_t i = 0; i < 3; ++i) {
        cmbGK[i]->setText(m.Ginkou[i]);
        Combo2[i]->setText(m.Jyusyo[i]);
    }
    // Houmen counts from 1, so 3 selects row 2 and 0 means no area. A number beyond the end of the
    // list shows blank as well. The text is cleared separately because an editable combo can hold
    // text with no row selected.
    if (m.Houmen < 1 || m.Houmen > Combo4->ListCount()) {
        Combo4->setListIndex(-1);
        Combo4->setText(QString());
    } else {
        Combo4->setListIndex(m.Houmen - 1);
    }
    for (int j : {2, 3, 4, 7}) cardfields::showChoice(Combo1[static_cast<size_t>(j)], m.Sentaku[static_cast<size_t>(j)]);
    Text4->setText(m.UketukeText);
    Text12->setText(plainDigits(m.Koutuhi));
    Text1[55]->setText(m.TennaiMei);
    showPicture(m.Syasin);
    showPosition();
    Text2[0]->setText(decodeLineBreaks(m.Bikou[0]));

    // Dates 0 to 2 and 6 show what the record holds: a part it does not
    // hold (0) shows an empty box, while the spin bar stands at a sensible
    // date (today, the birthday 25 years back in the shown era, the end of
    // the first month 30 days on) for the user's first click. Nothing is
    // written back: a save after showing stores the record unchanged.
    const QDate now = G().today();
    const QDate later = now.addDays(30);
    // The year box counts within an era, so a starting year needs an era first. If the record
    // holds neither 0 nor 1, showaOrHeisei chooses for the western year 25 years back; otherwise
    // the stored era is kept and the year is fitted to it.
    int birthEra = m.Sentaku[3] == 0 || m.Sentaku[3] == 1 ? m.Sentaku[3] : -1;
    int birthYear = 0;
    const int western = now.year() - 25;
    if (birthEra < 0) {
        const EraYear born = showaOrHeisei(western);
        birthEra = born.era;
        birthYear = born.year;
    } else {
        // Era 0 is held to the years 1 to 63, era 1 just to 1 or more. If today is in 2025, the
        // western year is 2000; counted on in era 0 that would be year 75, so the bar stands at
        // 63.
        birthYear = birthEra == 0 ? std::clamp(eraYear(0, western), 1, 63) : std::max(1, eraYear(1, western));
    }
    // Rows 3 to 5 stay empty on purpose. They belong to the wage entry dates, which the next loop
    // leaves out and the lines after it set to today.
    const std::array<std::array<int, 3>, 7> fallback = {{{now.year(), now.month(), now.day()},
                                                         {birthYear, now.month(), now.day()},
                                                         {now.year(), now.month(), now.day()},
                                                         {},
                                                         {},
                                                         {},
                                                         {later.year(), later.month(), later.day()}}};
    for (int i : {0, 1, 2, 6}) {
        const auto k = static_cast<size_t>(i);
        m_fields->date(i).showStored(DatePart::Year, m.Hiduke.Year[k], fallback[k][0]);
        m_fields->date(i).showStored(DatePart::Month, m.Hiduke.Month[k], fallback[k][1]);
        m_fields->date(i).showStored(DatePart::Day, m.Hiduke.Day[k], fallback[k][2]);
    }
    // The entry dates of the wage panels start at today (for the next entry).
    for (int i : {3, 4}) {
        m_fields->date(i).show(DatePart::Year, now.year());
        m_fields->date(i).show(DatePart::Month, now.month());
        m_fields->date(i).show(DatePart::Day, now.day());
    }
    // No day is set for group 5: monthly wages are kept by year and month, and insertWage takes no
    // day for them.
    m_fields->date(5).show(DatePart::Year, now.year());
    m_fields->date(5).show(DatePart::Month, now.month());

    // Three cases: a listed work kind selects its row plus 1, so position 0 becomes row 1; the id
    // kCannotWork selects row 0; any other id, such as one whose work kind is no longer listed,
    // shows blank. The blank is display only, as the id stays in the record.
    for (size_t j = 0; j < 7; ++j) {
        const qint32 id = m.YoubiKinmu[j];
        const qint32 k = kinmuIdx(id);
        if (k >= 0)
            Combo3[j]->setListIndex(k + 1);
        else if (id == kCannotWork)
            Combo3[j]->setListIndex(0);
        else
            Combo3[j]->setListIndex(-1);
    }
    Ls1Ire();
    ls2Ire();
    Ls3Ire();

    Check2->setValue(pay::dependantsDeclared(m.FuyouSinkoku) ? 1 : 0);
    Text6->setText(plainDigits(m.FuyouSu));
    Text8->setText(plainDigits(m.Ryouhi));
    Text9->setText(plainDigits(double(m.SyogetuKyuyo)));
    Check3->setValue(pay::hostessTaxed(m.HostessKazei) ? 1 : 0);
    // Only a stored 1 ticks these two boxes. Another number shows as not ticked and stays in the
    // record until the box is clicked.
    Check4->setValue(m.JikyuSlide == 1 ? 1 : 0);
    Check5->setValue(m.NikkyuSlide == 1 ? 1 : 0);
    // The insurances in whole yen with their sign, the figures the payslip
    // deducts (an earlier fraction shown as it counts, the record left as it
    // is; 0 shows empty).
    for (size_t j = 0; j < 4; ++j) {
        const double h = pay::insuranceAmount(m.Hoken[j]);
        Text7[j]->setText(h != 0 ? Format(h, QStringLiteral("######")) : QString());
    }

    // These calls belong before the flag comes down. Option2_Click then sets the panels for the
    // stored system without a message and without writing, even if the pay class would not allow
    // that system on a click.
    cardfields::selectOption(Option2, m.KyuyoHousiki);
    cardfields::selectOption(Option5, m.OrderBackHou);
    cardfields::selectOption(Option7, m.SimeiBackHou);
    cardfields::selectOption(Option1, m.Kubun[0]);
    cardfields::selectOption(Option4, m.Kubun[3]);
    cardfields::selectOption(Option3, m.SiharaiHouhou);
    cardfields::selectOption(Option11, m.PointHeikin[0]);
    cardfields::selectOption(Option12, m.PointHeikin[1]);
    cardfields::selectOption(Option13, m.PointHeikin[2]);
    HyoujiTyu = 0;
}

// Combo1_Click comes here when the era changes, because the same year number is a different
// calendar year in another era and so has a different sign.
void frmpers::Eto()
{
    // The birth year as the record holds it (the birthday's date group
    // stores each part it takes).
    Combo1[0]->setListIndex(zodiacSign(Combo1[3]->ListIndex(), rec().Hiduke.Year[1]));
}

// Defaults are set twice, on the control and in m, because the raised flag keeps the handlers from
// storing them. A default changed on one side alone would make the card show something the record
// does not hold.
void frmpers::sinki(MeiboRec& m)
{
    HyoujiTyu = 1;
    showPosition();

    // Text1 has gaps: boxes exist for the numbers in kText1Indexes, and the other slots are passed
    // over by the null test.
    for (auto* t : Text1)
        if (t) t->setText(QString());
    Text2[0]->setText(QString());
    Text4->setText(QString());
    Text12->setText(QStringLiteral("0"));
    m.Koutuhi = 0;
    for (auto* c : Combo1)
        if (c) c->setListIndex(-1);
    for (size_t i = 0; i < 3; ++i) {
        cmbGK[i]->setText(QString());
        Combo2[i]->setText(QString());
    }
    Combo4->setListIndex(-1);
    Combo4->setText(QString());
    Image1->clear();
    // The second button, 女, goes with the 1 stored in Kubun[0]; both lines have to name the same
    // choice.
    Option1[1]->setValue(true);
    m.Kubun[0] = 1;

    const QDate now = G().today();
    // The birthday 25 years back.
    const auto [era, year] = showaOrHeisei(now.year() - 25);
    // Groups 0 to 5 start at today's date. The birthday keeps today's month and day but takes the
    // year from 25 years back, counted within its era: in 2020 that is 1995, stored as year 7 of
    // Heisei. The other groups store the western year.
    for (int j = 0; j <= 5; ++j) {
        const auto k = static_cast<size_t>(j);
        if (j == 1) {
            Combo1[3]->setListIndex(era);
            m_fields->date(1).show(DatePart::Year, year);
            m.Hiduke.Year[k] = year;
        } else {
            m_fields->date(j).show(DatePart::Year, now.year());
            m.Hiduke.Year[k] = now.year();
        }
        m_fields->date(j).show(DatePart::Month, now.month());
        m_fields->date(j).show(DatePart::Day, now.day());
        m.Hiduke.Month[k] = now.month();
        m.Hiduke.Day[k] = now.day();
    }
    m.Sentaku[3] = era;
    // Worked out from the same era and year that were just stored, so the sign and the birthday
    // agree from the start.
    m.Sentaku[0] = zodiacSign(era, year);
    Combo1[0]->setListIndex(m.Sentaku[0]);
    // The first-month period ends five years back, so it is already over and a new record starts
    // outside it. It takes a later date, entered by the user, to bring the first-month wage into
    // play.
    m_fields->date(6).show(DatePart::Year, now.year() - 5);
    m_fields->date(6).show(DatePart::Month, now.month());
    m_fields->date(6).show(DatePart::Day, now.day());
    m.Hiduke.Year[6] = now.year() - 5;
    m.Hiduke.Month[6] = now.month();
    m.Hiduke.Day[6] = now.day();

    // Of the check boxes this one alone starts ticked, with HostessKazei to match. The loop below
    // clears the other four, so Check3 must not be added to it.
    Check3->setValue(1);
    m.HostessKazei = 1;
    for (auto* c : {Check1, Check2, Check4, Check5}) c->setValue(0);
    // The wage entry boxes too: a new card shows nothing typed for another.
    for (auto* t : {Text6, Text8, Text9, Text5, Text10, Text11}) t->setText(QString());
    for (auto* t : Text7) t->setText(QString());

    for (auto* c : Combo3) c->setListIndex(-1);
    List1->Clear();
    List2->Clear();
    List3->Clear();

    // The first button, value 0, is the default except for Option3, whose second button means
    // payment by hand and matches SiharaiHouhou = 1. Buttons and the fields below have to be
    // changed in pairs.
    for (auto* o : {Option2[0], Option5[0], Option7[0], Option3[1], Option4[0], Option11[0], Option12[0], Option13[0]})
        o->setValue(true);
    m.KyuyoHousiki = 0;
    m.OrderBackHou = 0;
    m.SimeiBackHou = 0;
    m.SiharaiHouhou = 1;
    m.Kubun[3] = 0;
    m.PointHeikin = {0, 0, 0};
    // The commute means and the recruiting medium show no choice: they are
    // stored as none (-1), so the card shows none again when reopened (a 0
    // would read back as the first entry).
    m.Sentaku[2] = -1;
    m.Sentaku[4] = -1;
    // The pay class shows the class the record stores, the first
    // (レギュラー時給), with the wage captions of that class.
    m.Sentaku[7] = 0;
    Combo1[7]->setListIndex(0);
    // Whatever the controls' handlers stored on the way, the new record
    // holds exactly its defaults.
    m.FuyouSu = 0;
    m.Ryouhi = 0;
    m.SyogetuKyuyo = 0;
    m.Hoken.fill(0);
    m.YoubiKinmu.fill(0);
    m.Houmen = 0;
    m.Taiten = 0;
    m.FuyouSinkoku = 0;
    m.JikyuSlide = 0;
    m.NikkyuSlide = 0;

    HyoujiTyu = 0;
}

void frmpers::Ls1Ire()
{
    const RirekiRec& h = rec().JikyuRireki;
    List1->Clear();
    // The last entry goes on top: with a Count of 3 the rows are entries 2, 1 and 0. deleteWage
    // turns a row back into an entry by the same reversal, so the order here cannot change alone.
    // A Count outside 0 to kRirekiMax is cut to that range before it is used as an index.
    for (int e = std::clamp<int>(h.Count, 0, kRirekiMax) - 1; e >= 0; --e) {
        const auto i = static_cast<size_t>(e);
        List1->AddItem(wageLine(h.Year[i], h.Month[i], h.Day[i], h.Wage[i]));
    }
}

void frmpers::ls2Ire()
{
    const GekkyuRirekiRec& h = rec().GekkyuRireki;
    List2->Clear();
    // Reversed like the hourly list, for the sake of deleteWage. The caption has no day because a
    // monthly entry holds just a year and a month.
    for (int e = std::clamp<int>(h.Count, 0, kRirekiMax) - 1; e >= 0; --e) {
        const auto i = static_cast<size_t>(e);
        List2->AddItem(yearMonthCaption(h.Year[i], h.Month[i]) + Format(h.Wage[i], QStringLiteral("###,###")));
    }
}

void frmpers::Ls3Ire()
{
    const RirekiRec& h = rec().NikkyuRireki;
    List3->Clear();
    // Filled although its panel is hidden, and in the same reversed order, so that the rows of
    // List3 match the daily history as deleteWage expects.
    for (int e = std::clamp<int>(h.Count, 0, kRirekiMax) - 1; e >= 0; --e) {
        const auto i = static_cast<size_t>(e);
        List3->AddItem(wageLine(h.Year[i], h.Month[i], h.Day[i], h.Wage[i]));
    }
}

// ============================================================ paging, new, photo, closing

void frmpers::Command4_Click() { page(cardfields::CardPage::First); }
void frmpers::Command2_Click() { page(cardfields::CardPage::Previous); }
void frmpers::Command3_Click() { page(cardfields::CardPage::Next); }
void frmpers::Command5_Click() { page(cardfields::CardPage::Last); }

// The paging buttons and the four handlers above all end here, so a check that should hold for
// turning pages belongs in this one place.
void frmpers::page(cardfields::CardPage p) { m_pages->page(p); }

void frmpers::Command6_Click() { m_pages->newEntry(); }

void frmpers::Command1_Click()
{
    const QString path = showOpenDialog(this, FileDialogRequest{});
    if (path.isEmpty()) return;
    // A stored text ends at a comma or a line break: such a path could not
    // be read back.
    if (path.contains(u',') || path.contains(u'\r') || path.contains(u'\n')) {
        MsgBox(QStringLiteral("ファイル名に「,」や改行を含む写真は指定できません。ファイル名を変えてから指定してください。"),
               Msg::OKOnly | Msg::Exclamation);
        return;
    }
    // The record takes the path only after the picture has loaded. A file that is no picture
    // leaves the photo on the card and the stored path as they were, while SyasinFile already
    // holds the new choice.
    SyasinFile = path;
    const QPixmap p = loadPhoto(path);
    if (p.isNull()) return;
    Image1->setPixmap(p.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    rec().Syasin = SyasinFile;
}

void frmpers::Command8_Click(int Index) { Combo3[static_cast<size_t>(Index)]->setListIndex(-1); }

void frmpers::Command9_Click() { Unload(); }

void frmpers::Option1_Click(int Index)
{
    if (HyoujiTyu == 1) return; // showing a record never writes it
    rec().Kubun[0] = Index;
}

// The three averaging handlers differ in the slot they write: 0 for salary points, 1 for
// nomination points, 2 for order points. In each slot 0 means the total and 1 the average. The
// flag test keeps a record from being written while it is merely shown.
void frmpers::Option11_Click(int Index)
{
    if (HyoujiTyu == 1) return;
    rec().PointHeikin[0] = static_cast<qint16>(Index);
}

void frmpers::Option12_Click(int Index)
{
    if (HyoujiTyu == 1) return;
    rec().PointHeikin[1] = static_cast<qint16>(Index);
}

void frmpers::Option13_Click(int Index)
{
    if (HyoujiTyu == 1) return;
    rec().PointHeikin[2] = static_cast<qint16>(Index);
}

// ============================================================ pay class and salary system

void frmpers::Combo1_Click(int Index)
{
    ComboBox* c = Combo1[static_cast<size_t>(Index)];
    const int p = c->ListIndex();
    // Without a selected row there is nothing to store, and -1 must not get as far as the KanriId
    // lookup below. The record keeps its former value in that case.
    if (p == -1) return;
    if (Index == 7) {
        // The captions are set before the flag is tested, because a record being shown needs the
        // right wording just as much as a class picked by hand.
        const bool daily = pay::isDailyClass(p);
        lblJikyu->setText(shownText(daily ? QStringLiteral("日給\\") : QStringLiteral("時給\\")));
        lblSyogetu->setText(daily ? QStringLiteral("日給") : QStringLiteral("時給"));
        // The counterpart of the test in Option2_Click: there the system is refused for the class,
        // here a new class makes the chosen system impossible. The card falls back to the point
        // system, and the new class is still stored further down.
        if (HyoujiTyu == 0 && pay::isFixedWageClass(p) && Option2[1]->Value()) {
            MsgBox(QStringLiteral("この給料体系では給料設定の固定給料は使用できません"), Msg::OKOnly);
            Option2[0]->setValue(true);
        }
    }
    if (HyoujiTyu == 1) return;
    MeiboRec& m = rec();
    m.Sentaku[static_cast<size_t>(Index)] = p;
    // A manager is kept by id, not by row, so the row number stored just above is replaced: row 1
    // with the id 7 ends up as 7. The name is stored beside it as text, which lets Hyouji show it
    // without a lookup.
    if (Index == 1) {
        m.Sentaku[1] = G().KanriId[static_cast<size_t>(p)];
        m.UketukeText = c->Text();
        Text4->setText(c->Text());
    }
    if (Index == 3) Eto();
}

void frmpers::Combo1_LostFocus(int Index)
{
    (void)Index;
    // Whichever combo loses the focus, it is the manager list that is put away, so the box beneath
    // it can be seen again.
    Combo1[1]->setVisible(false);
}

bool frmpers::fixedAllowed() const
{
    // Classes 3 and 8, numbers above 9 and no class at all (-1) do not allow the fixed system. A
    // new pay class falls under default and is refused until it is added here.
    switch (Combo1[7]->ListIndex()) {
    case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 9:
        return true;
    default:
        return false;
    }
}

// The delete button is not part of this list. It needs a picked row, not just an open panel, so
// List1_Click turns it on and Option2_Click turns it off for the systems without an hourly panel.
// Check4 is switched there too.
void frmpers::setHourlyPanel(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txy[4], txm[4], txd[4], VSy[4], VSm[4], VSd[4], Text5, List1,
                                                      Command11, lblJikyu})
        w->setEnabled(on);
}

void frmpers::setMonthlyPanel(bool on)
{
    // The section whole: its day box (never switched itself) too is out of
    // reach while the panel is off.
    Frame2[2]->setEnabled(on);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txy[5], txm[5], VSy[5], VSm[5], Text10, List2, Command13, Command12})
        w->setEnabled(on);
}

// Here the delete button goes along with the panel, while Check5 is left out and switched by the
// caller. Construction turns the panel off once its widgets exist.
void frmpers::setDailyPanel(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{txy[3], txm[3], txd[3], VSy[3], VSm[3], VSd[3], Text11, List3,
                                                      Command7, Command14})
        w->setEnabled(on);
}

// A forbidden system is refused before anything is stored, so a click cannot bring it into the
// record. After that test the record gets the number, and the panels are switched to fit it. While
// a record is being shown only the switching takes place.
void frmpers::Option2_Click(int Index)
{
    // While a record is shown its stored system is shown as it is (even one
    // its pay class does not allow): no message, nothing stored.
    if (HyoujiTyu == 0 && Index == 1 && !fixedAllowed()) {
        MsgBox(QStringLiteral("その給料体系ではこれは設定できません。"), Msg::OKOnly);
        Option2[0]->setValue(true);
        return;
    }
    if (HyoujiTyu == 0) rec().KyuyoHousiki = static_cast<qint16>(Index);
    // Cases 0 to 2 set the other panels as well as their own, because another system may have been
    // active before. 0 leaves the first-month group open, 1 the hourly panel with Check4, and 2
    // the monthly panel.
    switch (Index) {
    case 0:
        Check4->setEnabled(false);
        Check5->setEnabled(false);
        setDailyPanel(false);
        setMonthlyPanel(false);
        setHourlyPanel(false);
        // setHourlyPanel does not cover this button. If a wage row had been picked earlier, the
        // button would stay on beside a disabled list.
        Command10->setEnabled(false);
        Frame7->setEnabled(true);
        break;
    case 1:
        Check4->setEnabled(true);
        Check5->setEnabled(false);
        setDailyPanel(false);
        setMonthlyPanel(false);
        setHourlyPanel(true);
        Frame7->setEnabled(false);
        break;
    case 2:
        Check4->setEnabled(false);
        Check5->setEnabled(false);
        setDailyPanel(false);
        setMonthlyPanel(true);
        setHourlyPanel(false);
        Command10->setEnabled(false);
        Frame7->setEnabled(false);
        break;
    default: // 3 and 4 keep the panels of the system chosen before
        break;
    }
}

void frmpers::Check1_Click()
{
    if (HyoujiTyu == 1) return;
    // The value also decides the second list of the roster window, which shows just the people
    // whose Taiten is 0.
    rec().Taiten = static_cast<qint16>(Check1->Value());
}

void frmpers::Check2_Click()
{
    if (HyoujiTyu == 1) return;
    rec().FuyouSinkoku = static_cast<qint16>(Check2->Value());
}

void frmpers::Check3_Click()
{
    if (HyoujiTyu == 1) return;
    rec().HostessKazei = static_cast<qint16>(Check3->Value());
}

void frmpers::Check4_Click()
{
    if (HyoujiTyu == 1) return;
    rec().JikyuSlide = static_cast<qint16>(Check4->Value());
}

// ============================================================ wage histories

// Adds the amount of `box` to the history of the panel (3 daily, 4 hourly,
// 5 monthly) at the date of the panel's spin bars.
bool frmpers::addWage(TextBox* box, const QString& emptyMessage, int panel)
{
    // "1,500" is 1500; a text that is no amount is refused with what the box takes.
    const std::optional<double> typed = box->takeNumber();
    if (!typed) return false;
    const double a = *typed;
    // 0 counts as nothing entered and gets the panel's own message, so a wage of 0 cannot be
    // recorded.
    if (a == 0) {
        MsgBox(emptyMessage, Msg::OKOnly);
        return false;
    }
    MeiboRec& m = rec();
    // The panel number doubles as the number of the date group, so panel 4 reads the bars of group
    // 4. For panel 5 the day is read too but not passed on.
    const auto j = static_cast<size_t>(panel);
    const int y = VSy[j]->Value(), mo = VSm[j]->Value(), d = VSd[j]->Value();
    const int n = panel == 5 ? m.GekkyuRireki.Count : panel == 4 ? m.JikyuRireki.Count : m.NikkyuRireki.Count;
    // Tested before the insert, so a history that already has kRirekiMax entries stays as it is
    // and no older wage is pushed out.
    if (n >= kRirekiMax) {
        MsgBox(historyFullMessage(), Msg::OKOnly | Msg::Exclamation);
        return false;
    }
    // The list is redrawn right after the insert, because deleteWage counts on its rows matching
    // the history one for one.
    switch (panel) {
    case 4:
        insertWage(m.JikyuRireki, y, mo, d, a);
        Ls1Ire();
        break;
    case 5:
        insertWage(m.GekkyuRireki, y, mo, a);
        ls2Ire();
        break;
    default:
        insertWage(m.NikkyuRireki, y, mo, d, a);
        Ls3Ire();
        break;
    }
    return true;
}

void frmpers::deleteWage(ListBox* list, QPushButton* del, int panel)
{
    // The button goes off before anything else, even if no row turns out to be picked. Redrawing
    // empties the list and with it the selection, so the next deletion has to start with a new
    // pick.
    del->setEnabled(false);
    const int p = list->ListIndex();
    if (p < 0) return;
    // Turns the row back into an entry, as the lists show the history in reverse. With 5 rows, row
    // 0 is entry 4 and row 3 is entry 1. This needs a list that was redrawn after the last change
    // to the history.
    const int k = list->ListCount() - 1 - p;
    MeiboRec& m = rec();
    switch (panel) {
    case 4:
        removeWage(m.JikyuRireki, k);
        Ls1Ire();
        break;
    case 5:
        removeWage(m.GekkyuRireki, k);
        ls2Ire();
        break;
    default:
        removeWage(m.NikkyuRireki, k);
        Ls3Ire();
        break;
    }
}

void frmpers::Command11_Click() { addWage(Text5, QStringLiteral("時給が入力されていません"), 4); }
void frmpers::Command13_Click() { addWage(Text10, QStringLiteral("月給が入力されていません"), 5); }
void frmpers::Command7_Click() { addWage(Text11, QStringLiteral("日給が入力されていません"), 3); }
void frmpers::Command10_Click() { deleteWage(List1, Command10, 4); }
void frmpers::Command12_Click() { deleteWage(List2, Command12, 5); }
void frmpers::Command14_Click() { deleteWage(List3, Command14, 3); }

void frmpers::List1_Click()
{
    // Deleting is offered once a row is picked. The test keeps the button off when the click
    // leaves nothing selected, for instance in an empty list.
    if (List1->ListIndex() >= 0) Command10->setEnabled(true);
}

void frmpers::List2_Click()
{
    // setMonthlyPanel switches this button on together with its panel, so it can be on before a
    // row is picked; deleteWage then stops at its own row test and removes nothing.
    if (List2->ListIndex() >= 0) Command12->setEnabled(true);
}
