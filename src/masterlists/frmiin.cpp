#include "frmiin.h"

#include "Controls.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "frmMeibo.h"

#include <QFileInfo>
#include <QLabel>

const DefaultTekiyou kDefaultTekiyou[16] = {
    {"仕入", 1},     {"売上", 2},     {"現金", 3},       {"売掛金", 4},     {"買掛金", 5},   {"交通費", 6},
    {"通信費", 7},   {"給与", 8},     {"事務用品費", 9}, {"消耗品費", 10}, {"交際費", 11}, {"会議費", 12},
    {"水道光熱費", 13}, {"賃借料", 14}, {"リース料", 15}, {"雑費", 16},
};
const DefaultTy kDefaultTy[4] = {
    {"電気", 1, 13},
    {"水道", 2, 13},
    {"日払い給料", 3, 8},
    {"体験入店費", 4, 8},
};

frmiin::frmiin(QWidget* parent)
    : ListEditorFrame(parent),
      m_kanri(std::make_unique<NameIdList<qint32, 300>>(&SharedState::KanriCount, &SharedState::KanriName,
                                                        &SharedState::KanriId, &SharedState::IdKanri)),
      m_tekiyou(std::make_unique<NameIdList<qint16, 2000>>(&SharedState::TekiyouCount, &SharedState::TekiyouName,
                                                           &SharedState::TekiyouId, &SharedState::IdTekiyou))
{
    setBackColor(QColor(0, 255, 255));
}

frmiin::~frmiin() = default;

EditedList& frmiin::list() { return accountItems() ? *m_tekiyou : *m_kanri; }

void frmiin::hajime()
{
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
    auto& g = G();
    if (!accountItems()) {
        g.FilePath = rootFile("kanri.dat");
        if (yomiKanri() != ReadStatus::Ok) clearKanri();
        m_henkou = 0;
        return;
    }
    g.FilePath = rootFile("tekiyou.dat");
    const ReadStatus st = yomiTekiyou();
    if (st == ReadStatus::Damaged) clearTekiyou(); // a copy was kept and the user told; no defaults over it
    if (st == ReadStatus::Missing || !QFileInfo::exists(rootFile("ty.dat"))) {
        makeDefaults();
        return;
    }
    m_henkou = 0;
}

// Writes the defaults of whichever of tekiyou.dat and ty.dat is missing.
void frmiin::makeDefaults()
{
    auto& g = G();
    bool listSaved = true;
    if (!QFileInfo::exists(rootFile("tekiyou.dat"))) {
        clearTekiyou();
        g.TekiyouCount = 16;
        for (int i = 0; i < 16; ++i) {
            g.TekiyouName[i] = QString::fromUtf8(kDefaultTekiyou[i].name);
            g.TekiyouId[i] = kDefaultTekiyou[i].id;
        }
        g.FilePath = rootFile("tekiyou.dat");
        listSaved = hozonTekiyou();
        g.IdTekiyou += 20;
    }
    if (!QFileInfo::exists(rootFile("ty.dat"))) {
        clearTy();
        g.TyCount = 4;
        for (int i = 0; i < 4; ++i) {
            g.TyName[i] = QString::fromUtf8(kDefaultTy[i].name);
            g.TyId[i] = kDefaultTy[i].id;
            g.TyOya[i] = kDefaultTy[i].oya;
        }
        g.FilePath = rootFile("ty.dat");
        hozonTy();
        g.IdTy += 10;
    }
    g.FilePath = rootFile("ttid.dat");
    hozonTtid();
    // When the account items could not be written, closing asks to save them.
    m_henkou = listSaved ? 0 : 1;
}

bool frmiin::hozon()
{
    auto& g = G();
    bool ok;
    if (accountItems()) {
        g.FilePath = rootFile("tekiyou.dat");
        ok = hozonTekiyou();
    } else {
        g.FilePath = rootFile("kanri.dat");
        ok = hozonKanri();
    }
    g.FilePath = rootFile("ttid.dat");
    ok = hozonTtid() && ok;
    m_henkou = ok ? 0 : 1;
    return ok;
}

void frmiin::openRenameDialog()
{
    frmMeibo dlg(this);
    dlg.showModal();
}
