/*
 * Checks sounds, playback channels, random sound groups and music streams. The fixture starts
 * either a loopback output, for tests that listen, or a null one, which mutes audio. run() plays
 * for a time, clock moves the time the minimum intervals are judged by, and capture measures
 * pitch, peak or root mean square over a window of captured seconds. Sounds are built from
 * generated sine files, or read through a FileManager from files written to a temporary directory.
 * Load failures, a channel without a sound and an empty group exit with code 255, checked by death
 * tests.
 */
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "platform/OpenALAudioBackend.h"
#include "platform/VirtualClock.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "render/SoundChannel.h"
#include "render/SoundGroup.h"
#include "render/SoundStream.h"
#include "support/AudioEngineFixture.h"
#include "support/SoundFiles.h"
#include <gtest/gtest.h>
#include <memory>

class SoundTest : public AudioEngineFixture {
protected:
    // A sound of a 441 Hz sine sampled at 22050 Hz.
    std::unique_ptr<Sound> tone(double seconds = 2.0, int maxPlaybacks = 1)
    {
        // false leaves the sound unlooped; maxPlaybacks bounds how many of its channels play at
        // once.
        return std::make_unique<Sound>("sfx/tone.wav", SoundFiles::sineWav(441, seconds, 22050), false,
                                       maxPlaybacks);
    }

    AudioChannelState stateOf(const SoundChannel& channel) { return output->channelIsActive(channel.hChannel); }

    float attribute(AudioHandle channel, AudioAttribute a)
    {
        // Starts at -1 and is returned as channelGetAttribute leaves it; the call's result is not
        // checked.
        float value = -1.0f;
        output->channelGetAttribute(channel, a, value);
        return value;
    }
};

TEST_F(SoundTest, LoadingLogsTheRateAndChannels)
{
    startOnLoopback();
    // true marks the stereo music as looping, seen as its LOOP flag.
    Sound mono("sfx/pop.wav", SoundFiles::sineWav(441, 0.1, 22050), false, 2);
    Sound stereo("sfx/music.ogg", SoundFiles::sineOgg(441, 0.1, 44100, 2), true, 1);
    EXPECT_EQ(mono.info.rate, 22050);
    EXPECT_EQ(stereo.info.flags, AudioFlags::LOOP);
    EXPECT_TRUE(logHasBlock({"Sound::Sound(): Loading sound file 'sfx/pop.wav'.", "Sound::Sound(): \t22050 Hz, mono."}));
    EXPECT_TRUE(
        logHasBlock({"Sound::Sound(): Loading sound file 'sfx/music.ogg'.", "Sound::Sound(): \t44100 Hz, stereo."}));

    // The same through the file manager, from loose files.
    qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
    auto wav = SoundFiles::sineWav(441, 0.1, 11025);
    temp.write("sfx/click.wav", std::string(wav.begin(), wav.end()));
    Sound fromFile("sfx/click.wav", false, 2);
    EXPECT_EQ(fromFile.info.rate, 11025);
    SoundStream streamFromFile("sfx/click.wav", false);
    // The stream holds the file, its size that of the bytes written.
    EXPECT_EQ(streamFromFile.file.size, static_cast<int32_t>(wav.size()));
    EXPECT_NE(streamFromFile.pStream, 0u);
    EXPECT_TRUE(logHasBlock({"SoundStream::SoundStream(): Creating stream for 'sfx/click.wav'."}));
}

TEST_F(SoundTest, FilesThatDoNotDecodeAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the output has threads of its own
    startOnLoopback();
    // A hundred 'x' bytes are in no audio format, so both loaders fail. The expected messages name
    // the decoder's error, the failing statement and the function, with brackets escaped for the
    // regex.
    std::vector<uint8_t> junk(100, 'x');
    EXPECT_EXIT(Sound("sfx/bad.ogg", junk, false, 2), ::testing::ExitedWithCode(255),
                "Error: BASS_ERROR_FILEFORM\n Statement: pSample=BASS_SampleLoad\\( true, f.pData, 0, f.size, "
                "maxPlaybacks, bassFlags\\| BASS_SAMPLE_OVER_POS \\| BASS_SAMPLE_VAM \\)\n Function: Sound::Sound\\(\\)");
    EXPECT_EXIT(SoundStream("sfx/bad.ogg", junk, true), ::testing::ExitedWithCode(255),
                "Error: BASS_ERROR_FILEFORM\n Statement: pStream=BASS_StreamCreateFile\\( true, f.pData, 0, f.size, "
                "bassFlags\\)\n Function: SoundStream::SoundStream\\(\\)");
}

TEST_F(SoundTest, MutedSoundsExistWithoutOutputAndStaySilent)
{
    // Muted, no sample or stream handle is made and every call on them still returns. Nothing is
    // logged as loaded, though the stream's file is read.
    startEngine(); // null output: muted
    ASSERT_TRUE(qel->pQelAudio->bMute);
    qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
    auto wav = SoundFiles::sineWav(441, 0.1, 22050);
    temp.write("sfx/click.wav", std::string(wav.begin(), wav.end()));
    Sound sound("sfx/click.wav", false, 2);
    EXPECT_EQ(sound.pSample, 0u);
    sound.play();
    SoundChannel channel(&sound);
    channel.setVolume(0.5f, 1.0);
    channel.setPanFromPosition(100.0f, 0.0f, 0.0f);
    channel.play();
    SoundStream stream("sfx/click.wav", true);
    EXPECT_EQ(stream.pStream, 0u);
    EXPECT_EQ(stream.file.size, static_cast<int32_t>(wav.size())) << "the file is read even when muted";
    qel->pQelAudio->playMusic(&stream);
    qel->pQelAudio->fadeMusic(0.0f, 1.0);
    EXPECT_EQ(logText().find("Loading sound file"), std::string::npos);
    EXPECT_EQ(logText().find("Creating stream"), std::string::npos);
}

TEST_F(SoundTest, RegisteredClassNames)
{
    startEngine();
    Sound sound("sfx/none.wav", {}, false, 1); // muted: nothing is read
    SoundChannel channel(&sound);
    SoundGroup group(0.1);
    struct Case {
        const QelBase& object;
        const char* name;
    };
    // SoundGroup has no record of its own and reports QelBase's; only Sound and SoundChannel are
    // checked for a missing factory.
    const Case cases[] = {{sound, "Sound"}, {channel, "SoundChannel"}, {group, "QelBase"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(c.object.getClass()->name, c.name);
        if (&c.object != &group) {
            EXPECT_FALSE(c.object.getClass()->factory) << c.name << " is created by the catalogue only";
        }
    }
    EXPECT_EQ(sound.getClass()->parent, &QelBase::classRecord);
    EXPECT_EQ(channel.getClass()->parent, &QelBase::classRecord);
}

TEST_F(SoundTest, SetFrequencyReadsFactorsUpTo100AndHertzAbove)
{
    startOnLoopback();
    auto sound = tone();
    SoundChannel channel(sound.get());
    struct Case {
        float frequency;
        float hz;
    };
    // Values up to 100 are factors of the sample's 22050 Hz: 2 gives 44100 and 100 gives 2205000.
    // Above 100 they are Hz, so 101 stays 101, and -3 gives 0.
    const Case cases[] = {{2.0f, 44100.0f}, {1.0f, 22050.0f}, {100.0f, 2205000.0f}, {101.0f, 101.0f},
                          {-3.0f, 0.0f},    {0.5f, 11025.0f}, {44100.0f, 44100.0f}};
    for (const Case& c : cases) {
        channel.setFrequency(c.frequency, 0.0);
        EXPECT_EQ(attribute(channel.hChannel, AudioAttribute::FREQUENCY), c.hz) << c.frequency;
    }
    channel.setFrequency(1.0f, 0.0);
    channel.play();
    // Slides from 22050 to 44100 Hz over 0.5 s; after 0.6 s the captured tone is 441 × 2 = 882 Hz.
    channel.setFrequency(2.0f, 0.5);
    run(0.6);
    EXPECT_EQ(attribute(channel.hChannel, AudioAttribute::FREQUENCY), 44100.0f) << "slid there in half a second";
    EXPECT_NEAR(capture->pitch(capture->left, 0.52, 0.6), 882.0, 2.0);
}

TEST_F(SoundTest, SetVolumeClampsSetsAtOnceOrFadesOutToAStop)
{
    startOnLoopback();
    auto sound = tone();
    SoundChannel channel(sound.get());
    channel.play();
    // 1.5 is held at the maximum, 1.
    channel.setVolume(1.5f, 0.0);
    EXPECT_EQ(attribute(channel.hChannel, AudioAttribute::VOLUME), 1.0f);
    channel.setVolume(0.0f, 0.0);
    run(0.1);
    EXPECT_EQ(stateOf(channel), AudioChannelState::PLAYING) << "silenced at once, still running";
    EXPECT_LT(capture->peak(capture->left, 0.02, 0.1), 1e-4);

    channel.setVolume(1.0f, 0.0);
    channel.setVolume(0.0f, 0.5);
    // Capture times count from its start. The fade began at 0.1 s, so 0.4 to 0.45 s lies 0.3 s
    // into it, and by 0.65 s it has ended.
    run(0.45);
    EXPECT_EQ(stateOf(channel), AudioChannelState::PLAYING);
    EXPECT_GT(capture->rms(capture->left, 0.4, 0.45), 0.0);
    run(0.1);
    EXPECT_EQ(stateOf(channel), AudioChannelState::STOPPED) << "the fade ends the channel";
}

TEST_F(SoundTest, PanClampsAndFollowsTheScreenPosition)
{
    startOnLoopback();
    struct Case {
        float x;
        int width;
        float pan;
    };
    // Pan is x over half the width, clamped to -1 to 1: -160 on 640 gives -0.5. 641 halves to 320
    // as well, and a width of 0 gives 0.
    const Case cases[] = {{-1000.0f, 640, -1.0f}, {-320.0f, 640, -1.0f}, {-160.0f, 640, -0.5f}, {0.0f, 640, 0.0f},
                          {160.0f, 640, 0.5f},     {320.0f, 640, 1.0f},   {1000.0f, 640, 1.0f},  {160.0f, 641, 0.5f},
                          {50.0f, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundChannel::panFromPosition(c.x, c.width), c.pan) << c.x << " on " << c.width;

    auto sound = tone();
    SoundChannel channel(sound.get());
    qel->pQelGraphics->screenWidth = 640;
    // Uses the screen width set just before; the last two arguments, 50 and 9, leave the pan at
    // 0.5.
    channel.setPanFromPosition(160.0f, 50.0f, 9.0f);
    EXPECT_EQ(attribute(channel.hChannel, AudioAttribute::PAN), 0.5f);
    // -3 is held at -1, fully left, so the right channel stays silent while it plays.
    channel.setPan(-3.0f, 0.0);
    EXPECT_EQ(attribute(channel.hChannel, AudioAttribute::PAN), -1.0f);
    channel.play();
    run(0.1);
    EXPECT_LT(capture->rms(capture->right, 0.02, 0.1), 1e-3);
    // Slides to full right over 0.2 s from 0.1 s; the window at 0.3 to 0.35 s comes after the
    // slide ends.
    channel.setPan(1.0f, 0.2);
    run(0.25);
    EXPECT_LT(capture->rms(capture->left, 0.3, 0.35), 1e-3) << "slid to the right";
}

TEST_F(SoundTest, PlayWithinTheMinimumIntervalIsDropped)
{
    startOnLoopback();
    clock->advance(1.0);
    auto sound = tone(2.0, 3);
    // Three playbacks are allowed, so only minInterval can stop the second play.
    sound->minInterval = 0.1;
    SoundChannel first(sound.get());
    first.play();
    double firstTime = sound->lastPlayTime;
    clock->advance(0.05);
    SoundChannel second(sound.get());
    second.play();
    // A dropped play leaves lastPlayTime alone, so the interval still counts from the first play.
    // The third, exactly 0.1 s after it, plays.
    EXPECT_EQ(stateOf(second), AudioChannelState::STOPPED) << "dropped";
    EXPECT_EQ(sound->lastPlayTime, firstTime);
    clock->advance(0.05);
    SoundChannel third(sound.get());
    third.play();
    EXPECT_EQ(stateOf(third), AudioChannelState::PLAYING);
    EXPECT_EQ(stateOf(first), AudioChannelState::PLAYING);
}

TEST_F(SoundTest, PlayPicksAFrequencyFromThePitchRange)
{
    startOnLoopback();
    auto sound = tone();
    struct Case {
        float low, high;
        uint32_t seed;
    };
    const Case cases[] = {{0.0f, 0.0f, 1}, {0.1f, 0.3f, 7}, {0.1f, 0.3f, 99}, {0.1f, 0.3f, 12345}, {-0.5f, -0.5f, 3}};
    for (const Case& c : cases) {
        sound->pitchLow = c.low;
        sound->pitchHigh = c.high;
        qelSrand(c.seed);
        // The factor is 1 + low plus (high - low) times a random number below 32768 over 32768.
        // Reseeding makes play draw that same number; with low = high = -0.5 the factor is 0.5,
        // 220.5 Hz.
        double factor = 1.0 + c.low + (c.high - c.low) * (qelRand() / 32768.0);
        qelSrand(c.seed);
        sound->play(); // one playback at a time: each play takes over the last
        // Pitch is measured from 0.02 s after the play.
        double from = capture->seconds() + 0.02;
        run(0.2);
        double pitch = capture->pitch(capture->left, from, capture->seconds());
        EXPECT_NEAR(pitch, 441.0 * factor, 1.0) << c.seed;
        EXPECT_GE(pitch, 441.0 * (1.0 + c.low) - 1.0);
        EXPECT_LE(pitch, 441.0 * (1.0 + c.high) + 1.0);
    }
    // 2 is read as a factor: 441 × 2 = 882 Hz.
    sound->playAtFrequency(2.0f);
    run(0.2);
    EXPECT_NEAR(capture->pitch(capture->left, capture->seconds() - 0.18, capture->seconds()), 882.0, 1.0);
}

TEST_F(SoundTest, DroppedChannelPlaysOn)
{
    startOnLoopback();
    auto sound = tone();
    {
        // The channel object ends with this block; the sound it started keeps playing.
        SoundChannel channel(sound.get());
        channel.play();
    }
    run(0.1);
    EXPECT_GT(capture->rms(capture->left, 0.02, 0.1), 0.1);
}

TEST_F(SoundTest, ChannelWithoutASoundIsFatal)
{
    startEngine();
    EXPECT_EXIT(SoundChannel(nullptr), ::testing::ExitedWithCode(255),
                "Error: Assertion failed.\n Statement: pSound!=NULL\n Function: SoundChannel::SoundChannel\\(\\)");
}

TEST_F(SoundTest, GroupOfThreeOrMoreNeverRepeatsAMemberTwoMay)
{
    startEngine(); // picking needs no output
    std::vector<std::unique_ptr<Sound>> sounds;
    for (int i = 0; i < 4; ++i)
        sounds.push_back(std::make_unique<Sound>("sfx/none.wav", std::vector<uint8_t>(), false, 1));
    struct Case {
        int members;
        bool bMayRepeat;
    };
    // With one or two members the 300 picks must hold a repeat; from three on, no pick equals the
    // one before. Each member must still come up more than half its even share, 300 / 4 / 2 = 37
    // for four.
    const Case cases[] = {{1, true}, {2, true}, {3, false}, {4, false}};
    // One seed for every case keeps the picks the same from run to run.
    qelSrand(42);
    for (const Case& c : cases) {
        SoundGroup group(0.0);
        for (int i = 0; i < c.members; ++i)
            group.addSound(sounds[i].get());
        std::vector<int> seen(c.members, 0);
        bool bRepeated = false;
        Sound* last = nullptr;
        for (int n = 0; n < 300; ++n) {
            Sound* picked = group.pick();
            bRepeated = bRepeated || picked == last;
            last = picked;
            for (int i = 0; i < c.members; ++i)
                seen[i] += picked == sounds[i].get();
        }
        EXPECT_EQ(bRepeated, c.bMayRepeat) << c.members;
        for (int i = 0; i < c.members; ++i)
            EXPECT_GT(seen[i], 300 / c.members / 2) << "member " << i << " of " << c.members;
    }
}

TEST_F(SoundTest, EmptyGroupIsFatal)
{
    startEngine();
    SoundGroup group(0.1);
    EXPECT_EXIT(group.pick(), ::testing::ExitedWithCode(255),
                "Error: Assertion failed.\n Statement: !sounds.isEmpty\\(\\)\n Function: SoundGroup::pick\\(\\)");
}

TEST_F(SoundTest, GroupIntervalDropsThePlayOfAPickTooSoon)
{
    startOnLoopback();
    clock->advance(1.0);
    std::vector<std::unique_ptr<Sound>> members;
    // With three members no pick repeats the last, so the drop at 0.1 s comes from the group's
    // interval. Dropped plays do not restart it: at 0.21 s, past 0.2 from the first play, one
    // plays.
    SoundGroup group(0.2);
    for (int i = 0; i < 3; ++i) {
        members.push_back(tone(2.0, 2));
        members.back()->minInterval = 0.2; // as the catalogue's group builder sets it
        group.addSound(members.back().get());
    }
    struct Step {
        double advance;
        AudioChannelState state;
    };
    const Step steps[] = {{0.0, AudioChannelState::PLAYING},
                          {0.1, AudioChannelState::STOPPED},
                          {0.05, AudioChannelState::STOPPED},
                          {0.06, AudioChannelState::PLAYING}};
    for (const Step& s : steps) {
        clock->advance(s.advance);
        SoundChannel channel(group.pick());
        channel.play();
        EXPECT_EQ(stateOf(channel), s.state) << s.advance;
    }
}

TEST_F(SoundTest, PlayIfInactiveLeavesAPlayingStreamAndRestartsAnEndedOne)
{
    startOnLoopback();
    // 0.3 s of tone at the output's rate, not looping.
    SoundStream stream("sfx/music/short.ogg", SoundFiles::sineOgg(441, 0.3, rate()), false);
    stream.playIfInactive();
    EXPECT_EQ(output->channelIsActive(stream.pStream), AudioChannelState::PLAYING);
    // Marks this play: the restart below comes back at volume 1.
    stream.setVolume(0.5f, 0.0);
    run(0.1);
    stream.playIfInactive();
    EXPECT_EQ(attribute(stream.pStream, AudioAttribute::VOLUME), 0.5f) << "not started again";
    // By 0.5 s the 0.3 s piece has ended; playIfInactive then restarts it at full volume.
    run(0.4);
    EXPECT_EQ(output->channelIsActive(stream.pStream), AudioChannelState::STOPPED);
    stream.playIfInactive();
    EXPECT_EQ(output->channelIsActive(stream.pStream), AudioChannelState::PLAYING);
    EXPECT_EQ(attribute(stream.pStream, AudioAttribute::VOLUME), 1.0f);
    // The restart came at 0.5 s, so 0.52 to 0.75 s lies within the second play.
    run(0.25);
    EXPECT_GT(capture->rms(capture->left, 0.52, 0.75), 0.2) << "the whole piece again";
}

TEST_F(SoundTest, StreamVolumeFadesToAStop)
{
    startOnLoopback();
    SoundStream stream("sfx/music/theme.ogg", SoundFiles::sineOgg(441, 1.0, rate()), true);
    stream.playIfInactive();
    // Fading to 0 over 0.3 s stops the stream.
    stream.setVolume(0.0f, 0.3);
    run(0.35);
    EXPECT_EQ(output->channelIsActive(stream.pStream), AudioChannelState::STOPPED);
    // Volume above 1 is held at 1, even on the stopped stream.
    stream.setVolume(2.0f, 0.0);
    EXPECT_EQ(attribute(stream.pStream, AudioAttribute::VOLUME), 1.0f);
}
