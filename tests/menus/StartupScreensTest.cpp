/*
 * Tests the start-up screens: the splash and the input that ends it, the order self-test, splash,
 * intro, main menu, the notices about the folder for saved files, the first-start language choice,
 * the timed script of the intro with its closing rings, and the title logo's fade and shine.
 * childrenOf lists the live children of a given type, rings() reads the stack's ring effect, and
 * openFirstScreens builds the front end with a plain context standing in as the main menu.
 */
#include "app/Global.h"
#include "app/GlobalStackServices.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "menus/ContextCredits.h"
#include "menus/ContextIntro.h"
#include "menus/ContextLanguageSelection.h"
#include "menus/ContextMenuBackground.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuItemButton.h"
#include "menus/ContextSplash.h"
#include "menus/MenuFrontEndScreens.h"
#include "menus/RadialRingEffect.h"
#include "menus/TitleLogo.h"
#include "render/Camera.h"
#include "render/ContextAutoConfigure.h"
#include "render/FadingSprite.h"
#include "render/TextLabel.h"
#include "render/Skin.h"
#include "render/Sound.h"
#include "support/FrontEndFixture.h"
#include "support/DataHomeSetting.h"
#include "support/PortableFolder.h"
#include <gtest/gtest.h>
#include <vector>

class StartupScreensTest : public FrontEndFixture {
protected:
    template <class T> std::vector<T*> childrenOf(const QelBase& parent)
    {
        std::vector<T*> out;
        // Children flagged bRemoved are skipped even while they are still linked, so a count drops
        // as soon as a child is flagged.
        for (BasicLink* c = parent.firstChild; c; c = c->nextSibling)
            if (auto* t = dynamic_cast<T*>(c); t && !c->bRemoved)
                out.push_back(t);
        return out;
    }
    RadialRingEffect& rings() { return *static_cast<RadialRingEffect*>(stack().pRingEffect); }
    int fireKey(int player) { return global->pStackServices->getFireKey(player); }
    QelBase* image(const char* name) { return qel->pResourceManager->find(name, true); }

    // The first screens as start-up opens them, with a plain stand-in for the
    // main menu; frames run until the display self-test has finished.
    void openFirstScreens()
    {
        global->pFrontEndScreens = std::make_unique<MenuFrontEndScreens>();
        // The first screen is a plain context kept in mainMenu, so a test can check its arrival by
        // identity.
        testGlobal()->pFirstScreen = mainMenu = new ContextPlain;
        global->initPostLoader();
        // Capping this at ten frames of 1/8 s means a self-test that never ends fails the assert
        // below instead of looping forever.
        for (int i = 0; i < 10 && dynamic_cast<ContextAutoConfigure*>(stack().getTop()); ++i)
            frame(0.125);
        ASSERT_NE(dynamic_cast<ContextSplash*>(stack().getTop()), nullptr);
    }
    std::vector<std::string> firstNoticeLines();
    ContextPlain* mainMenu = nullptr;
};

TEST_F(StartupScreensTest, SplashFadesBothLogosOnBlackForThreeAndAHalfSeconds)
{
    ContextPlain below;
    // The splash closes back onto below. Because below lives on this function's stack, it is
    // removed before the function returns.
    push(&below);
    auto* splash = static_cast<ContextSplash*>(push(new ContextSplash));
    EXPECT_TRUE(splash->bDeleteWhenDone);
    EXPECT_TRUE(splash->bAnyKeyCloses);
    EXPECT_FALSE(splash->bShowMousePointer);
    EXPECT_EQ(splash->backgroundColor, 0xFF000000u);
    auto logos = childrenOf<FadingSprite>(*splash);
    ASSERT_EQ(logos.size(), 2u);
    EXPECT_EQ(logos[0]->pSkin, image("halvornstudios:0"));
    EXPECT_EQ(logos[0]->position, (Vector3{-150.0f, 0.0f, 0.0f}));
    EXPECT_EQ(logos[1]->pSkin, image("channelLogo:0"));
    EXPECT_EQ(logos[1]->position, (Vector3{150.0f, 0.0f, 0.0f}));
    struct Moment {
        double t;
        int alpha;
    };
    // In, held, out over the last half second, gone after 2.5 s.
    const Moment moments[] = {{0.125, 127}, {0.25, 255}, {2.0, 255}, {2.25, 127}, {2.5, 0}};
    double t = 0.0;
    for (const Moment& m : moments) {
        run(m.t - t, 0.125);
        t = m.t;
        for (FadingSprite* logo : logos)
            EXPECT_EQ(int(logo->color >> 24), m.alpha) << m.t;
    }
    // At 2.75 s the logos are gone, but the black splash stays on top until 3.5 s.
    run(0.25, 0.125);
    EXPECT_TRUE(childrenOf<FadingSprite>(*splash).empty());
    run(3.5 - 2.75, 0.125);
    EXPECT_EQ(stack().getTop(), splash) << "the black screen stays until 3.5 s";
    run(0.25, 0.125);
    EXPECT_EQ(stack().getTop(), &below);
    stack().removeChild(&below);
}

TEST_F(StartupScreensTest, EitherFireKeyAMouseButtonOrEscapeEndsTheSplash)
{
    struct Press {
        int key;
        int button;
    };
    // Each entry uses either a key or a mouse button; -1 marks the one it does not use.
    const Press presses[] = {{fireKey(0), -1}, {fireKey(1), -1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, 2}, {-1, 3}};
    ContextPlain below;
    push(&below);
    for (const Press& p : presses) {
        Context* splash = push(new ContextSplash);
        frame(0.125);
        ASSERT_EQ(stack().getTop(), splash);
        if (p.key >= 0)
            tapKey(p.key, 0.125);
        else
            tapMouse(p.button, 0.125);
        EXPECT_EQ(stack().getTop(), &below) << p.key << " " << p.button;
    }
    // The key is held down before the splash is pushed and stays down for the half second that
    // follows.
    qel->pQelInput->setKeyState(30, true); // any other key leaves it
    Context* splash = push(new ContextSplash);
    run(0.5, 0.125);
    EXPECT_EQ(stack().getTop(), splash);
    stack().removeChild(&below);
}

TEST_F(StartupScreensTest, StartUpShowsTheSelfTestSplashAndIntroBeforeTheMainMenu)
{
    openFirstScreens();
    EXPECT_NE(dynamic_cast<ContextMenuBackground*>(global->menuBackground), nullptr);
    // The second player's fire key skips the splash. The intro then draws over the menu
    // background, and after 15.5 s its credits and logo are up and the starfield camera has
    // climbed more than 16 × 15.5 = 248.
    tapKey(fireKey(1), 0.25);
    auto* intro = dynamic_cast<ContextIntro*>(stack().getTop());
    ASSERT_NE(intro, nullptr) << "the next screen down";
    EXPECT_EQ(intro->pUnderLayer, global->menuBackground);
    EXPECT_TRUE(intro->bAnyKeyCloses);
    EXPECT_FALSE(intro->bShowMousePointer);
    run(15.5, 0.5);
    ASSERT_EQ(childrenOf<ContextCredits>(*intro).size(), 1u);
    ASSERT_EQ(childrenOf<TitleLogo>(*intro).size(), 1u);
    float climbed = global->menuBackground->pCamera->position.y;
    EXPECT_GT(climbed, 15.5f * 16.0f) << "the starfield drifts behind the intro";
    tapMouse(3, 0.25);
    EXPECT_EQ(stack().getTop(), mainMenu) << "the intro is deleted with its roll and logo";
    EXPECT_EQ(rings().target, 0.0f) << "no closing rings after a skip";
    EXPECT_EQ(rings().level, 0.0f);
}

// A player whose progress cannot be kept learns it when the first screen shows,
// with the folder and the reason, and plays on after any key.
// The lines of the notice that start-up shows right after the display test;
// it has one OK button, and closing it goes on with the splash.
std::vector<std::string> StartupScreensTest::firstNoticeLines()
{
    // The message box needs these frame textures and sounds to be built. After the same start-up
    // as openFirstScreens, the notice is expected on top instead of the splash. Its label texts
    // are gathered in child order, and the first player's fire key must close it so the splash
    // follows. If there is no notice, the list comes back empty and the caller's comparison fails
    // instead of crashing.
    for (const char* name : {"gui-game-button", "gui-game-editbox"})
        addFrameTexture(name);
    for (const char* name : {"pop", "mouseClick"})
        Loader::addResource(new Sound(name, {}, false, 3), name);
    global->pFrontEndScreens = std::make_unique<MenuFrontEndScreens>();
    testGlobal()->pFirstScreen = mainMenu = new ContextPlain;
    global->initPostLoader();
    for (int i = 0; i < 10 && dynamic_cast<ContextAutoConfigure*>(stack().getTop()); ++i)
        frame(0.125);
    auto* notice = dynamic_cast<ContextMessageBox*>(stack().getTop());
    std::vector<std::string> lines;
    EXPECT_NE(notice, nullptr) << "right after the display test";
    if (!notice)
        return lines;
    for (TextLabel* label : childrenOf<TextLabel>(*notice))
        lines.push_back(label->text);
    EXPECT_NE(notice->pButton1, nullptr);
    if (notice->pButton1)
        EXPECT_EQ(notice->pButton1->caption, "OK");
    EXPECT_EQ(notice->pButton2, nullptr);
    tapKey(fireKey(0), 0.125);
    EXPECT_NE(dynamic_cast<ContextSplash*>(stack().getTop()), nullptr) << "the start goes on as usual";
    return lines;
}

TEST_F(StartupScreensTest, AUserFolderThatCannotBeMadeIsNamedOnTheFirstScreen)
{
    // A file named blocked stands where a folder would have to be made, so creating the folder
    // under blocked/drive fails and the system reason is shown.
    temp.write("blocked", "a file, not a folder");
    PortableFolder portable(temp.file("blocked/drive"));
    const std::vector<std::string> expected = {"Nothing will be saved",
                                               "The folder for your settings, profiles and saved games",
                                               "could not be made:",
                                               temp.file("blocked/drive/4.00at"),
                                               "Not a directory.",
                                               "You can play, but your progress will not be saved."};
    EXPECT_EQ(firstNoticeLines(), expected);
}

// A relative XDG_DATA_HOME is passed over for $HOME/.local/share: the player
// learns which folder the setting names, why it is not used, and where the
// files are kept instead.
TEST_F(StartupScreensTest, FilesKeptElsewhereThanTheSettingSaysAreNamedOnTheFirstScreen)
{
    // The relative setting is shown as given, followed by the reason and the folder under
    // home/.local/share that is used instead.
    DataHomeSetting setting(temp.file("home"), "data");
    const std::vector<std::string> expected = {"Your progress is kept elsewhere",
                                               "The folder for your settings, profiles and saved games",
                                               "is not used:",
                                               "data/Halvorn studios/KRT/4.00at",
                                               "XDG_DATA_HOME is not an absolute path.",
                                               "They are kept in this folder instead:",
                                               temp.file("home/.local/share/Halvorn studios/KRT/4.00at")};
    EXPECT_EQ(firstNoticeLines(), expected);
}

TEST_F(StartupScreensTest, FirstStartAsksForTheLanguageBeforeTheFrontEnd)
{
    // The game is set up for several languages with no default language, so the loader stops for
    // the language choice and waits there.
    qel->bMultilanguage = true;
    qel->defaultLanguage = -1;
    global->pFrontEndScreens = std::make_unique<MenuFrontEndScreens>();
    testGlobal()->pFirstScreen = mainMenu = new ContextPlain;
    Context* loader = push(new Loader);
    Loader::loadStep = 347;
    frame(0.125);
    auto* choice = dynamic_cast<ContextLanguageSelection*>(stack().getTop());
    ASSERT_NE(choice, nullptr) << "over the loading screen";
    run(1.0, 0.125);
    EXPECT_EQ(stack().getTop(), choice) << "the loader waits";
    // A click at pointer 400, 300 must pick language 0. The loader then finishes and builds the
    // front end, whose auto-configure screen comes to the top.
    qel->pQelInput->pointerX = 400.0f;
    qel->pQelInput->pointerY = 300.0f;
    tapMouse(0, 0.125);
    EXPECT_EQ(qel->defaultLanguage, 0);
    EXPECT_NE(dynamic_cast<ContextAutoConfigure*>(stack().getTop()), nullptr) << "the front end is built";
    EXPECT_TRUE(loader->bDone);
}

TEST_F(StartupScreensTest, IntroRunsItsScriptAndClosesTheRingsBeforeItEnds)
{
    openFirstScreens();
    tapKey(1, 0.5); // past the splash
    auto* intro = dynamic_cast<ContextIntro*>(stack().getTop());
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->pUnderLayer, global->menuBackground);
    // The rings start fully closed and open at one per second, so after the 0.5 s tap they are
    // half open and are open at t 1.0.
    EXPECT_FLOAT_EQ(rings().level, 0.5f) << "entered fully closed, opening at one per second";
    EXPECT_EQ(rings().target, 0.0f);
    frame(0.5); // t = 1.0
    EXPECT_EQ(rings().level, 0.0f);
    run(0.5, 0.5);
    EXPECT_TRUE(childrenOf<TextLabel>(*intro).empty());
    run(0.5, 0.5); // t = 2.0
    // The presents line appears at t 2 and lasts 3 s. By t 6 it is gone and the title logo is up,
    // with a 1 s fade-in and a 10 s duration.
    auto presents = childrenOf<TextLabel>(*intro);
    ASSERT_EQ(presents.size(), 1u);
    EXPECT_EQ(presents[0]->text, "Halvorn studios presents");
    EXPECT_EQ(presents[0]->alignment, 0x15);
    EXPECT_FALSE(presents[0]->bShadow);
    EXPECT_EQ(presents[0]->duration, 3.0);
    EXPECT_EQ(presents[0]->font, global->fontMedium);
    run(4.0, 0.5); // t = 6.0
    EXPECT_TRUE(childrenOf<TextLabel>(*intro).empty()) << "gone after its 3 s";
    auto logos = childrenOf<TitleLogo>(*intro);
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0]->fadeInTime, 1.0);
    EXPECT_EQ(logos[0]->duration, 10.0);
    run(9.0, 0.5); // t = 15.0
    auto rolls = childrenOf<ContextCredits>(*intro);
    ASSERT_EQ(rolls.size(), 1u);
    // The roll holds 3 lines plus 28, and the 28 are doubled at detail 1 or above.
    EXPECT_EQ(childrenOf<TextLabel>(*rolls[0]->pLines).size(), 3u + 28u * (global->settings.detailLevel >= 1 ? 2 : 1));
    EXPECT_EQ(static_cast<TextLabel*>(rolls[0]->pLines->firstChild)->text, "Episode IV");
    EXPECT_EQ(static_cast<TextLabel*>(rolls[0]->pLines->lastChild)->text,
              "Little did I know that my greatest adventure was yet to come...");
    run(2.0, 0.5);
    EXPECT_TRUE(childrenOf<TitleLogo>(*intro).empty()) << "the logo leaves after its 10 s";
    // The rings start closing at t 88 and are shut by t 90. The intro is done one frame later, the
    // main menu is on top the frame after that, and the rings open again over it.
    run(70.5, 0.5); // t = 87.5
    EXPECT_EQ(rings().target, 0.0f);
    frame(0.5);
    EXPECT_EQ(rings().target, 1.0f);
    run(2.0, 0.5); // t = 90.0
    EXPECT_EQ(stack().getTop(), intro);
    EXPECT_EQ(rings().level, 1.0f);
    frame(0.5);
    EXPECT_TRUE(intro->bDone);
    frame(0.5);
    EXPECT_EQ(stack().getTop(), mainMenu);
    EXPECT_EQ(rings().target, 0.0f) << "the rings open over the main menu";
}

TEST_F(StartupScreensTest, TitleLogoShinesThreeSecondsAfterItStarts)
{
    TitleLogo logo;
    // By default the logo starts at once and lasts so long it never ends on its own.
    EXPECT_EQ(logo.delay, 0.0);
    EXPECT_EQ(logo.duration, 999999.0);
    EXPECT_EQ(logo.logo.pSkin, image("logo:0"));
    EXPECT_EQ(logo.logoOverlay.pSkin, image("logo:1"));
    EXPECT_EQ(logo.corona1.color & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(logo.corona2.color & 0xFFFFFF, 0xFF8000u);
    // Corona1 is turned half a turn about z, which makes its x scale come out negative in the
    // world matrix checked below.
    EXPECT_FLOAT_EQ(logo.corona1.rotation.z, 3.14159265f);
    logo.fadeInTime = 1.0;
    struct Moment {
        double timer;
        int logoAlpha, shineAlpha;
        float e;
    };
    // With a 1 s fade-in, the logo's alpha is 127 at 0.5 s. The shine stays off until 3 s, is at
    // 0.75 (alpha 191) at 3.5 s, and is full from 4 s. Each corona's postScale is its base size,
    // (3, 2, 1) or (2.4, 1.6, 0.8), times that same factor e.
    const Moment moments[] = {
        {0.5, 127, 0, 0.0f}, {1.0, 255, 0, 0.0f}, {3.0, 255, 0, 0.0f}, {3.5, 255, 191, 0.75f}, {4.0, 255, 255, 1.0f},
        {6.0, 255, 255, 1.0f},
    };
    for (const Moment& m : moments) {
        // The logo is ticked in 0.5 s steps with its own timer as the time until it reaches the
        // moment. The epsilon stops float error from adding one tick too many.
        while (logo.timer < m.timer - 1e-9)
            logo.tick(logo.timer, 0.5);
        EXPECT_EQ(int(logo.logo.color >> 24), m.logoAlpha) << m.timer;
        for (Renderable* shine : {static_cast<Renderable*>(&logo.logoOverlay), static_cast<Renderable*>(&logo.corona1),
                                  static_cast<Renderable*>(&logo.corona2)})
            EXPECT_EQ(int(shine->color >> 24), m.shineAlpha) << m.timer;
        EXPECT_EQ(logo.corona1.postScale, (Vector3{3 * m.e, 2 * m.e, m.e})) << m.timer;
        EXPECT_EQ(logo.corona2.postScale, (Vector3{2.4f * m.e, 1.6f * m.e, 0.8f * m.e})) << m.timer;
    }

    logo.setScale(0.75f);
    logo.setPosition(0.0f, 170.0f, 0.0f);
    // The logo's scale and position carry through to its pictures: the half-turned corona1 shows
    // -3 × 0.75 in m[0][0], and both corona2 and the overlay are raised to y 170.
    EXPECT_FLOAT_EQ(logo.logo.worldMatrix.m[0][0], 0.75f) << "the logo's scale carries its pictures";
    EXPECT_FLOAT_EQ(logo.corona1.worldMatrix.m[0][0], -3.0f * 0.75f);
    EXPECT_FLOAT_EQ(logo.corona2.worldMatrix.m[3][1], 170.0f);
    EXPECT_FLOAT_EQ(logo.logoOverlay.worldMatrix.m[3][1], 170.0f);
}
