/*
 * Tests the menu items through MenuFixture: what each kind sets up at construction, how hovering
 * fades the frame and its colour, when a button clicks, how a confirmation box gates a click, what
 * the close button and the link do to the screen stack, and the fatal bad caption place. Input is
 * faked by setting mouse and key states, polling, then ticking the widget, and pressAndTick wraps
 * one such frame. The screen tests instead push contexts on the fixture's stack and advance it
 * with frame(), clickAt() and tapKey().
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextPlain.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemChooser.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/MenuItemLink.h"
#include "menus/MenuItemRadio.h"
#include "menus/MenuItemTextEntry.h"
#include "menus/MenuItemToggle.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/MenuFixture.h"
#include <gtest/gtest.h>
#include <memory>

class MenuItemTest : public MenuFixture {
protected:
    // One frame of input with mouse button `button` going down (or none with -1)
    // and a key tapped (0: none), then the widget ticked.
    void pressAndTick(QelBase& widget, float mouseX, float mouseY, int mouseButton, int key = 0)
    {
        // A button of -1 skips the press, so a frame can carry only a key or only the pointer.
        if (mouseButton >= 0)
            input->setMouseButtonState(mouseButton, true);
        if (key)
            input->setKeyState(key, true);
        // The poll comes before the tick so the widget sees the press during its own frame.
        input->poll();
        tickWidget(widget, mouseX, mouseY);
        // All four buttons (0 to 3, the fourth used by one case) are released and polled again, so
        // the next frame starts with nothing held and a later press counts as going down anew.
        for (int b = 0; b < 4; ++b)
            input->setMouseButtonState(b, false);
        if (key)
            input->setKeyState(key, false);
        input->poll();
    }
};

TEST_F(MenuItemTest, EachKindTakesItsStyleWidthAndCaptionPlace)
{
    bool flag = false;
    int number = 0;
    char text[8] = "";
    struct Case {
        std::unique_ptr<MenuItem> item;
        Texture* style;
        float width;
        int captionLocation;
    };
    // Every item sits at (10, 20, 0). The toggle and the radio use a 50-wide frame, and every
    // other kind uses a 256-wide frame.
    Case cases[] = {
        {std::make_unique<MenuItem>(10, 20, 0, "Item", "Hint"), editbox, 256, MenuItem::CAPTION_LEFT},
        {std::make_unique<MenuItemButton>(10, 20, 0, "Button", "Hint"), button, 256, MenuItem::CAPTION_ON},
        {std::make_unique<MenuItemCloseButton>(10, 20, 0, "Back", ""), button, 256, MenuItem::CAPTION_ON},
        {std::make_unique<MenuItemLink>(10, 20, 0, "Help", ""), button, 256, MenuItem::CAPTION_ON},
        {std::make_unique<MenuItemToggle>(10, 20, 0, "Toggle", "", &flag), editbox, 50, MenuItem::CAPTION_LEFT},
        {std::make_unique<MenuItemRadio>(10, 20, 0, "Radio", "", &number, 1), button, 50, MenuItem::CAPTION_RIGHT},
        {std::make_unique<MenuItemChooser>(10, 20, 0, "Chooser", "", &number, 0, 5, 1), editbox, 256,
         MenuItem::CAPTION_LEFT},
        {std::make_unique<MenuItemTextEntry>(10, 20, 0, "Name", "", text, 7), editbox, 256, MenuItem::CAPTION_LEFT},
    };
    for (const Case& c : cases) {
        const MenuItem& item = *c.item;
        SCOPED_TRACE(item.caption);
        // Both skins are read as FrameSkins cut from the style texture: skin 0 for the resting
        // frame and skin 1 for the hover frame.
        const auto& frame = static_cast<const FrameSkin&>(*item.pSkin);
        const auto& hover = static_cast<const FrameSkin&>(*item.hoverFrame.pSkin);
        EXPECT_EQ(static_cast<Skin*>(frame.source), c.style->skins[0].get());
        EXPECT_EQ(static_cast<Skin*>(hover.source), c.style->skins[1].get());
        for (const FrameSkin* f : {&frame, &hover}) {
            // Every kind gets 25-unit left and right borders and no top or bottom border, whatever
            // its width.
            EXPECT_EQ((std::vector<int>{f->borderLeft, f->borderTop, f->borderBottom, f->borderRight}),
                      (std::vector<int>{25, 0, 0, 25}));
            EXPECT_FLOAT_EQ(f->width, c.width);
            EXPECT_FLOAT_EQ(f->height, 64) << "the image's height";
        }
        EXPECT_EQ(item.captionLocation, c.captionLocation);
        EXPECT_EQ(item.position, (Vector3{10, 20, 0}));
        EXPECT_EQ(item.hoverFrame.position, (Vector3{10, 20, 0}));
        // Before any tick the colour is opaque white.
        EXPECT_EQ(item.colorCurrent, 0xFFFFFFFFu);
        EXPECT_EQ(item.pFont, font);
    }
    EXPECT_FALSE(flag);
    // Building the toggle, radio and chooser leaves their bound flag and number as they were.
    EXPECT_EQ(number, 0) << "no constructor touches the value";
}

TEST_F(MenuItemTest, HoverFadesInAQuarterSecondAndTheColourFollowsByteByByte)
{
    MenuItem item(0, 0, 0, "Item", "Hint");
    struct Step {
        float mouseX, mouseY;
        double dt;
        bool bHovered;
        double fade;
        UColor colour;
    };
    // The frame is 256 x 64 about the origin: x in [-128, 128), y in [-32, 32).
    const Step steps[] = {
        {0, 0, 0.125, true, 0.5, 0xFFDFBFFF},
        {127, 31, 0.125, true, 1.0, 0xFFFFFFFF},
        {-128, -32, 0.1, true, 1.0, 0xFFFFFFFF},
        {128, 0, 0.0625, false, 0.75, 0xFFEFDFFF},
        {0, 32, 1.0, false, 0.0, 0xFFBF80FF},
    };
    // The fade moves dt / 0.25 per tick and is clamped to [0, 1]. For example, 0.125 s gives 0.5,
    // and 0.0625 s down from 1 gives 0.75. Each colour byte is blended from 0xFFBF80FF at fade 0
    // toward white. At fade 0.5 the third byte is 0x80 + 0.5 × 0x7F, which gives 0xBF.
    for (const Step& s : steps) {
        tickWidget(item, s.mouseX, s.mouseY, s.dt);
        EXPECT_EQ(item.bHovered, s.bHovered) << s.mouseX << "," << s.mouseY;
        EXPECT_NEAR(item.hoverFade, s.fade, 1e-9);
        EXPECT_EQ(item.colorCurrent, s.colour) << std::hex << item.colorCurrent;
    }
    // Forcing the hover makes the item hovered at a pointer far outside the frame.
    item.bForceHover = true;
    tickWidget(item, 1000, 1000, 0.1);
    EXPECT_TRUE(item.bHovered) << "forced whatever the pointer does";
    // The forced tick took the fade from 0 to 0.4. With bForceHover still set, the disabled tick
    // raises it to 0.8, but the colour becomes the fixed disabled colour instead of following the
    // fade.
    item.bDisabled = true;
    tickWidget(item, 1000, 1000, 0.1);
    EXPECT_NEAR(item.hoverFade, 0.8, 1e-9) << "a disabled item still fades";
    EXPECT_EQ(item.colorCurrent, MenuItem::COLOR_DISABLED);
}

TEST_F(MenuItemTest, ButtonClicksOnAPressOverItOrItsHotkey)
{
    struct Case {
        const char* what;
        bool bDisabled;
        bool bForceHover;
        char hotkey;
        float mouseX;
        int mouseButton;
        int key;
        bool bClicks;
    };
    // The frame spans x in [-128, 128), so x = 100 is over the button and x = 200 is beside it. A
    // forced hover accepts a press at x = 500. Hotkey 'q' answers to DIK_Q but not to DIK_W.
    const Case cases[] = {
        {"left button over it", false, false, 0, 0, 0, 0, true},
        {"fourth button over it", false, false, 0, 100, 3, 0, true},
        {"press beside it", false, false, 0, 200, 0, 0, false},
        {"pointer over it, no press", false, false, 0, 0, -1, 0, false},
        {"disabled press", true, false, 0, 0, 0, 0, false},
        {"forced hover, press anywhere", false, true, 0, 500, 0, 0, true},
        {"hotkey", false, false, 'q', 500, -1, DIK_Q, true},
        {"another key", false, false, 'q', 500, -1, DIK_W, false},
        {"hotkey while disabled", true, false, 'q', 500, -1, DIK_Q, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuItemButton b(0, 0, 0, "OK", "");
        b.bDisabled = c.bDisabled;
        b.bForceHover = c.bForceHover;
        b.hotkey = c.hotkey;
        // The click sound is read once beforehand, so the reading after the tick reflects only
        // this case's frame.
        played(clickSound);
        pressAndTick(b, c.mouseX, 0, c.mouseButton, c.key);
        EXPECT_EQ(played(clickSound), c.bClicks);
        // takeClicked() returns the flag and resets it, so the second call must be false.
        EXPECT_EQ(b.takeClicked(), c.bClicks);
        EXPECT_FALSE(b.takeClicked()) << "taking the flag clears it";
    }
    // A click from code, as screens without the pointer use it.
    MenuItemButton b(0, 0, 0, "Cancel");
    // All four hidden and disabled combinations are tried. A click from code registers only when
    // the button is neither hidden nor disabled.
    for (bool bHidden : {true, false})
        for (bool bDisabled : {true, false}) {
            b.bHidden = bHidden;
            b.bDisabled = bDisabled;
            b.click();
            EXPECT_EQ(b.takeClicked(), !bHidden && !bDisabled) << bHidden << bDisabled;
        }
    // Clicking from code plays no sound, even in the combination that registers.
    EXPECT_FALSE(played(clickSound));
}

TEST_F(MenuItemTest, ConfirmedButtonClicksOnlyOnYesAndOnce)
{
    auto* screenOnStack = new ContextPlain;
    // bDeleteWhenDone hands the screen to the stack to dispose of.
    screenOnStack->bDeleteWhenDone = true;
    auto* b = new MenuItemButton(0, -100, 0, "Reset", "");
    b->confirmText = "Are you sure?";
    screenOnStack->addChild(b);
    stack->addContext(screenOnStack);
    frame();
    // A press on a button with confirmText opens a ContextMessageBox on top instead of clicking.
    // confirmResult reads -1 while the box is open.
    auto openBox = [&] {
        clickAt(0, -100);
        frame();
        auto* box = dynamic_cast<ContextMessageBox*>(stack->getTop());
        EXPECT_TRUE(box);
        EXPECT_EQ(b->confirmResult, -1);
        return box;
    };
    // "No", then Escape, then "Yes".
    ContextMessageBox* box = openBox();
    ASSERT_TRUE(box && box->pButton1 && box->pButton2);
    EXPECT_EQ(box->title, "");
    EXPECT_EQ(box->text, "Are you sure?");
    EXPECT_EQ(box->button1Text, "Yes");
    EXPECT_EQ(box->button2Text, "No");
    EXPECT_FALSE(b->takeClicked()) << "the press only opened the box";
    // Pressing the second button, "No", sets confirmResult to 1 at once.
    clickAt(box->pButton2->position.x, box->pButton2->position.y);
    EXPECT_EQ(b->confirmResult, 1);
    // Two frames pass before the box is off the stack and the screen is on top again, and the "No"
    // leaves the button unclicked.
    frame();
    frame();
    EXPECT_EQ(stack->getTop(), screenOnStack);
    EXPECT_FALSE(b->takeClicked());

    openBox();
    // Escape also closes the box, leaving confirmResult at -1 and no click.
    tapKey(DIK_ESCAPE);
    frame();
    EXPECT_EQ(stack->getTop(), screenOnStack);
    EXPECT_EQ(b->confirmResult, -1);
    EXPECT_FALSE(b->takeClicked());

    box = openBox();
    ASSERT_TRUE(box);
    clickAt(box->pButton1->position.x, box->pButton1->position.y);
    frame();
    // The pointer is moved away from the button before the next frame.
    pointAt(300, 250);
    frame();
    // The "Yes" becomes one click on the button, and confirmResult returns to -1 for the next
    // confirmation.
    EXPECT_TRUE(b->takeClicked());
    EXPECT_EQ(b->confirmResult, -1);
    frame();
    EXPECT_FALSE(b->takeClicked()) << "a Yes clicks exactly once";
}

TEST_F(MenuItemTest, CloseButtonEndsTheTopScreenAndALinkClosesTheProgram)
{
    auto* below = new ContextPlain;
    auto* top = new ContextPlain;
    below->bDeleteWhenDone = top->bDeleteWhenDone = true;
    auto* back = new MenuItemCloseButton(-300, -250, 0, "Back", "");
    auto* link = new MenuItemLink(300, -250, 0, "Help", "");
    link->target = "./readme.htm";
    top->addChild(back);
    top->addChild(link);
    stack->addContext(below);
    stack->addContext(top);
    frame();
    // The press marks the top screen done right away, and the next frame leaves the screen below
    // on top.
    clickAt(-300, -250);
    EXPECT_TRUE(top->bDone);
    EXPECT_TRUE(back->takeClicked());
    frame();
    EXPECT_EQ(stack->getTop(), below);

    // The first top screen has ended, so a fresh screen carries a new link.
    stack->addContext(top = new ContextPlain);
    top->addChild(link = new MenuItemLink(300, -250, 0, "Help", ""));
    link->target = "./readme.htm";
    frame();
    clickAt(300, -250);
    // The link stores its target in the global state and asks the stack to quit, without ending
    // its own screen.
    EXPECT_EQ(global->linkToOpen, "./readme.htm");
    EXPECT_TRUE(stack->bQuit);
    EXPECT_FALSE(top->bDone);
}

TEST_F(MenuItemTest, AnUnknownCaptionPlaceIsFatalAtTheFirstDraw)
{
    MenuItem item(0, 0, 0, "Item", "");
    // Caption place 7 matches none of the CAPTION_ constants.
    item.captionLocation = 7;
    // The death test renders in a child process, which must end with code 255 and the message. The
    // regex escapes the full stop.
    EXPECT_EXIT(item.render(), ::testing::ExitedWithCode(255), "Invalid caption location\\.");
}
