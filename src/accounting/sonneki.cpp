/*
 * Builds the 損益表 window and runs its cycle of reading, filling, editing and saving one store's
 * month. A store or month change ends in hyouji2, which reads the files into the global buffers
 * and fills cells that are 0; hyouji3 then loads the buffers into the sheet object and shows it. A
 * typed figure goes the other way, through typedCell into the sheet, and showSheet redraws the
 * cells from it. Saving copies the sheet back into the same global buffers before hozonSk writes
 * them. The save question has to run while m_store and the global SelYear and SelMonth still name
 * the sheet on screen, because the file path is made from them.
 */
#include "sonneki.h"

#include "Busy.h"
#include "CellEditor.h"
#include "GridTab.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "ProfitLoss.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "WindowImage.h"

#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Cells written by the program only (sums and copies): no length limit.
bool computedTxt(int i) { return i == 7 || i == 8 || i == 9 || i == 20 || i == 21; }

// An amount cell: a label showing the value with its edit box laid over it.
QWidget* makeCell(QWidget* parent, TextBox*& box, Label*& label, bool limited, const QFont& cellFont)
{
    // The holder gives label and box one common coordinate system and the same rectangle. The box
    // is created second, so it lies above the label and covers it until it is hidden.
    auto* holder = new QWidget(parent);
    holder->setFixedSize(86, 19);
    label = new Label(QString(), holder);
    label->setGeometry(0, 0, 86, 19);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::white);
    label->setPalette(pal);
    label->setFont(cellFont);
    label->setFitText(true);
    box = new TextBox(holder);
    box->setGeometry(0, 0, 86, 19);
    box->setAlignment(Qt::AlignRight);
    box->setFont(cellFont);
    box->setNumberField(kInt32Field); // the sheet file's cells; taken at Enter or on leaving
    box->setFitText(true);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Sums can grow longer than a typed figure, so cells the program writes keep the default
    // length. showSheet later recognises a limited box by this shorter maximum.
    if (limited) box->setMaxLength(9);
    return holder;
}

} // namespace

// The order of the four steps matters: the groups create the boxes and labels that layOutSheet
// places, and connectEvents goes through the finished arrays, so a control still null there would
// be dereferenced.
sonneki::sonneki(QWidget* parent)
    : Form(parent), m_nippou(std::make_unique<NippouMonth>()), m_zenNippou(std::make_unique<NippouMonth>())
{
    setWindowTitle(QStringLiteral("損益表"));
    QFont cellFont(QStringLiteral("Courier New"), 9);
    cellFont.setBold(true);
    const SheetGroups groups = buildSheetGroups(cellFont);
    buildHeadControls(cellFont);
    layOutSheet(groups.income, groups.expenses);
    connectEvents();
}

// Caption i belongs to array index first + i, and computed is asked about that index, not about
// the row. For 支払い等 first is 8, so its 13 captions cover txt[8] to txt[20]; the eighth, 売掛金, is
// txt[15], the cell that hyouji2 fills under that number. Adding or removing a caption therefore
// shifts the meaning of the cells after it, including those already saved.
QGroupBox* sonneki::buildCellGroup(const QFont& cellFont, const QString& title, const QStringList& captions,
                                   TextBox** boxes, Label** labels, int first,
                                   const std::function<bool(int)>& computed, QWidget* above)
{
    auto* f = new QGroupBox(title, this);
    auto* grid = new QGridLayout(f);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(6, 2, 6, 2);
    int row = 0;
    if (above) grid->addWidget(above, row++, 0, 1, 2);
    for (int i = 0; i < captions.size(); ++i) {
        const int idx = first + i;
        // The last caption is taken to be the subtotal. The line uses up a grid row of its own, so
        // row and i drift apart here.
        if (i == captions.size() - 1) {
            auto* line = new QFrame(f);
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(QStringLiteral("color: rgb(128,128,128)"));
            line->setLineWidth(2);
            grid->addWidget(line, row++, 0, 1, 2);
        }
        auto* caption = new QLabel(captions[i], f);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        grid->addWidget(caption, row, 0);
        grid->addWidget(makeCell(f, boxes[idx], labels[idx], !computed(idx), cellFont), row, 1);
        // cellsFitTheFile names the refused cell with this text, for example 支払い等・売掛金.
        m_cellNames[boxes[idx]] = title + QStringLiteral("・") + captions[i];
        ++row;
    }
    // The empty row below the cells takes the spare height, which keeps the cells packed at the
    // top when the neighbouring group is taller.
    grid->setRowStretch(row, 1);
    return f;
}

// 給料 and 支払い等 share the arrays txt and Label10: 8 captions from index 0 and 13 from index 8 fill 0
// to 20. Index 21, the expenses total, belongs to neither group and is made separately at the end.
sonneki::SheetGroups sonneki::buildSheetGroups(const QFont& cellFont)
{
    const QStringList incomeCaptions = {"雑収入", "預かり源泉税(女)", "預かり源泉税(男)", "現金売上げ", "カード売上げ",
                                        "売掛金入金", "その他", "予備１", "予備２", "収入合計"};
    const QStringList salaryCaptions = {"女子給料", "女子給料", "イベント歩合", "男子給料",
                                        "その他", "予備１", "予備２", "小計"};
    const QStringList payCaptions = {"業者支払い１", "業者支払い２", "現金仕入れ(キッチン)", "現金仕入れ(その他)",
                                     "福利厚生費", "接待交際費", "女子交通費", "売掛金", "雑損失", "その他",
                                     "予備1", "予備２", "小計"};
    const QStringList sup1Captions = {"その他食材", "その他酒", "カラオケ", "電話", "著作権使用料",
                                      "求人情報", "フロムA", "その他１", "その他２", "小計"};
    const QStringList sup2Captions = {"家賃", "水道", "電気料金", "ガス料金", "(特)地方消費税",
                                      "源泉所得税(女)", "源泉所得税(男)", "その他", "その他２", "小計"};
    // The list has to exist before 業者支払い１ is built, because it is handed to that group as the
    // widget above its cells.
    List1 = new ListBox(this);
    List1->setFixedHeight(64);
    auto last = [](int n) { return [n](int i) { return i == n; }; };
    QGroupBox* income =
        buildCellGroup(cellFont, QStringLiteral("収入"), incomeCaptions, txt22.data(), Label20.data(), 0, last(9));
    QGroupBox* salary =
        buildCellGroup(cellFont, QStringLiteral("給料"), salaryCaptions, txt.data(), Label10.data(), 0, computedTxt);
    QGroupBox* pay =
        buildCellGroup(cellFont, QStringLiteral("支払い等"), payCaptions, txt.data(), Label10.data(), 8, computedTxt);
    QGroupBox* sup1 = buildCellGroup(cellFont, QStringLiteral("業者支払い１"), sup1Captions, txt12.data(),
                                     Label12.data(), 0, last(9), List1);
    QGroupBox* sup2 = buildCellGroup(cellFont, QStringLiteral("業者支払い２"), sup2Captions, txt13.data(),
                                     Label13.data(), 0, last(9));
    // The hidden row その他２ of 業者支払い２: it counts and is saved.
    if (auto* grid = qobject_cast<QGridLayout*>(sup2->layout())) {
        // The row is found by the box it contains, not by a fixed number, so the separator row or
        // a widget above the cells cannot throw it off. Hiding the holder takes label and box out
        // of view together, while txt13[8] stays in the arrays and is loaded and stored like the
        // others.
        for (int r = 0; r < grid->rowCount(); ++r) {
            QLayoutItem* cell = grid->itemAtPosition(r, 1);
            if (cell && cell->widget() && cell->widget()->isAncestorOf(txt13[8])) {
                cell->widget()->hide();
                if (QLayoutItem* cap = grid->itemAtPosition(r, 0)) cap->widget()->hide();
            }
        }
    }
    auto* expenses = new QGroupBox(QStringLiteral("経費"), this);
    auto* ex = new QGridLayout(expenses);
    ex->setContentsMargins(6, 2, 6, 2);
    ex->setVerticalSpacing(2);
    ex->addWidget(sup1, 0, 0);
    ex->addWidget(sup2, 1, 0);
    ex->addWidget(salary, 0, 1);
    ex->addWidget(pay, 1, 1);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    auto* totalCaption = new QLabel(QStringLiteral("経費合計"), expenses);
    totalRow->addWidget(totalCaption);
    // The total passes false for limited, as computedTxt does for the other sums in txt.
    totalRow->addWidget(makeCell(expenses, txt[21], Label10[21], false, cellFont));
    m_cellNames[txt[21]] = QStringLiteral("経費合計");
    ex->addLayout(totalRow, 2, 1);
    return {income, expenses};
}

void sonneki::buildHeadControls(const QFont& cellFont)
{
    Combo1[0] = new ComboBox(this);
    Combo1[0]->setMinimumWidth(160);
    Dates = new DateChoice(this, true, false);
    Dates->setChoosesView();
    // These are second names for the controls that Dates created, so sizing and placing them here
    // acts on the same objects.
    txy = Dates->txy;
    txm = Dates->txm;
    VSy = Dates->VSy;
    VSm = Dates->VSm;
    txy->setFixedWidth(52);
    txm->setFixedWidth(34);
    for (SpinBar* s : {VSy, VSm}) s->setFixedSize(18, 26);
    txtA = new TextBox(this);
    txtA->setAlignment(Qt::AlignRight);
    txtA->setFont(cellFont);
    txtA->setFixedWidth(110);
    txtA->setFitText(true);
    Command1 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command1);
    Command2 = new QPushButton(QStringLiteral("画面印刷"), this);
}

// The controls were created as children of the window. Adding them to layouts installed on content
// moves them under content, which in turn becomes the window's single laid-out child.
void sonneki::layOutSheet(QGroupBox* income, QGroupBox* expenses)
{
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("店名"), this));
    top->addWidget(Combo1[0]);
    top->addSpacing(12);
    top->addWidget(txy);
    top->addWidget(VSy);
    top->addWidget(new QLabel(QStringLiteral("年"), this));
    top->addWidget(txm);
    top->addWidget(VSm);
    top->addWidget(new QLabel(QStringLiteral("月"), this));
    top->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(income);
    right->addStretch();
    auto* result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("月間損益"), this));
    result->addWidget(txtA);
    right->addLayout(result);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(expenses);
    body->addLayout(right);
    auto* all = new QVBoxLayout;
    all->setContentsMargins(8, 6, 8, 6);
    all->setSpacing(4);
    all->addLayout(top);
    all->addLayout(body);
    auto* content = new QWidget;
    content->setLayout(all);
    // The object name set on the next line ties the QWidget part of this rule to content. If the
    // two names differ, the sheet loses its background colour.
    content->setStyleSheet(QStringLiteral("QGroupBox, QWidget#sheet { background: rgb(255,128,255); }"));
    content->setObjectName(QStringLiteral("sheet"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content);
}

// Has to run after the arrays are filled. The handlers receive the array index, which is also the
// cell number in ProfitLossSheet.
void sonneki::connectEvents()
{
    bindArray(txt, &TextBox::onChange, [this](int i) { txt_Change(i); });
    bindArray(txt22, &TextBox::onChange, [this](int i) { txt22_Change(i); });
    bindArray(txt12, &TextBox::onChange, [this](int i) { txt12_Change(i); });
    bindArray(txt13, &TextBox::onChange, [this](int i) { txt13_Change(i); });
    bindArray(Label10, &Label::onClick, [this](int i) { Label10_Click(i); });
    bindArray(Label20, &Label::onClick, [this](int i) { Label20_Click(i); });
    bindArray(Label12, &Label::onClick, [this](int i) { Label12_Click(i); });
    bindArray(Label13, &Label::onClick, [this](int i) { Label13_Click(i); });
    // Just the expense column gets its own key handler; the Enter order in txt_KeyDown is made of
    // txt indexes.
    bindArray(txt, &TextBox::onKeyDown, [this](int i, int k) { txt_KeyDown(i, k); });
    useSheetRule();
    // Hiding the box on leaving uncovers the label beneath it, which shows the value as the sheet
    // formats it.
    auto hideOnLeave = [](TextBox* b) { b->onLostFocus = [b] { b->hide(); }; };
    for (TextBox* b : txt) hideOnLeave(b);
    for (auto* a : {&txt22, &txt12, &txt13})
        for (TextBox* b : *a) hideOnLeave(b);
    Combo1[0]->onClick = [this] { Combo1_Click(); };
    Dates->onChanging = [this](const YMD& to) { return dateChanging(to); };
    Dates->onDateChanged = [this] { dateChanged(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// ---- lifecycle

void sonneki::Form_Load()
{
    auto& g = G();
    yomiMisena(rootFile(QStringLiteral("misena.dat")));
    yomiSiire(rootFile(QStringLiteral("siire.dat")));
    Combo1[0]->Clear();
    fillStoreBox(Combo1[0]);
    // The global month has to be set before a store is selected, since showing the sheet builds
    // its file names from it.
    const QDate today = QDate::currentDate();
    g.SelYear = qint16(today.year());
    g.SelMonth = qint16(today.month());
    g.SelDay = qint16(today.day());
    // While this is 1, dateChanging agrees without asking and dateChanged does nothing, so setting
    // the date below does not show the sheet a second time.
    LoadFlag = 1;
    m_readYear = m_readMonth = 0;
    // Without a store m_store is still -1 on a first load, so changed() is false and the window
    // can close without a save question.
    if (Combo1[0]->ListCount() == 0) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        LoadFlag = 0;
        Unload();
        return;
    }
    // Selecting the first store runs Combo1_Click, which does not look at LoadFlag; this is what
    // brings up the first sheet.
    Combo1[0]->setListIndex(0);
    Dates->setDate(g.SelYear, g.SelMonth, 1);
    Dates->showDigits();
    LoadFlag = 0;
}

void sonneki::Form_Activate() { setBusy(false); }

void sonneki::Form_QueryUnload(bool& cancel)
{
    // The flag is cleared once it has been turned into cancel, so that a refused close does not
    // leave it set for a later step.
    kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        cancel = true;
    }
}

// ---- save

void sonneki::kakunin()
{
    // A figure refused, Cancel or a save that failed (reported) cancels the
    // step that asked; the sheet and its changes stay.
    const bool goOn = saveDataBeforeStep(*this, [this] { return changed(); }, [this] {
        // The range is checked before preHozon because the global buffers are 32-bit and cannot
        // hold a larger sum.
        if (!cellsFitTheFile()) return false;
        preHozon();
        return hozon();
    });
    CancelFlag = goOn ? 0 : 1;
}

// One cell is reported at a time. The value is held in 64 bits for the message, so 2,147,483,648,
// one above the limit, is printed in full.
bool sonneki::cellsFitTheFile()
{
    const std::optional<ProfitLossSheet::Cell> beyond = sheet.beyondFile();
    if (!beyond) return true;
    const qint64 v = plWhole(sheet.value(beyond->column, beyond->cell));
    MsgBox(QStringLiteral("「") + m_cellNames[box(beyond->column, beyond->cell)] + QStringLiteral("」の金額 ") +
               Format(v, QStringLiteral("#,##0")) +
               QStringLiteral(" は保存できる範囲を超えています。\n保存できる金額は -2,147,483,648 から 2,147,483,647 までです。"),
           Msg::OKOnly | Msg::Exclamation);
    return false;
}

// Moves the sheet into the four global buffers; hozonSk is given just a path and takes its figures
// from there. The buffers must be listed in the same order as at the load in hyouji3, or the
// columns would change places.
void sonneki::preHozon()
{
    auto& g = G();
    applyTypedValues(); // a figure still in its cell (taken before where a refusal stops the step)
    sheet.store({&g.SkTxt, &g.SkTxt22, &g.SkTxt12, &g.SkTxt13});
}

// The path follows the global month, not the one in the date controls. When March is left for
// April, dateChanging saves while SelMonth is still 3, and dateChanged sets 4 afterwards; the
// other way round, March's figures would land in April's file.
std::optional<QString> sonneki::sheetPath() const
{
    const auto& g = G();
    // The sheet shown: HyoujiTenpo is the name of store m_store.
    if (m_store < 0) return std::nullopt;
    return monthFile(storeFolder(m_store), QString(), g.SelYear, g.SelMonth, QStringLiteral("sk.dat"));
}

// The comparison base moves only after a successful write. If the write fails the old base stays,
// so the sheet still counts as changed and the question comes again.
bool sonneki::hozon()
{
    const std::optional<QString> path = sheetPath();
    if (!path || !hozonSk(*path)) return false;
    m_asSaved.keep();
    return true;
}

// The store is tested first because without one there is no path and nothing to compare.
bool sonneki::changed() { return m_store >= 0 && m_asSaved.differs(); }

std::vector<QByteArray> sonneki::sheetBytes()
{
    const std::optional<QString> path = sheetPath();
    if (!path) return {};
    // Asking for the bytes is not a plain query: it takes a figure still being typed into the
    // sheet and overwrites the global buffers.
    preHozon();
    return recordBytesOf([&] { return hozonSk(*path); });
}

// ---- store and month

void sonneki::Combo1_Click()
{
    // openStore runs before the guard is tested, and this order matters. Say store 0 is shown, the
    // clerk picks store 2 and cancels: putting the list back to 0 calls this method again,
    // openStore opens store 0 once more, and the guard then ends the call. With the guard first,
    // the globals would stay on store 2 under store 0's sheet.
    const int i = Combo1[0]->ListIndex();
    if (i < 0) return;
    // What simebi.dat does not give stays 0, and so becomes 31.
    openStore(i, {.closingDays = true});
    if (m_storeGuard) return;
    // m_store still holds the old store here, so a save goes to that store's folder although the
    // new one is already open.
    kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        ++m_storeGuard;
        Combo1[0]->setListIndex(m_store);
        --m_storeGuard;
        return;
    }
    // The new store usually shows the same month, so hyouji2 would see no reason to read. No month
    // is 0, so zeros force it.
    m_readYear = m_readMonth = 0;
    m_store = i;
    hyouji2();
}

// Runs before the change takes effect, with the new date in to and the old one still in the
// globals; a false answer reports that the month should not change.
bool sonneki::dateChanging(const YMD& to)
{
    if (LoadFlag == 1) return true;
    return askBeforeMonthChange(to, G().SelYear, G().SelMonth, CancelFlag, [this] { kakunin(); });
}

void sonneki::dateChanged()
{
    if (LoadFlag == 1) return;
    auto& g = G();
    // From here on sheetPath points to the new month, so the old sheet must have been settled in
    // dateChanging.
    g.SelYear = qint16(Dates->year());
    g.SelMonth = qint16(Dates->month());
    hyouji2();
}

// ---- showing

void sonneki::hyouji2()
{
    auto& g = G();
    if (m_store < 0) return;
    const auto [zy, zm] = zenMonth(g.SelYear, g.SelMonth);
    ZenYear = qint16(zy);
    ZenMonth = qint16(zm);
    HyoujiTenpo = g.TenpoName[size_t(m_store)];
    setWindowTitle(HyoujiTenpo + QStringLiteral("損益表　　") + yearMonthCaption(g.SelYear, g.SelMonth));
    const StoreFolder folder = storeFolder(m_store);
    // Decided before m_readYear and m_readMonth are updated below and used again at the end. A
    // redisplay without reading must not call keep(), or unsaved changes would count as saved.
    const bool read = m_readMonth != g.SelMonth || m_readYear != g.SelYear;
    if (read) {
        // When the month's file cannot be read the buffers are cleared, so the figures of the
        // store or month shown before do not appear under the new heading.
        if (readMonthFile(yomiSk, folder, QString(), g.SelYear, g.SelMonth, QStringLiteral("sk.dat")) != ReadStatus::Ok)
            clearSk();
        g.YomiErr = 0;
        *m_zenNippou = std::move(*readNippouMonth(folder, ZenYear, ZenMonth).days);
        *m_nippou = std::move(*readNippouMonth(folder, g.SelYear, g.SelMonth).days);
    }
    m_readYear = g.SelYear;
    m_readMonth = g.SelMonth;
    // Cells still 0 take the report's sums over the closing period.
    struct Fill {
        Arr<qint32, 30>* values;
        int column, cell, amount;
    };
    using S = ProfitLossSheet;
    // cell is the index in the sheet column and amount the number handed to plPeriodSum. The first
    // line thus says: if SkTxt22[3] is 0, put the period's sum of amount 5 there. values and
    // column must name the same column, since a large sum travels by column and not through the
    // array.
    const Fill fills[] = {
        {&g.SkTxt22, S::Txt22, 3, 5},  // 現金売上げ: cash sales
        {&g.SkTxt22, S::Txt22, 4, 6},  // カード売上げ: card sales
        {&g.SkTxt22, S::Txt22, 5, 38}, // 売掛金入金: collections of receivables
        {&g.SkTxt, S::Txt, 10, 0},     // 現金仕入れ(キッチン): the shopping payouts
        {&g.SkTxt, S::Txt, 15, 37},    // 売掛金: credit sales
        {&g.SkTxt12, S::Txt12, 2, 2},  // カラオケ: the first other payout
    };
    m_bigFills.clear();
    for (const Fill& f : fills) {
        // A 0 from the file cannot be told from an empty cell, so a cell saved as 0 is filled
        // again the next time it is read.
        if ((*f.values)[size_t(f.cell)] != 0) continue;
        const qint64 sum = plWhole(plPeriodSum(*m_nippou, *m_zenNippou, g.SimeBi[1], g.SelYear, g.SelMonth, f.amount));
        // A sum of 2,500,000,000 does not fit a qint32. The array then keeps its 0 and the sum
        // goes into m_bigFills, from which hyouji3 passes it to the sheet.
        if (plFitsCell(sum)) (*f.values)[size_t(f.cell)] = qint32(sum);
        else m_bigFills.push_back({f.column, f.cell, sum});
    }
    // Comes after the fills, so that the sheet includes them, and before keep(), so that the
    // filled cells belong to the state the sheet is later compared with.
    hyouji3();
    // The sheet as read and shown (its empty cells filled from the report):
    // what the file holds.
    if (read) m_asSaved.keep();
    setBusy(false);
}

void sonneki::hyouji3()
{
    const auto& g = G();
    HyoujiChu = 1;
    List1->Clear();
    // The total is added up over the supplier lines, so it starts from 0 at each showing, and it
    // must be complete before sheet.load receives it.
    SiireGoukei = 0;
    for (const PlSupplierLine& line : plCreditSuppliers(storeFolder(m_store), g.SelYear, g.SelMonth)) {
        List1->AddItem(plSupplierText(line));
        SiireGoukei += line.sum;
    }
    sheet.load({&g.SkTxt, &g.SkTxt22, &g.SkTxt12, &g.SkTxt13}, m_bigFills, SiireGoukei);
    showSheet();
    // The cells show through their labels; the totals' boxes stay in view
    // until they have been left once.
    for (int i = 0; i <= 20; ++i) txt[size_t(i)]->hide();
    // Cell 9 of these columns is left out, as txt[21] is above. The subtotals txt[7] and txt[20]
    // are hidden together with the typed cells.
    for (auto* column : {&txt22, &txt12, &txt13})
        for (int i = 0; i <= 8; ++i) (*column)[size_t(i)]->hide();
    HyoujiChu = 0;
}

// Turns a sheet column and cell into its control. A column number other than the first three named
// here ends up in txt13.
TextBox* sonneki::box(int column, int cell) const
{
    switch (column) {
    case ProfitLossSheet::Txt: return txt[size_t(cell)];
    case ProfitLossSheet::Txt22: return txt22[size_t(cell)];
    case ProfitLossSheet::Txt12: return txt12[size_t(cell)];
    default: return txt13[size_t(cell)];
    }
}

// Has to pair the columns with their arrays just as box() does, because showSheet and openCell use
// both for the same cell.
Label* sonneki::label(int column, int cell) const
{
    switch (column) {
    case ProfitLossSheet::Txt: return Label10[size_t(cell)];
    case ProfitLossSheet::Txt22: return Label20[size_t(cell)];
    case ProfitLossSheet::Txt12: return Label12[size_t(cell)];
    default: return Label13[size_t(cell)];
    }
}

// Every cell and the result as the sheet holds them.
void sonneki::showSheet()
{
    // While this is above 0, typedCell returns at once, so text set here is not taken for typing
    // and does not start another redraw.
    ++m_showing;
    for (int c = 0; c < ProfitLossSheet::kColumns; ++c)
        for (int i = 0; i < ProfitLossSheet::cells(c); ++i) {
            TextBox* b = box(c, i);
            const QString text = sheet.text(c, i);
            // A typed cell takes 9 characters; a value shown from the file or
            // a fill is never cut to that length.
            const bool limited = b->maxLength() < 32767;
            // Example: a text of 11 characters raises a limit of 9 to 11 before it is set, and the
            // limit stays there. When a text of 3 follows, max(9, 3) gives 9, which is applied
            // after the new text is in, because lowering it first would cut the old one.
            const int limit = std::max(9, int(text.size()));
            if (limited && limit > b->maxLength()) b->setMaxLength(limit);
            b->setText(text);
            if (limited && limit < b->maxLength()) b->setMaxLength(limit);
            label(c, i)->setText(sheet.label(c, i));
        }
    txtA->setText(sheet.resultText());
    --m_showing;
}

// ---- cells

// An amount typed into a cell (a number box of the sheet file's 32-bit
// cells: a text it refuses never reaches here), kept as the whole number
// saved; an empty cell holds none.
void sonneki::typedCell(int column, int cell)
{
    if (m_showing) return;
    // The two layers of optional mean different things: no entry leaves the sheet as it is, while
    // an entry without a number empties the cell.
    if (const std::optional<TypedEntry> v = box(column, cell)->takeEntry()) {
        sheet.type(column, cell, *v ? std::optional<qint64>(CLng(**v)) : std::nullopt);
    }
    // Redraws the whole sheet and not just this cell, since one figure also changes its subtotal,
    // the expenses total or the month's result.
    showSheet();
}

void sonneki::txt_Change(int Index) { typedCell(ProfitLossSheet::Txt, Index); }
void sonneki::txt22_Change(int Index) { typedCell(ProfitLossSheet::Txt22, Index); }
void sonneki::txt12_Change(int Index) { typedCell(ProfitLossSheet::Txt12, Index); }
void sonneki::txt13_Change(int Index) { typedCell(ProfitLossSheet::Txt13, Index); }

// The box opens over its label, which lies under it in the same cell: a
// cell of the sheet the keys walk.
void sonneki::openCell(int column, int cell)
{
    // The position in m_walk is the cell's row in the key grid: txt[0] comes after 10 cells of
    // txt12 and 9 of txt13, so it is row 19. The label's geometry suits the box because both are
    // children of the same holder.
    const auto at = std::find(m_walk.begin(), m_walk.end(), std::pair{column, cell});
    if (at == m_walk.end()) openCellEditor(box(column, cell), label(column, cell)->geometry()); // never shown
    else openCellEditor(box(column, cell), label(column, cell)->geometry(), this, int(at - m_walk.begin()), 0);
}

void sonneki::Label10_Click(int Index) { openCell(ProfitLossSheet::Txt, Index); }
void sonneki::Label20_Click(int Index) { openCell(ProfitLossSheet::Txt22, Index); }
void sonneki::Label12_Click(int Index) { openCell(ProfitLossSheet::Txt12, Index); }
void sonneki::Label13_Click(int Index) { openCell(ProfitLossSheet::Txt13, Index); }

// Tab, Shift+Tab, Up and Down walk the sheet's cells by the grid rule
// (GridTab.h), as one column: down 業者支払い１ and ２, then 給料, 支払い等
// and 経費合計, then 収入; Enter in an expense box travels as txt_KeyDown says.
void sonneki::useSheetRule()
{
    for (int i = 0; i < 10; ++i) m_walk.emplace_back(ProfitLossSheet::Txt12, i);
    for (int i = 0; i < 10; ++i)
        if (i != 8) m_walk.emplace_back(ProfitLossSheet::Txt13, i); // その他２ is never shown
    // These 22 cells are rows 19 to 40 and txt22 follows as rows 41 to 50, 51 in all. The list is
    // appended to, so a second call would enter the cells twice.
    for (int i = 0; i < 22; ++i) m_walk.emplace_back(ProfitLossSheet::Txt, i);
    for (int i = 0; i < 10; ++i) m_walk.emplace_back(ProfitLossSheet::Txt22, i);
    // The sheet is one stop in the window's Tab order, at its first cell;
    // a cell's label is where the clerk stands once its box closes. Its
    // boxes are no stops of their own (the totals' boxes stay in view until
    // left once): the sheet's walk reaches them.
    for (const auto& [column, cell] : m_walk) box(column, cell)->setFocusPolicy(Qt::ClickFocus);
    // The grid has a single column, so the column argument is ignored and r indexes m_walk
    // directly.
    GridCells cells([](int, int) { return true; }, [this](int r, int) {
        const auto [column, cell] = m_walk[size_t(r)];
        openCell(column, cell);
    });
    // The place of a row is its label, which remains when the box is hidden.
    cells.place = [this](int r, int) -> QWidget* {
        const auto [column, cell] = m_walk[size_t(r)];
        return label(column, cell);
    };
    useGridRule(this, int(m_walk.size()), 1, std::move(cells));
}

void sonneki::txt_KeyDown(int Index, int KeyCode)
{
    if (KeyCode != 13) return;
    int next = Index + 1;
    // Enter visits 17, 19, 18, 20, 21 and then starts again at 0, so 雑損失 and その他 are taken in
    // swapped order compared with the Down key. Case 21 also keeps next from reaching 22, which is
    // past the end of txt.
    switch (Index) {
    case 1: next = 2; break;
    case 17: next = 19; break;
    case 18: next = 20; break;
    case 19: next = 18; break;
    case 21: next = 0; break;
    default: break;
    }
    txt[size_t(Index)]->hide();
    Label10_Click(next);
}

// ---- buttons

void sonneki::Command1_Click() { Unload(); }
void sonneki::Command2_Click()
{
    // A figure still being typed is taken first, so that the printed totals include it; if it is
    // refused, nothing is printed.
    if (applyTypedValues()) printWindowOnDefaultPrinter(this);
}
