// Turning pages: next and previous with their wrap, RANDOM, the label and the state after a turn.

#include "support/ColouringFixture.h"

using namespace classlib;

namespace {

class Navigation : public ColouringFixture {
protected:
    int PageShown() { return qGray(Shown(1, 1)); } // the fixture's page marker
    void ExpectFreshPage(int page)
    {
        EXPECT_EQ(w->iPageNumber, page);
        EXPECT_EQ(w->stPage()->Text(), "Page " + std::to_string(page) + " of 100");
        EXPECT_EQ(PageShown(), page);
        EXPECT_TRUE(w->chOverlay()->Value());
        EXPECT_EQ(w->stCaption()->Text(), "");
        EXPECT_EQ(Shown(600, 450), 0xFFFFFFu) << "colouring survived the turn";
        EXPECT_EQ(Shown(110, 110), 0x000000u) << "numbers not shown";
        EXPECT_EQ(mGlobals::iInstrument, 9);
    }
    void ColourSomething()
    {
        Click(w->Swatch(7), 5, 5);
        Click(w->Canvas1(), 600, 450);
        ASSERT_NE(Shown(600, 450), 0xFFFFFFu);
        Click(w->chOverlay(), 5, 10); // hide the numbers: the turn shows them again
        w->stCaption()->SetText("something");
    }
};

TEST_F(Navigation, NextAndPreviousWrapAround)
{
    ColourSomething();
    Click(w->bbPrevious(), 5, 5);
    ExpectFreshPage(100);
    ColourSomething();
    Click(w->bbNext(), 5, 5);
    ExpectFreshPage(1);
    Click(w->bbNext(), 5, 5);
    ExpectFreshPage(2);
    EXPECT_EQ(w->sFileName, "p2.bmp");
    EXPECT_EQ(w->sFileName2, "p2n.bmp");
}

TEST_F(Navigation, TurningAwayAndBackShowsThePageUncoloured)
{
    ColourSomething();
    Click(w->bbNext(), 5, 5);
    Click(w->bbPrevious(), 5, 5);
    ExpectFreshPage(1);
}

TEST_F(Navigation, PageSoundsFollowTheDirection)
{
    Click(w->bbNext(), 5, 5);
    EXPECT_TRUE(mGlobals::sndPageForward->IsPlaying());
    EXPECT_FALSE(mGlobals::sndPageBack->IsPlaying());
    EXPECT_EQ(mGlobals::sndPageForward->Volume(), 100);
    audio->RenderSeconds(2);
    Click(w->bbPrevious(), 5, 5);
    EXPECT_TRUE(mGlobals::sndPageBack->IsPlaying());
    EXPECT_FALSE(mGlobals::sndPageForward->IsPlaying());
}

TEST_F(Navigation, RandomNeverLandsOnThePageShown)
{
    mGlobals::bSoundOn = false; // no waiting for the random sound: many presses stay quick
    for (int i = 0; i < 60; ++i) {
        const int before = w->iPageNumber;
        Click(w->BevelButton1(), 5, 5);
        ASSERT_NE(w->iPageNumber, before);
        ASSERT_GE(w->iPageNumber, 1);
        ASSERT_LE(w->iPageNumber, 100);
    }
    ExpectFreshPage(w->iPageNumber);
}

TEST_F(Navigation, RandomFromPageOneTurnsForwardAfterTheRandomSound)
{
    ColourSomething();
    Click(w->BevelButton1(), 5, 5);
    ExpectFreshPage(w->iPageNumber);
    EXPECT_GT(w->iPageNumber, 1);
    // The random sound has played to its end before the page-forward sound started.
    EXPECT_FALSE(mGlobals::sndRandom->IsPlaying());
    EXPECT_TRUE(mGlobals::sndPageForward->IsPlaying());
    EXPECT_FALSE(mGlobals::sndPageBack->IsPlaying());
    EXPECT_GT(audio->FramesRendered(), 0u);
}

TEST_F(Navigation, RandomFromPageHundredTurnsBack)
{
    Click(w->bbPrevious(), 5, 5);
    audio->RenderSeconds(2);
    Click(w->BevelButton1(), 5, 5);
    EXPECT_LT(w->iPageNumber, 100);
    EXPECT_FALSE(mGlobals::sndRandom->IsPlaying());
    EXPECT_TRUE(mGlobals::sndPageBack->IsPlaying());
    EXPECT_FALSE(mGlobals::sndPageForward->IsPlaying());
}

TEST_F(Navigation, WithSoundOffNothingPlaysAndThePageStillTurns)
{
    mGlobals::bSoundOn = false;
    // A random pick of the page shown is drawn again after a turn of the event loop; time passes
    // only while a sound plays, so that the frames rendered tell a wait for a sound alone.
    Services().yieldHook = [this] {
        if (mGlobals::sndRandom->IsPlaying())
            audio->Advance(audio::OfflineAudio::SampleRate() / 100);
    };
    Click(w->BevelButton1(), 5, 5);
    Click(w->bbNext(), 5, 5);
    EXPECT_FALSE(mGlobals::sndRandom->IsPlaying() || mGlobals::sndPageForward->IsPlaying() ||
        mGlobals::sndPageBack->IsPlaying());
    EXPECT_EQ(audio->FramesRendered(), 0u); // the random button did not wait
    ExpectFreshPage(w->iPageNumber);
}

TEST_F(Navigation, MissingRandomSoundTurnsAtOnce)
{
    mGlobals::sndRandom = nullptr;
    Click(w->BevelButton1(), 5, 5);
    EXPECT_TRUE(mGlobals::sndPageForward->IsPlaying());
}

TEST_F(Navigation, CaptionSpeaksItsTextWhenClicked)
{
    w->stCaption()->SetText("Page");
    w->stCaption()->RaiseMouseDown(1, 1);
    w->stCaption()->RaiseMouseUp(1, 1);
    audio->RenderSeconds(0.1);
    EXPECT_EQ(audio->SpokenTexts(), std::vector<std::string>{"Page"});
    w->mSetCaption();
    EXPECT_EQ(w->stCaption()->Text(), "");
}

} // namespace
