/*
 * Exercises the audio service, started either on a null backend whose listed devices all fail to
 * open, or on a loopback output whose sound is captured for measurement. The start-up tests check
 * the device probing order and the messages in the log, and the values written back to the user
 * config at shutdown. The playback tests drive looping sine streams through playMusic, fadeMusic,
 * stopAll and mode changes, then check channel state, volume, and the captured level or pitch. The
 * helpers query the output through each stream's handle, so a stream must outlive those queries;
 * each test deletes its own streams.
 */
#include "support/TestPaths.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "platform/NullAudioBackend.h"
#include "platform/OpenALAudioBackend.h"
#include "render/QelAudio.h"
#include "render/SoundStream.h"
#include "support/AudioEngineFixture.h"
#include "support/SoundFiles.h"
#include "support/TempFolder.h"
#include <cstdlib>
#include <gtest/gtest.h>

class QelAudioTest : public AudioEngineFixture {
protected:
    // The null output with some listed devices that all fail to open.
    NullAudioBackend* startOnNull(std::vector<std::string> devices = {})
    {
        // The backend must be installed before startEngine(), since the service probes devices
        // while it starts.
        auto backend = std::make_unique<NullAudioBackend>();
        // The raw pointer stays valid after ownership moves to the fixture, so a test can read the
        // attempts and updates the engine made.
        NullAudioBackend* null = backend.get();
        null->listedDevices = std::move(devices);
        audioBackend = std::move(backend);
        startEngine();
        return null;
    }

    // This has to be written before the engine starts, because the user config is read at
    // start-up.
    void writeUserConfig(const std::string& text) { temp.write("Halvorn studios/KRT/4.00at/KRT.cfg", text); }

    MemoryIniFile savedConfig() const
    {
        // Reads the config as the engine saved it at shutdown, so it is only meaningful after
        // stopEngine().
        return MemoryIniFile("KRT.cfg", temp.read(temp.userDataFolder() + "KRT.cfg"));
    }

    // A looping music stream of a sine.
    SoundStream* music(double hz)
    {
        // One second of sine at the output's own rate, played looping; the caller owns it and must
        // delete it.
        return new SoundStream("music.ogg", SoundFiles::sineOgg(hz, 1.0, rate()), true);
    }

    AudioChannelState stateOf(SoundStream* stream) { return output->channelIsActive(stream->pStream); }

    float volumeOf(SoundStream* stream)
    {
        // Stays -1 if the attribute cannot be read.
        float volume = -1.0f;
        output->channelGetAttribute(stream->pStream, AudioAttribute::VOLUME, volume);
        return volume;
    }

    QelAudio& audioService() { return *qel->pQelAudio; }
};

TEST_F(QelAudioTest, EveryDeviceFailingEndsMutedOnTheNoSoundDevice)
{
    NullAudioBackend* null = startOnNull({"Card A", "Card B"});
    EXPECT_TRUE(audioService().bMute);
    // The default device (-1) is tried first, then each listed device by its index, and last
    // device 0, the no-sound device, which opens and leaves the service muted.
    EXPECT_EQ(null->initAttempts, (std::vector<int>{-1, 1, 2, 0}));
    EXPECT_TRUE(logHasBlock({
        "QelAudio::QelAudio(): Starting...",
        "QelAudio::QelAudio(): Using BASS version 01000000",
        "QelAudio::QelAudio(): Available audio devices: ",
        "QelAudio::QelAudio(): -1.  (default device)",
        "QelAudio::QelAudio(): 0.  No sound (driver=none) flags=ENABLED  ",
        "QelAudio::QelAudio(): 1.  Card A (driver=none) flags=ENABLED  ",
        "QelAudio::QelAudio(): 2.  Card B (driver=none) flags=ENABLED  ",
        "QelAudio::QelAudio(): Creating audio: 22050 Hz.",
        "QelAudio::QelAudio(): Attempting to initialize device -1...",
        "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_DRIVER'",
        "QelAudio::QelAudio(): Attempting to initialize device 1...",
        "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_DRIVER'",
        "QelAudio::QelAudio(): Attempting to initialize device 2...",
        "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_DRIVER'",
        "QelAudio::QelAudio(): Attempting to initialize device 0 (mute)...",
        "QelAudio::dumpInfo(): \tinfo.flags:",
    }));
    EXPECT_TRUE(logHasBlock({"QelAudio::dumpInfo(): \tinfo.speakers: 0", "QelAudio::QelAudio(): Started."}));

    stopEngine();
    // The engine has to be stopped before the saved values can be read.
    MemoryIniFile cfg = savedConfig();
    EXPECT_EQ(cfg.getString("QelAudio", "bMute"), "No") << "falling back does not mute the next start";
    // 22050 Hz and 32 channels are the values saved when the config names none.
    EXPECT_EQ(cfg.getString("QelAudio", "frequency"), "22050");
    EXPECT_EQ(cfg.getString("QelAudio", "channels"), "32");
}

TEST_F(QelAudioTest, ConfiguredMuteTriesNoRealDevice)
{
    writeUserConfig("[QelAudio]\r\nbMute=Yes\r\nfrequency=11025\r\nchannels=8\r\n");
    NullAudioBackend* null = startOnNull({"Card A"});
    // With bMute=Yes no real device is tried, only device 0, and the configured frequency is
    // passed straight to it.
    EXPECT_TRUE(audioService().bMute);
    EXPECT_EQ(null->initAttempts, (std::vector<int>{0}));
    EXPECT_EQ(null->initialisedFrequency, 11025);
    EXPECT_TRUE(logHasBlock({"QelAudio::QelAudio(): 1.  Card A (driver=none) flags=ENABLED  ",
                             "QelAudio::QelAudio(): Sound has been muted.",
                             "QelAudio::QelAudio(): Attempting to initialize device 0 (mute)..."}));
    stopEngine();
    // The configured channel count is kept and saved back unchanged.
    EXPECT_EQ(savedConfig().getString("QelAudio", "channels"), "8");
}

TEST_F(QelAudioTest, DefaultDeviceOpensFirstAndItsCapabilitiesAreLogged)
{
    writeUserConfig("[QelAudio]\r\nfrequency=44100\r\n");
    // The loopback device is the default one, so the first attempt at -1 succeeds and its
    // capabilities are written to the log.
    startOnLoopback();
    EXPECT_FALSE(audioService().bMute);
    EXPECT_EQ(output->outputFrequency(), 44100);
    EXPECT_TRUE(logHasBlock({
        "QelAudio::QelAudio(): 0.  No sound (driver=none) flags=ENABLED  ",
        "QelAudio::QelAudio(): 1.  Loopback (driver=OpenAL Soft) flags=ENABLED DEFAULT ",
        "QelAudio::QelAudio(): Creating audio: 44100 Hz.",
        "QelAudio::QelAudio(): Attempting to initialize device -1...",
        "QelAudio::QelAudio(): ...success!",
        "QelAudio::dumpInfo(): \tinfo.flags: DSCAPS_CONTINUOUSRATE DSCAPS_EMULDRIVER DSCAPS_SECONDARYMONO "
        "DSCAPS_SECONDARYSTEREO DSCAPS_SECONDARY8BIT DSCAPS_SECONDARY16BIT",
        "QelAudio::dumpInfo(): \tinfo.hwsize: 0",
        "QelAudio::dumpInfo(): \tinfo.hwfree: 0",
    }));
    EXPECT_TRUE(logHasBlock({
        "QelAudio::dumpInfo(): \tinfo.minrate: 8000",
        "QelAudio::dumpInfo(): \tinfo.maxrate: 192000",
        "QelAudio::dumpInfo(): \tinfo.eax: false",
    }));
    EXPECT_TRUE(logHasBlock({"QelAudio::dumpInfo(): \tinfo.speakers: 2", "QelAudio::QelAudio(): Started."}));

    // Changing the field while running is enough; shutdown saves the current value.
    audioService().frequency = 11025;
    stopEngine();
    EXPECT_EQ(savedConfig().getString("QelAudio", "frequency"), "11025") << "written back at shutdown";
}

TEST_F(QelAudioTest, OutOfRangeFrequencyFallsBackToMute)
{
    writeUserConfig("[QelAudio]\r\nfrequency=-7\r\n");
    startOnLoopback();
    // A frequency of -7 fails on the real device with an illegal-parameter error, and the service
    // falls back to the muted device.
    EXPECT_TRUE(audioService().bMute);
    EXPECT_TRUE(logHasBlock({"QelAudio::QelAudio(): ... failed with 'BASS_ERROR_ILLPARAM'"}));
}

namespace {
// An output whose no-sound device cannot open either.
class BrokenOutput : public NullAudioBackend {
public:
    // Every init fails, including device 0, and reports a driver error.
    bool init(int, int) override { return false; }
    int errorCode() const override { return AudioError::DRIVER; }
};
}

TEST_F(QelAudioTest, NoSoundDeviceFailingIsFatal)
{
    audioBackend = std::make_unique<BrokenOutput>();
    // EXPECT_EXIT matches stderr as a regular expression, so the parentheses in the expected text
    // are escaped.
    EXPECT_EXIT(startEngine(), ::testing::ExitedWithCode(255),
                "Error: BASS_ERROR_DRIVER\n Statement: BASS_Init\\(0,frequency,BASS_DEVICE_3D,qel->hWindowHandle,NULL\\)"
                "\n Function: QelAudio::QelAudio\\(\\)\n File: QelAudio.cpp");
}

TEST_F(QelAudioTest, ErrorNamesAndUnknownCodes)
{
    startOnNull();
    EXPECT_EQ(audioService().getBASSErrorString(0), "BASS_OK");
    EXPECT_EQ(audioService().getBASSErrorString(-1), "BASS_ERROR_UNKNOWN");
    // 0, -1 and 41 have names.
    EXPECT_EQ(audioService().getBASSErrorString(41), "BASS_ERROR_FILEFORM");
    // An unknown code is fatal; the message shows it as eight hex digits.
    EXPECT_EXIT(audioService().getBASSErrorString(12), ::testing::ExitedWithCode(255),
                "Error: Unknown BASS error: 0000000c\n Function: QelAudio::getBASSErrorString\\(\\)");
}

TEST_F(QelAudioTest, RegisteredAsARootClass)
{
    startOnNull();
    const RuntimeClassRecord* record = audioService().getClass();
    EXPECT_STREQ(record->name, "QelAudio");
    // A null parent means the class is registered at the root of the class records.
    EXPECT_EQ(record->parent, nullptr);
}

TEST_F(QelAudioTest, EveryTickedFrameUpdatesTheOutput)
{
    NullAudioBackend* null = startOnNull();
    // Each ticked frame updates the output once.
    for (int i = 0; i < 3; ++i)
        qel->frame(nullptr);
    EXPECT_EQ(null->updates, 3);
    qel->bFocus = false;
    qel->frame(nullptr); // steps to the paused mode
    qel->frame(nullptr); // drawn, not ticked
    // Losing focus costs one frame to switch to the paused mode; after that frames are drawn but
    // not ticked, so the update count stays at 3.
    EXPECT_EQ(null->updates, 3);
    EXPECT_TRUE(null->bPaused);
}

TEST_F(QelAudioTest, LeavingTheRunningModePausesAllSoundAndReturningResumesIt)
{
    startOnLoopback();
    SoundStream* stream = music(441);
    audioService().playMusic(stream);
    // Lets the music play before the first mode change, so there is sound to lose.
    run(0.1);
    struct Step {
        int mode;
        bool bSounding;
    };
    // Only the steps between the running and the paused mode count.
    const Step steps[] = {{Qel::MODE_PAUSED, false}, {Qel::MODE_FROZEN, false}, {Qel::MODE_PAUSED, false},
                          {Qel::MODE_OK, true},      {Qel::MODE_FROZEN, false}, {Qel::MODE_OK, true}};
    for (const Step& s : steps) {
        qel->changeQELmode(s.mode);
        // The capture clock runs on across steps, so each window starts where the previous step's
        // run began.
        double from = capture->seconds();
        run(0.1);
        // Skipping the first 10 ms keeps the moment of the switch out of the level measured; an
        // RMS above 0.1 counts as sounding.
        EXPECT_EQ(capture->rms(capture->left, from + 0.01, from + 0.1) > 0.1, s.bSounding) << s.mode;
        // Leaving the running mode pauses the channel rather than stopping it, so returning
        // resumes the same stream.
        EXPECT_EQ(stateOf(stream), s.bSounding ? AudioChannelState::PLAYING : AudioChannelState::PAUSED);
    }
    delete stream;
}

TEST_F(QelAudioTest, PlayMusicSwitchesStreamsAndLeavesTheCurrentOneAlone)
{
    startOnLoopback();
    SoundStream* theme = music(441);
    SoundStream* boss = music(661.5);
    audioService().playMusic(theme);
    EXPECT_EQ(audioService().pCurrentMusic, theme);
    EXPECT_EQ(stateOf(theme), AudioChannelState::PLAYING);
    audioService().fadeMusic(0.5f, 0.0);
    run(0.1);
    audioService().playMusic(theme);
    // Passing the current stream again does not restart it, so the 0.5 volume from the fade
    // remains.
    EXPECT_EQ(volumeOf(theme), 0.5f) << "not started again";
    EXPECT_EQ(stateOf(theme), AudioChannelState::PLAYING);

    audioService().playMusic(boss);
    // Switching streams stops the old one and starts the new one at full volume.
    EXPECT_EQ(stateOf(theme), AudioChannelState::STOPPED);
    EXPECT_EQ(volumeOf(boss), 1.0f);
    run(0.2);
    // The theme filled the capture from 0 to 0.1 s; the window from 0.12 s measures only the boss
    // stream.
    EXPECT_NEAR(capture->pitch(capture->left, 0.12, 0.3), 661.5, 1.0);

    audioService().playMusic(nullptr);
    // nullptr stops the current music and leaves none current.
    EXPECT_EQ(stateOf(boss), AudioChannelState::STOPPED);
    EXPECT_EQ(audioService().pCurrentMusic, nullptr);
    delete theme;
    delete boss;
}

TEST_F(QelAudioTest, FadeMusicToZeroSlidesOutStopsAndForgetsIt)
{
    startOnLoopback();
    SoundStream* theme = music(441);
    audioService().playMusic(theme);
    run(0.1);
    double full = capture->rms(capture->left, 0.02, 0.1);
    audioService().fadeMusic(0.0f, 1.0);
    // A fade to 0 forgets the stream at once, even though it keeps sounding while the fade runs.
    EXPECT_EQ(audioService().pCurrentMusic, nullptr);
    run(0.5);
    // The fade began at 0.1 s and lasts 1 s, so near 0.575 s the level is about half of full.
    EXPECT_NEAR(capture->rms(capture->left, 0.55, 0.6) / full, 0.5, 0.05);
    // By 1.15 s the fade has ended and the stream has stopped.
    run(0.55);
    EXPECT_EQ(stateOf(theme), AudioChannelState::STOPPED);

    audioService().playMusic(theme);
    EXPECT_EQ(stateOf(theme), AudioChannelState::PLAYING);
    // Playing the stream again restores full volume.
    EXPECT_EQ(volumeOf(theme), 1.0f);
    delete theme;
}

TEST_F(QelAudioTest, FadeMusicBelowZeroSilencesButKeepsIt)
{
    startOnLoopback();
    // With no current stream, a fade does nothing.
    audioService().fadeMusic(0.0f, 1.0); // nothing current: nothing happens
    SoundStream* theme = music(441);
    audioService().playMusic(theme);
    // A negative target with a time of 0 sets the volume to 0 at once, but keeps the stream
    // current and playing.
    audioService().fadeMusic(-0.5f, 0.0);
    EXPECT_EQ(audioService().pCurrentMusic, theme);
    EXPECT_EQ(volumeOf(theme), 0.0f);
    run(0.1);
    EXPECT_EQ(stateOf(theme), AudioChannelState::PLAYING);
    EXPECT_LT(capture->peak(capture->left, 0.02, 0.1), 1e-4);
    delete theme;
    // Deleting a stream clears it as current music, so no dangling pointer is left behind.
    EXPECT_EQ(audioService().pCurrentMusic, nullptr) << "a stream that is gone is no longer current";
}

TEST_F(QelAudioTest, StopAllEndsEverySoundAndForgetsTheMusic)
{
    startOnLoopback();
    SoundStream* theme = music(441);
    audioService().playMusic(theme);
    run(0.1);
    audioService().stopAll();
    EXPECT_EQ(stateOf(theme), AudioChannelState::STOPPED);
    EXPECT_EQ(audioService().pCurrentMusic, nullptr);
    audioService().playMusic(theme);
    // After stopAll the output is still usable for new playback.
    EXPECT_EQ(stateOf(theme), AudioChannelState::PLAYING) << "the output runs again";
    delete theme;
}

TEST_F(QelAudioTest, MusicVolumeSetsStreamAndMusicVolumes)
{
    startOnLoopback();
    struct Case {
        float volume;
        int value;
    };
    // Volumes map to 0 to 10000 and are truncated: 1/3 gives 3333.4, stored as 3333.
    const Case cases[] = {{1.0f, 10000}, {0.5f, 5000}, {12.0f / 24.0f, 5000}, {1.0f / 3.0f, 3333}, {0.0f, 0}};
    for (const Case& c : cases) {
        audioService().setMusicVolume(c.volume);
        EXPECT_EQ(output->getGlobalVolume(AudioVolume::STREAM), c.value) << c.volume;
        EXPECT_EQ(output->getGlobalVolume(AudioVolume::MUSIC), c.value) << c.volume;
        // Only the stream and music volumes change; the sample volume stays at its full 10000.
        EXPECT_EQ(output->getGlobalVolume(AudioVolume::SAMPLE), 10000);
    }
}

// The program as started on a machine without a sound card: OpenAL Soft is left
// with its silent output alone, which is no device, so the program runs muted.
TEST(AudioWithoutSoundCard, ProgramStartsRunsMutedAndEndsCleanly)
{
    // Created before the run so that the log the program writes can be read from this folder's
    // user data path.
    TempFolder temp;
    // An offscreen video driver and the null OpenAL driver let the real program start without a
    // display or sound card, and run 30 frames of 0.02 s each before it ends.
    std::string command = std::string("cd '") + krtRuntimeDir() +
                          "' && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ./krt --fixed-frame-time=0.02 --frames=30";
    int status = std::system(command.c_str());
    // A crash or signal fails here, before the exit code is checked.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string log = temp.read(temp.userDataFolder() + "KRT.log");
    // The log ends each line with CR LF.
    for (const char* line : {"QelAudio::QelAudio(): Attempting to initialize device -1...\r\n",
                             "QelAudio::QelAudio(): ... failed with 'BASS_ERROR_DRIVER'\r\n",
                             "QelAudio::QelAudio(): Attempting to initialize device 0 (mute)...\r\n",
                             "QelAudio::QelAudio(): Started.\r\n", "Qel::~Qel(): Done. Clean exit.\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    // No device opened, not even for a moment.
    EXPECT_EQ(log.find("...success!"), std::string::npos);
}
