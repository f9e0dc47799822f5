/*
 * Tests the help window made by ::wHelp: how it looks at open, which text each topic label shows,
 * and how missing, late, oversized or already-read texts are handled. They also cover the pointer
 * over the labels, the product link, the print hint and the picture under the topics. Most tests
 * first write "text N" into every help file, so the area's content names the file that was read.
 * The fixture keeps the window in a member and reaches its labels by name through Find.
 */
#include <QTest>

#include "HelpWindowsFixture.h"
#include "infowindows/HintWindows.h"
#include "infowindows/wHelp.h"
#include "common/ResourceItems.h"

using namespace classlib;

namespace {

struct TopicCase {
    const char* label;
    const char* caption;
    const char* shows;
};

// Label StaticTextN shows file N - 1: StaticText7 shows text 6. No label uses StaticText6, and
// there is no file 5.
const TopicCase kTopics[] = {
    {"StaticText2", "General Information", "text 1"},
    {"StaticText3", "System Requirements", "text 2"},
    {"StaticText4", "What's new in this version?", "text 3"},
    {"StaticText5", "Frequently Asked Questions", "text 4"},
    {"StaticText7", "Support", "text 6"},
    {"StaticText8", "Use and Distribution", "text 7"},
    {"StaticText9", "Other Titles", "text 8"},
};

// The product web page, which the link shows and opens.
const std::string kProductPage = "https://hueberry.org";

// Every label of the window, the link StaticText1 included, for the checks that hold for all of
// them.
const char* const kAllLabels[] = {"StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5",
    "StaticText7", "StaticText8", "StaticText9"};

} // namespace

class HelpWindow : public HelpWindowsFixture {
protected:
    // Gives nil for a name the window lacks, which the StaticText6 check relies on.
    Ref<StaticText> Label(const std::string& name) const { return help->Find<StaticText>(name); }
    std::string Shown() const { return help->EditField1()->Text(); }
    // The person's click: pressed on the label, released anywhere.
    void ClickLabel(const std::string& name) { Click(Label(name), 5, 5); }

    Ref<hueberry::wHelp> help;
};

TEST_F(HelpWindow, OpensOnTheWelcomeTextInTheSettingsFontWithTheAddressAsLink)
{
    WriteKnownTexts();
    mGlobals::sTheFont = "DejaVu Serif";
    mGlobals::iTheFontSize = 16;
    // Font and size are set before opening, because the window applies them when it is made.
    help = ::wHelp();

    EXPECT_EQ(help->Title(), "Help");
    EXPECT_TRUE(help->TopWidget()->isVisible());
    EXPECT_EQ(help->ContentWidget()->size(), QSize(700, 500));
    EXPECT_EQ(help->TopWidget()->minimumSize(), help->TopWidget()->maximumSize()); // cannot be resized
    EXPECT_EQ(Shown(), "text 0");
    EXPECT_TRUE(help->EditField1()->ReadOnly());
    EXPECT_EQ(help->EditField1()->Widget()->font().family().toStdString(), "DejaVu Serif");
    EXPECT_EQ(help->EditField1()->TextSize(), 16);
    for (const char* name : kAllLabels) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Label(name)->TextFont(), "DejaVu Serif");
        // The 16 set above is checked as the widget font's pixel size.
        EXPECT_EQ(Label(name)->Widget()->font().pixelSize(), 16);
        EXPECT_TRUE(Label(name)->Widget()->font().underline());
    }
    for (const auto& t : kTopics) {
        EXPECT_EQ(Label(t.label)->Text(), t.caption);
        EXPECT_EQ(Label(t.label)->TextColor(), RGB(0, 0, 255));
    }
    EXPECT_EQ(Label("StaticText6"), nullptr);

    auto link = Label("StaticText1");
    EXPECT_EQ(link->Text(), kProductPage);
    EXPECT_EQ(link->TextColor(), RGB(255, 0, 0));
    EXPECT_EQ(link->TextAlign(), 1);
}

TEST_F(HelpWindow, EachTopicLabelShowsTheTextNumberedOneBelowItsOwn)
{
    WriteKnownTexts();
    help = ::wHelp();
    for (const auto& t : kTopics) {
        SCOPED_TRACE(t.label);
        ClickLabel(t.label);
        EXPECT_EQ(Shown(), t.shows);
    }
    // Topic labels only change the text; none of them opens the browser.
    EXPECT_TRUE(browser->opened.empty());
}

TEST_F(HelpWindow, WhereTheButtonIsReleasedPlaysNoPart)
{
    WriteKnownTexts();
    help = ::wHelp();
    QWidget* label = Label("StaticText7")->Widget();
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-150, 400)); // far outside the label
    EXPECT_EQ(Shown(), "text 6");
}

TEST_F(HelpWindow, AMissingTextEmptiesTheAreaAndIsNotLookedForAgain)
{
    WriteKnownTexts();
    // Removed before the window opens, so the topic StaticText4 (file 3) finds nothing.
    RemoveResource("ReadMeFirstMac3.txt");
    help = ::wHelp();

    ClickLabel("StaticText2");
    EXPECT_EQ(Shown(), "text 1");
    ClickLabel("StaticText4");
    // A missing text empties the area instead of leaving the previous text, and shows no message.
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(messages->shown.empty());

    WriteHelpText(3, "arrived late"); // put in place during the run: stays unread
    ClickLabel("StaticText4");
    // Still empty: the failed read is remembered and not tried again.
    EXPECT_EQ(Shown(), "");
    ClickLabel("StaticText5");
    EXPECT_EQ(Shown(), "text 4");
}

TEST_F(HelpWindow, AMissingWelcomeTextStaysEmptyWhenTheWindowOpensAgain)
{
    WriteKnownTexts();
    RemoveResource("ReadMeFirstMac0.txt");
    help = ::wHelp();
    EXPECT_EQ(Shown(), "");

    WriteHelpText(0, "arrived late");
    help->Close();
    help = ::wHelp();
    // A new window is still empty, so the missing welcome text is remembered past closing, unlike
    // the about window's logo.
    EXPECT_EQ(Shown(), "");
    ClickLabel("StaticText2");
    EXPECT_EQ(Shown(), "text 1");
}

// A text far longer than any help text is refused like an unreadable one: the area is emptied and
// no message shown. Shown whole, a megabyte on one unbroken line would hold the program for more
// than a minute while the area lays it out, and a megabyte of line breaks would take hundreds of
// megabytes.
TEST_F(HelpWindow, AMegabyteTextEmptiesTheAreaLikeAnUnreadableOne)
{
    WriteKnownTexts();
    // 1 << 20 bytes, one mebibyte: file 0 is one unbroken line of 'a', and file 1 holds nothing
    // but line breaks.
    WriteHelpText(0, std::string(1 << 20, 'a'));
    WriteHelpText(1, std::string(1 << 20, '\n'));
    help = ::wHelp();
    // Shown, so the area really lays out whatever it is given.
    help->Show();
    EXPECT_EQ(Shown(), "");
    ClickLabel("StaticText2");
    EXPECT_EQ(Shown(), "");
    ClickLabel("StaticText3");
    EXPECT_EQ(Shown(), "text 2");
    EXPECT_TRUE(messages->shown.empty());
}

// 32 KiB, the longest text read, is shown whole even as one unbroken line; a byte more is not.
TEST_F(HelpWindow, TheLongestTextReadIsShownWhole)
{
    // 32 * 1024 = 32768 bytes is shown whole; file 1 has 32769 bytes, one over, and is emptied
    // like an unreadable one.
    const std::string longest(32 * 1024, 'a');
    WriteKnownTexts();
    WriteHelpText(0, longest);
    WriteHelpText(1, longest + "a");
    help = ::wHelp();
    help->Show();
    EXPECT_EQ(Shown(), longest);
    ClickLabel("StaticText2");
    EXPECT_EQ(Shown(), "");
}

TEST_F(HelpWindow, TheSameTopicTwiceReadsItsFileOnce)
{
    WriteKnownTexts();
    help = ::wHelp();
    ClickLabel("StaticText8");
    EXPECT_EQ(Shown(), "text 7");

    // Changed after its first read; going back still shows the old text, so each file is read once
    // and kept.
    WriteHelpText(7, "changed on disk");
    ClickLabel("StaticText9");
    EXPECT_EQ(Shown(), "text 8");
    ClickLabel("StaticText8");
    EXPECT_EQ(Shown(), "text 7");
}

TEST_F(HelpWindow, ThePointerIsAFingerOverEveryLabelAndAnArrowAgainAfter)
{
    WriteKnownTexts();
    help = ::wHelp();
    for (const char* name : kAllLabels) {
        SCOPED_TRACE(name);
        auto label = Label(name);
        // Font and colour are taken before hovering, to show that the pointer is the only thing
        // hovering changes.
        const QFont fontBefore = label->Widget()->font();
        const Color colourBefore = label->TextColor();

        Enter(label);
        // Both the control's cursor state and the platform widget's cursor are checked, so the two
        // agree on enter and on leave.
        EXPECT_EQ(label->CurrentMouseCursor(), MouseCursor::FingerPointer);
        EXPECT_EQ(label->Widget()->cursor().shape(), Qt::PointingHandCursor);
        Leave(label);
        EXPECT_EQ(label->CurrentMouseCursor(), MouseCursor::StandardPointer);
        EXPECT_EQ(label->Widget()->cursor().shape(), Qt::ArrowCursor);

        EXPECT_EQ(label->Widget()->font(), fontBefore); // hovering changes only the pointer
        EXPECT_EQ(label->TextColor(), colourBefore);
    }
    // Hovering every label left the area on the welcome text.
    EXPECT_EQ(Shown(), "text 0");
}

TEST_F(HelpWindow, TheLinkOpensTheProductPageOnceAndLeavesTheTextAlone)
{
    WriteKnownTexts();
    help = ::wHelp();
    ClickLabel("StaticText1");
    EXPECT_EQ(browser->opened, std::vector<std::string>{kProductPage});
    EXPECT_EQ(Shown(), "text 0");
}

TEST_F(HelpWindow, PrintWhilePrintingIsDisabledShowsTheHintAndActivationClosesIt)
{
    help = ::wHelp();
    // Printing off: the print item stays enabled, and choosing it shows the hint instead of
    // printing.
    mGlobals::bPrintOK = false;
    help->UpdateMenus();
    EXPECT_TRUE(help->FilePrint()->Enabled());

    help->ChooseMenuItem("FilePrint");
    auto hint = GetImplicitWindow<hueberry::wPrintMsg>();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->TopWidget()->isVisible());
    // The hint's global open flag is what activation reads to decide what to close.
    EXPECT_TRUE(mGlobals::bPrintWinOpen);

    // Activating the help window closes the flagged hint and clears its flag, as the colouring
    // window's activation does.
    help->RaiseActivate();
    EXPECT_FALSE(mGlobals::bPrintWinOpen);
    EXPECT_TRUE(hint->IsClosed());
    EXPECT_EQ(GetImplicitWindow<hueberry::wPrintMsg>(), nullptr);

    help->RaiseActivate(); // nothing flagged: nothing to close, nothing made
    EXPECT_EQ(GetImplicitWindow<hueberry::wPrintMsg>(), nullptr);
}

TEST_F(HelpWindow, PrintWhilePrintingIsEnabledShowsNoHint)
{
    help = ::wHelp();
    mGlobals::bPrintOK = true;
    help->UpdateMenus();
    EXPECT_TRUE(help->FilePrint()->Enabled());
    // Called directly with printing on, the action returns false; choosing the item opens no hint
    // and sets no flag.
    EXPECT_FALSE(help->FilePrint_Action());
    help->ChooseMenuItem("FilePrint");
    EXPECT_EQ(GetImplicitWindow<hueberry::wPrintMsg>(), nullptr);
    EXPECT_FALSE(mGlobals::bPrintWinOpen);
}

TEST_F(HelpWindow, ShowsTheDozedPictureUnderTheTopicsOrAnEmptyArea)
{
    // 132 x 176, so (60, 80) lies near the middle of the picture.
    WritePicture("Dozed.bmp", 132, 176, QColor(200, 30, 90));
    help = ::wHelp();
    ASSERT_TRUE(help->Canvas1()->Backdrop());
    EXPECT_EQ(help->Canvas1()->Shown().pixel(60, 80) & 0xFFFFFF, QColor(200, 30, 90).rgb() & 0xFFFFFF);
    help->Close();

    // Missing, or cut short (its top rows missing): no picture, no message.
    for (const bool cut : {false, true}) {
        // Cleared for each case, so Dozed.bmp is read afresh, not taken from the picture shown
        // above.
        ResetResourceItemsForTesting();
        if (cut) {
            QImage dark(132, 176, QImage::Format_RGB32);
            dark.fill(QColor(40, 40, 120));
            const std::string whole = fixture::Bmp(dark);
            OwnBundle().Write("Contents/Resources/Dozed.bmp", whole.substr(0, whole.size() - 1000));
        } else {
            RemoveResource("Dozed.bmp");
        }
        help = ::wHelp();
        EXPECT_FALSE(help->Canvas1()->Backdrop()) << cut;
        EXPECT_EQ(help->Canvas1()->Shown().pixel(60, 80) & 0xFFFFFF, 0xFFFFFFu) << cut;
        // With the file cut short, neither the middle nor a row near the top (y = 2) shows the
        // dark colour: the whole picture is refused, not shown in part.
        EXPECT_EQ(help->Canvas1()->Shown().pixel(60, 2) & 0xFFFFFF, 0xFFFFFFu) << cut;
        help->Close();
    }
    // Neither the missing nor the cut picture raised a message.
    EXPECT_TRUE(messages->shown.empty());
}
