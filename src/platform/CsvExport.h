// The steps of a window's CSV export: the save dialog (filter
// "csvﾌｧｲﾙ (*.csv)|*.csv"); a file that exists asks "そのファイルは存在します。
// 書き換えますか？" (title "上書確認"; No shows the dialog again); Cancel ends
// the export without a message. Then, with the wait pointer, the text is
// made and written; a failure shows the window's own message and nothing
// more, a success the note on replaced characters (when there is one) and
// the window's message of success.
#pragma once

#include <QString>
#include <functional>

class QWidget;

struct CsvExport {
    QString initDir;    // the folder the dialog opens in
    QString defaultExt; // added to a name typed without one (empty: none)
    QString failure;    // said when the file could not be written
    QString success;    // said when it was
};

// `write` makes the text and writes it to the path chosen (writeCsvFile);
// false when the file was not written, *note set to what is said before
// the success (empty: nothing).
void exportCsv(QWidget* parent, const CsvExport& how,
               const std::function<bool(const QString& path, QString* note)>& write);
