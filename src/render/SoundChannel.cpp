/*
 * Wraps one backend channel taken from a Sound's sample and sets its frequency, volume and pan.
 * Each setter either applies the value at once, when seconds is 0, or slides to it over that time
 * in whole milliseconds. play reads and updates the Sound's lastPlayTime and minInterval, so every
 * channel of one Sound shares the same rate limit. Each backend call goes through the audio
 * service reached from the global qel object, so that service must exist while channels are used.
 */
#include "render/SoundChannel.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include <algorithm>

const RuntimeClassRecord SoundChannel::classRecord = {"SoundChannel", &QelBase::classRecord, nullptr};

namespace {
AudioBackend& output() { return qel->pQelAudio->backend; }

// Truncates toward zero: 0.0015 s gives 1 ms and 0.0009 s gives 0 ms.
int milliseconds(double seconds) { return static_cast<int>(seconds * 1000.0); }
}

const RuntimeClassRecord* SoundChannel::getClass() const { return &classRecord; }

SoundChannel::SoundChannel(Sound* sound) : pSound(sound)
{
    qelAssert(pSound != nullptr, "pSound!=NULL", "SoundChannel::SoundChannel");
    hChannel = output().sampleGetChannel(pSound->pSample);
}

SoundChannel::~SoundChannel() = default;

void SoundChannel::setFrequency(float frequency, double seconds)
{
    // Example: with a sample rate of 22050, a frequency of 2 gives 44100 Hz and -3 gives 0 Hz,
    // while 440 is passed through as 440 Hz.
    float hz = frequency <= 100.0f ? std::max(frequency, 0.0f) * static_cast<float>(pSound->info.rate) : frequency;
    if (seconds == 0.0)
        output().channelSetAttribute(hChannel, AudioAttribute::FREQUENCY, hz);
    else
        output().channelSlideAttribute(hChannel, AudioAttribute::FREQUENCY, hz, milliseconds(seconds));
}

void SoundChannel::applyVolume(AudioHandle channel, float volume, double seconds)
{
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (seconds == 0.0)
        output().channelSetAttribute(channel, AudioAttribute::VOLUME, volume);
    else // a slide below 0 makes the output stop the channel when it ends
        output().channelSlideAttribute(channel, AudioAttribute::VOLUME, volume == 0.0f ? -0.001f : volume,
                                       milliseconds(seconds));
}

void SoundChannel::setVolume(float volume, double seconds) { applyVolume(hChannel, volume, seconds); }

void SoundChannel::setPan(float pan, double seconds)
{
    pan = std::clamp(pan, -1.0f, 1.0f);
    if (seconds == 0.0)
        output().channelSetAttribute(hChannel, AudioAttribute::PAN, pan);
    else
        output().channelSlideAttribute(hChannel, AudioAttribute::PAN, pan, milliseconds(seconds));
}

float SoundChannel::panFromPosition(float x, int screenWidth)
{
    // x is treated as an offset from the screen centre. Example: a width of 800 gives half 400, so
    // x 200 gives pan 0.5 and x -600 is clamped to -1.
    int half = screenWidth / 2;
    // Widths of 0 or 1 give half 0; centre pan is returned so there is no division by zero.
    if (half <= 0)
        return 0.0f;
    return std::clamp(x / static_cast<float>(half), -1.0f, 1.0f);
}

// Only x is used, and the pan is set at once with no slide.
void SoundChannel::setPanFromPosition(float x, float, float)
{
    setPan(panFromPosition(x, qel->pQelGraphics->screenWidth), 0.0);
}

void SoundChannel::stop() { output().channelStop(hChannel); }

void SoundChannel::play()
{
    double t = Sound::now();
    // Example: with minInterval 0.1 and a last play at 5.0, a play at 5.05 stops the channel
    // instead and leaves lastPlayTime alone, so the next allowed play is from 5.1.
    if (t >= pSound->lastPlayTime + pSound->minInterval) {
        output().channelPlay(hChannel, false);
        pSound->lastPlayTime = t;
    } else {
        output().channelStop(hChannel);
    }
}
