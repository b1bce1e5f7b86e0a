/*
 * Opens the help screen over a plain screen and checks its two link items and Back. Each link
 * stores its target in global->linkToOpen and asks the stack to quit, while Back pops back to the
 * opener.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "menus/ContextHelp.h"
#include "menus/ContextPlain.h"
#include "menus/MenuItemLink.h"
#include "render/TextLabel.h"
#include "support/MainMenuFixture.h"
#include <gtest/gtest.h>
#include <string>

class HelpScreenTest : public MainMenuFixture {
protected:
    void SetUp() override
    {
        MainMenuFixture::SetUp();
        opener = open(new ContextPlain);
        help = open(new ContextHelp);
    }
    MenuItemLink* link(int index) const
    {
        // The title label is the first child, so link 0 is the second; the cast assumes the child
        // reached is a MenuItemLink.
        BasicLink* c = help->firstChild->nextSibling;
        for (int i = 0; i < index; ++i)
            c = c->nextSibling;
        return static_cast<MenuItemLink*>(c);
    }
    ContextPlain* opener = nullptr;
    ContextHelp* help = nullptr;
};

TEST_F(HelpScreenTest, EachLinkEndsTheProgramAndLeavesItsTargetToOpen)
{
    EXPECT_EQ(static_cast<TextLabel*>(help->firstChild)->text, "Help");
    struct Case {
        const char* caption;
        const char* hint;
        float y;
        std::string target;
    };
    const Case cases[] = {
        {"Documentation", "Browse the game documentation (the game will close)", 50, "./readme.htm"},
        {"On-line help", "Help on Halvorn studios website (the game will close)", 0, "/krt/onlinehelp.php"},
    };
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.caption);
        MenuItemLink* l = link(i);
        EXPECT_EQ(l->caption, c.caption);
        EXPECT_EQ(l->hint, c.hint);
        EXPECT_EQ(l->position, (Vector3{0, c.y, 0}));
        // Both flags are reset before each click, so the checks show that this link set them and
        // not the one before.
        global->linkToOpen.clear();
        stack->bQuit = false;
        click(*l);
        EXPECT_TRUE(stack->bQuit);
        // Only the ending is compared, so the link may carry any text before its target.
        EXPECT_TRUE(global->linkToOpen.ends_with(c.target)) << global->linkToOpen;
    }
}

TEST_F(HelpScreenTest, BackReturnsToTheOpener)
{
    auto* back = static_cast<MenuItem*>(help->lastChild);
    EXPECT_EQ(back->caption, "\011  Back");
    EXPECT_EQ(back->position, (Vector3{-300, -250, 0}));
    click(*back);
    EXPECT_EQ(stack->getTop(), opener);
    EXPECT_FALSE(stack->bQuit);
}
