// The Help menu, chosen while the colouring window is in front.

#include "HelpWindowsFixture.h"
#include "infowindows/wAbout.h"
#include "infowindows/wHelp.h"
#include "common/MenuBar1.h"

using namespace classlib;

class HelpMenu : public HelpWindowsFixture {
protected:
    // Every Help menu test starts with the known texts and the colouring window open in front,
    // since the fixture leaves opening to the tests that need it.
    void SetUp() override
    {
        HelpWindowsFixture::SetUp();
        WriteKnownTexts();
        OpenWindow();
    }
};

TEST_F(HelpMenu, HueberryHelpOpensOneHelpWindowThatKeepsItsTextUntilClosed)
{
    // Called first, so the enabled state read next is the one the window sets.
    w->UpdateMenus();
    EXPECT_TRUE(::mHelpWith()->Enabled());
    w->ChooseMenuItem("mHelpWith");
    auto help = GetImplicitWindow<hueberry::wHelp>().As<hueberry::wHelp>();
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->TopWidget()->isVisible());
    EXPECT_EQ(help->EditField1()->Text(), "text 0");

    // Moves to the Support topic (text 6), so choosing the menu again shows that the open window
    // kept its text instead of starting over on text 0.
    Click(help->StaticText7(), 5, 5);
    w->ChooseMenuItem("mHelpWith");
    EXPECT_EQ(GetImplicitWindow<hueberry::wHelp>(), help); // the same window, to the front
    EXPECT_EQ(help->EditField1()->Text(), "text 6");

    help->Close();
    EXPECT_FALSE(help->TopWidget()->isVisible());
    w->ChooseMenuItem("mHelpWith");
    auto again = GetImplicitWindow<hueberry::wHelp>().As<hueberry::wHelp>();
    ASSERT_TRUE(again);
    // After Close the menu makes a new window, which starts again on the welcome text.
    EXPECT_NE(again, help);
    EXPECT_EQ(again->EditField1()->Text(), "text 0");
}

TEST_F(HelpMenu, AboutHueberryOpensOneAboutWindow)
{
    w->ChooseMenuItem("HelpAbout");
    auto about = GetImplicitWindow<hueberry::wAbout>().As<hueberry::wAbout>();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->TopWidget()->isVisible());

    w->ChooseMenuItem("HelpAbout");
    EXPECT_EQ(GetImplicitWindow<hueberry::wAbout>(), about);
    // Counts the about windows among all open ones, showing that the second choice made none.
    int aboutWindows = 0;
    for (const auto& open : OpenWindows())
        aboutWindows += open.As<hueberry::wAbout>() != nullptr;
    EXPECT_EQ(aboutWindows, 1);

    about->Close();
    w->ChooseMenuItem("HelpAbout");
    auto again = GetImplicitWindow<hueberry::wAbout>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, about);
}

TEST_F(HelpMenu, TheHelpWindowReachesTheSameHandlersThroughItsOwnMenuBar)
{
    w->ChooseMenuItem("mHelpWith");
    auto help = GetImplicitWindow<hueberry::wHelp>().As<hueberry::wHelp>();
    ASSERT_TRUE(help);
    // The help window carries the application's menu bar, so its items reach the same handlers as
    // the colouring window's.
    EXPECT_EQ(help->MenuBar(), ::MenuBar1());
    help->ChooseMenuItem("HelpAbout");
    EXPECT_TRUE(GetImplicitWindow<hueberry::wAbout>());
    help->ChooseMenuItem("mHelpWith");
    EXPECT_EQ(GetImplicitWindow<hueberry::wHelp>(), help);
}

TEST_F(HelpMenu, TheMenuActionsReturnFalse)
{
    // Called directly, both handlers return false; only the return value is checked here.
    EXPECT_FALSE(::App()->mHelpWith_Action());
    EXPECT_FALSE(::App()->HelpAbout_Action());
}
