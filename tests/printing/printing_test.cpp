// File > Print in the colouring window: the hint while printing is disabled, nothing printed when a
// dialog is cancelled, and the coloured page (with its numbers while they show) on a PDF page.

#include <filesystem>

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "classlib/testing/ScriptedPrintDialogs.h"
#include "infowindows/HintWindows.h"
#include "support/ColouringFixture.h"

using namespace classlib;

namespace {

class Printing : public ColouringFixture {
protected:
    void SetUp() override
    {
        ColouringFixture::SetUp();
        saved_ = Services().printDialogs;
    }
    void TearDown() override
    {
        Services().printDialogs = saved_;
        ColouringFixture::TearDown();
    }
    std::shared_ptr<ScriptedPrintDialogs> Answer(bool confirmSetup, bool confirmPrint)
    {
        auto dialogs = std::make_shared<ScriptedPrintDialogs>(confirmSetup, confirmPrint, Pdf());
        Services().printDialogs = dialogs;
        return dialogs;
    }
    std::string Pdf() const { return dir_.filePath("page.pdf").toStdString(); }
    // Every printed sheet, in order, at 72 dots per inch: one pixel per point.
    std::vector<QImage> PrintedSheets()
    {
        QDir dir(dir_.path());
        for (const QString& old : dir.entryList({"sheet-*.png"}))
            dir.remove(old);
        QProcess p;
        p.start("pdftoppm", {"-r", "72", "-png", QString::fromStdString(Pdf()), dir_.filePath("sheet")});
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        std::vector<QImage> sheets;
        for (const QString& name : dir.entryList({"sheet-*.png"}, QDir::Files, QDir::Name))
            sheets.push_back(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
        return sheets;
    }
    // The one sheet printed.
    QImage PrintedSheet()
    {
        std::vector<QImage> sheets = PrintedSheets();
        EXPECT_EQ(sheets.size(), 1u);
        return sheets.empty() ? QImage() : sheets.front();
    }
    // Where the page's Graphics starts on the sheet: the top-left of the printable area.
    static QPointF PrintableOrigin()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        return printer.pageLayout().paintRect(QPageLayout::Point).topLeft();
    }
    // The page coloured by ColourTopLeftRed lies at 35, 35 of the printable area, 480 x 360 points
    // (0.6 of its pixels), with the black number marks over it while they are shown.
    static void ExpectThePageAtItsPlace(const QImage& sheet, bool numbers)
    {
        const QPointF origin = PrintableOrigin() + QPointF(35, 35);
        auto at = [&](double pageX, double pageY) {
            return sheet.pixel(int(origin.x() + pageX * 0.6), int(origin.y() + pageY * 0.6)) & 0xFFFFFF;
        };
        auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 12 && std::abs(qGreen(a) - qGreen(b)) <= 12 &&
                std::abs(qBlue(a) - qBlue(b)) <= 12;
        };
        struct Expect {
            double x, y;
            QRgb colour;
            const char* what;
        };
        const Expect expectations[] = {
            {10, 10, qRgb(255, 0, 0), "coloured region near the page's top-left corner"},
            {380, 280, qRgb(255, 0, 0), "coloured region next to the cross"},
            {600, 450, qRgb(255, 255, 255), "region left white"},
            {790, 590, qRgb(255, 255, 255), "white region near the page's bottom-right corner"},
            {399.5, 20, qRgb(0, 0, 0), "vertical bar of the cross"},
            {20, 299.5, qRgb(0, 0, 0), "horizontal bar of the cross"},
            {780, 299.5, qRgb(0, 0, 0), "horizontal bar of the cross at the right edge"},
            {399.5, 590, qRgb(0, 0, 0), "vertical bar of the cross at the bottom edge"},
            {110, 115, numbers ? qRgb(0, 0, 0) : qRgb(255, 0, 0), "the number mark"},
        };
        for (const Expect& e : expectations)
            EXPECT_TRUE(near(at(e.x, e.y), e.colour))
                << e.what << ": " << std::hex << at(e.x, e.y) << " instead of " << e.colour;

        // Outside the page's rectangle the sheet stays white: the page is neither larger nor moved.
        auto sheetAt = [&](double x, double y) {
            return sheet.pixel(int(origin.x() + x), int(origin.y() + y)) & 0xFFFFFF;
        };
        for (QPointF p : {QPointF(-3, 100), QPointF(100, -3), QPointF(483, 100), QPointF(100, 363), QPointF(500, 380)})
            EXPECT_EQ(sheetAt(p.x(), p.y()), 0xFFFFFFu) << p.x() << "," << p.y();
        // And inside it, right at its edges, the page starts and ends.
        EXPECT_TRUE(near(sheetAt(3, 3), qRgb(255, 0, 0)));
        EXPECT_TRUE(near(sheetAt(478, 358), qRgb(255, 255, 255)));
        EXPECT_TRUE(near(sheetAt(478, 180), qRgb(0, 0, 0))) << "cross bar at the right edge";
        EXPECT_TRUE(near(sheetAt(240, 358), qRgb(0, 0, 0))) << "cross bar at the bottom edge";
    }
    // Colours the top-left region of the page red, as a child does.
    void ColourTopLeftRed()
    {
        Click(w->Swatch(1), 5, 16);
        PressAndRelease(200, 150, 200, 150);
        ASSERT_EQ(w->q->Image().pixel(200, 150) & 0xFFFFFF, 0xFF0000u);
    }

    QTemporaryDir dir_;
    std::shared_ptr<PrintDialogService> saved_;
};

TEST_F(Printing, DisabledShowsTheHintAndNoDialog)
{
    auto dialogs = Answer(true, true);
    w->ChooseMenuItem("FilePrint");
    EXPECT_EQ(dialogs->setupShown, 0);
    EXPECT_EQ(dialogs->printShown, 0);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    auto hint = GetImplicitWindow<hueberry::wPrintMsg>();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->TopWidget()->isVisible());
    EXPECT_TRUE(mGlobals::bPrintWinOpen);
    EXPECT_EQ(audio->SpokenTexts().back(), "Printing has not been enabled.  Press control plus H for more info.");
    EXPECT_FALSE(w->FilePrint_Action());
}

TEST_F(Printing, CancellingThePageSetupShowsNoPrintDialog)
{
    mGlobals::bPrintOK = true;
    auto dialogs = Answer(false, true);
    w->ChooseMenuItem("FilePrint");
    EXPECT_EQ(dialogs->setupShown, 1);
    EXPECT_EQ(dialogs->printShown, 0);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    EXPECT_FALSE(GetImplicitWindow<hueberry::wPrintMsg>());
}

TEST_F(Printing, CancellingThePrintDialogPrintsNothing)
{
    mGlobals::bPrintOK = true;
    auto dialogs = Answer(true, false);
    EXPECT_FALSE(w->FilePrint_Action());
    EXPECT_EQ(dialogs->setupShown, 1);
    EXPECT_EQ(dialogs->printShown, 1);
    EXPECT_FALSE(std::filesystem::exists(Pdf()));
    EXPECT_TRUE(messages->shown.empty());
}

// Without a screen nobody can answer the platform's dialogs: they count as cancelled, at once.
TEST_F(Printing, WithNobodyToAnswerTheDialogsNothingPrints)
{
    mGlobals::bPrintOK = true;
    EXPECT_FALSE(w->FilePrint_Action());
    EXPECT_FALSE(GetImplicitWindow<hueberry::wPrintMsg>());
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(Printing, EachPrintAsksForThePageSetupAgain)
{
    mGlobals::bPrintOK = true;
    auto dialogs = Answer(true, true);
    w->ChooseMenuItem("FilePrint");
    w->ChooseMenuItem("FilePrint");
    EXPECT_EQ(dialogs->setupShown, 2);
    EXPECT_EQ(dialogs->printShown, 2);
}

class PrintedPage : public Printing, public testing::WithParamInterface<bool> {};

TEST_P(PrintedPage, ShowsTheColouredPageScaledAtItsPlace)
{
    const bool numbers = GetParam();
    mGlobals::bPrintOK = true;
    ColourTopLeftRed();
    w->chOverlay()->SetValue(numbers);
    Answer(true, true);
    w->ChooseMenuItem("FilePrint");
    ASSERT_TRUE(std::filesystem::exists(Pdf()));
    const QImage sheet = PrintedSheet();
    ASSERT_FALSE(sheet.isNull());

    ExpectThePageAtItsPlace(sheet, numbers);

    // Printing changed neither the page nor the settings.
    EXPECT_EQ(w->q->Image().pixel(200, 150) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(w->chOverlay()->Value(), numbers);
}

// What the parent chooses in the dialogs reaches the printer the page goes to.
TEST_F(Printing, GrayscaleChosenInThePrintDialogPrintsAGreyPage)
{
    mGlobals::bPrintOK = true;
    ColourTopLeftRed();
    auto dialogs = Answer(true, true);
    dialogs->printChoices = [](QPrinter& p) { p.setColorMode(QPrinter::GrayScale); };
    w->ChooseMenuItem("FilePrint");
    const QImage sheet = PrintedSheet();
    ASSERT_FALSE(sheet.isNull());

    int coloured = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x) {
            const QRgb c = sheet.pixel(x, y);
            coloured += std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 8;
        }
    EXPECT_EQ(coloured, 0) << "pixels printed in colour";
    // The red region prints as a mid grey, neither dropped to white nor blackened.
    const QPointF origin = PrintableOrigin() + QPointF(35, 35);
    const QRgb red = sheet.pixel(int(origin.x() + 10 * 0.6), int(origin.y() + 10 * 0.6));
    EXPECT_GT(qGray(red), 40);
    EXPECT_LT(qGray(red), 200);
}

TEST_F(Printing, LandscapeFromThePageSetupPrintsLandscapeAndIsNotKeptForTheNextPrint)
{
    mGlobals::bPrintOK = true;
    ColourTopLeftRed();
    auto dialogs = Answer(true, true);
    dialogs->pageSetupChoices = [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); };
    w->ChooseMenuItem("FilePrint");
    QImage sheet = PrintedSheet();
    ASSERT_FALSE(sheet.isNull());
    EXPECT_GT(sheet.width(), sheet.height());
    QPrinter landscape(QPrinter::HighResolution);
    landscape.setOutputFormat(QPrinter::PdfFormat);
    landscape.setPageOrientation(QPageLayout::Landscape);
    const QPointF origin = landscape.pageLayout().paintRect(QPageLayout::Point).topLeft() + QPointF(35, 35);
    const QRgb corner = sheet.pixel(int(origin.x() + 6), int(origin.y() + 6));
    EXPECT_TRUE(qRed(corner) > 240 && qGreen(corner) < 16 && qBlue(corner) < 16) << "page not at 35, 35";

    dialogs->pageSetupChoices = nullptr; // the next print starts from the default setup again
    w->ChooseMenuItem("FilePrint");
    sheet = PrintedSheet();
    EXPECT_LT(sheet.width(), sheet.height());
}

// (A PDF printer has no duplex unit: it reports one-sided whatever is asked, so duplex is not checked.)
TEST_F(Printing, CopiesCollationAndOrderReachThePrinterOfTheJob)
{
    mGlobals::bPrintOK = true;
    auto dialogs = Answer(true, true);
    dialogs->printChoices = [](QPrinter& p) {
        p.setCopyCount(3);
        p.setCollateCopies(false);
        p.setPageOrder(QPrinter::LastPageFirst);
    };
    int sent = 0;
    dialogs->pageSent = [&](const QPrinter& p) {
        ++sent;
        EXPECT_EQ(p.copyCount(), 3);
        EXPECT_FALSE(p.collateCopies());
        EXPECT_EQ(p.pageOrder(), QPrinter::LastPageFirst);
        EXPECT_EQ(p.outputFileName().toStdString(), Pdf());
    };
    w->ChooseMenuItem("FilePrint");
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(std::filesystem::exists(Pdf()));
}

// The page goes to the printer at its own 800 x 600 pixels, not as a 480 x 360 enlargement.
TEST_F(Printing, PageIsPrintedAtItsFullResolution)
{
    mGlobals::bPrintOK = true;
    Answer(true, true);
    w->ChooseMenuItem("FilePrint");
    QProcess p;
    p.start("pdfimages", {"-list", QString::fromStdString(Pdf())});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    int widest = 0, tallest = 0;
    for (const QString& line : lines.mid(2)) { // after the two heading lines
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() > 4) {
            widest = std::max(widest, fields[3].toInt());
            tallest = std::max(tallest, fields[4].toInt());
        }
    }
    EXPECT_GE(widest, 800);
    EXPECT_GE(tallest, 600);
}

INSTANTIATE_TEST_SUITE_P(Numbers, PrintedPage, testing::Bool(),
    [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

// Copies asked for in the print dialog: a PDF file makes none itself, so the page is printed once
// for each; a printer that makes them itself gets the page once, with the count.
struct CopiesCase {
    const char* name;
    int copies;
    bool collate;
    bool printerMakesCopies;
    int sheets;
};
void PrintTo(const CopiesCase& c, std::ostream* os) { *os << c.name; }

class Copies : public Printing, public testing::WithParamInterface<CopiesCase> {};

TEST_P(Copies, PrintTheAskedNumberOfIdenticalSheets)
{
    const CopiesCase& c = GetParam();
    mGlobals::bPrintOK = true;
    ColourTopLeftRed();
    w->chOverlay()->SetValue(true);
    auto dialogs = Answer(true, true);
    dialogs->printerMakesCopies = c.printerMakesCopies;
    dialogs->printChoices = [&](QPrinter& p) {
        p.setCopyCount(c.copies);
        p.setCollateCopies(c.collate);
    };
    int sent = 0;
    dialogs->pageSent = [&](const QPrinter& p) {
        ++sent;
        EXPECT_EQ(p.copyCount(), c.copies);
        EXPECT_EQ(p.collateCopies(), c.collate);
    };
    w->ChooseMenuItem("FilePrint");
    EXPECT_EQ(sent, 1);

    const std::vector<QImage> sheets = PrintedSheets();
    ASSERT_EQ(int(sheets.size()), c.sheets);
    ExpectThePageAtItsPlace(sheets.front(), true);
    for (std::size_t i = 1; i < sheets.size(); ++i)
        EXPECT_TRUE(sheets[i] == sheets.front()) << "sheet " << i + 1 << " differs from the first";
}

const CopiesCase copiesCases[] = {
    {"OneToAFile", 1, true, false, 1},
    {"TwoCollatedToAFile", 2, true, false, 2},
    {"ThreeCollatedToAFile", 3, true, false, 3},
    {"ThreeUncollatedToAFile", 3, false, false, 3},
    {"ThreeCollatedOnAPrinterThatMakesThem", 3, true, true, 1},
    {"ThreeUncollatedOnAPrinterThatMakesThem", 3, false, true, 1},
};

INSTANTIATE_TEST_SUITE_P(Asked, Copies, testing::ValuesIn(copiesCases),
    [](const auto& info) { return std::string(info.param.name); });

// Copies made by printing the pages again: collated, one whole copy after another; otherwise each
// page as many times over before the next.
TEST(PagesForCopies, OrdersThePagesAsCollationAsks)
{
    struct Case {
        int pages, copies;
        bool collate;
        std::vector<int> order;
    };
    const Case cases[] = {
        {1, 1, true, {0}},
        {1, 3, true, {0, 0, 0}},
        {1, 3, false, {0, 0, 0}},
        {2, 3, true, {0, 1, 0, 1, 0, 1}},
        {2, 3, false, {0, 0, 0, 1, 1, 1}},
        {3, 2, true, {0, 1, 2, 0, 1, 2}},
        {3, 2, false, {0, 0, 1, 1, 2, 2}},
        {3, 1, false, {0, 1, 2}},
        {2, 0, true, {}},
        {0, 3, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagesForCopies(c.pages, c.copies, c.collate), c.order)
            << c.pages << " pages, " << c.copies << " copies, " << (c.collate ? "collated" : "not collated");
}

} // namespace
