// What the user is told of a save and of a start's finish of one, and the
// advice for what kept a start from ending a save record.
#include "AtomicSaveParts.h"

#include <cerrno>

namespace savework {

// Like the builders after it, this fills its markers in one arg() call. Qt then replaces %1 and %2
// together, so a path that itself contains "%2" is shown as it is; chained calls would put the
// reason into the path.
QString notPutInPlace(const QByteArray& path, int err)
{
    return QStringLiteral("%1 を保存の前か後の内容にそろえられませんでした%2").arg(shown(path), why(err));
}
QString notRemoved(const QByteArray& path, int err)
{
    return QStringLiteral("保存の途中のファイル %1 を取り除けませんでした%2").arg(shown(path), why(err));
}
QString notLookedAt(const QByteArray& path, int err)
{
    return QStringLiteral("%1 を確かめられませんでした%2").arg(shown(path), why(err));
}
// Record::open uses this when fsync fails on the folder rather than on the record: the bytes may
// be on the disk while the record's name in the folder is not yet sure to outlast a crash.
QString notFlushed(const QByteArray& folder, int err)
{
    return QStringLiteral("フォルダ %1 をディスクに書き込めませんでした%2").arg(shown(folder), why(err));
}
QString recordNotRemoved(const QByteArray& record, int err)
{
    return QStringLiteral("保存の記録 %1 を取り除けませんでした%2").arg(shown(record), why(err));
}
QString notOpened(const QByteArray& folder, int err)
{
    return QStringLiteral("フォルダ %1 を開けませんでした%2").arg(shown(folder), why(err));
}

// Takes no error code, since the cause is a record already standing: Record::open creates it with
// O_EXCL and comes here on EEXIST. Only a restart helps, so the text asks for one.
QString pendingSaveError(const QByteArray& record)
{
    return QStringLiteral("保存の途中の記録 %1 が残っているため、保存できません。"
                          "Lumora を終了して、もう一度起動してください。起動のときに、その保存を終わらせます")
        .arg(shown(record));
}

QString notAFile(const QByteArray& path)
{
    return QStringLiteral("%1 はファイルではありません").arg(shown(path));
}

// A move names both folders. A replacement names only e.to, because e.from is a temporary file the
// user never chose.
QString notMade(const Entry& e, int err)
{
    if (e.move)
        return QStringLiteral("フォルダ %1 の名前を %2 に変えられませんでした%3").arg(shown(e.from), shown(e.to), why(err));
    return QStringLiteral("%1 を新しい内容に置き換えられませんでした%2").arg(shown(e.to), why(err));
}

QString notPutBack(const QByteArray& path, int err)
{
    return QStringLiteral("%1 を保存の前の内容に戻せませんでした%2").arg(shown(path), why(err));
}

} // namespace savework

using namespace savework;

namespace {

// What stands for the next start once the save is over, as the user reads
// it after what failed.
QString whatStands(const SaveOutcome& out)
{
    // There is no default label, so a compiler that checks switches over enums can point out an
    // end added later. Saved and NotSaved break out to the recordLeft test below; Pending adds
    // nothing, even with recordLeft set.
    switch (out.end) {
    case SaveOutcome::End::StartFinishes:
        return QStringLiteral("この保存は、次に Lumora を起動したときに最後まで終わらせます"
                              "（保存した内容になります）。それまで、ほかの保存はできません");
    case SaveOutcome::End::StartUndoes:
        return QStringLiteral("この保存は、次に Lumora を起動したときに、すべて元に戻します"
                              "（保存の前の内容になります）。それまで、ほかの保存はできません");
    case SaveOutcome::End::StartFinishesOrUndoes:
        return QStringLiteral("この保存は、次に Lumora を起動したときに、最後まで終わらせるか、すべて元に戻します"
                              "（どちらになるかは、ディスクに残った記録によります）。"
                              "それまで、ほかの保存はできません");
    case SaveOutcome::End::Pending: return QString();
    case SaveOutcome::End::Saved:
    case SaveOutcome::End::NotSaved:
        break;
    }
    return out.recordLeft ? QStringLiteral("保存の途中の記録を残しました。Lumora を終了して、もう一度起動してください。"
                                           "それまで、ほかの保存もできません")
                          : QString();
}

} // namespace

QString saveOutcomeReason(const SaveOutcome& out)
{
    // Works on a copy, so the outcome keeps its own list. What failed comes first and what the
    // next start will do comes last. With no troubles and nothing standing, the result is empty,
    // which saveOutcomeMessage relies on.
    QStringList lines = out.troubles;
    if (const QString stands = whatStands(out); !stands.isEmpty()) lines << stands;
    return lines.join(QStringLiteral("\r"));
}

QString saveOutcomeMessage(const SaveOutcome& out, const QString& path)
{
    const QString reason = saveOutcomeReason(out);
    const QString file = QDir::toNativeSeparators(path);
    switch (out.end) {
    // The message is empty here even when the reason is not; a caller that wants to tell the user
    // about a pending save has to take saveOutcomeReason.
    case SaveOutcome::End::Pending: return QString();
    case SaveOutcome::End::Saved:
        // A save can succeed and still have something to tell: with no troubles but recordLeft
        // set, the reason is the request to restart, so the message is not empty.
        return reason.isEmpty() ? QString() : QStringLiteral("保存しましたが、次のことができませんでした。\r") + reason;
    case SaveOutcome::End::NotSaved:
        return QStringLiteral("ファイル %1 に書き込めませんでした。\r(%2)\rデータは保存されていません。").arg(file, reason);
    case SaveOutcome::End::StartFinishes:
    case SaveOutcome::End::StartUndoes:
    case SaveOutcome::End::StartFinishesOrUndoes:
        break;
    }
    // Says neither saved nor lost, as the next start decides. The reason is never empty here,
    // since whatStands gives a sentence for each of these three ends.
    return QStringLiteral("ファイル %1 の保存を終えられませんでした。\r(%2)").arg(file, reason);
}

QString interruptedSaveMessage(const InterruptedSaveResult& result)
{
    // An empty result means there is nothing to show; every outcome but Failed gives one.
    if (result.outcome != InterruptedSave::Failed) return QString();
    QString m = QStringLiteral("前回、保存の途中で Lumora が終了していました。"
                               "その保存を終わらせるときに、次のことができませんでした。\r%1")
                    .arg(result.left.join(QStringLiteral("\r")));
    if (result.recordKept) m += QStringLiteral("\r保存の記録は残してあります。");
    return m;
}

namespace {

// The advice for the permissions `denied` wants, each folder and file named.
QStringList accessWanted(const DeniedAccess& denied)
{
    auto named = [](const QStringList& paths) {
        QStringList shownPaths;
        for (const QString& p : paths) shownPaths << QDir::toNativeSeparators(p);
        return shownPaths.join(QStringLiteral("、"));
    };
    QStringList todo;
    if (!denied.folders.isEmpty())
        todo << QStringLiteral("フォルダ %1 を読み書きする権限がありません。"
                               "Lumora を使う利用者が、そのフォルダを読み書きできるようにしてください。")
                    .arg(named(denied.folders));
    // Kept apart from folders because write access to a folder does not settle it: a file's owner
    // or an attribute such as immutable can still block the change.
    if (!denied.files.isEmpty())
        todo << QStringLiteral("ファイル %1 を変える権限がありません（そのフォルダには書き込めます）。"
                               "Lumora を使う利用者が、そのファイルを変えられるようにしてください"
                               "（ファイルの持ち主と属性を確かめてください）。")
                    .arg(named(denied.files));
    return todo;
}

} // namespace

QString saveRecordRemedy(const std::vector<int>& errors, const QString& recordPath, bool recordKept,
                         RecordTrouble about, const DeniedAccess& denied)
{
    // Flags rather than a text per error, so repeated causes give one piece of advice, in a fixed
    // order. For example, EACCES, EIO, EACCES sets permission and disk, giving two lines before
    // the restart advice. Any code not listed, 0 included, counts as other.
    bool readOnly = false, permission = false, room = false, disk = false, other = false;
    for (const int err : errors) {
        if (err == EROFS) readOnly = true;
        else if (err == EACCES || err == EPERM) permission = true;
        else if (err == ENOSPC || err == EDQUOT) room = true;
        else if (err == EIO || err == ENXIO || err == ENODEV || err == EUCLEAN) disk = true;
        else other = true;
    }
    // For display only. The folder is cut from recordPath instead, where the separator is still
    // "/".
    const QString record = QDir::toNativeSeparators(recordPath);
    QStringList todo;
    if (readOnly) todo << QStringLiteral("ドライブが読み取り専用になっています。書き込めるようにしてください。");
    if (permission) {
        // The stage decides what needs access: reading needs the record itself, setting it aside
        // needs its folder, since a rename writes to the folder. Only otherwise are the denied
        // paths used, with a general sentence when none were collected.
        if (about == RecordTrouble::Reading)
            todo << QStringLiteral("保存の記録 %1 を読む権限がありません。"
                                   "Lumora を使う利用者が、そのファイルを読めるようにしてください。")
                        .arg(record);
        else if (about == RecordTrouble::SettingAside)
            todo << QStringLiteral("保存の記録があるフォルダ %1 に書き込む権限がありません。"
                                   "Lumora を使う利用者が、そのフォルダに書き込めるようにしてください。")
                        .arg(QDir::toNativeSeparators(recordPath.left(recordPath.lastIndexOf(u'/'))));
        else if (denied.folders.isEmpty() && denied.files.isEmpty())
            todo << QStringLiteral("名前を挙げたファイルやフォルダを読み書きする権限がありません。"
                                   "Lumora を使う利用者が、それを読み書きできるようにしてください。");
        else
            todo << accessWanted(denied);
    }
    if (room) todo << QStringLiteral("ディスクに空きがありません。不要なファイルを消して空きを作ってください。");
    if (disk) todo << QStringLiteral("ディスクかその接続に問題があります。ディスクとその接続を確かめてください。");
    // Except when reading, this text points to files "named" without naming them, so it has to be
    // shown together with the messages that do.
    if (other)
        todo << (about == RecordTrouble::Reading
                     ? QStringLiteral("保存の記録 %1 を確かめてください。").arg(record)
                     : QStringLiteral("名前を挙げたファイルやフォルダを確かめてください。"));
    // With no record left there is no save to finish and nothing to rename, so the advice ends
    // with the restart.
    if (!recordKept) {
        todo << QStringLiteral("それから、もう一度起動してください。");
        return todo.join(QStringLiteral("\r"));
    }
    todo << QStringLiteral("それから、もう一度起動してください。起動のときに、その保存を終わらせます。");
    // Renaming works because readRecordFile looks for kRecordName alone and takes a missing file
    // as no record.
    todo << QStringLiteral("直せないときは、保存の記録 %1 の名前を変えて脇に置けば、Lumora はその記録に触れずに"
                           "起動します。その保存は途中のまま残り、記録が名前を挙げる保存の途中のファイルも残ります。")
                .arg(record);
    return todo.join(QStringLiteral("\r"));
}

