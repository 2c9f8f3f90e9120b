#include "frmiinGK.h"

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
    if (yomiKouza(rootFile("kouza.dat")) != ReadStatus::Ok) clearKouza();
    HenkouFlag = 0;
}

bool frmiinGK::hozon()
{
    return saveList({{rootFile("kouza.dat"), hozonKouza}});
}

void frmiinGK::openRenameDialog()
{
    frmMeibogk dlg(this);
    dlg.showModal();
}
