/*
 * Tests the OpenAL audio layer by what it actually mixes. The fixture opens a loopback output at
 * 44100 Hz and loads generated WAVE and Ogg files from memory, then plays them as sample channels
 * or streams. AudioCapture records the mix in steps and measures level, peak, pitch and the
 * largest sample step over windows given in seconds since the test began. Further tests cover
 * device selection, the error names, a real-time run through the system default output in a child
 * process, and damaged files.
 */
#include "platform/AudioDecoder.h"
#include "platform/OpenALAudioBackend.h"
#include "support/AudioCapture.h"
#include "support/SoundFiles.h"
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>

// The output rendered through OpenAL Soft's loopback device: every assertion is
// on the samples it mixed.
class LoopbackOutputTest : public ::testing::Test {
protected:
    // This is the mixing rate of the output and the rate of every capture. Tones are mostly stored
    // at 22050 Hz, so their playback frequency decides the pitch heard.
    static constexpr int RATE = 44100;

    // ASSERT inside SetUp ends the test when init fails and shows the error code.
    void SetUp() override { ASSERT_TRUE(out.init(-1, RATE)) << out.errorCode(); }

    // A load that fails still returns the zero handle, after flagging it, so the caller's own
    // checks see the failure.
    AudioHandle load(const std::vector<uint8_t>& file, int maxPlaybacks = 1, uint32_t flags = 0)
    {
        AudioHandle sample = out.sampleLoad(file.data(), file.size(), maxPlaybacks, flags);
        EXPECT_NE(sample, 0u) << out.errorCode();
        return sample;
    }

    // A playing channel of a 441 Hz sine sampled at 22050 Hz.
    AudioHandle playTone(double seconds = 3.0, uint32_t flags = 0)
    {
        // Each call loads a sample of its own, so two tones never compete for one sample's
        // playbacks.
        AudioHandle channel = out.sampleGetChannel(load(SoundFiles::sineWav(441, seconds, 22050), 1, flags));
        EXPECT_TRUE(out.channelPlay(channel, false));
        return channel;
    }

    // The first time at which the channel was found stopped, checked once per step.
    double stopTime(AudioHandle channel, double seconds)
    {
        double stoppedAt = -1.0;
        // The callback runs once per recording step. It advances the output with update(100) and
        // notes the capture time the first time the channel reads as stopped. The result is
        // therefore only as fine as one step, and stays -1 when the channel never stops.
        capture.record(out, seconds, 10, [&] {
            out.update(100);
            if (stoppedAt < 0.0 && out.channelIsActive(channel) == AudioChannelState::STOPPED)
                stoppedAt = capture.seconds();
        });
        return stoppedAt;
    }

    OpenALAudioBackend out{OpenALAudioBackend::Output::LOOPBACK};
    AudioCapture capture{RATE};
};

TEST_F(LoopbackOutputTest, SoundFilesAreDecodedOrRejected)
{
    // Cutting 101 bytes leaves an odd byte count. The expected length, (22050 - 101) / 2 * 2 =
    // 21948, drops the partial last 16-bit frame.
    std::vector<uint8_t> truncated = SoundFiles::sineWav(441, 0.5, 22050);
    truncated.resize(truncated.size() - 101);
    std::vector<uint8_t> wideSamples = SoundFiles::sineWav(441, 0.5, 22050);
    // Offset 34 is the bits-per-sample field of a plain 44-byte WAVE header, so this file claims
    // 24-bit samples.
    wideSamples[34] = 24; // bits per sample
    std::vector<uint8_t> cutOgg = SoundFiles::sineOgg(441, 0.5, 44100);
    // Only 100 bytes remain, which cuts the file inside its Vorbis headers.
    cutOgg.resize(100);
    const std::string noise = "This is no sound file at all.";
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int error;
        int rate, channels, bits;
        uint32_t length;
        // -2 is a marker for "same as the sample's error". Only the frameless WAVE sets it,
        // because a stream of it is accepted where the sample is not.
        int streamError = -2; // when it differs from the sample's
    };
    const Case cases[] = {
        {"mono 16-bit WAVE", SoundFiles::sineWav(441, 0.5, 22050), AudioError::OK, 22050, 1, 16, 11025 * 2},
        {"stereo 8-bit WAVE", SoundFiles::sineWav(441, 0.5, 11025, 2, 0.5, 8), AudioError::OK, 11025, 2, 8, 5512 * 4},
        {"stereo Ogg Vorbis", SoundFiles::sineOgg(441, 0.2, 44100, 2), AudioError::OK, 44100, 2, 16, 8820 * 4},
        {"WAVE cut short", truncated, AudioError::OK, 22050, 1, 16, (11025 * 2 - 101) / 2 * 2},
        {"24-bit WAVE", wideSamples, AudioError::FORMAT, 0, 0, 0, 0},
        {"WAVE without frames", SoundFiles::sineWav(441, 0.0, 22050), AudioError::FILEFORM, 0, 0, 0, 0, AudioError::OK},
        {"RIFF header alone", std::vector<uint8_t>(truncated.begin(), truncated.begin() + 12), AudioError::FILEFORM, 0, 0, 0, 0},
        {"Ogg cut in its headers", cutOgg, AudioError::FILEFORM, 0, 0, 0, 0},
        {"text", std::vector<uint8_t>(noise.begin(), noise.end()), AudioError::FILEFORM, 0, 0, 0, 0},
        {"nothing", {}, AudioError::ILLPARAM, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads with 3 playbacks and LOOP so that the info check can see that both pass
        // through. The expected lengths are frames × channels × 2 in every case, the 8-bit file
        // included.
        AudioHandle sample = out.sampleLoad(c.file.data(), c.file.size(), 3, AudioFlags::LOOP);
        EXPECT_EQ(out.errorCode(), c.error);
        AudioHandle stream = out.streamCreate(c.file.data(), c.file.size(), 0);
        int streamError = c.streamError == -2 ? c.error : c.streamError;
        EXPECT_EQ(out.errorCode(), streamError);
        // A stream handle is non-zero exactly when the creation left OK.
        EXPECT_EQ(stream != 0, streamError == AudioError::OK);
        // A failed load must also return the zero handle, and it has no info to check.
        if (c.error != AudioError::OK) {
            EXPECT_EQ(sample, 0u);
            continue;
        }
        AudioSampleInfo info;
        ASSERT_TRUE(out.sampleGetInfo(sample, info));
        EXPECT_EQ(info.rate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.bits, c.bits);
        EXPECT_EQ(info.length, c.length);
        EXPECT_EQ(info.maxPlaybacks, 3);
        EXPECT_EQ(info.flags, AudioFlags::LOOP);
    }
}

TEST_F(LoopbackOutputTest, FrequencySetsThePitch)
{
    AudioHandle channel = playTone();
    struct Case {
        float hz;
        double pitch;
    };
    // Pitch follows 441 × hz / 22050. For example, 44100 gives 882 Hz, 33075 gives 661.5 Hz and
    // 11025 gives 220.5 Hz.
    const Case cases[] = {{22050, 441.0}, {44100, 882.0}, {33075, 661.5}, {11025, 220.5}};
    for (const Case& c : cases) {
        ASSERT_TRUE(out.channelSetAttribute(channel, AudioAttribute::FREQUENCY, c.hz));
        // The first 20 ms after each change are skipped so that the switch itself does not enter
        // the measurement, which must hold to 0.2 %.
        double from = capture.seconds() + 0.02;
        capture.record(out, 0.2);
        EXPECT_NEAR(capture.pitch(capture.left, from, capture.seconds()), c.pitch, c.pitch * 0.002) << c.hz;
    }
}

TEST_F(LoopbackOutputTest, ZeroFrequencyStandsStillAndSilent)
{
    AudioHandle channel = playTone();
    // A frequency of zero is accepted, unlike a negative one, and the channel goes silent but
    // stays PLAYING.
    ASSERT_TRUE(out.channelSetAttribute(channel, AudioAttribute::FREQUENCY, 0.0f));
    capture.record(out, 0.2);
    EXPECT_LT(capture.peak(capture.left, 0.02, 0.2), 1e-4);
    EXPECT_EQ(out.channelIsActive(channel), AudioChannelState::PLAYING);
    ASSERT_TRUE(out.channelSetAttribute(channel, AudioAttribute::FREQUENCY, 22050.0f));
    capture.record(out, 0.2);
    // The window starts just after the second recording began at 0.2 s, and the tone must come
    // back at its old pitch.
    EXPECT_NEAR(capture.pitch(capture.left, 0.22, 0.4), 441.0, 1.0);
}

TEST_F(LoopbackOutputTest, VolumeSlideToBelowZeroFadesOutAndStopsAtItsEnd)
{
    AudioHandle channel = playTone();
    capture.record(out, 0.1);
    double full = capture.rms(capture.left, 0.02, 0.1);
    // The stop near 0.5 s shows that the slide length of 500 is in milliseconds.
    ASSERT_TRUE(out.channelSlideAttribute(channel, AudioAttribute::VOLUME, -1.0f, 500));
    // stopTime gives time since the capture began, and 0.1 s had already been recorded.
    double stoppedAt = stopTime(channel, 0.8) - 0.1;
    EXPECT_NEAR(stoppedAt, 0.5, 0.015);
    // The level falls in a straight line: three quarters after an eighth of a
    // second, one quarter after three eighths.
    EXPECT_NEAR(capture.rms(capture.left, 0.2, 0.25) / full, 0.75, 0.05);
    EXPECT_NEAR(capture.rms(capture.left, 0.45, 0.5) / full, 0.25, 0.05);
    // The slide ends at 0.6 s, so the channel must be silent from 20 ms after that.
    EXPECT_LT(capture.peak(capture.left, 0.62, 0.9), 1e-4);
    float volume = 1.0f;
    // Afterwards the volume must either not be readable or not be above zero.
    EXPECT_FALSE(out.channelGetAttribute(channel, AudioAttribute::VOLUME, volume) && volume > 0.0f);
}

TEST_F(LoopbackOutputTest, VolumeSlideToZeroOrSetToZeroKeepsTheChannel)
{
    AudioHandle channel = playTone();
    // A slide to exactly zero never stops the channel, so stopTime keeps its -1.
    ASSERT_TRUE(out.channelSlideAttribute(channel, AudioAttribute::VOLUME, 0.0f, 200));
    EXPECT_LT(stopTime(channel, 0.4), 0.0);
    EXPECT_LT(capture.peak(capture.left, 0.22, 0.4), 1e-4);
    EXPECT_EQ(out.channelIsActive(channel), AudioChannelState::PLAYING);
    // A volume above 1 is accepted but reads back as 1.0.
    ASSERT_TRUE(out.channelSetAttribute(channel, AudioAttribute::VOLUME, 1.5f));
    float volume = 0.0f;
    ASSERT_TRUE(out.channelGetAttribute(channel, AudioAttribute::VOLUME, volume));
    EXPECT_EQ(volume, 1.0f);
}

TEST_F(LoopbackOutputTest, FrequencySlideMovesThePitchOverItsTime)
{
    AudioHandle channel = playTone();
    // The pitch rises from 441 to 882 Hz over one second, about 441 Hz per second. A 0.1 s window
    // around the midpoint therefore spans roughly 44 Hz, and only its mean is checked, to 12 Hz.
    ASSERT_TRUE(out.channelSlideAttribute(channel, AudioAttribute::FREQUENCY, 44100.0f, 1000));
    capture.record(out, 1.3);
    EXPECT_NEAR(capture.pitch(capture.left, 0.45, 0.55), 661.5, 12.0);
    EXPECT_NEAR(capture.pitch(capture.left, 1.05, 1.3), 882.0, 1.5);
    float hz = 0.0f;
    ASSERT_TRUE(out.channelGetAttribute(channel, AudioAttribute::FREQUENCY, hz));
    // Once the slide is over, reading back gives its target.
    EXPECT_EQ(hz, 44100.0f);
}

TEST_F(LoopbackOutputTest, PanExtremesSilenceTheOtherSide)
{
    struct Case {
        const char* what;
        int channels;
        float pan;
    };
    const Case cases[] = {{"mono left", 1, -1.0f}, {"mono right", 1, 1.0f}, {"mono centre", 1, 0.0f},
                          {"stereo left", 2, -1.0f}, {"stereo right", 2, 1.0f}, {"stereo centre", 2, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioHandle channel = out.sampleGetChannel(load(SoundFiles::sineWav(441, 1.0, 22050, c.channels)));
        // Pan values of ±3 must be accepted, and they act as the extremes ±1.
        ASSERT_TRUE(out.channelSetAttribute(channel, AudioAttribute::PAN, c.pan * 3.0f)) << "clamped";
        ASSERT_TRUE(out.channelPlay(channel, false));
        double from = capture.seconds() + 0.02;
        capture.record(out, 0.2);
        double left = capture.rms(capture.left, from, capture.seconds());
        double right = capture.rms(capture.right, from, capture.seconds());
        // Each channel is stopped before the next case so that the recordings of two cases do not
        // overlap.
        out.channelStop(channel);
        if (c.pan == 0.0f) {
            EXPECT_NEAR(left, right, 1e-4);
            EXPECT_GT(left, 0.15);
            continue;
        }
        // At an extreme, one side must be above 0.3 RMS and the other below 1e-3. The centre must
        // be equal on both sides and above 0.15.
        double loud = c.pan < 0.0f ? left : right;
        double quiet = c.pan < 0.0f ? right : left;
        EXPECT_GT(loud, 0.3);
        EXPECT_LT(quiet, 1e-3);
    }
}

TEST_F(LoopbackOutputTest, BusySampleGivesItsOldestPlaybackToANewChannel)
{
    // The sample allows two playbacks at once.
    AudioHandle sample = load(SoundFiles::sineWav(441, 2.0, 22050), 2);
    AudioHandle first = out.sampleGetChannel(sample);
    ASSERT_TRUE(out.channelPlay(first, false));
    capture.record(out, 0.05);
    AudioHandle second = out.sampleGetChannel(sample);
    ASSERT_TRUE(out.channelPlay(second, false));
    capture.record(out, 0.05);
    // This is the level with both copies sounding, measured after the second started at 0.05 s.
    double two = capture.rms(capture.left, 0.06, 0.1);

    // Both playbacks are busy, so the new channel takes the one started first. The old handle
    // stops and answers with HANDLE from then on.
    AudioHandle third = out.sampleGetChannel(sample);
    EXPECT_EQ(out.channelIsActive(first), AudioChannelState::STOPPED);
    EXPECT_EQ(out.errorCode(), AudioError::HANDLE) << "the first playback was taken over";
    EXPECT_FALSE(out.channelPlay(first, false));
    EXPECT_EQ(out.channelIsActive(second), AudioChannelState::PLAYING);
    ASSERT_TRUE(out.channelPlay(third, false));
    capture.record(out, 0.1);
    // A third voice would raise the level above the two-voice reference, and the tolerance is half
    // of it.
    EXPECT_NEAR(capture.rms(capture.left, 0.13, 0.2), two, two * 0.5) << "still two playbacks, not three";

    // With first gone, second is now the oldest and is the one taken.
    AudioHandle fourth = out.sampleGetChannel(sample);
    EXPECT_EQ(out.channelIsActive(second), AudioChannelState::STOPPED) << "now the oldest";
    EXPECT_EQ(out.channelIsActive(third), AudioChannelState::PLAYING);

    // A stopped playback is free: it is reused before anything is taken over.
    ASSERT_TRUE(out.channelPlay(fourth, false));
    ASSERT_TRUE(out.channelStop(third));
    // The stopped playback of third is taken for this request, so fourth keeps playing.
    out.sampleGetChannel(sample);
    EXPECT_EQ(out.channelIsActive(fourth), AudioChannelState::PLAYING);
}

TEST_F(LoopbackOutputTest, PauseSilencesEverythingAndResumeGoesOnWhereItWas)
{
    AudioHandle channel = playTone();
    capture.record(out, 0.2);
    // Pausing marks running channels PAUSED and refuses new plays with START until start() is
    // called.
    ASSERT_TRUE(out.pause());
    EXPECT_EQ(out.channelIsActive(channel), AudioChannelState::PAUSED);
    AudioHandle other = out.sampleGetChannel(load(SoundFiles::sineWav(441, 1.0, 22050)));
    EXPECT_FALSE(out.channelPlay(other, false));
    EXPECT_EQ(out.errorCode(), AudioError::START);
    capture.record(out, 0.3);
    // The window covers the whole pause, from just after 0.2 s to 0.5 s.
    EXPECT_LT(capture.peak(capture.left, 0.21, 0.5), 1e-4);
    ASSERT_TRUE(out.start());
    EXPECT_EQ(out.channelIsActive(channel), AudioChannelState::PLAYING);
    capture.record(out, 0.3);

    // Cut the pause out: what is left is one unbroken tone.
    std::vector<float> joined(capture.left.begin(), capture.left.begin() + capture.frameAt(0.2));
    joined.insert(joined.end(), capture.left.begin() + capture.frameAt(0.5), capture.left.end());
    AudioCapture rejoined(RATE);
    rejoined.left = joined;
    double slope = 2.0 * M_PI * 441.0 / RATE * rejoined.peak(joined, 0.05, 0.45);
    EXPECT_LT(rejoined.largestStep(joined, 0.05, 0.45), slope * 1.5);
    EXPECT_NEAR(rejoined.pitch(joined, 0.05, 0.45), 441.0, 0.5);
}

TEST_F(LoopbackOutputTest, SlidesStandStillWhilePaused)
{
    AudioHandle channel = playTone();
    // 0.2 s of the 0.4 s slide pass before the pause. The capture keeps counting during the pause,
    // and stopTime reports time since the capture began.
    ASSERT_TRUE(out.channelSlideAttribute(channel, AudioAttribute::VOLUME, -1.0f, 400));
    capture.record(out, 0.2);
    out.pause();
    capture.record(out, 0.5);
    out.start();
    EXPECT_NEAR(stopTime(channel, 0.4), 0.9, 0.015) << "0.4 s of slide plus 0.5 s of pause";
}

TEST_F(LoopbackOutputTest, StopEndsEveryChannelUntilStart)
{
    AudioHandle channel = playTone();
    auto ogg = SoundFiles::sineOgg(440, 1.0, 44100);
    AudioHandle stream = out.streamCreate(ogg.data(), ogg.size(), AudioFlags::LOOP);
    ASSERT_TRUE(out.channelPlay(stream, true));
    capture.record(out, 0.1);
    // Stopping ends the sample channel and the looping stream, and no play is accepted until
    // start.
    ASSERT_TRUE(out.stop());
    EXPECT_EQ(out.channelIsActive(channel), AudioChannelState::STOPPED);
    EXPECT_EQ(out.channelIsActive(stream), AudioChannelState::STOPPED);
    EXPECT_FALSE(out.channelPlay(channel, true));
    ASSERT_TRUE(out.start());
    capture.record(out, 0.1);
    // After start nothing sounds by itself, but the channel plays again when asked.
    EXPECT_LT(capture.peak(capture.left, 0.1, 0.2), 1e-4);
    EXPECT_TRUE(out.channelPlay(channel, true));
}

TEST_F(LoopbackOutputTest, LoopingSampleGoesOnAndPlainOneEnds)
{
    // Both tones last 0.1 s. Only the looping one is still sounding between 0.3 and 0.5 s.
    AudioHandle looping = playTone(0.1, AudioFlags::LOOP);
    AudioHandle once = playTone(0.1);
    EXPECT_NEAR(stopTime(once, 0.5), 0.1, 0.015);
    EXPECT_EQ(out.channelIsActive(looping), AudioChannelState::PLAYING);
    EXPECT_GT(capture.rms(capture.left, 0.3, 0.5), 0.1);
    EXPECT_TRUE(out.channelPlay(once, false)) << "an ended playback starts again from the beginning";
    EXPECT_EQ(out.channelIsActive(once), AudioChannelState::PLAYING);

    // Also when nobody looked at it between its end and the new play.
    out.channelStop(looping);
    // The empty callback means no update and no state query while the plain tone would have ended.
    capture.record(out, 0.3, 10, [] {});
    ASSERT_TRUE(out.channelPlay(once, false));
    capture.record(out, 0.05);
    // Replay began at 0.8 s, so this window checks that it really sounds.
    EXPECT_GT(capture.rms(capture.left, 0.81, 0.85), 0.1);
}

TEST_F(LoopbackOutputTest, LoopingStreamPlaysOnWithoutAGap)
{
    // 110 whole periods, so that the loop joins without a step of its own.
    auto ogg = SoundFiles::sineOgg(440, 0.25, RATE);
    AudioHandle stream = out.streamCreate(ogg.data(), ogg.size(), AudioFlags::LOOP);
    ASSERT_TRUE(out.channelPlay(stream, true));
    capture.record(out, 1.5);
    EXPECT_EQ(out.channelIsActive(stream), AudioChannelState::PLAYING);
    // Every 50 ms window must stay loud, so no silence appears at the loop joins at 0.25, 0.5 and
    // 0.75 s.
    for (double t = 0.05; t < 1.45; t += 0.05)
        EXPECT_GT(capture.rms(capture.left, t, t + 0.05), 0.15) << t;
    EXPECT_NEAR(capture.pitch(capture.left, 0.05, 1.45), 440.0, 0.5);
    double slope = 2.0 * M_PI * 440.0 / RATE * capture.peak(capture.left, 0.05, 1.45);
    // A join with a jump would show as a sample step well above the sine's largest slope.
    EXPECT_LT(capture.largestStep(capture.left, 0.05, 1.45), slope * 1.5);
}

TEST_F(LoopbackOutputTest, PlainStreamEndsAndRestartsFromItsBeginning)
{
    auto ogg = SoundFiles::sineOgg(440, 0.3, RATE);
    AudioHandle stream = out.streamCreate(ogg.data(), ogg.size(), 0);
    ASSERT_TRUE(out.channelPlay(stream, true));
    // The stream must stop at its end, near 0.3 s, and stay silent.
    EXPECT_NEAR(stopTime(stream, 0.6), 0.3, 0.015);
    EXPECT_LT(capture.peak(capture.left, 0.32, 0.6), 1e-4);
    // Playing again starts from its beginning, heard between 0.62 and 0.8 s.
    ASSERT_TRUE(out.channelPlay(stream, true));
    capture.record(out, 0.2);
    EXPECT_GT(capture.rms(capture.left, 0.62, 0.8), 0.15);
}

TEST_F(LoopbackOutputTest, StreamThatRanDryStallsAndGoesOnAtTheNextUpdate)
{
    auto ogg = SoundFiles::sineOgg(440, 3.0, RATE);
    AudioHandle stream = out.streamCreate(ogg.data(), ogg.size(), 0);
    ASSERT_TRUE(out.channelPlay(stream, true));
    capture.record(out, 0.8, 10, [] {}); // no updates: the queue runs out
    // The stream counts as STALLED, not STOPPED, and is silent by 0.7 s.
    EXPECT_EQ(out.channelIsActive(stream), AudioChannelState::STALLED);
    EXPECT_LT(capture.peak(capture.left, 0.7, 0.8), 1e-4);
    // The following recording, without the empty callback, finds it PLAYING and audible again.
    capture.record(out, 0.2);
    EXPECT_EQ(out.channelIsActive(stream), AudioChannelState::PLAYING);
    EXPECT_GT(capture.rms(capture.left, 0.85, 1.0), 0.15);
}

TEST_F(LoopbackOutputTest, GlobalVolumesScaleSamplesAndStreamsApart)
{
    playTone();
    capture.record(out, 0.1);
    double full = capture.rms(capture.left, 0.02, 0.1);
    // Global volumes run up to 10000, as 10001 is refused. A value of 5000 halves the sample
    // level, while 0 silences the stream, so the window shows only the tone at half its RMS.
    ASSERT_TRUE(out.setGlobalVolume(AudioVolume::SAMPLE, 5000));
    ASSERT_TRUE(out.setGlobalVolume(AudioVolume::STREAM, 0));
    auto ogg = SoundFiles::sineOgg(440, 1.0, RATE);
    AudioHandle stream = out.streamCreate(ogg.data(), ogg.size(), 0);
    ASSERT_TRUE(out.channelPlay(stream, true));
    capture.record(out, 0.1);
    EXPECT_NEAR(capture.rms(capture.left, 0.12, 0.2), full / 2, full * 0.02);
    EXPECT_FALSE(out.setGlobalVolume(AudioVolume::MUSIC, 10001));
    EXPECT_EQ(out.errorCode(), AudioError::ILLPARAM);
    EXPECT_EQ(out.getGlobalVolume(AudioVolume::SAMPLE), 5000);
}

TEST_F(LoopbackOutputTest, CallsOnWrongHandlesAndValuesFail)
{
    AudioHandle sample = load(SoundFiles::sineWav(441, 0.5, 22050));
    AudioHandle channel = out.sampleGetChannel(sample);
    struct Result {
        bool ok;
        int error;
    };
    // Each call's result with the error it left, in the order written.
    auto result = [this](bool ok) { return Result{ok, out.errorCode()}; };
    struct Case {
        const char* what;
        Result result;
        int error;
    };
    // The order matters: the freed sample takes its channel with it, and a second free finds no
    // handle.
    const Case cases[] = {
        {"second init", result(out.init(-1, RATE)), AudioError::ALREADY},
        {"frequency below 0", result(out.channelSetAttribute(channel, AudioAttribute::FREQUENCY, -5.0f)), AudioError::ILLPARAM},
        {"pan not a number", result(out.channelSetAttribute(channel, AudioAttribute::PAN, NAN)), AudioError::ILLPARAM},
        {"slide of negative length", result(out.channelSlideAttribute(channel, AudioAttribute::PAN, 1.0f, -1)), AudioError::ILLPARAM},
        {"no playbacks", result(out.sampleLoad("RIFF", 4, 0, 0) != 0), AudioError::ILLPARAM},
        {"channel of a channel", result(out.sampleGetChannel(channel) != 0), AudioError::HANDLE},
        {"stream free of a channel", result(out.streamFree(channel)), AudioError::HANDLE},
        {"sample freed", result(out.sampleFree(sample)), AudioError::OK},
        {"its channel is gone", result(out.channelPlay(channel, false)), AudioError::HANDLE},
        {"freed twice", result(out.sampleFree(sample)), AudioError::HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.error, c.error);
        // A call must succeed exactly when it left OK.
        EXPECT_EQ(c.result.ok, c.error == AudioError::OK);
    }
}

// Checks the device list of a loopback backend: index 0 is the no-sound device and index 1 is the
// default loopback. Index 2 is out of range. Failures come before init and on bad devices or
// rates, and the INIT flag appears after init.
TEST(OpenALAudioBackend, DevicesAndTheirFailures)
{
    OpenALAudioBackend loopback(OpenALAudioBackend::Output::LOOPBACK);
    AudioDeviceInfo info;
    ASSERT_TRUE(loopback.getDeviceInfo(0, info));
    EXPECT_EQ(info.name, "No sound");
    EXPECT_EQ(info.driver, "");
    ASSERT_TRUE(loopback.getDeviceInfo(1, info));
    EXPECT_EQ(info.name, "Loopback");
    EXPECT_EQ(info.flags, AudioDeviceInfo::ENABLED | AudioDeviceInfo::DEFAULT);
    EXPECT_FALSE(loopback.getDeviceInfo(2, info));
    EXPECT_EQ(loopback.errorCode(), AudioError::DEVICE);

    // Nothing loads before init, whatever the bytes.
    EXPECT_EQ(loopback.sampleLoad("RIFF", 4, 1, 0), 0u);
    EXPECT_EQ(loopback.errorCode(), AudioError::INIT);
    EXPECT_FALSE(loopback.init(2, 44100));
    EXPECT_EQ(loopback.errorCode(), AudioError::DEVICE);
    // 100 Hz and 1000000 Hz are both refused as illegal rates.
    for (int frequency : {100, 1000000}) {
        EXPECT_FALSE(loopback.init(-1, frequency));
        EXPECT_EQ(loopback.errorCode(), AudioError::ILLPARAM);
    }
    ASSERT_TRUE(loopback.init(1, 22050));
    ASSERT_TRUE(loopback.getDeviceInfo(1, info));
    EXPECT_EQ(info.flags, AudioDeviceInfo::ENABLED | AudioDeviceInfo::DEFAULT | AudioDeviceInfo::INIT);
    loopback.free();

    // The no-sound device opens without any output; nothing loads on it.
    ASSERT_TRUE(loopback.init(0, 123));
    ASSERT_TRUE(loopback.getDeviceInfo(0, info));
    EXPECT_EQ(info.flags, AudioDeviceInfo::ENABLED | AudioDeviceInfo::INIT);
    auto wav = SoundFiles::sineWav(441, 0.1, 22050);
    EXPECT_EQ(loopback.sampleLoad(wav.data(), wav.size(), 1, 0), 0u);
    EXPECT_TRUE(loopback.pause());
    EXPECT_TRUE(loopback.start());
    AudioOutputInfo output;
    EXPECT_TRUE(loopback.getInfo(output));
    EXPECT_EQ(output.flags, 0u);
}

TEST(AudioError, EveryCodeTheLayerReturnsHasItsOwnName)
{
    // Every code listed must have a name, and the set proves that no two names are the same.
    const int codes[] = {AudioError::OK,      AudioError::MEM,     AudioError::DRIVER,   AudioError::HANDLE,
                         AudioError::FORMAT,  AudioError::INIT,    AudioError::START,    AudioError::ALREADY,
                         AudioError::NOCHAN,  AudioError::ILLPARAM, AudioError::DEVICE,  AudioError::FILEFORM,
                         AudioError::UNKNOWN};
    std::set<std::string> names;
    for (int code : codes) {
        ASSERT_NE(audioErrorName(code), nullptr) << code;
        names.insert(audioErrorName(code));
    }
    EXPECT_EQ(names.size(), std::size(codes));
    // These values are not codes of the layer, so each must give null.
    for (int code : {2, 4, 12, 46, -2})
        EXPECT_EQ(audioErrorName(code), nullptr) << code;
}

namespace {
// Runs in a process of its own: OpenAL Soft reads its configuration once per
// process. Its wave-file writer stands in for a sound card as the system's
// default output; the output mixes on its own thread in real time. Exit codes
// tell which step failed.
[[noreturn]] void playOnTheSystemOutput(const std::string& folder)
{
    // The configuration asks for 16-bit samples and sends the mix into out.wav in the shared
    // folder.
    std::ofstream(folder + "/alsoft.conf") << "[general]\nsample-type = int16\n[wave]\nfile = " << folder
                                           << "/out.wav\n";
    setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    OpenALAudioBackend out;
    AudioDeviceInfo info;
    // Exit codes 2 to 5 name the failed step, and the parent expects 0.
    if (!out.getDeviceInfo(1, info) || info.name != "Wave File Writer" || !(info.flags & AudioDeviceInfo::DEFAULT))
        std::_Exit(2);
    if (!out.init(-1, 22050))
        std::_Exit(3);
    auto wav = SoundFiles::sineWav(441, 3.0, 22050);
    AudioHandle channel = out.sampleGetChannel(out.sampleLoad(wav.data(), wav.size(), 1, 0));
    // A 22050 Hz tone played at 44100 Hz sounds at 882 Hz.
    out.channelSetAttribute(channel, AudioAttribute::FREQUENCY, 44100.0f);
    if (!out.channelPlay(channel, false))
        std::_Exit(4);
    // Each frame updates and then sleeps 10 ms, so 30 frames take a bit over 0.3 s of real time.
    auto frames = [&out](int count) {
        for (int i = 0; i < count; ++i) {
            out.update(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    frames(30);
    out.channelSlideAttribute(channel, AudioAttribute::VOLUME, -1.0f, 200);
    frames(30);
    // The 200 ms fade must have ended in about 0.3 s of frames.
    if (out.channelIsActive(channel) != AudioChannelState::STOPPED)
        std::_Exit(5);
    out.free();
    // std::_Exit ends without running destructors or atexit handlers, so the exit code alone
    // carries the result.
    std::_Exit(0);
}
}

TEST(OpenALSystemOutput, PlaysThroughTheDefaultDeviceInRealTime)
{
    // The threadsafe style runs the test binary again for this test in the child. mkdtemp fills in
    // the XXXXXX in place and returns that buffer.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process runs this test again from its start: it must find the
    // parent's folder rather than make its own.
    if (!getenv("KRT_TEST_WAVE_FOLDER")) {
        std::string pattern = (std::filesystem::temp_directory_path() / "krt-wave-XXXXXX").string();
        setenv("KRT_TEST_WAVE_FOLDER", mkdtemp(pattern.data()), 1);
    }
    std::string folder = getenv("KRT_TEST_WAVE_FOLDER");
    EXPECT_EXIT(playOnTheSystemOutput(folder), ::testing::ExitedWithCode(0), "");

    std::ifstream in(folder + "/out.wav", std::ios::binary);
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The variable and the folder go before any assertion can end the test, so a failure leaves
    // nothing behind.
    unsetenv("KRT_TEST_WAVE_FOLDER");
    std::filesystem::remove_all(folder);
    int error = 0;
    auto decoder = AudioDecoder::open(file.data(), file.size(), error);
    ASSERT_TRUE(decoder) << error;
    ASSERT_EQ(decoder->rate, 22050);
    ASSERT_EQ(decoder->channels, 2);
    AudioCapture capture(22050);
    // The buffer holds two seconds of 16-bit stereo, and read gives the frame count it actually
    // decoded.
    std::vector<int16_t> pcm(2 * 22050 * 2);
    int frames = decoder->read(pcm.data(), 2 * 22050);
    for (int i = 0; i < frames; ++i) {
        // Dividing by 32768 maps the 16-bit samples into -1 to just under 1.
        capture.left.push_back(pcm[2 * i] / 32768.0f);
        capture.right.push_back(pcm[2 * i + 1] / 32768.0f);
    }
    // The tone: where it sounds, how high, and for how long: 0.3 s and a fade
    // of 0.2 s, stretched a little when the machine is busy.
    double start = -1.0, end = -1.0;
    // start is the first sample at or above 0.01 in size, and end is the last one.
    for (size_t i = 0; i < capture.left.size(); ++i) {
        if (std::fabs(capture.left[i]) < 0.01f)
            continue;
        end = static_cast<double>(i) / 22050;
        if (start < 0.0)
            start = end;
    }
    ASSERT_GE(start, 0.0) << "nothing was heard";
    // The tone is 0.3 s plus a 0.2 s fade, about 0.5 s. The low bound allows for the quiet tail
    // under the threshold, and the high bound for a busy machine.
    EXPECT_GT(end - start, 0.45);
    EXPECT_LT(end - start, 1.2);
    // The window sits inside the 0.3 s before the fade, where the tone must be at 882 Hz.
    EXPECT_NEAR(capture.pitch(capture.left, start + 0.05, start + 0.25), 882.0, 2.0);
}

// Damaged sound files from the data archive must be turned down or played as far
// as they go, never read out of bounds: every cut and a run of bit flips of a
// WAVE and an Ogg Vorbis file.
TEST_F(LoopbackOutputTest, DamagedFilesAreRejectedOrPlayedSafely)
{
    const std::vector<uint8_t> originals[] = {SoundFiles::sineWav(441, 0.05, 22050, 2),
                                              SoundFiles::sineOgg(441, 0.2, 22050, 2)};
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed gives the same damage on every run. The
    // shift drops the low bits, which repeat with short periods.
    auto random = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (const std::vector<uint8_t>& original : originals) {
        std::vector<std::vector<uint8_t>> damaged;
        // Stepping by 1 + size/97 gives about 97 prefixes, from the empty file to just short of
        // the whole one.
        for (size_t cut = 0; cut < original.size(); cut += 1 + original.size() / 97)
            damaged.emplace_back(original.begin(), original.begin() + cut);
        for (int n = 0; n < 60; ++n) {
            std::vector<uint8_t> file = original;
            // Each of the 60 copies gets 1 to 8 single-bit flips at random positions.
            for (int flips = 1 + random() % 8; flips > 0; --flips)
                file[random() % file.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
            damaged.push_back(file);
        }
        for (const std::vector<uint8_t>& file : damaged) {
            AudioHandle sample = out.sampleLoad(file.data(), file.size(), 1, 0);
            // Whatever the outcome, the error left must be one of the named codes.
            EXPECT_NE(audioErrorName(out.errorCode()), nullptr);
            if (sample) {
                // A loaded sample is played once and freed at once.
                out.channelPlay(out.sampleGetChannel(sample), false);
                out.sampleFree(sample);
            }
            AudioHandle stream = out.streamCreate(file.data(), file.size(), AudioFlags::LOOP);
            if (stream) {
                out.channelPlay(stream, true);
                // A stream is mixed for 50 ms so that its decoder runs over the damaged data
                // before it is freed.
                capture.record(out, 0.05);
                out.streamFree(stream);
            }
        }
    }
}
