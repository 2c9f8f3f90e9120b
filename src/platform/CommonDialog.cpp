/*
 * Turns the program's own requests into Qt's printer and file dialogs and hands back a printer or
 * a path. A caller enters through one of the show functions or defaultPrinter, which look up their
 * handler in one shared set, filled with the real dialogs on first use. The real dialogs run
 * modally through one helper that notes the clerk's place before and returns there after. An empty
 * handler gives a null printer or an empty path, the same answer as Cancel.
 */
#include "CommonDialog.h"

#include "FocusReturn.h"
#include "PrinterQt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

QString qtFileFilter(const QString& filter)
{
    if (filter.isEmpty()) return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Only whole pairs are taken here: "A|*.a|B" gives one entry and leaves "B" for the line after
    // the loop.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString text = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed();
        // Qt separates the patterns of one entry with spaces, so "*.jpg;*.bmp" becomes "*.jpg
        // *.bmp".
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << (text.contains(QLatin1Char('(')) && text.contains(pattern) ? text
                                                                               : text + " (" + pattern + ")");
    }
    // An odd last part has no pattern of its own and goes in as it stands; the empty part after a
    // trailing "|" is dropped.
    if (parts.size() % 2 == 1 && !parts.last().trimmed().isEmpty()) entries << parts.last().trimmed();
    return entries.join(QStringLiteral(";;"));
}

QString fileDialogStartFolder(const QString& dir)
{
    if (dir.isEmpty()) return dir;
    QString d = QDir::cleanPath(dir);
    // Climbs one level at a time: with "/home/a/Documents" missing, "/home/a" is tried next. A
    // path naming a file also ends at its folder.
    while (!QFileInfo(d).isDir()) {
        const QString up = QFileInfo(d).absolutePath();
        // A root is its own parent, so without this test a missing drive would loop forever.
        if (up == d) return QString();
        d = up;
    }
    return d;
}

namespace {
// A common dialog shown modally; the clerk back where he was once it
// closes, as after every window (FocusReturn.h).
int execBackWhereTheClerkWas(QDialog& dialog)
{
    // Taken before exec(), because the dialog moves the focus as it opens.
    const ClerkPlace from = clerkPlace();
    const int answer = dialog.exec();
    returnTo(from, true);
    return answer;
}

std::shared_ptr<Printer> realPrinterDialog(QWidget* parent, PrintOrientation orientation, std::optional<PaperKind> paper)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Without a paper the printer keeps its own page size. B5 means the JIS size, and a kind other
    // than A3 and B5 gives A4.
    if (paper) {
        const QPageSize::PageSizeId id = *paper == PaperKind::A3   ? QPageSize::A3
                                         : *paper == PaperKind::B5 ? QPageSize::JisB5
                                                                   : QPageSize::A4;
        printer->setPageSize(QPageSize(id));
    }
    printer->setPageOrientation(orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    // The dialog writes the user's choices into this same printer, which is why it is handed on
    // only after acceptance; on Cancel the unique_ptr deletes it.
    QPrintDialog dialog(printer.get(), parent);
    if (execBackWhereTheClerkWas(dialog) != QDialog::Accepted) return nullptr;
    return std::make_shared<QtPrinter>(std::move(printer));
}

std::shared_ptr<Printer> realDefaultPrinter()
{
    // A QPrinter can be built even with no printer installed, so its absence has to be asked for
    // separately.
    if (QPrinterInfo::defaultPrinter().isNull()) return nullptr;
    return std::make_shared<QtPrinter>(std::make_unique<QPrinter>(QPrinter::HighResolution));
}

QString runFileDialog(QWidget* parent, const FileDialogRequest& req, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, req.title, fileDialogStartFolder(req.initDir), qtFileFilter(req.filter));
    dialog.setAcceptMode(mode);
    // Saving may name a file that does not exist yet; opening needs an existing one.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!req.defaultExt.isEmpty()) dialog.setDefaultSuffix(req.defaultExt);
    if (!req.fileName.isEmpty()) dialog.selectFile(req.fileName);
    if (execBackWhereTheClerkWas(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().first();
}
} // namespace

CommonDialogHandlers realCommonDialogs()
{
    CommonDialogHandlers h;
    h.printer = realPrinterDialog;
    h.defaultPrinter = realDefaultPrinter;
    h.save = [](QWidget* p, const FileDialogRequest& r) { return runFileDialog(p, r, QFileDialog::AcceptSave); };
    h.open = [](QWidget* p, const FileDialogRequest& r) { return runFileDialog(p, r, QFileDialog::AcceptOpen); };
    return h;
}

CommonDialogHandlers& commonDialogs()
{
    // Returned by reference, so a handler assigned through it serves every later call.
    static CommonDialogHandlers handlers = realCommonDialogs();
    return handlers;
}

std::shared_ptr<Printer> showPrinterDialog(QWidget* parent, PrintOrientation orientation)
{
    return commonDialogs().printer ? commonDialogs().printer(parent, orientation, std::nullopt) : nullptr;
}

std::shared_ptr<Printer> showPrinterDialog(QWidget* parent, PrintOrientation orientation, PaperKind paper)
{
    return commonDialogs().printer ? commonDialogs().printer(parent, orientation, paper) : nullptr;
}

std::shared_ptr<Printer> defaultPrinter()
{
    return commonDialogs().defaultPrinter ? commonDialogs().defaultPrinter() : nullptr;
}

QString showSaveDialog(QWidget* parent, const FileDialogRequest& request)
{
    return commonDialogs().save ? commonDialogs().save(parent, request) : QString();
}

QString showOpenDialog(QWidget* parent, const FileDialogRequest& request)
{
    return commonDialogs().open ? commonDialogs().open(parent, request) : QString();
}
