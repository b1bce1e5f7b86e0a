/*
 * Opens the options menu and its sub-screens over a screen that counts its ticks. It checks which
 * screen each button opens, how each screen closes, which settings field each option writes, and
 * when the settings reach the engine. Applying is detected through the timer's period: the test
 * sets it to a sentinel and counts the settings as applied once it differs. Each screen is pushed
 * and run for a frame before clicks. Clicks land in coordinates centred on the 800 by 600 screen.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextControlsConfig.h"
#include "menus/ContextControlsOptions.h"
#include "menus/ContextGameplayOptions.h"
#include "menus/ContextGraphicsOptions.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextOptions.h"
#include "menus/ContextSoundOptions.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemTextChooser.h"
#include "platform/AudioBackend.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "render/TextLabel.h"
#include "support/MenuFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

namespace {
// The screen the options menu was opened from: counts its ticks.
class Opener : public ContextPlain {
public:
    // Counts each tick before passing it on, so the test can see this screen run again after the
    // menu closes.
    void tickContents(double time, double dt) override
    {
        ++ticks;
        ContextPlain::tickContents(time, dt);
    }
    int ticks = 0;
};

// A sentinel frame period: applying the settings replaces it.
constexpr double NOT_APPLIED = 12.5;

// Screen points: the 800 x 600 screen's Back button at the bottom left.
constexpr float BACK_X = 100.0f - 400.0f;
constexpr float BACK_Y = 50.0f - 300.0f;
}

class OptionsMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The opener is the bottom screen, so closing the whole menu should return to it.
        stack->addContext(opener = new Opener);
        frame();
    }
    template <class Screen, class... Args> Screen* open(Args... args)
    {
        auto* screen = new Screen(args...);
        stack->addContext(screen);
        frame();
        return screen;
    }
    // A period other than the sentinel means the settings were applied since the last
    // forgetApplied.
    bool applied() const { return qel->timer.period != NOT_APPLIED; }
    void forgetApplied() { qel->timer.period = NOT_APPLIED; }
    // Returns the first direct child that is a text label, or null when there is none. Deeper
    // children are not searched.
    const TextLabel* firstLabel(const Context& screen)
    {
        for (BasicLink* c = screen.firstChild; c; c = c->nextSibling)
            if (auto* label = dynamic_cast<const TextLabel*>(c))
                return label;
        return nullptr;
    }

    Opener* opener = nullptr;
};

TEST_F(OptionsMenuTest, ButtonsOpenTheirScreensAndBackOrEscapeReturns)
{
    auto* options = open<ContextOptions>();
    EXPECT_EQ(options->pLanguageButton, nullptr) << "single-language mode";
    EXPECT_TRUE(options->bDeleteWhenDone);
    const TextLabel* title = firstLabel(*options);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Options");
    EXPECT_FLOAT_EQ(title->position.y, 250.0f);
    struct Case {
        float y;
        const std::type_info& screen;
        bool bCloseWithEscape;
    };
    const Case cases[] = {
        {100.0f, typeid(ContextGameplayOptions), true},
        {50.0f, typeid(ContextControlsOptions), false},
        {0.0f, typeid(ContextGraphicsOptions), true},
        {-50.0f, typeid(ContextSoundOptions), false},
    };
    // The buttons step 50 apart from y = 100 downward. The cases alternate between Escape and the
    // Back button, and every screen returns to the options menu.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name());
        clickAt(0.0f, c.y);
        frame();
        Context* top = stack->getTop();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(typeid(*top), c.screen);
        if (c.bCloseWithEscape)
            tapKey(DIK_ESCAPE);
        else
            clickAt(BACK_X, BACK_Y);
        frame();
        EXPECT_EQ(stack->getTop(), options);
    }
    // The count is taken before the menu closes. One extra frame after the opener is back on top
    // shows that it ticks again.
    int ticks = opener->ticks;
    tapKey(DIK_ESCAPE);
    frame();
    EXPECT_EQ(stack->getTop(), opener);
    frame();
    EXPECT_GT(opener->ticks, ticks);
}

TEST_F(OptionsMenuTest, LanguageButtonForgetsTheChoiceWhateverClosesTheBox)
{
    // The menu has a language button only in multi-language mode.
    qel->bMultilanguage = true;
    const std::function<void()> closers[] = {
        [this] { clickAt(0.0f, -40.0f); }, // the box's OK button
        [this] { tapKey(DIK_ESCAPE); },
        [this] { clickAt(300.0f, 250.0f); },
    };
    // Each closer ends the box in a different way: its OK button, Escape, or a click at (300,
    // 250). The default language stays at -1 in every case, and the button click sets it before
    // any frame runs.
    for (const auto& close : closers) {
        // Reset before each case so the -1 check proves the button wrote it again.
        qel->defaultLanguage = 0;
        auto* options = open<ContextOptions>();
        ASSERT_NE(options->pLanguageButton, nullptr);
        clickAt(0.0f, -150.0f);
        EXPECT_EQ(qel->defaultLanguage, -1);
        frame();
        auto* box = dynamic_cast<ContextMessageBox*>(stack->getTop());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title, "Language");
        EXPECT_EQ(box->text, "Please restart the game|and select your new language.");
        EXPECT_EQ(box->button1Text, "OK");
        EXPECT_EQ(box->pButton2, nullptr);
        close();
        frame();
        EXPECT_EQ(stack->getTop(), options);
        EXPECT_EQ(qel->defaultLanguage, -1);
        // Closes the options menu so the next case opens a fresh one.
        options->bDone = true;
        frame();
    }
}

// Each option changes its own field; the graphics, sound and controls screens
// apply the settings when they close, the sliders at every click.
TEST_F(OptionsMenuTest, EachOptionWritesItsFieldAndIsAppliedWhenItShould)
{
    Settings& s = global->settings;
    QelAudio& audio = *qel->pQelAudio;
    QelGraphics& graphics = *qel->pQelGraphics;
    QelInput& in = *input;
    enum Screen { GAMEPLAY, GRAPHICS, SOUND, CONTROLS };
    enum Applied { NEVER, ON_CLOSE, AT_ONCE };
    struct Case {
        const char* what;
        Screen screen;
        float x, y;
        std::function<int()> field;
        int before, after;
        Applied applied;
        // What the engine shows once applied.
        std::function<bool()> bTaken;
    };
    // Arrow zones lie 24 inside the ends of a chooser's bar.
    const Case cases[] = {
        {"in-game help", GAMEPLAY, 0, 75, [&] { return int(s.bShowHints); }, 1, 0, NEVER, nullptr},
        {"wingman", GAMEPLAY, 0, 25, [&] { return int(s.bAllowWingman); }, 1, 0, NEVER, nullptr},
        {"satellite auto-fire", GAMEPLAY, 0, -25, [&] { return int(s.bSatelliteAutoFire); }, 0, 1, NEVER, nullptr},
        {"detail", GRAPHICS, -304, 0, [&] { return s.detailLevel; }, 1, 0, ON_CLOSE,
         [&] { return !graphics.bAllowShadows; }},
        {"video mode", GRAPHICS, 224, 110, [&] { return s.videoMode; }, 4, 3, ON_CLOSE,
         [&] { return graphics.screenWidth == 1024 && graphics.screenHeight == 768; }},
        {"maximum fps", GRAPHICS, 336, 60, [&] { return s.maxFps; }, 100, 105, ON_CLOSE,
         [&] { return qel->timer.period == 1.0 / 105; }},
        {"full screen", GRAPHICS, 225, 10, [&] { return int(s.bFullScreen); }, 1, 0, ON_CLOSE,
         [&] { return !graphics.bFullScreen; }},
        {"v-sync", GRAPHICS, 225, -40, [&] { return int(s.bUseVSync); }, 0, 1, ON_CLOSE,
         [&] { return graphics.bUseVSync; }},
        {"bilinear filter", GRAPHICS, 225, -90, [&] { return int(s.bBilinearFilter); }, 1, 0, ON_CLOSE,
         [&] { return !graphics.bBilinearFilter; }},
        {"show fps", GRAPHICS, 225, -140, [&] { return int(s.bShowFps); }, 0, 1, ON_CLOSE, nullptr},
        {"audio quality", SOUND, 168, 100, [&] { return s.audioQuality; }, 1, 2, ON_CLOSE,
         [&] { return audio.frequency == 44100; }},
        {"sound volume", SOUND, -40, 50, [&] { return s.soundVolume; }, 24, 23, AT_ONCE,
         [&] { return audio.backend.getGlobalVolume(AudioVolume::SAMPLE) == 9583; }},
        {"music volume", SOUND, 168, 0, [&] { return s.musicVolume; }, 15, 16, AT_ONCE,
         [&] {
             // Music volume sets the music and stream volumes to the same value.
             return audio.backend.getGlobalVolume(AudioVolume::MUSIC) == 6666 &&
                    audio.backend.getGlobalVolume(AudioVolume::STREAM) == 6666;
         }},
        {"in-game music", SOUND, -39, -50, [&] { return int(s.bInGameMusic); }, 1, 0, ON_CLOSE, nullptr},
        {"sensitivity", CONTROLS, 72, 150, [&] { return s.sensitivity; }, 2, 3, ON_CLOSE,
         [&] { return in.mouseScale == 1.25; }},
    };
    // setDefaults gives every case the same starting values, whatever the previous case changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.setDefaults();
        switch (c.screen) {
        case GAMEPLAY: open<ContextGameplayOptions>(); break;
        case GRAPHICS: open<ContextGraphicsOptions>(); break;
        case SOUND: open<ContextSoundOptions>(); break;
        case CONTROLS: open<ContextControlsOptions>(); break;
        }
        EXPECT_EQ(c.field(), c.before);
        // Cleared after the default is checked, so only this click can mark the settings applied.
        forgetApplied();
        clickAt(c.x, c.y);
        EXPECT_EQ(c.field(), c.after);
        // Only the volume sliders apply at the click; every other option waits for its screen to
        // close.
        EXPECT_EQ(applied(), c.applied == AT_ONCE);
        if (c.applied == AT_ONCE) {
            EXPECT_TRUE(c.bTaken());
        }
        forgetApplied();
        tapKey(DIK_ESCAPE);
        frame();
        EXPECT_EQ(stack->getTop(), opener) << "closed by Escape";
        // Closing applies the settings on every screen except gameplay, including screens whose
        // sliders already applied at the click.
        EXPECT_EQ(applied(), c.applied != NEVER);
        // Options with no engine state to check, such as show fps, carry no bTaken.
        if (c.bTaken && c.applied != NEVER) {
            EXPECT_TRUE(c.bTaken());
        }
    }
}

TEST_F(OptionsMenuTest, ChoosersKeepToTheirRangesAndSteps)
{
    Settings& s = global->settings;
    struct Case {
        const char* what;
        bool bDebugLocked;
        float leftArrowX, rightArrowX, y;
        int* field;
        int lowest, highest;
    };
    const Case cases[] = {
        {"fps", true, 224, 336, 60, &s.maxFps, 25, 125},
        {"video mode, locked", true, 224, 336, 110, &s.videoMode, 1, 4},
        {"video mode, debugging", false, 224, 336, 110, &s.videoMode, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.setDefaults();
        // With the debug lock off, video mode can also go down to 0.
        qel->bDebugLocked = c.bDebugLocked;
        open<ContextGraphicsOptions>();
        // Thirty clicks cover either range: from the default fps of 100 down to 25 takes 15 steps
        // of 5, and from 25 up to 125 takes 20. The multiple-of-5 check applies only to fps; other
        // fields are checked modulo 1, which always holds.
        for (int i = 0; i < 30; ++i) {
            clickAt(c.leftArrowX, c.y);
            frame();
            EXPECT_EQ(*c.field % (c.field == &s.maxFps ? 5 : 1), 0);
        }
        EXPECT_EQ(*c.field, c.lowest);
        for (int i = 0; i < 30; ++i) {
            clickAt(c.rightArrowX, c.y);
            frame();
        }
        EXPECT_EQ(*c.field, c.highest);
        tapKey(DIK_ESCAPE);
        frame();
    }
}

TEST_F(OptionsMenuTest, ClosingWithNothingChangedAppliesOnceWithoutRestartingTheDisplay)
{
    // Applies once first so the engine already matches the settings. The change flag is then
    // cleared so only this close could set it.
    global->applySettings();
    qel->bPresentationChanged = false;
    open<ContextGraphicsOptions>();
    forgetApplied();
    clickAt(BACK_X, BACK_Y);
    frame();
    EXPECT_TRUE(applied());
    // The settings are applied though nothing changed, yet the presentation is not marked as
    // changed.
    EXPECT_FALSE(qel->bPresentationChanged);
}

TEST_F(OptionsMenuTest, ControlsScreenShowsTheFixedKeysAndOpensOnlyTheFirstKeySet)
{
    auto* controls = open<ContextControlsOptions>();
    EXPECT_EQ(controls->pKeySet1Button, nullptr);
    std::vector<std::string> labels;
    for (BasicLink* c = controls->firstChild; c; c = c->nextSibling)
        if (auto* label = dynamic_cast<const TextLabel*>(c))
            labels.push_back(label->text);
    // After the title, the fixed keys appear as labels: Escape under its key name and Ctrl-Alt-X
    // as plain text.
    EXPECT_EQ(labels, (std::vector<std::string>{"Controls", input->keyNames[DIK_ESCAPE], "Ctrl-Alt-X"}));
    forgetApplied();
    // Opening the key configuration covers the controls screen without closing it, so nothing is
    // applied. Returning with Escape applies nothing either.
    clickAt(0.0f, -100.0f);
    frame();
    EXPECT_NE(dynamic_cast<ContextControlsConfig*>(stack->getTop()), nullptr);
    EXPECT_FALSE(applied()) << "covered, not finished";
    tapKey(DIK_ESCAPE);
    frame();
    EXPECT_EQ(stack->getTop(), controls);
    EXPECT_FALSE(applied());
}
