#include "StoreFolders.h"

#include "Paths.h"
#include "RecordCodec.h"
#include "SharedState.h"

#include <QFileInfo>

QString storeNameProblem(const QString& name, int selfIdx)
{
    switch (storeNameFault(name)) {
    case StoreNameFault::None: break;
    case StoreNameFault::Empty: return QStringLiteral("店舗名を入力してください。");
    case StoreNameFault::DotName: return QStringLiteral("「%1」は店舗名に使えません。").arg(name);
    // A name beginning with a dot is hidden, and the program's own (its
    // commit record, its temporary files) begin so: the saves, the backup
    // and the recovery would take such a folder for one of them.
    case StoreNameFault::LeadingDot: return QString::fromUtf8(storeFolderNameRefused);
    case StoreNameFault::ControlCharacter: return QStringLiteral("店舗名に制御文字は使えません。");
    case StoreNameFault::ForbiddenCharacter:
        return QStringLiteral("店舗名に次の文字は使えません。\r/ \\ : * ? \" < > |");
    case StoreNameFault::TrailingBlankOrDot: return QStringLiteral("店舗名の最後に空白やピリオドは使えません。");
    case StoreNameFault::RootFolder:
        return QStringLiteral("「%1」はデータ用のフォルダ名なので店舗名に使えません。").arg(name);
    // A folder under the name of a file the root keeps, there yet or not,
    // would make every save of that file fail.
    case StoreNameFault::RootFile:
        return QStringLiteral("「%1」はデータのファイル名なので店舗名に使えません。").arg(name);
    case StoreNameFault::TooLong:
        return QStringLiteral("店舗名が長すぎます。フォルダ名に使えるのは255バイト（全角で85文字）までです。");
    }
    const auto& g = G();
    // A file of the root (ttid.dat, misena.dat) or a link can never be a
    // store folder. A folder is the rename's own test; a new store takes
    // over a folder left behind by a deleted store.
    const QFileInfo there(dataRoot() + name);
    if (there.isSymLink() || (there.exists() && !there.isDir()))
        return QStringLiteral("データのフォルダに「%1」という名前のファイルが既にあるため、店舗名に使えません。").arg(name);
    for (int i = 0; i < g.TenpoCount && i < static_cast<int>(g.TenpoName.size()); ++i) {
        if (i == selfIdx) continue;
        const QString& other = g.TenpoName[static_cast<size_t>(i)];
        if (other != name && other.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("大文字と小文字の違いだけの店舗「%1」があります。同じフォルダになるため使えません。")
                .arg(other);
    }
    return QString();
}

bool createStoreFolder(const QString& name, QString* why)
{
    const QString path = storeFolderFor(name);
    if (path.isEmpty()) {
        if (why) *why = QString::fromUtf8(storeFolderNameRefused);
        return false;
    }
    // A folder left behind by a deleted store of the same name is used again.
    const FolderMade made = makeFolderInDataFolder(path);
    if (why && !made.ok()) *why = made.reason();
    return made.ok();
}

QString storeFolderRenameProblem(const QString& oldName, const QString& newName)
{
    const QString from = storeFolderFor(oldName);
    const QString to = storeFolderFor(newName);
    auto problem = [](const QString& why) {
        return QStringLiteral("店舗のフォルダの名前を変更できませんでした。") + "\r" + why + "\r" +
               QStringLiteral("店舗名は変更していません。");
    };
    if (from.isEmpty() || to.isEmpty()) return problem(QStringLiteral("店舗名がフォルダ名として使えません。"));
    // A store kept from older data under a name the rule refuses: its folder
    // is used as it is, but a save renames only between two names the rule
    // takes (a start finishes no other).
    if (storeNameFault(oldName) != StoreNameFault::None)
        return problem(QStringLiteral("店舗「%1」の今の名前は店舗のフォルダ名に使えない名前のため、"
                                      "そのフォルダの名前は変えられません。")
                           .arg(oldName));
    if (!QFileInfo(from).isDir()) return problem(QStringLiteral("店舗「%1」のフォルダがありません。").arg(oldName));
    // On a file system that ignores case, a new name differing only in case
    // finds the store's own folder: that is no clash.
    if (QFileInfo::exists(to) && QFileInfo(to).canonicalFilePath() != QFileInfo(from).canonicalFilePath())
        return problem(QStringLiteral("「%1」という名前のフォルダが既にあります。").arg(newName));
    return QString();
}
