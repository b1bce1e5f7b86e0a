#pragma once
#include "engine/QelBase.h"
#include "platform/AudioBackend.h"

class Sound;

// One playback of a Sound, whose frequency, volume and pan can be set at once
// or slid over time. Dropping the object leaves the sound playing.
class SoundChannel : public QelBase {
public:
    explicit SoundChannel(Sound* pSound);
    ~SoundChannel() override;
    const RuntimeClassRecord* getClass() const override;

    // Up to 100 a factor of the sample's own rate (negative counts as 0), above
    // that a rate in Hz.
    void setFrequency(float frequency, double seconds);
    // 0..1; a slide to 0 stops the channel at its end.
    void setVolume(float volume, double seconds);
    // -1 left .. 1 right.
    void setPan(float pan, double seconds);
    void setPanFromPosition(float x, float y, float z);
    void stop();
    // Starts unless the sound's minimum interval since its last play has not passed.
    void play();

    // The pan of a horizontal screen position on a screen that wide in pixels.
    static float panFromPosition(float x, int screenWidth);
    // Sets or slides the volume of a sample channel or a stream.
    static void applyVolume(AudioHandle channel, float volume, double seconds);

    static const RuntimeClassRecord classRecord;

    Sound* pSound = nullptr;
    AudioHandle hChannel = 0;
};
