/*
 * Tests the loader context that global start-up pushes onto the context stack, driving it one
 * frame at a time by ticking the context manager with zero times. startLoader builds the global
 * object, hands it a TestScreens whose front-end screens are plain contexts, writes the start-up
 * images and calls initPreLoader, then takes the top of the stack as the loader. The tests set the
 * static Loader::loadStep directly to skip the resource steps and run only the closing ones. They
 * then read the stack from the top and the log to see which screens were opened and in what order.
 */
#include "app/Loader.h"
#include "app/FrontEndScreens.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/ContextPlain.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/GUIthemeStandard.h"
#include "menus/ProgressBar.h"
#include "render/ContextAutoConfigure.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "render/SoundGroup.h"
#include "support/StartupFixture.h"
#include "text/Language.h"
#include <gtest/gtest.h>

namespace {
// Front-end screens as plain contexts, so that the order of the stack shows.
class TestScreens : public FrontEndScreens {
public:
    // Each create method keeps the context it returns, so that a test can compare the stack
    // against these pointers.
    Context* createMenuBackground() override { return background = new ContextPlain; }
    Context* createIntro() override { return intro = new ContextPlain; }
    Context* createSplash() override { return splash = new ContextPlain; }
    // Returns null when bOfferChoice is false, which is how a build without a language choice
    // screen is made.
    Context* createLanguageSelection() override { return choice = bOfferChoice ? new ContextPlain : nullptr; }
    Context* background = nullptr;
    Context* intro = nullptr;
    Context* splash = nullptr;
    Context* choice = nullptr;
    bool bOfferChoice = true;
};

// Walks from the manager's last child back through prevSibling, so index 0 is the context nearest
// the top of the stack.
std::vector<Context*> stackFromTop(ContextManager* m)
{
    std::vector<Context*> out;
    for (auto* c = static_cast<Context*>(m->lastChild); c; c = static_cast<Context*>(c->prevSibling))
        out.push_back(c);
    return out;
}
}

class LoaderTest : public StartupFixture {
protected:
    void startLoader()
    {
        startGlobal();
        screens = new TestScreens;
        // The screens go into a reset() holder on the global object, which then owns them; the
        // fixture's raw pointer is only for reading.
        global->pFrontEndScreens.reset(screens);
        writeStartupImages();
        global->initPreLoader();
        // initPreLoader has just pushed the loader, so at this point it is the top context.
        loader = static_cast<Loader*>(global->contextManager->getTop());
    }
    // A frame with both times at zero, so the loader advances by its steps alone and not by
    // elapsed time.
    void frame() { global->contextManager->tick(0.0, 0.0); }

    TestScreens* screens = nullptr;
    Loader* loader = nullptr;
};

TEST_F(LoaderTest, CountingNeverAdvances)
{
    startLoader();
    // A counting call returns the total of 350 steps while loadStep stays 0, so counting reports
    // the work without doing any of it.
    EXPECT_EQ(loader->totalSteps, 350);
    EXPECT_EQ(loader->loadStuff(true), 350);
    EXPECT_EQ(Loader::loadStep, 0);
    EXPECT_TRUE(loader->bDeleteWhenDone);
    EXPECT_FALSE(loader->bEscapeCloses);
    EXPECT_TRUE(loader->bHideFps);
    EXPECT_EQ(loader->backgroundColor, 0xFF000000u);
    EXPECT_NE(logText().find("Loader::Loader(): Loading resources..."), std::string::npos);
}

TEST_F(LoaderTest, SoundGroupCollectsTheNumberedSoundsOnly)
{
    startLoader();
    // Six sounds are registered; only some of them match the group's name prefix in a numbered
    // run.
    for (const char* name : {"impactMetal1", "impactMetal21", "impactMetal22", "impactMetal23", "impactMetal24", "impactMetal26"})
        Loader::addResource(new Sound(name, {}, false, 3), name);
    // With the prefix impactMetal2, the expected members are 21 to 24. Neither 26, which comes
    // after the gap at 25, nor impactMetal1, which lacks the prefix, is collected.
    Loader::soundGroupRes("impactMetal2s", "impactMetal2", 0.1);
    auto* group = static_cast<SoundGroup*>(qel->pResourceManager->find("impactMetal2s", true));
    EXPECT_EQ(group->getParentObject(), global->resourceRoot);
    EXPECT_DOUBLE_EQ(group->minInterval, 0.1);
    std::vector<std::string> members;
    for (auto* m = static_cast<SoundGroup::Member*>(group->sounds.firstChild); m;
         m = static_cast<SoundGroup::Member*>(m->nextSibling)) {
        members.push_back(qel->pResourceManager->getName(m->pObject));
        // The group's 0.1 interval is copied onto every member, while the sound left outside keeps
        // 0.0.
        EXPECT_DOUBLE_EQ(m->pObject->minInterval, 0.1);
    }
    EXPECT_EQ(members, (std::vector<std::string>{"impactMetal21", "impactMetal22", "impactMetal23", "impactMetal24"}));
    auto* outside = static_cast<Sound*>(qel->pResourceManager->find("impactMetal1", true));
    EXPECT_EQ(outside->minInterval, 0.0);
    EXPECT_NE(logText().find("Loader::soundGroupRes(): Creating sound group 'impactMetal2s' (4 sounds)."),
              std::string::npos);
}

TEST_F(LoaderTest, ClosingStepsOpenTheFirstScreens)
{
    startLoader();
    auto* first = new ContextPlain;
    testGlobal()->pFirstScreen = first;
    // The display is not in full screen, while the setting says 1; the closing steps must bring
    // the setting in line with the display.
    qel->pQelGraphics->bFullScreen = false;
    global->settings.bFullScreen = 1;
    // Starting at 347 skips the resource steps, and one frame then runs the three closing steps to
    // 350.
    Loader::loadStep = 347;
    EXPECT_FALSE(qel->pResourceManager->bCatalogueLoaded);
    frame();
    EXPECT_EQ(Loader::loadStep, 350);
    EXPECT_TRUE(qel->pResourceManager->bCatalogueLoaded) << "a missing resource of a game object is fatal from now";
    EXPECT_EQ(global->settings.bFullScreen, 0) << "the mode the display really runs in";
    EXPECT_EQ(qel->pLanguage->getCurrentLanguage(), 0);
    EXPECT_TRUE(loader->bDone);
    EXPECT_EQ(loader->progressBar->value, 1.0f);
    auto stack = stackFromTop(global->contextManager);
    // From the top down: the display self-test, then splash and intro, then the first screen, with
    // the loader left at the bottom under everything it opened.
    ASSERT_EQ(stack.size(), 5u);
    EXPECT_NE(dynamic_cast<ContextAutoConfigure*>(stack[0]), nullptr) << "the display self-test runs first";
    EXPECT_EQ(std::vector<Context*>(stack.begin() + 1, stack.end()),
              (std::vector<Context*>{screens->splash, screens->intro, first, loader}));
    EXPECT_TRUE(screens->intro->bAnyKeyCloses);
    EXPECT_TRUE(screens->intro->bDeleteWhenDone);
    EXPECT_FALSE(screens->intro->bShowMousePointer);
    // The intro is drawn over the menu background, which is also published on the global object.
    EXPECT_EQ(screens->intro->pUnderLayer, screens->background);
    EXPECT_EQ(global->menuBackground, screens->background);
    ASSERT_NE(global->menuTopLayer, nullptr);
    ASSERT_NE(global->themeStandard, nullptr);
    EXPECT_EQ(global->themeStandard->settings[0], 20);
    EXPECT_EQ(global->themeMinimal->settings[6], 3);
    std::string log = logText();
    EXPECT_NE(log.find("Loader::loadStuff(): Single language mode (0)."), std::string::npos);
    EXPECT_NE(log.find("Global::initPostLoader(): Global initialization complete at t="), std::string::npos);
    EXPECT_EQ(loader->loadStuff(false), 350) << "nothing after the last step";
}

// Language 3 is not valid, so the loader falls back to multilanguage mode (logged as -1) and
// pushes the choice screen over itself. It then stops at step 349 until that screen reports bDone;
// once a valid default of 0 is set, the next frame reaches 350.
TEST_F(LoaderTest, LanguageChoiceCoversTheLoaderUntilMade)
{
    startLoader();
    qel->bMultilanguage = true;
    qel->defaultLanguage = 3; // not a language of this build
    Loader::loadStep = 347;
    frame();
    EXPECT_EQ(Loader::loadStep, 349) << "the choice covers the loader";
    ASSERT_NE(screens->choice, nullptr);
    EXPECT_EQ(global->contextManager->getTop(), screens->choice);
    EXPECT_NE(logText().find("Loader::loadStuff(): Multilanguage mode (-1)."), std::string::npos);
    frame();
    EXPECT_EQ(Loader::loadStep, 349) << "no step while the choice is open";
    qel->defaultLanguage = 0;
    screens->choice->bDone = true;
    frame();
    EXPECT_EQ(Loader::loadStep, 350);
    EXPECT_EQ(qel->pLanguage->getCurrentLanguage(), 0);
}

// With no choice screen offered and no default language (-1), the loader passes from 348 to 350 in
// one frame and settles on language 0 itself.
TEST_F(LoaderTest, WithoutAChoiceScreenTheBuiltInLanguageServes)
{
    startLoader();
    screens->bOfferChoice = false;
    qel->bMultilanguage = true;
    qel->defaultLanguage = -1;
    Loader::loadStep = 348;
    frame();
    EXPECT_EQ(Loader::loadStep, 350);
    EXPECT_EQ(qel->defaultLanguage, 0);
}
