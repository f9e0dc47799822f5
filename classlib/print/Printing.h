#pragma once
// Printing: a page setup, the page-setup and print dialogs, and a Graphics for one printed page
// that goes to the printer when it is released. The Graphics works in points (72 per inch) and
// draws at the printer's full resolution.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/core/Ref.h"
#include "classlib/picture/Graphics.h"

class QPrinter;
class QPainter;

namespace classlib {

class PaintRecording;

class PrinterSetup {
public:
    PrinterSetup();
    ~PrinterSetup();
    // Shows the page-setup dialog; true when confirmed.
    bool PageSetupDialog();
    QPrinter& Printer() { return *printer_; }
    // The job prints on this printer, as the dialogs left it, and keeps it while the page lives.
    const std::shared_ptr<QPrinter>& SharedPrinter() const { return printer_; }

private:
    std::shared_ptr<QPrinter> printer_;
};

// One printed page. What is drawn on it is kept and printed when it is released: once where the
// printer makes the copies itself, else once for every copy asked for.
class PrinterGraphics : public Graphics {
public:
    // painter is active on printer.
    PrinterGraphics(std::shared_ptr<QPrinter> printer, std::unique_ptr<QPainter> painter,
        std::unique_ptr<PaintRecording> page, int width, int height, double scale);
    ~PrinterGraphics() override;

private:
    bool PrintCopies();

    std::shared_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PaintRecording> page_;
};

// The order in which the pages of a job (numbered from 0) print when its copies are made by
// printing them again: collated, one whole copy after another (0 1 0 1); otherwise each page as
// many times over before the next (0 0 1 1).
std::vector<int> PagesForCopies(int pages, int copies, bool collate);

// Shows the print dialog for the setup; the page's Graphics, or nil when cancelled.
Ref<Graphics> OpenPrinterDialog(PrinterSetup& setup);

// The dialogs, behind a service (Services().printDialogs): the real one shows Qt's dialogs (and
// answers "cancel" where nobody can see them); a test one answers in-process.
class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    virtual bool PageSetup(QPrinter& printer) = 0;
    virtual bool Print(QPrinter& printer) = 0;
    // Whether the printer chosen in the print dialog makes the copies asked for itself (a
    // spooler does; a PDF file does not).
    virtual bool PrinterMakesCopies(const QPrinter& printer);
    // The page has gone to the printer (its Graphics was released).
    virtual void PageSent(const QPrinter& /*printer*/) {}
};

} // namespace classlib
