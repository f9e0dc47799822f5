#pragma once
// Printing: a page setup, the page-setup and print dialogs, and a Graphics for one printed page
// that goes to the printer when it is released. The Graphics works in points (72 per inch) and
// draws at the printer's full resolution.

#include <functional>
#include <memory>
#include <string>

#include "classlib/core/Ref.h"
#include "classlib/picture/Graphics.h"

class QPrinter;
class QPainter;

namespace classlib {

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

// One printed page. Its pictures are printed when it is released.
class PrinterGraphics : public Graphics {
public:
    PrinterGraphics(std::shared_ptr<QPrinter> printer, std::unique_ptr<QPainter> painter, int width, int height,
        double scale);
    ~PrinterGraphics() override;

private:
    std::shared_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};

// Shows the print dialog for the setup; the page's Graphics, or nil when cancelled.
Ref<Graphics> OpenPrinterDialog(PrinterSetup& setup);

// The dialogs, behind a service (Services().printDialogs): the real one shows Qt's dialogs (and
// answers "cancel" where nobody can see them); a test one answers in-process.
class PrintDialogService {
public:
    virtual ~PrintDialogService() = default;
    virtual bool PageSetup(QPrinter& printer) = 0;
    virtual bool Print(QPrinter& printer) = 0;
    // The page has gone to the printer (its Graphics was released).
    virtual void PageSent(const QPrinter& /*printer*/) {}
};

} // namespace classlib
