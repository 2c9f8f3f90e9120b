// CommonDialogDouble: the common dialogs for tests. While an instance lives
// it answers every dialog from its script and records what was asked; the
// real dialogs (or the previous double) come back when it goes.
//  - printer dialog: the next scripted answer (true = OK, false = Cancel),
//    OK when the script is empty; OK hands out a new RecordingPrinter with
//    the preset orientation and paper (failing at operation printerFailAt
//    when that is set).
//  - default printer: a new RecordingPrinter, or nullptr with noDefaultPrinter.
//  - save / open dialog: the next scripted path; "" (or an empty script) is
//    Cancel.
#pragma once

#include "CommonDialog.h"
#include "PrinterRecording.h"

#include <deque>
#include <memory>
#include <vector>

class CommonDialogDouble {
public:
    CommonDialogDouble();
    ~CommonDialogDouble();
    CommonDialogDouble(const CommonDialogDouble&) = delete;
    CommonDialogDouble& operator=(const CommonDialogDouble&) = delete;

    std::deque<bool> printerAnswers;
    std::deque<QString> saveAnswers;
    std::deque<QString> openAnswers;
    int printerFailAt = 0;
    bool noDefaultPrinter = false;

    // What was asked.
    std::vector<PrintOrientation> printerRequests;
    std::vector<std::optional<PaperKind>> printerPapers; // paper preset per printer dialog
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FileDialogRequest> openRequests;
    int defaultPrinterRequests = 0;
    // Every printer handed out, in order.
    std::vector<std::shared_ptr<RecordingPrinter>> printers;
    RecordingPrinter* lastPrinter() const { return printers.empty() ? nullptr : printers.back().get(); }

private:
    std::shared_ptr<RecordingPrinter> newPrinter(PrintOrientation orientation, std::optional<PaperKind> paper = {});
    CommonDialogHandlers m_previous;
};
