#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "platform/NullAudioBackend.h"
#include "render/QelAudio.h"
#include "support/StartupFixture.h"
#include <gtest/gtest.h>

TEST(GlobalSettingsMapping, VolumesAndAudioQuality)
{
    struct Case { int setting; int output; };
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
    EXPECT_DOUBLE_EQ(qel->timer.period, 1.0 / 50);
    EXPECT_EQ(qel->timer.lastTime, qel->timer.previousTime);
    EXPECT_EQ(qel->pQelAudio->frequency, 44100);
    EXPECT_EQ(audio->getGlobalVolume(AudioVolume::SAMPLE), 5000);
    EXPECT_EQ(audio->getGlobalVolume(AudioVolume::MUSIC), 2500);
    EXPECT_EQ(audio->getGlobalVolume(AudioVolume::STREAM), 2500);
    EXPECT_DOUBLE_EQ(qel->pQelInput->mouseScale, 1.25);
}

TEST_F(GlobalTest, TeardownSavesProfilesAndSettings)
{
    startGlobal();
    global->profileManager.createProfile("Pilot");
    global->settings.soundVolume = 3;
    stopGlobal();
    std::string log = logText();
    EXPECT_NE(log.find("Changing profile to 'Pilot'"), std::string::npos);
    global = new TestGlobal;
    EXPECT_EQ(global->settings.soundVolume, 3);
    EXPECT_STREQ(global->profileManager.current().profileName, "Pilot");
}
