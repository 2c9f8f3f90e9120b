/*
 * Edits the bank account list on top of the shared list frame. hajime reads kouza.dat into the
 * shared state and fills the rows, the frame then works on the account arrays through m_list, and
 * hozon writes the files that listFiles names.
 */
#include "frmiinGK.h"

#include "Controls.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "frmMeibogk.h"

#include <QLabel>

frmiinGK::frmiinGK(QWidget* parent)
    : ListEditorFrame(parent),
      m_list(std::make_unique<NameIdList<qint32, kKouzaMax - 1>>(&SharedState::KouzaCount, &SharedState::KouzaName,
                                                                 &SharedState::KouzaId, &SharedState::IdKouza))
{
    setBackColor(QColor(0, 0, 255));
}

frmiinGK::~frmiinGK() = default;

void frmiinGK::hajime()
{
    modosi();
    setWindowTitle(QStringLiteral("銀行登録"));
    Label2->setText(QStringLiteral(
        "新規で銀行を登録する場合は銀行名を下のテキストボックスに記入して挿入ボタンをクリックしてください。"));
    lstIre();
}

void frmiinGK::modosi()
{
    // A file that cannot be read gives an empty list, so no accounts of an earlier read stay in
    // memory. keepList comes last, so that what it keeps is the list as loaded.
    if (yomiKouza(rootFile("kouza.dat")) != ReadStatus::Ok) clearKouza();
    keepList();
}

std::vector<ListFileWrite> frmiinGK::listFiles() const { return {{rootFile("kouza.dat"), hozonKouza}}; }

bool frmiinGK::hozon() { return saveList(listFiles()); }

bool frmiinGK::confirmDeleteFirst(const QString& name)
{
    // The delete takes the account off the list only: the journal's entries
    // and the cash book's balances that name it stay, without its name.
    return askWhatTheDeleteLeaves(
        QStringLiteral("銀行口座「%1」を一覧から外します。この口座との仕訳と出納帳の残高は削除されずに残りますが、"
                       "仕訳の相手先に口座の名前が出なくなり、出納帳でこの口座を選べなくなります。")
            .arg(name));
}

void frmiinGK::openRenameDialog()
{
    frmMeibogk dlg(this);
    dlg.showModal();
}
