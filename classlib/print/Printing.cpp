/*
 * Shows the page-setup and print dialogs through a replaceable service, and turns a confirmed
 * print into a PrinterGraphics whose drawing is sent to the printer when it is released.
 * OpenPrinterDialog begins a QPainter on the printer the setup shares and sizes the page in
 * points. The PrinterGraphics destructor plays the page once per copy, in the order PagesForCopies
 * gives. It then ends the painter and reports PageSent only when both steps succeeded.
 */
#include "classlib/print/Printing.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "classlib/core/EventLoop.h"
#include "classlib/core/Services.h"
#include "classlib/picture/PaintRecording.h"

namespace classlib {

namespace {

bool NobodyCanAnswer()
{
    const QString platform = QGuiApplication::platformName();
    // On these Qt platforms no window reaches a screen, so a modal dialog would wait for input
    // that cannot come; callers answer false, as a cancel would.
    return platform == "offscreen" || platform == "minimal";
}

class QtPrintDialogs : public PrintDialogService {
public:
    bool PageSetup(QPrinter& printer) override
    {
        if (NobodyCanAnswer())
            return false;
        NestedEventLoopScope nested;
        QPageSetupDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted;
    }
    bool Print(QPrinter& printer) override
    {
        if (NobodyCanAnswer())
            return false;
        NestedEventLoopScope nested;
        QPrintDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted;
    }
};

PrintDialogService& PrintDialogs()
{
    // A service set in Services() takes precedence, which lets tests script the dialogs; otherwise
    // one function-local QtPrintDialogs serves every call.
    if (const auto& set = Services().printDialogs)
        return *set;
    static QtPrintDialogs qtDialogs;
    return qtDialogs;
}

} // namespace

// HighResolution makes the printer report its device resolution, which OpenPrinterDialog turns
// into the points-to-pixels scale.
PrinterSetup::PrinterSetup() : printer_(std::make_shared<QPrinter>(QPrinter::HighResolution)) {}

PrinterSetup::~PrinterSetup() = default;

bool PrinterSetup::PageSetupDialog() { return PrintDialogs().PageSetup(*printer_); }

bool PrintDialogService::PrinterMakesCopies(const QPrinter& printer) { return printer.supportsMultipleCopies(); }

PrinterGraphics::PrinterGraphics(std::shared_ptr<QPrinter> printer, std::unique_ptr<QPainter> painter,
    std::unique_ptr<PaintRecording> page, int width, int height, double scale)
    : Graphics(page.get(), width, height, scale), printer_(std::move(printer)), painter_(std::move(painter)),
      page_(std::move(page))
{
}

PrinterGraphics::~PrinterGraphics()
{
    // PrintCopies runs before end() so that end() is always reached, even when printing a copy
    // failed; PageSent is reported only if every page was played and end() succeeded.
    const bool printed = PrintCopies();
    if (painter_->end() && printed) // the job goes to the printer
        PrintDialogs().PageSent(*printer_);
}

// A printer that cannot make copies (a PDF file) is given the page once for every copy.
bool PrinterGraphics::PrintCopies()
{
    // A PDF target asked for 3 copies gives copies = 3, so the page is played three times; a
    // printer that makes copies itself gets it once. A copyCount below 1 is raised to 1.
    const int copies = PrintDialogs().PrinterMakesCopies(*printer_) ? 1 : std::max(1, printer_->copyCount());
    const PaintRecording* pages[] = {page_.get()}; // the job is this one page
    bool first = true;
    // With one page, the order for 3 copies is 0 0 0, collated or not. newPage is called before
    // every page but the first, and a failing newPage stops the job with false.
    for (int page : PagesForCopies(int(std::size(pages)), copies, printer_->collateCopies())) {
        if (!first && !printer_->newPage())
            return false;
        first = false;
        pages[page]->PlayOnto(*painter_);
    }
    return true;
}

std::vector<int> PagesForCopies(int pages, int copies, bool collate)
{
    std::vector<int> order;
    // Non-positive counts give an empty order; the size_t product keeps the reserve from
    // overflowing int.
    if (pages <= 0 || copies <= 0)
        return order;
    order.reserve(std::size_t(pages) * std::size_t(copies));
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = 0; page < pages; ++page)
                order.push_back(page);
    } else {
        for (int page = 0; page < pages; ++page)
            for (int copy = 0; copy < copies; ++copy)
                order.push_back(page);
    }
    return order;
}

Ref<Graphics> OpenPrinterDialog(PrinterSetup& setup)
{
    if (!PrintDialogs().Print(setup.Printer()))
        return nullptr;
    // Everything the two dialogs set (layout, colour mode, copies, duplex...) stays with the printer
    // they set it on; the job shares it, as the setup may go before the page is released.
    std::shared_ptr<QPrinter> printer = setup.SharedPrinter();
    // Turning full-page mode off puts the painter's origin at the printable area, the same
    // rectangle paintRect reports below.
    printer->setFullPage(false);
    auto painter = std::make_unique<QPainter>();
    // A painter that cannot begin gives nullptr, the same result as a cancelled dialog.
    if (!painter->begin(printer.get()))
        return nullptr;
    // There are 72 points per inch: a 600 dpi printer gives scale 600 / 72 ≈ 8.33 device pixels
    // per point. The page size is the printable area in points, truncated to int.
    const double scale = printer->resolution() / 72.0;
    const QRectF points = printer->pageLayout().paintRect(QPageLayout::Point);
    return Ref<Graphics>(std::make_shared<PrinterGraphics>(printer, std::move(painter),
        std::make_unique<PaintRecording>(), int(points.width()), int(points.height()), scale));
}

} // namespace classlib
