/*
 * Swaps the shared dialog handlers for lambdas that log each request, then answer it from the
 * front of a queue, so tests run without real dialogs. The constructor installs them and the
 * destructor puts the saved set back, so nested doubles must end in reverse order.
 */
#include "CommonDialogDouble.h"

CommonDialogDouble::CommonDialogDouble() : m_previous(commonDialogs())
{
    CommonDialogHandlers h;
    h.printer = [this](QWidget*, PrintOrientation orientation, std::optional<PaperKind> paper) -> std::shared_ptr<Printer> {
        printerRequests.push_back(orientation);
        printerPapers.push_back(paper);
        bool ok = true;
        if (!printerAnswers.empty()) {
            ok = printerAnswers.front();
            printerAnswers.pop_front();
        }
        // A cancelled request stays in the log but adds nothing to printers: answers false, true
        // give two requests and one printer.
        if (!ok) return nullptr;
        return newPrinter(orientation, paper);
    };
    h.defaultPrinter = [this]() -> std::shared_ptr<Printer> {
        ++defaultPrinterRequests;
        if (noDefaultPrinter) return nullptr;
        return newPrinter(PrintOrientation::Portrait);
    };
    h.save = [this](QWidget*, const FileDialogRequest& r) {
        saveRequests.push_back(r);
        if (saveAnswers.empty()) return QString();
        const QString a = saveAnswers.front();
        saveAnswers.pop_front();
        return a;
    };
    h.open = [this](QWidget*, const FileDialogRequest& r) {
        openRequests.push_back(r);
        if (openAnswers.empty()) return QString();
        const QString a = openAnswers.front();
        openAnswers.pop_front();
        return a;
    };
    commonDialogs() = h;
}

CommonDialogDouble::~CommonDialogDouble() { commonDialogs() = m_previous; }

std::shared_ptr<RecordingPrinter> CommonDialogDouble::newPrinter(PrintOrientation orientation, std::optional<PaperKind> paper)
{
    auto p = std::make_shared<RecordingPrinter>();
    p->setOrientation(orientation);
    if (paper) p->setPaperSize(*paper);
    // Read as each printer is made, so a later change leaves printers already handed out alone.
    if (printerFailAt > 0) p->failAt(printerFailAt);
    printers.push_back(p);
    return p;
}
