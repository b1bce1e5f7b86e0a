/*
 * Checks the language screen pushed over a plain screen. It shows one flag for language 0, ignores
 * keys and clicks that miss the flag, and on a press over the flag with any of four mouse buttons
 * sets qel->defaultLanguage and finishes, leaving the plain screen on top. Every input step is
 * followed by a 0.125-second frame, so hover and choice are read after the input has been handled.
 */
#include "app/Global.h"
#include "app/GlobalStackServices.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "menus/ContextLanguageSelection.h"
#include "menus/LanguageFlags.h"
#include "render/Skin.h"
#include "support/FrontEndFixture.h"
#include <gtest/gtest.h>

// The flag (64 x 40) lies at the centre: screen x 368..432, y 280..320.
class LanguageSelectionTest : public FrontEndFixture {
protected:
    void SetUp() override
    {
        FrontEndFixture::SetUp();
        // -1 means no language is chosen; the tests check that it stays -1 until the flag is
        // clicked.
        qel->defaultLanguage = -1;
        push(&below);
        screen = static_cast<ContextLanguageSelection*>(push(new ContextLanguageSelection));
        flag = static_cast<LanguageFlags*>(screen->firstChild);
        frame(0.125);
    }
    void TearDown() override
    {
        // below is a member and not allocated on the heap, so it is unlinked from the stack before
        // the fixture tears the stack down.
        stack().removeChild(&below);
        FrontEndFixture::TearDown();
    }
    void pointAt(float x, float y)
    {
        qel->pQelInput->pointerX = x;
        qel->pQelInput->pointerY = y;
        // The frame lets bHovered follow the new position before the caller checks it.
        frame(0.125);
    }
    bool isOpen() { return stack().getTop() == screen; }

    ContextPlain below;
    ContextLanguageSelection* screen = nullptr;
    LanguageFlags* flag = nullptr;
};

TEST_F(LanguageSelectionTest, ScreenShowsOneFlagOverTheLoaderWithThePointerLeftOfIt)
{
    EXPECT_TRUE(screen->bDeleteWhenDone);
    EXPECT_FALSE(screen->bEscapeCloses);
    EXPECT_FALSE(screen->bAnyKeyCloses);
    EXPECT_TRUE(screen->bShowMousePointer);
    EXPECT_EQ(screen->backgroundColor, 0xFF001030u);
    ASSERT_EQ(screen->firstChild, screen->lastChild);
    EXPECT_EQ(flag->language, 0);
    EXPECT_EQ(flag->position, (Vector3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(flag->pSkin, qel->pResourceManager->find("languageFlags:0", true));
    EXPECT_EQ(qel->pQelInput->pointerX, 200.0f);
    EXPECT_EQ(qel->pQelInput->pointerY, 300.0f);
    EXPECT_FALSE(flag->bHovered);
}

TEST_F(LanguageSelectionTest, KeysAndClicksBesideTheFlagLeaveItOpen)
{
    for (int key : {1, global->pStackServices->getFireKey(0), global->pStackServices->getFireKey(1), 28}) {
        tapKey(key, 0.125);
        EXPECT_TRUE(isOpen()) << key;
    }
    struct Point {
        float x, y;
    };
    // The points lie just outside the flag: 366 left of 368, 434 right of 432, 322 below 320, plus
    // the starting point.
    for (Point p : {Point{200, 300}, Point{366, 300}, Point{400, 322}, Point{434, 300}}) {
        pointAt(p.x, p.y);
        EXPECT_FALSE(flag->bHovered) << p.x << "," << p.y;
        tapMouse(0, 0.125);
        EXPECT_TRUE(isOpen()) << p.x << "," << p.y;
    }
    // A button pressed beside the flag and held onto it does not choose.
    qel->pQelInput->setMouseButtonState(1, true);
    frame(0.125);
    // The press began at 200, 300; moving onto the flag shows the hover but does not turn the held
    // press into a choice.
    pointAt(400, 300);
    EXPECT_TRUE(flag->bHovered) << "the name shows while the pointer is over the flag";
    frame(0.125);
    EXPECT_TRUE(isOpen());
    qel->pQelInput->setMouseButtonState(1, false);
    pointAt(200, 300);
    EXPECT_FALSE(flag->bHovered);
    EXPECT_EQ(qel->defaultLanguage, -1);
}

TEST_F(LanguageSelectionTest, AClickOnTheFlagWithAnyButtonChoosesItsLanguage)
{
    for (int button = 0; button < 4; ++button) {
        if (button > 0) {
            qel->defaultLanguage = -1;
            // The earlier screen deletes itself when done, so each further button needs a fresh
            // screen and flag pointer.
            screen = static_cast<ContextLanguageSelection*>(push(new ContextLanguageSelection));
            flag = static_cast<LanguageFlags*>(screen->firstChild);
            frame(0.125);
        }
        pointAt(401, 301);
        qel->pQelInput->setMouseButtonState(button, true);
        frame(0.125);
        EXPECT_EQ(qel->defaultLanguage, 0) << button;
        EXPECT_TRUE(screen->bDone);
        qel->pQelInput->setMouseButtonState(button, false);
        frame(0.125);
        EXPECT_EQ(stack().getTop(), &below) << "the loader is on top again";
    }
}
