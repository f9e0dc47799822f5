/*
 * Stands in for the print dialogs in tests: each call counts how often that dialog was shown and
 * answers with the fixed choice given at construction. The optional hooks run only when that
 * dialog is confirmed.
 */
#include "classlib/testing/ScriptedPrintDialogs.h"

#include <QPrinter>

namespace classlib {

ScriptedPrintDialogs::ScriptedPrintDialogs(bool confirmSetup, bool confirmPrint, std::string pdfPath)
    : confirmSetup_(confirmSetup), confirmPrint_(confirmPrint), pdfPath_(std::move(pdfPath))
{
}

bool ScriptedPrintDialogs::PageSetup(QPrinter& printer)
{
    ++setupShown;
    if (confirmSetup_ && pageSetupChoices)
        pageSetupChoices(printer);
    return confirmSetup_;
}

bool ScriptedPrintDialogs::Print(QPrinter& printer)
{
    ++printShown;
    if (confirmPrint_) {
        // A confirmed print always goes to the PDF at pdfPath_, set before printChoices so the
        // hook can still change the printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfPath_));
        if (printChoices)
            printChoices(printer);
    }
    return confirmPrint_;
}

bool ScriptedPrintDialogs::PrinterMakesCopies(const QPrinter& printer)
{
    // Setting printerMakesCopies forces a single pass; otherwise the base class's answer for this
    // printer decides.
    return printerMakesCopies || PrintDialogService::PrinterMakesCopies(printer);
}

void ScriptedPrintDialogs::PageSent(const QPrinter& printer)
{
    if (pageSent)
        pageSent(printer);
}

} // namespace classlib
