// File > Print in the colouring window: the page as coloured, with its numbers while they show.

#include "classlib/print/Printing.h"
#include "colouring/wColoringPages.h"
#include "infowindows/HintWindows.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

bool wColoringPages::FilePrint_Action()
{
    if (!mGlobals::bPrintOK) {
        ::wPrintMsg()->Show();
        return false;
    }
    PrinterSetup setup;
    if (!setup.PageSetupDialog())
        return false;
    Ref<Graphics> g = OpenPrinterDialog(setup);
    if (!g)
        return false;
    g->DrawPicture(q, 35, 35, 480, 360, 0, 0, 800, 600);
    if (chOverlay()->Value())
        g->DrawPicture(q2, 35, 35, 480, 360, 0, 0, 800, 600);
    return false;
}

} // namespace hueberry
