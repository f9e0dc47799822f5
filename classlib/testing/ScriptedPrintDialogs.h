#pragma once
// Print dialogs a test answers in-process.

#include <functional>
#include <string>

#include "classlib/print/Printing.h"

namespace classlib {

// Answers both dialogs as told and sends the page to a PDF file. What a person would choose in a
// confirmed dialog (orientation, colour mode, copies...) is made by pageSetupChoices and
// printChoices; pageSent sees the printer the page went to. With printerMakesCopies the PDF
// stands for the job as a printer that makes the copies itself receives it; otherwise the PDF
// printer answers, and it makes none.
class ScriptedPrintDialogs : public PrintDialogService {
public:
    ScriptedPrintDialogs(bool confirmSetup, bool confirmPrint, std::string pdfPath);
    bool PageSetup(QPrinter& printer) override;
    bool Print(QPrinter& printer) override;
    bool PrinterMakesCopies(const QPrinter& printer) override;
    void PageSent(const QPrinter& printer) override;
    int setupShown = 0;
    int printShown = 0;
    bool printerMakesCopies = false;
    std::function<void(QPrinter&)> pageSetupChoices;
    std::function<void(QPrinter&)> printChoices;
    std::function<void(const QPrinter&)> pageSent;

private:
    bool confirmSetup_, confirmPrint_;
    std::string pdfPath_;
};

} // namespace classlib
