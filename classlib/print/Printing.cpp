#include "classlib/print/Printing.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "classlib/app/Application.h"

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

} // namespace

std::shared_ptr<PrintDialogService>& PrintDialogs()
{
    static std::shared_ptr<PrintDialogService> dialogs = std::make_shared<QtPrintDialogs>();
    return dialogs;
}

PrinterSetup::PrinterSetup() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

PrinterSetup::~PrinterSetup() = default;

bool PrinterSetup::PageSetupDialog() { return PrintDialogs()->PageSetup(*printer_); }

PrinterGraphics::PrinterGraphics(std::shared_ptr<QPrinter> printer, std::unique_ptr<QPainter> painter, int width,
    int height, double scale)
    : Graphics(painter.get(), width, height, scale), printer_(std::move(printer)), painter_(std::move(painter))
{
}

PrinterGraphics::~PrinterGraphics()
{
    if (painter_)
        painter_->end(); // the page goes to the printer
}

Ref<Graphics> OpenPrinterDialog(PrinterSetup& setup)
{
    if (!PrintDialogs()->Print(setup.Printer()))
        return nullptr;
    // The job keeps the printer's settings; the setup may go before the page is released.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageLayout(setup.Printer().pageLayout());
    printer->setOutputFileName(setup.Printer().outputFileName());
    printer->setOutputFormat(setup.Printer().outputFormat());
    if (!setup.Printer().printerName().isEmpty() && setup.Printer().outputFileName().isEmpty())
        printer->setPrinterName(setup.Printer().printerName());
    printer->setFullPage(false);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get()))
        return nullptr;
    const double scale = printer->resolution() / 72.0;
    const QRectF points = printer->pageLayout().paintRect(QPageLayout::Point);
    return Ref<Graphics>(std::make_shared<PrinterGraphics>(printer, std::move(painter), int(points.width()),
        int(points.height()), scale));
}

ScriptedPrintDialogs::ScriptedPrintDialogs(bool confirmSetup, bool confirmPrint, std::string pdfPath)
    : confirmSetup_(confirmSetup), confirmPrint_(confirmPrint), pdfPath_(std::move(pdfPath))
{
}

bool ScriptedPrintDialogs::PageSetup(QPrinter&)
{
    ++setupShown;
    return confirmSetup_;
}

bool ScriptedPrintDialogs::Print(QPrinter& printer)
{
    ++printShown;
    if (confirmPrint_) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfPath_));
    }
    return confirmPrint_;
}

} // namespace classlib
