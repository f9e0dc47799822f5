// The colouring window as it opens: page 1, white selected colour, "Numbers" checked, the palette
// coloured, the splash gone, and the start sound at volume 90.

#include "classlib/testing/OfflineAudio.h"
#include "common/wSplash.h"
#include "support/ColouringFixture.h"
#include "support/Listening.h"

using namespace classlib;
using listening::Grab;

namespace {

using Opening = ColouringFixture;

TEST_F(Opening, ShowsPageOneWithWhiteSelectedAndNumbersChecked)
{
    EXPECT_EQ(w->iPageNumber, 1);
    EXPECT_EQ(w->stPage()->Text(), "Page 1 of 100");
    EXPECT_EQ(w->Title(), "Hueberry");
    EXPECT_TRUE(w->chOverlay()->Value());
    EXPECT_EQ(w->cSelectedColor.Value(), 0xFFFFFFu);
    EXPECT_EQ(w->cClickedColor.Value(), 0u);
    EXPECT_EQ(w->ovlCurrentColor()->FillColor().Value(), 0xFFFFFFu);
    EXPECT_EQ(Grab(w->ovlCurrentColor()->Widget()).pixel(24, 24) & 0xFFFFFF, 0xFFFFFFu);
    // Page 1 of the fixture volume, with its number mark over it.
    EXPECT_EQ(qGray(Shown(1, 1)), 1);
    EXPECT_EQ(Shown(fixture::kMarkLeft + 5, fixture::kMarkTop + 5), 0u);
    EXPECT_EQ(w->stCaption()->Text(), "");
    // Caption, page text and both page buttons must all use the same font.
    for (const std::string& font : {w->stCaption()->TextFont(), w->stPage()->TextFont(), w->bbNext()->TextFont(),
             w->bbPrevious()->TextFont()})
        EXPECT_EQ(font, "Geneva");
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(Opening, SplashIsGoneOnceTheWindowIsOpen)
{
    EXPECT_FALSE(GetImplicitWindow<hueberry::wSplash>());
    // A splash-sized window can be told apart only by its width, 479, in case it survives under
    // another class.
    for (const auto& window : OpenWindows())
        EXPECT_NE(window->Width(), 479) << "a splash-sized window is still open";
}

TEST_F(Opening, PrintItemIsEnabledWhetherOrNotPrintingIs)
{
    for (bool printOK : {false, true}) {
        mGlobals::bPrintOK = printOK;
        // Each pass disables the item first, so only UpdateMenus can enable it again; bPrintOK is
        // varied to show it has no effect.
        w->FilePrint()->SetEnabled(false);
        w->UpdateMenus();
        EXPECT_TRUE(w->FilePrint()->Enabled()) << "printing enabled: " << printOK;
    }
}

TEST_F(Opening, PlaysTheStartSoundAtVolumeNinety)
{
    ASSERT_TRUE(mGlobals::sndStartProg);
    EXPECT_EQ(mGlobals::sndStartProg->Volume(), 90);
    EXPECT_TRUE(mGlobals::sndStartProg->IsPlaying());
    // Listens for the sound's own length plus 0.1 s, so the whole start sound has played before
    // the test checks that it stopped.
    const double seconds = double(mGlobals::sndStartProg->Frames()) / audio::OfflineAudio::SampleRate() + 0.1;
    const float atNinety = listening::PeakOfNext(*audio, seconds);
    EXPECT_FALSE(mGlobals::sndStartProg->IsPlaying());

    mGlobals::sndStartProg->SetVolume(100);
    mGlobals::sndStartProg->Play();
    const float atHundred = listening::PeakOfNext(*audio, seconds);
    ASSERT_GT(atHundred, 0.05f);
    // The same sound replayed at volume 100 gives the reference peak, and the peaks must stand in
    // the ratio 90 to 100, within 0.01.
    EXPECT_NEAR(atNinety / atHundred, 0.9, 0.01);
}

class OpeningWithSoundOff : public ColouringFixture {
protected:
    // Leaves the window closed in SetUp, so the test can turn sound off before calling OpenWindow
    // itself.
    OpeningWithSoundOff() { openInSetUp = false; }
};

TEST_F(OpeningWithSoundOff, StartsSilently)
{
    mGlobals::bSoundOn = false;
    OpenWindow();
    EXPECT_EQ(w->stPage()->Text(), "Page 1 of 100");
    ASSERT_TRUE(mGlobals::sndStartProg);
    EXPECT_FALSE(mGlobals::sndStartProg->IsPlaying());
    EXPECT_LT(listening::PeakOfNext(*audio, 1.0), listening::kSilence);
}

} // namespace
