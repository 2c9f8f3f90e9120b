#include "frmMeisi.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "FlexGridColor.h"
#include "Fonts.h"
#include "LookupFiles.h"
#include "MsgBox.h"
#include "Paths.h"
#include "PrintFit.h"
#include "RootListFiles.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "Twips.h"

#include <QFontDatabase>
#include <algorithm>

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

struct CardText {
    const char* caption;
    int labelX, labelY;     // twips in the frame
    int boxX, boxY, boxW, boxH;
    const char* font;
    double size;
    int limit;              // typed characters; 0 none
};

// Characters typed into a card line: the line's place on the card (260 of
// the sheet's 1114 units, some 46 mm) holds 32 half-width characters at its
// 8 points; a line of wider characters prints smaller, whole.
constexpr int kLineLimit = 32;

// The right end of a text's place on a card, from the card's left edge (a
// card is 500 units wide): the title ends before the name, every other text
// 10 units inside the card's right edge.
constexpr double kTitleRight = 170;
constexpr double kCardRight = 490;

const CardText kTexts[8] = {
    {"店の名前", 840, 300, 1740, 240, 2595, 375, "ＭＳ Ｐゴシック", 14.25, 0},
    {"肩書き等", 540, 1380, 540, 1620, 1335, 330, "ＭＳ Ｐゴシック", 11.25, 5},
    {"名前", 3000, 1320, 2100, 1620, 5235, 555, "ＭＳ Ｐ明朝", 18, 0},
    {"住所", 2460, 3000, 3840, 2940, 3735, 270, "ＭＳ Ｐゴシック", 6.75, kLineLimit},
    {"住所2", 2460, 3375, 3840, 3315, 3735, 270, "ＭＳ Ｐゴシック", 6.75, kLineLimit},
    {"電話番号", 2460, 3750, 3840, 3690, 3735, 270, "ＭＳ Ｐゴシック", 6.75, kLineLimit},
    {"備考その他", 2460, 4125, 3840, 4065, 3735, 270, "ＭＳ Ｐゴシック", 6.75, kLineLimit},
    {"〒", 2520, 2580, 3900, 2520, 1335, 270, "ＭＳ Ｐゴシック", 6.75, 0},
};

QString msfPath() { return rootFile(QStringLiteral("msf.dat")); }

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kMincho = QStringLiteral("ＭＳ 明朝");

} // namespace

bool cardFontUsable(const QString& name)
{
    if (name.isEmpty()) return false;
    return QFontDatabase::families().contains(fontFamilyFor(name));
}

frmMeisi::frmMeisi(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("名刺作成ツール"));
    resize(twipsToPixelsX(9900), twipsToPixelsY(7600));
    Combo1 = new ComboBox(this);
    Combo1->setGeometry(twipsRect(240, 240, 2400, 330));
    Combo2 = new ComboBox(this);
    Combo2->setGeometry(twipsRect(2760, 240, 2400, 330));
    Check1 = new CheckBox(QStringLiteral("携帯電話番号を入れる"), this);
    Check1->setGeometry(twipsRect(240, 720, 3000, 300));
    List1 = new ListBox(this);
    List1->setGeometry(twipsRect(5400, 120, 4260, 1320));
    Frame1 = new QGroupBox(QStringLiteral("名刺概観"), this);
    Frame1->setGeometry(twipsRect(240, 1560, 7800, 4680));
    for (int k = 0; k < 8; ++k) {
        const CardText& d = kTexts[k];
        Label1[at(k)] = new Label(QString::fromUtf8(d.caption), Frame1);
        Label1[at(k)]->setGeometry(twipsRect(d.labelX, d.labelY, k >= 3 ? 1320 : 900, 270));
        if (k >= 3) Label1[at(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text[at(k)] = new TextBox(Frame1);
        Text[at(k)]->setGeometry(twipsRect(d.boxX, d.boxY, d.boxW, d.boxH));
        Text[at(k)]->setFont(makeFont(QString::fromUtf8(d.font), d.size));
        // Typing stops at the limit: the box holds what it shows.
        if (d.limit > 0) Text[at(k)]->setMaxLength(d.limit);
    }
    // The "〒" label stands right of its box's left edge in the design; keep
    // it right-aligned to the box.
    Label1[7]->setGeometry(twipsRect(2520, 2580, 1320, 270));
    Command1 = new QPushButton(QStringLiteral("印刷"), Frame1);
    Command1->setGeometry(twipsRect(6600, 240, 1080, 375));
    Command2 = new QPushButton(QStringLiteral("戻る"), this);
    Command2->setGeometry(twipsRect(8400, 6840, 1260, 420));

    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Check1->onClick = [this] { Check1_Click(); };
    List1->onClick = [this] { List1_Click(); };
    bindArray(Text, &TextBox::onClick, [this](int i) { Text_Click(i); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmMeisi::Form_Load()
{
    auto& g = G();
    KeitaiFlag = 0;
    TextIdx = 0;
    List1->Clear();
    for (const QString& f : QFontDatabase::families()) List1->AddItem(f);

    if (!readStoreList()) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        Unload();
        return;
    }

    // A missing or short msf.dat leaves the boxes in their design fonts.
    yomiMsf(msfPath());
    for (int k = 0; k < 8; ++k) {
        const QString& name = g.MsfText[at(k)];
        if (cardFontUsable(name)) Text[at(k)]->setFont(makeFont(name, kTexts[k].size));
    }

    Combo1->Clear();
    fillStoreBox(Combo1);
    choosePreferredStore(Combo1); // a store that is not there leaves no selection
}

void frmMeisi::Form_Activate() { setBusy(false); }

void frmMeisi::Form_QueryUnload(bool& cancel)
{
    (void)cancel;
    // The font choices are kept even when nothing was printed. One that
    // could not be written was told by the writer: the window closes all
    // the same, and its next opening shows what the file still holds.
    [[maybe_unused]] const bool kept = hozonMsf(msfPath());
}

void frmMeisi::setText(int k, const QString& t)
{
    // A text the window fills in may be longer than typing may make it; the
    // box takes it whole, and typing may not lengthen it further.
    TextBox* b = Text[at(k)];
    if (kTexts[k].limit > 0) b->setMaxLength(std::max<int>(kTexts[k].limit, static_cast<int>(t.length())));
    b->setText(t);
}

void frmMeisi::selTenpo(int i)
{
    openStore(i, {.roster = true});
    lstIre();
}

void frmMeisi::lstIre()
{
    const auto& g = G();
    Combo2->Clear();
    for (int p = 0; p < std::clamp(g.MeiboCount, 0, kMeiboMax); ++p) Combo2->AddItem(g.MeiboData[at(p)].TennaiMei);
}

void frmMeisi::Combo1_Click()
{
    const int i = Combo1->ListIndex();
    if (i < 0) return;
    const auto& g = G();
    selTenpo(i);
    setText(0, g.TenpoName[at(i)]);
    setText(3, g.TenpoAdr1[at(i)] + g.TenpoAdr2[at(i)] + g.TenpoAdr3[at(i)]);
    setText(4, g.TenpoBanti[at(i)]);
    setText(5, QStringLiteral("Tel; ") + g.TenpoTel[at(i)]);
    setText(7, QStringLiteral("〒") + g.TenpoYubin[at(i)]);
}

void frmMeisi::Combo2_Click()
{
    const int p = Combo2->ListIndex();
    if (p < 0) return;
    const MeiboRec& m = G().MeiboData[at(p)];
    setText(2, m.TennaiMei);
    if (KeitaiFlag == 1) setText(6, m.CardText[8]);
}

void frmMeisi::Check1_Click() { KeitaiFlag = static_cast<qint16>(Check1->Value()); }

void frmMeisi::Text_Click(int Index) { TextIdx = static_cast<qint16>(Index); }

void frmMeisi::List1_Click()
{
    const int i = List1->ListIndex();
    if (i < 0) return;
    const QString name = List1->List(i);
    const int k = std::clamp<int>(TextIdx, 0, 7);
    Text[at(k)]->setFont(makeFont(name, kTexts[k].size));
    G().MsfText[at(k)] = name;
}

void frmMeisi::preHozon()
{
    for (int k = 0; k < 8; ++k) InsatuText[at(k + 1)] = Text[at(k)]->Text();
}

void frmMeisi::printCards(Printer& p) const
{
    const auto& g = G();
    // An empty or missing font keeps the base font of its text.
    auto font = [&](int k, const QString& base) {
        const QString& name = g.MsfText[at(k)];
        p.setFontName(cardFontUsable(name) ? name : base);
    };
    // A text wider than its place on the card (up to `right`) prints at a
    // smaller size, so that it is whole and inside the card.
    auto text = [&](double x, double y, int k, double right) {
        const QString& t = InsatuText[at(k + 1)];
        const double size = p.FontSize();
        p.setFontSize(fontSizeToFit(p, t, right - x));
        printAt(p, x, y, t);
        p.setFontSize(size);
    };
    p.setOrientation(PrintOrientation::Portrait);
    p.setFontSize(9);
    p.setFontName(kGothic);
    p.Scale(0, 0, 1114, 5250);
    p.setForeColor(0);
    for (int c = 0; c <= 1; ++c) {
        for (int r = 0; r <= 4; ++r) {
            const double X = c * 500 + 57;
            const double Y = r * 1000 + 150;
            double s = 0;
            font(0, kGothic);
            p.setFontSize(14);
            text(X + 100, Y + 180, 0, X + kCardRight);
            font(1, kGothic);
            p.setFontSize(11);
            text(X + 30, Y + 360, 1, X + kTitleRight);
            font(2, kMincho);
            p.setFontSize(18);
            p.setFontBold(true);
            text(X + 180, Y + 350, 2, X + kCardRight);
            p.setFontBold(false);
            p.Line(X + 170, Y + 520, X + 480, Y + 520, qbColor(12));
            p.setForeColor(0);
            font(3, kGothic);
            p.setFontSize(8);
            text(X + 230, Y + 600, 3, X + kCardRight);
            if (!InsatuText[5].isEmpty()) {
                font(4, kGothic);
                p.setFontSize(8);
                text(X + 230, Y + 680, 4, X + kCardRight);
                s = 80;
            }
            font(5, kGothic);
            p.setFontSize(8);
            text(X + 230, Y + 680 + s, 5, X + kCardRight);
            font(6, kGothic);
            p.setFontSize(8);
            text(X + 230, Y + 760 + s, 6, X + kCardRight);
            font(7, kGothic);
            p.setFontSize(8);
            text(X + 230, Y + 540, 7, X + kCardRight);
        }
    }
    p.EndDoc();
}

void frmMeisi::Command1_Click()
{
    MsgBox(QStringLiteral("10枚印刷用の用紙を用いてください    "), Msg::OKOnly);
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!p) return;  // Cancel: nothing printed, nothing said
    preHozon();
    // A printer that fails shows the message every print shows; the window
    // and the program stay.
    runPrint(*p, [this](Printer& pr) { printCards(pr); });
}

void frmMeisi::Command2_Click() { Unload(); }
