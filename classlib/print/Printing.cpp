#include "classlib/print/Printing.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "classlib/core/EventLoop.h"
#include "classlib/core/Services.h"

namespace classlib {

namespace {

bool NobodyCanAnswer()
{
    const QString platform = QGuiApplication::platformName();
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
    if (const auto& set = Services().printDialogs)
        return *set;
    static QtPrintDialogs qtDialogs;
    return qtDialogs;
}

} // namespace

PrinterSetup::PrinterSetup() : printer_(std::make_shared<QPrinter>(QPrinter::HighResolution)) {}

PrinterSetup::~PrinterSetup() = default;

bool PrinterSetup::PageSetupDialog() { return PrintDialogs().PageSetup(*printer_); }

PrinterGraphics::PrinterGraphics(std::shared_ptr<QPrinter> printer, std::unique_ptr<QPainter> painter, int width,
    int height, double scale)
    : Graphics(painter.get(), width, height, scale), printer_(std::move(printer)), painter_(std::move(painter))
{
}

PrinterGraphics::~PrinterGraphics()
{
    if (painter_ && painter_->end()) // the page goes to the printer
        PrintDialogs().PageSent(*printer_);
}

Ref<Graphics> OpenPrinterDialog(PrinterSetup& setup)
{
    if (!PrintDialogs().Print(setup.Printer()))
        return nullptr;
    // Everything the two dialogs set (layout, colour mode, copies, duplex...) stays with the printer
    // they set it on; the job shares it, as the setup may go before the page is released.
    std::shared_ptr<QPrinter> printer = setup.SharedPrinter();
    printer->setFullPage(false);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get()))
        return nullptr;
    const double scale = printer->resolution() / 72.0;
    const QRectF points = printer->pageLayout().paintRect(QPageLayout::Point);
    return Ref<Graphics>(std::make_shared<PrinterGraphics>(printer, std::move(painter), int(points.width()),
        int(points.height()), scale));
}

} // namespace classlib
