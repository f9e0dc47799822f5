/*
 * Checks that the window the fixture opens shows page 1, its label and its title, with no message.
 */
#include "support/ColouringFixture.h"

using ColouringWindow = ColouringFixture;

TEST_F(ColouringWindow, OpensOnPageOneWithItsLabel)
{
    EXPECT_EQ(w->stPage()->Text(), "Page 1 of 100");
    EXPECT_EQ(w->Title(), "Hueberry");
    EXPECT_EQ(qGray(Shown(1, 1)), 1);
    EXPECT_TRUE(messages->shown.empty());
}
