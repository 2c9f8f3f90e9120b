// Common dialogs: the printer dialog before a print, the save dialog of the
// CSV exports and the open dialog of the employee photo.
//
// Each goes through a replaceable handler (commonDialogs()), so tests answer
// with a double of the tests' own (their support code) instead of a real
// dialog. Once a real one closes, the clerk is back where he was, as after
// every window (FocusReturn.h).
//  - showPrinterDialog: presets the orientation (and, when given, the paper),
//    shows the printer dialog and returns the chosen printer, or nullptr on
//    Cancel (nothing is printed). The user can change both in the dialog.
//    Printing to a PDF file is one of the dialog's choices.
//  - defaultPrinter: the default printer without a dialog (window prints);
//    nullptr when no printer is installed (the caller then shows
//    kPrinterNotConnected).
//  - showSaveDialog / showOpenDialog: the full path chosen, or an empty text on
//    Cancel. The filter is given as the windows give it, pairs of
//    "text|pattern" joined by "|" (e.g. "csvﾌｧｲﾙ (*.csv)|*.csv"). The save
//    dialog does not ask about overwriting; the windows ask their own question.
#pragma once

#include "Printer.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

struct FileDialogRequest {
    QString filter;        // "text|pattern|text|pattern..."; empty = all files
    QString fileName;      // proposed name (empty: none)
    QString initDir;       // folder shown first (empty: the dialog's choice)
    QString defaultExt;    // added to a name typed without extension (empty: none)
    QString title;         // empty: the dialog's own title
};

struct CommonDialogHandlers {
    std::function<std::shared_ptr<Printer>(QWidget* parent, PrintOrientation orientation,
                                           std::optional<PaperKind> paper)>
        printer;
    std::function<std::shared_ptr<Printer>()> defaultPrinter;
    std::function<QString(QWidget* parent, const FileDialogRequest& request)> save;
    std::function<QString(QWidget* parent, const FileDialogRequest& request)> open;
};

// The handlers in use (the real dialogs unless a test replaced them).
CommonDialogHandlers& commonDialogs();
// The real dialogs.
CommonDialogHandlers realCommonDialogs();

std::shared_ptr<Printer> showPrinterDialog(QWidget* parent, PrintOrientation orientation);
std::shared_ptr<Printer> showPrinterDialog(QWidget* parent, PrintOrientation orientation, PaperKind paper);
std::shared_ptr<Printer> defaultPrinter();
QString showSaveDialog(QWidget* parent, const FileDialogRequest& request);
QString showOpenDialog(QWidget* parent, const FileDialogRequest& request);

// The filter as QFileDialog takes it: entries joined by ";;", each text
// followed by its pattern in brackets unless it already names it
// ("csvﾌｧｲﾙ (*.csv)|*.csv" -> "csvﾌｧｲﾙ (*.csv)", "All|*.*" -> "All (*.*)").
QString qtFileFilter(const QString& filter);

// The folder a file dialog starts in: `dir` itself, or, when it does not
// exist (a Documents folder that was never made), its nearest existing
// parent. A missing start folder would otherwise be offered as a file name.
QString fileDialogStartFolder(const QString& dir);
