// The "<", ">" and "RANDOM" buttons, and the caption label.

#include <random>

#include "colouring/wColoringPages.h"
#include "common/mGlobals.h"

using namespace classlib;

namespace hueberry {

namespace {

// For example, page 7 gives "Page 7 of 100".
std::string PageLabel(int page) { return "Page " + Str(page) + " of " + Str(100); }

void PlayTurnSound(const Ref<Sound>& sound)
{
    // A null sound is skipped, so a missing sound never stops a page turn.
    if (!sound)
        return;
    sound->SetVolume(100);
    sound->Play();
}

} // namespace

// What every turn does once iPageNumber is set: label, load, draw, caption, numbers, instrument.
void wColoringPages::ShowTurnedPage()
{
    stPage()->SetText(PageLabel(iPageNumber));
    mMacLoadPicture();
    mRedraw(nullptr);
    mSetCaption();
    chOverlay()->SetValue(true);
    mGlobals::mRandomInstrument();
}

void wColoringPages::bbNext_Action()
{
    // The pages wrap: going forward from 100 gives 1, and going back from 1 gives 100.
    iPageNumber = iPageNumber + 1;
    if (iPageNumber > 100)
        iPageNumber = 1;
    ShowTurnedPage();
    if (mGlobals::bSoundOn)
        PlayTurnSound(mGlobals::sndPageForward);
}

void wColoringPages::bbPrevious_Action()
{
    iPageNumber = iPageNumber - 1;
    if (iPageNumber < 1)
        iPageNumber = 100;
    ShowTurnedPage();
    if (mGlobals::bSoundOn)
        PlayTurnSound(mGlobals::sndPageBack);
}

void wColoringPages::BevelButton1_Action()
{
    // The old page is kept only to choose the forward or back sound at the end.
    const int oldPage = iPageNumber;
    Random random;
    int n = random.InRange(1, 100);
    // A draw equal to the current page is drawn again, so from page 42 a 42 is retried; DoEvents
    // keeps the window answering during the retries.
    while (n == iPageNumber) {
        n = random.InRange(1, 100);
        DoEvents();
    }
    // This check keeps iPageNumber within 1 to 100 whatever InRange returns.
    iPageNumber = (n > 100 || n < 1) ? 1 : n;
    ShowTurnedPage();

    if (!mGlobals::bSoundOn)
        return;
    // The random sound plays to its end before the turn sound starts, so the two never overlap;
    // going from 10 to 73 then plays the forward sound.
    if (mGlobals::sndRandom) {
        mGlobals::sndRandom->Play();
        while (mGlobals::sndRandom->IsPlaying())
            DoEvents();
    }
    PlayTurnSound(oldPage < iPageNumber ? mGlobals::sndPageForward : mGlobals::sndPageBack);
}

// The caption is always set to empty text, and stCaption_MouseUp speaks whatever it holds.
void wColoringPages::mSetCaption() { stCaption()->SetText(""); }

bool wColoringPages::stCaption_MouseDown(int, int) { return true; }

void wColoringPages::stCaption_MouseUp(int, int)
{
    if (mGlobals::bSoundOn)
        Speak(stCaption()->Text(), true);
}

} // namespace hueberry
