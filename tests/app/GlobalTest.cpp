/*
 * Checks how Global turns settings into engine values, and what it does at teardown and on failed
 * checks. The mapping helpers are tested alone. The rest runs on StartupFixture, calling
 * applySettings after each change and reading back the timer, audio, input and graphics state.
 * Failed checks run as death tests that must exit with code 255 and print a fixed function, file
 * and line.
 */
#include "app/Loader.h"
#include "app/ProfileData.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "platform/NullAudioBackend.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "engine/RuntimeClassRecord.h"
#include "support/RegexText.h"
#include "support/StartupFixture.h"
#include <gtest/gtest.h>

TEST(GlobalSettingsMapping, VolumesAndAudioQuality)
{
    struct Case { int setting; int output; };
    // The output is setting x 10000 / 24, truncated: 1 gives 416.67, so 416, and 23 gives 9583.
    for (Case c : {Case{0, 0}, Case{1, 416}, Case{12, 5000}, Case{15, 6250}, Case{23, 9583}, Case{24, 10000}})
        EXPECT_EQ(volumeSettingToOutput(c.setting), c.output) << c.setting;
    EXPECT_EQ(audioQualityFrequency(0), 11025);
    EXPECT_EQ(audioQualityFrequency(1), 22050);
    EXPECT_EQ(audioQualityFrequency(2), 44100);
}

class GlobalTest : public StartupFixture {};

TEST_F(GlobalTest, ApplySettingsReachesTimerAudioAndInput)
{
    startGlobal();
    Settings& s = global->settings;
    s.maxFps = 50;
    s.audioQuality = 2;
    s.soundVolume = 12;
    s.musicVolume = 6;
    s.sensitivity = 3;
    global->applySettings();
    // The period is one over maxFps, and the timer's last and previous times are made equal.
    EXPECT_DOUBLE_EQ(qel->timer.period, 1.0 / 50);
    EXPECT_EQ(qel->timer.lastTime, qel->timer.previousTime);
    EXPECT_EQ(qel->pQelAudio->frequency, 44100);
    EXPECT_EQ(audio->getGlobalVolume(AudioVolume::SAMPLE), 5000);
    // Music volume 6 gives 2500, the same value on both the music and stream channels.
    EXPECT_EQ(audio->getGlobalVolume(AudioVolume::MUSIC), 2500);
    EXPECT_EQ(audio->getGlobalVolume(AudioVolume::STREAM), 2500);
    EXPECT_DOUBLE_EQ(qel->pQelInput->mouseScale, 1.25);
}

TEST_F(GlobalTest, ApplySettingsSetsTheDisplayAndShadows)
{
    startGlobal();
    Settings& s = global->settings;
    QelGraphics& g = *qel->pQelGraphics;
    s.videoMode = 2;
    s.bFullScreen = 0;
    s.detailLevel = 1;
    g.bBrokenAlphaOp = false;
    global->applySettings();
    EXPECT_EQ(g.screenWidth, 800);
    EXPECT_EQ(g.screenHeight, 600);
    EXPECT_FALSE(g.bFullScreen);
    EXPECT_TRUE(g.bAllowShadows);
    // Shadows are on at detail level 1; detail 0 or a broken alpha op turns them off on the next
    // applySettings.
    s.detailLevel = 0;
    global->applySettings();
    EXPECT_FALSE(g.bAllowShadows);
    s.detailLevel = 1;
    g.bBrokenAlphaOp = true;
    global->applySettings();
    EXPECT_FALSE(g.bAllowShadows);
}

TEST(GlobalVideoModes, SizesAndTheDesktop)
{
    struct Case { int mode; int width; int height; };
    // Modes 0 to 3 are fixed sizes; mode 4 takes the desktop size passed in, here 1920 x 1200.
    for (Case c : {Case{0, 320, 240}, Case{1, 640, 480}, Case{2, 800, 600}, Case{3, 1024, 768}, Case{4, 1920, 1200}}) {
        DisplaySize size = videoModeSize(c.mode, 1920, 1200);
        EXPECT_EQ(size.width, c.width) << c.mode;
        EXPECT_EQ(size.height, c.height) << c.mode;
    }
}

TEST_F(GlobalTest, TeardownSavesProfilesAndSettings)
{
    startGlobal();
    global->profileManager.createProfile("Pilot");
    global->settings.soundVolume = 3;
    stopGlobal();
    std::string log = logText();
    EXPECT_NE(log.find("Changing profile to 'Pilot'"), std::string::npos);
    // A fresh TestGlobal must read back the volume and current profile that stopGlobal saved.
    global = new TestGlobal;
    EXPECT_EQ(global->settings.soundVolume, 3);
    EXPECT_STREQ(global->profileManager.current().profileName, "Pilot");
}

// Three checks report a fixed file and line, whatever the source looks like.
TEST_F(GlobalTest, ChecksReportTheirFixedFileAndLine)
{
    startGlobal();
    makeResourceRoot();
    // A group whose member prefix matches no sound stops at the i>0 check.
    EXPECT_EXIT(Loader::soundGroupRes("noSounds", "noSound", 0.1), ::testing::ExitedWithCode(255),
                literalRegex("Statement: i>0\n Function: Loader::soundGroupRes()\n File: Loader\n Line: 947"));
    EXPECT_EXIT(global->profileManager.current().getSavegameFile(7), ::testing::ExitedWithCode(255),
                literalRegex("Error: Should not be here.\n Function: ProfileData::getSavegameFile()\n"
                             " File: ProfileData\n Line: 74"));
    // A second class record named Texture makes initPreLoader stop at its bad-classes check.
    EXPECT_EXIT(
        {
            RuntimeClassRecord twin("Texture", &QelBase::classRecord);
            global->initPreLoader();
        },
        ::testing::ExitedWithCode(255),
        literalRegex("Statement: !m->bBadClasses\n Function: Global::initPreLoader()\n File: Global\n Line: 91"));
}
