/*
 * Runs an export as one straight sequence: the path is settled first, then the caller's write
 * function does the work between two busy switches, and the messages come last.
 */
#include "CsvExport.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "MsgBox.h"

#include <QFileInfo>

void exportCsv(QWidget* parent, const CsvExport& how,
               const std::function<bool(const QString& path, QString* note)>& write)
{
    FileDialogRequest req;
    req.filter = QStringLiteral("csvﾌｧｲﾙ (*.csv)|*.csv");
    req.initDir = how.initDir;
    req.defaultExt = how.defaultExt;
    QString path;
    for (;;) {
        path = showSaveDialog(parent, req);
        if (path.isEmpty()) return;
        if (!QFileInfo::exists(path)) break;
        if (MsgBox(QStringLiteral("そのファイルは存在します。書き換えますか？"), Msg::YesNo | Msg::Question,
                   QStringLiteral("上書確認")) == Msg::Yes)
            break;
    }
    setBusy(true);
    QString note;
    const bool ok = write(path, &note);
    // Ended before any message opens, on failure as on success, so the busy state does not last
    // while a box waits for its answer.
    setBusy(false);
    if (!ok) {
        MsgBox(how.failure, Msg::OKOnly | Msg::Exclamation);
        return;
    }
    if (!note.isEmpty()) MsgBox(note, Msg::OKOnly | Msg::Information);
    MsgBox(how.success, Msg::OKOnly);
}
