#include "app/Catalogue.h"
#include "app/Global.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/ContextCreditsScreen.h"
#include "menus/ContextIntro.h"
#include "menus/ContextMainMenu.h"
#include "menus/ContextMenuBackground.h"
#include "menus/ContextOptions.h"
#include "menus/TitleLogo.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/GlEngineFixture.h"
#include "support/StartupFixture.h"
#include "text/Language.h"
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

// The front-end screens drawn with the generated data archive on the OpenGL
// device of the offscreen driver.
class FrontEndGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        startEngine();
        GeneratedArchive::startGlobal();
        global->menuBackground = new ContextMenuBackground;
        qel->timer.lastTime = qel->timer.previousTime = 0.0;
    }
    void TearDown() override
    {
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }
    // Runs the screen for the time given in frames of 0.5 s.
    void run(Context& screen, double seconds)
    {
        for (double t = 0.0; t < seconds; t += 0.5) {
            qel->timer.previousTime = qel->timer.lastTime;
            qel->timer.lastTime += 0.5;
            screen.tick(0.0, 0.0);
        }
    }
    std::vector<uint32_t> draw(Context& screen, const std::string& keepAs = "")
    {
        QelGraphics& g = *qel->pQelGraphics;
        g.beginScene();
        g.clear(0xFF000000);
        screen.render();
        g.endScene();
        std::vector<uint32_t> pixels = readBack();
        if (!keepAs.empty())
            keepScreenshot(keepAs, &screen);
        return pixels;
    }
    // The rows in which a screen's own drawing changed the picture of the menu
    // background beneath it (the background drawn alone, as it stands).
    std::vector<int> rowsDrawnOver(const std::vector<uint32_t>& withScreen, int right)
    {
        auto background = draw(*global->menuBackground);
        std::vector<int> rows;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < right; ++x)
                if (!colorNear(pixelAt(withScreen, x, y), pixelAt(background, x, y), 8)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
};

// The crawl rises from about 47 and vanishes about 374 pixels above the
// bottom of a 480-pixel screen: on this 600-pixel one, text shows only well
// clear of both edges.
TEST_F(FrontEndGlTest, CreditsCrawlShowsBetweenItsFadeBandsWithTheVersionInTheCorner)
{
    ContextCreditsScreen screen;
    run(screen, 30.0);
    auto picture = draw(screen, "credits.tga");
    auto rows = rowsDrawnOver(picture, width - 100);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front(), 100) << "nothing near the top";
    EXPECT_LT(rows.back(), height - 40) << "nothing near the bottom";
    bool bVersion = false;
    for (int x = width - 80; x < width - 4; ++x)
        bVersion = bVersion || !colorNear(pixelAt(picture, x, height - 6), pixelAt(picture, x, height - 30), 8);
    EXPECT_TRUE(bVersion) << "the version label in the bottom right corner";
}

TEST_F(FrontEndGlTest, IntroShowsTheLogoThenTheStoryRoll)
{
    ContextIntro intro;
    intro.pUnderLayer = global->menuBackground;
    run(intro, 10.0);
    auto logo = draw(intro, "intro-logo.tga");
    auto rows = rowsDrawnOver(logo, width);
    ASSERT_FALSE(rows.empty());
    EXPECT_LT(rows.front(), 150) << "the coronas reach far up";
    EXPECT_GT(rows.back(), 450);
    run(intro, 20.0);
    rows = rowsDrawnOver(draw(intro, "intro-roll.tga"), width);
    ASSERT_FALSE(rows.empty());
    EXPECT_GT(rows.front(), 200) << "the roll has not yet climbed far";
}

// The options menu over the starfield: the title at the top, the column of
// buttons in the middle and Back in the bottom left corner.
TEST_F(FrontEndGlTest, OptionsMenuShowsItsTitleButtonsAndBack)
{
    ContextOptions screen;
    run(screen, 1.0);
    auto picture = draw(screen, "options.tga");
    auto rows = rowsDrawnOver(picture, width);
    ASSERT_FALSE(rows.empty());
    auto drawnIn = [&](int top, int bottom) {
        return std::any_of(rows.begin(), rows.end(), [&](int y) { return y >= top && y <= bottom; });
    };
    EXPECT_TRUE(drawnIn(35, 65)) << "the title";
    for (int y : {200, 250, 300, 350})
        EXPECT_TRUE(drawnIn(y - 5, y + 5)) << "the button at row " << y;
    EXPECT_FALSE(drawnIn(420, 480)) << "no language button in single-language mode";
    auto background = draw(*global->menuBackground);
    EXPECT_FALSE(colorNear(pixelAt(picture, 100, 550), pixelAt(background, 100, 550), 8)) << "Back";
}

// The logo at the top, the greeting, the four buttons down the middle and Quit
// in the bottom left corner, over the starfield.
TEST_F(FrontEndGlTest, MainMenuShowsLogoGreetingAndButtons)
{
    global->profileManager.createProfile("Ann");
    ContextMainMenu menu;
    run(menu, 4.0);
    auto picture = draw(menu, "main-menu.tga");
    auto rows = rowsDrawnOver(picture, width);
    struct Band {
        const char* what;
        int top, bottom;
    };
    // Screen rows from the top: 300 - y for a world y.
    const Band bands[] = {
        {"logo", 110, 150}, {"greeting", 240, 260}, {"start", 340, 360},
        {"credits", 490, 510}, {"quit", 540, 560},
    };
    for (const Band& b : bands)
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](int y) { return y >= b.top && y <= b.bottom; }))
            << b.what;
    auto quitOnly = rowsDrawnOver(picture, 200);
    EXPECT_TRUE(std::any_of(quitOnly.begin(), quitOnly.end(), [](int y) { return y >= 530 && y <= 570; }))
        << "Quit at the left";
}
