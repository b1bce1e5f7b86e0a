/*
 * Draws menu widgets with the generated art through the offscreen OpenGL device and checks sampled
 * pixels. SetUp starts the engine, starts the global state from the generated archive, and makes a
 * fresh ContextPlain the current context. TearDown undoes these steps in reverse order. The tests
 * read logical-unit pixels through at() and anyLit(), both measured against the opaque black
 * background.
 */
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextPlain.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemChooser.h"
#include "menus/MenuItemTextEntry.h"
#include "menus/MenuItemToggle.h"
#include "render/Camera.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include "support/StartupFixture.h"
#include "text/Language.h"
#include <gtest/gtest.h>

// The widgets drawn with the generated art on the OpenGL device of the
// offscreen driver. Set KRT_KEEP_SCREENSHOTS to a folder to keep the pictures.
class MenuWidgetsGlTest : public GlEngineFixture {
protected:
    // Opaque black, so any drawn widget pixel differs from it.
    static constexpr UColor BACKGROUND = 0xFF000000u;

    void SetUp() override
    {
        startEngine();
        GeneratedArchive::startGlobal();
        screen = new ContextPlain;
        qel->currentContext = screen;
    }
    void TearDown() override
    {
        // The current context is detached before the screen it points to is deleted.
        qel->currentContext = nullptr;
        delete screen;
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }

    // The context drawn alone, its picture kept under the name.
    std::vector<uint32_t> draw(Context& context, const std::string& file)
    {
        return drawAlone(context, BACKGROUND, file);
    }
    uint32_t at(const std::vector<uint32_t>& pixels, int x, int y) const { return pixelAtUnits(pixels, x, y); }
    // Sums the three low colour bytes, giving 0 to 765.
    static int brightness(uint32_t c) { return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255); }
    // Whether anything but the background lies in the box of logical units.
    bool anyLit(const std::vector<uint32_t>& pixels, int left, int bottom, int right, int top) const
    {
        return GlEngineFixture::anyLit(pixels, BACKGROUND, left, bottom, right, top);
    }

    ContextPlain* screen = nullptr;
};

TEST_F(MenuWidgetsGlTest, AHoveredButtonLightsUpAndShowsItsHint)
{
    auto* still = new MenuItemButton(0, 150, 0, "Options...", "Change the settings.");
    auto* hovered = new MenuItemButton(0, 50, 0, "Credits", "Who made the game.");
    bool bShadows = true;
    int volume = 0;
    char name[16] = "Ace";
    auto* toggle = new MenuItemToggle(100, -50, 0, "Shadows", "", &bShadows);
    auto* chooser = new MenuItemChooser(100, -120, 0, "Volume", "", &volume, 0, 10, 1);
    auto* entry = new MenuItemTextEntry(100, -190, 0, "Name", "", name, 15);
    for (MenuItem* item : std::initializer_list<MenuItem*>{still, hovered, toggle, chooser, entry})
        screen->addChild(item);
    // Only this button is forced to hover. The pointer is parked at (1000, 1000), away from every
    // item.
    hovered->bForceHover = true;
    screen->mousePosition = {1000, 1000, 0};
    // Five ticks of 0.05 s add up to 0.25 s, which is a full hover fade.
    for (int i = 0; i < 5; ++i)
        screen->tickContents(0.0, 0.05);
    EXPECT_EQ(hovered->hoverFade, 1.0);
    std::vector<uint32_t> pixels = draw(*screen, "menu-widgets.jpg");

    // Beside the caption, on the frame: the lit frame is brighter.
    EXPECT_GT(brightness(at(pixels, 100, 50)), brightness(at(pixels, 100, 150)))
        << colorText(at(pixels, 100, 50)) << " against " << colorText(at(pixels, 100, 150));
    // The hinted button's hint text lands in this strip at the bottom of the screen.
    EXPECT_TRUE(anyLit(pixels, -60, -299, 60, -285)) << "the hint at the bottom of the screen";
    EXPECT_TRUE(anyLit(pixels, 90, -60, 110, -40)) << "the check mark";
    EXPECT_TRUE(anyLit(pixels, 95, -130, 105, -110)) << "the chooser's value";
    EXPECT_TRUE(anyLit(pixels, 0, -60, 70, -40)) << "a caption left of its box";
}

TEST_F(MenuWidgetsGlTest, TheMessageBoxDrawsOverItsOpener)
{
    auto* opener = new ContextPlain;
    opener->addChild(new MenuItemButton(0, 250, 0, "Hall of Fame", ""));
    screen->addChild(opener); // the box draws its previous sibling
    auto* box = ContextMessageBox::create("Reset", "Are you sure?|All the scores go.", "Yes", "No", nullptr);
    screen->addChild(box);
    // Only the box is drawn, yet its opener should still appear beneath it.
    std::vector<uint32_t> pixels = draw(*box, "message-box.jpg");
    EXPECT_TRUE(anyLit(pixels, -20, 240, 20, 260)) << "the opener's button beneath";
    EXPECT_TRUE(anyLit(pixels, -200, -20, 200, 20)) << "the panel";
    // A corner far from both the panel and the opener stays the background colour.
    EXPECT_FALSE(anyLit(pixels, -400, -299, -300, -200)) << "nothing in the corner";
}
