/*
 * Runs one list editor over two shared tables, the managers or the account items. hajime fixes the
 * mode, loads the matching file through modosi, sets the texts and fills the rows; from then on
 * that mode decides which list, file, writer and messages the other overrides hand to the
 * ListEditorFrame base. The names and IDs live in the shared state, so reading a file replaces
 * what other windows see too.
 */
#include "frmiin.h"

#include "Controls.h"
#include "DefaultLists.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "frmMeibo.h"

#include <QLabel>

frmiin::frmiin(QWidget* parent)
    : ListEditorFrame(parent),
      m_kanri(std::make_unique<NameIdList<qint32, kKanriMax - 1>>(&SharedState::KanriCount, &SharedState::KanriName,
                                                                  &SharedState::KanriId, &SharedState::IdKanri)),
      m_tekiyou(std::make_unique<NameIdList<qint16, kTekiyouMax - 1>>(
          &SharedState::TekiyouCount, &SharedState::TekiyouName, &SharedState::TekiyouId, &SharedState::IdTekiyou))
{
    setBackColor(QColor(0, 255, 255));
}

frmiin::~frmiin() = default;

EditedList& frmiin::list() { return accountItems() ? *m_tekiyou : *m_kanri; }

void frmiin::hajime()
{
    // Any TourokuMode but 2 means managers. The mode is copied before modosi, which already
    // depends on it, and later changes to the shared value do not switch an open window.
    m_mode = G().TourokuMode == 2 ? 2 : 1;
    modosi();
    if (accountItems()) {
        setWindowTitle(QStringLiteral("勘定科目登録"));
        Label2->setText(QStringLiteral("新規で勘定科目を登録する場合は勘定科目名を下のテキストボックスに記入して挿入ボタンを"
                                       "クリックしてください。"));
    } else {
        setWindowTitle(QStringLiteral("管理者登録"));
        Label2->setText(QStringLiteral("新規で管理者を登録する場合は管理者名を下のテキストボックスに記入して挿入ボタンを"
                                       "クリックしてください。"));
    }
    lstIre();
}

QString frmiin::saveQuestion() const
{
    return accountItems() ? QStringLiteral("勘定科目に変更があります。保存しますか？")
                          : QStringLiteral("管理者名簿に変更があります。保存しますか？");
}

void frmiin::modosi()
{
    if (!accountItems()) {
        // A missing and a damaged file end alike here, with an empty list; managers have no
        // defaults.
        if (yomiKanri(rootFile("kanri.dat")) != ReadStatus::Ok) clearKanri();
        keepList();
        return;
    }
    const ReadStatus st = yomiTekiyou(rootFile("tekiyou.dat"));
    if (st == ReadStatus::Damaged) clearTekiyou(); // a copy was kept and the user told; no defaults over it
    // A missing ty.dat leads here even when the account items were read well: with tekiyou.dat
    // present, makeDefaults then ends in keepList.
    if (st == ReadStatus::Missing || pathMissing(rootFile("ty.dat"))) {
        makeDefaults();
        return;
    }
    keepList();
}

// Writes the defaults of whichever of tekiyou.dat and ty.dat is missing.
void frmiin::makeDefaults()
{
    const DefaultListsResult r = makeDefaultLists();
    // When the account items could not be written, no file holds them:
    // closing asks to save them.
    if (r.tekiyouWritten || !pathMissing(rootFile("tekiyou.dat"))) keepList();
    else forgetList();
}

std::vector<ListFileWrite> frmiin::listFiles() const
{
    if (accountItems()) return {{rootFile("tekiyou.dat"), hozonTekiyou}};
    return {{rootFile("kanri.dat"), hozonKanri}};
}

bool frmiin::hozon() { return saveList(listFiles()); }

bool frmiin::confirmDeleteFirst(const QString& name)
{
    // The delete takes the entry off the list only: what names its ID stays,
    // without its name.
    const QString what =
        accountItems()
            ? QStringLiteral("勘定科目「%1」を一覧から外します。この科目で入力した仕訳は削除されずに残りますが、"
                             "仕訳に科目の名前が出なくなり、この科目に付けた補助科目も選べなくなります。")
            : QStringLiteral("管理者「%1」を一覧から外します。日報でこの人を担当に選んだ日の記録は削除されずに残りますが、"
                             "日報の担当に名前が出なくなります。");
    return askWhatTheDeleteLeaves(what.arg(name));
}

QString frmiin::deleteRefusal(int idx) const
{
    // The index is checked before id(idx) reads the list. Managers, an index outside the list and
    // items not booked by ID all give an empty text, meaning no refusal.
    if (!accountItems() || idx < 0 || idx >= m_tekiyou->count() || !isBookedItem(m_tekiyou->id(idx))) return {};
    return QStringLiteral("「%1」は日報から作る仕訳（売上・売掛金・買掛金）と売掛用お客様の登録に使う勘定科目のため、"
                          "削除できません。名前の変更と並べ替えはできます。")
        .arg(m_tekiyou->name(idx));
}

void frmiin::openRenameDialog()
{
    frmMeibo dlg(this);
    dlg.showModal();
}
