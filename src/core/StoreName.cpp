/*
 * Decides which names may serve as a store's folder. The strict check returns the first fault it
 * meets, and the checks for older data reduce a name to its folder form, mask the characters they
 * tolerate and hand the result to that same check. A tightening of the strict rule therefore
 * reaches older names and folder moves too.
 */
#include "StoreName.h"

#include <QRegularExpression>

bool isRootOwnFileName(const QString& name)
{
    for (const char* r : kRootOwnFiles)
        if (name.compare(QLatin1String(r), Qt::CaseInsensitive) == 0) return true;
    // The digits either run together or follow two single blanks, so "mt20245.dat" and "mt 2024
    // 5.dat" match but "mt2024 5.dat" does not.
    static const QRegularExpression month(QStringLiteral("^mt([0-9]+| [0-9]+ [0-9]+)\\.dat$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return month.match(name).hasMatch();
}

bool isRootOwnFolderName(const QString& name)
{
    for (const char* r : kRootOwnFolders)
        if (name.compare(QLatin1String(r), Qt::CaseInsensitive) == 0) return true;
    return false;
}

StoreNameFault storeNameFault(const QString& name)
{
    if (name.isEmpty()) return StoreNameFault::Empty;
    if (name == QLatin1String(".") || name == QLatin1String("..")) return StoreNameFault::DotName;
    if (name.startsWith(u'.')) return StoreNameFault::LeadingDot;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return StoreNameFault::ControlCharacter;
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) return StoreNameFault::ForbiddenCharacter;
    }
    if (name.endsWith(u' ') || name.endsWith(QChar(0x3000)) || name.endsWith(u'.'))
        return StoreNameFault::TrailingBlankOrDot;
    if (isRootOwnFolderName(name)) return StoreNameFault::RootFolder;
    if (isRootOwnFileName(name)) return StoreNameFault::RootFile;
    // The limit counts bytes, not characters: at three bytes a kanji, 85 of them fit and 86 make
    // 258.
    if (name.toUtf8().size() > 255) return StoreNameFault::TooLong;
    return StoreNameFault::None;
}

QString olderStoreFolderName(const QString& name)
{
    const QStringView endings(kOlderStoreNameEndings);
    QString folder = name;
    while (!folder.isEmpty() && endings.contains(folder.back())) folder.chop(1);
    // Nothing left but the endings: the name as it is ("." "..", blanks).
    return folder.isEmpty() ? name : folder;
}

StoreNameFault olderStoreNameFault(const QString& name)
{
    const QStringView characters(kOlderStoreNameCharacters);
    QString rest = olderStoreFolderName(name);
    if (rest == name && !rest.isEmpty() && QStringView(kOlderStoreNameEndings).contains(rest.back()))
        return storeNameFault(name);
    // The underscore passes the strict rule and is one byte like the character it replaces, so the
    // length check is unaffected: "店:1" is judged as "店_1".
    for (QChar& c : rest)
        if (characters.contains(c)) c = u'_';
    return storeNameFault(rest);
}

StoreNameFault olderStoreFolderNameFault(const QString& folderName)
{
    // A store may be named "本店.", but its folder is "本店", so a folder name that still has such an
    // ending is refused.
    if (olderStoreFolderName(folderName) != folderName) return StoreNameFault::TrailingBlankOrDot;
    return olderStoreNameFault(folderName);
}

bool isProgramOwnName(const QString& name) { return name.startsWith(QLatin1String(".lumora"), Qt::CaseInsensitive); }

bool isMovableStoreFolderName(const QString& folderName)
{
    if (!folderName.startsWith(u'.')) return olderStoreFolderNameFault(folderName) == StoreNameFault::None;
    // The length is tested with the dot on, since the check below sees the name one byte shorter.
    if (isProgramOwnName(folderName) || folderName.toUtf8().size() > 255) return false;
    // Hidden by its dot, it is none of the root's own folders and files.
    switch (olderStoreFolderNameFault(folderName.mid(1))) {
    case StoreNameFault::None:
    case StoreNameFault::RootFolder:
    case StoreNameFault::RootFile: return true;
    default: return false;
    }
}
