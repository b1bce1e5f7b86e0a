#pragma once
#include "engine/QelBase.h"
#include <memory>

class Sound;
class SoundChannel;

// One looping sound that an object keeps playing while it wants: it follows
// the object for panning, changes pitch on request and fades out instead of
// cutting off. Only the client role plays; the server's copy stays silent.
// Owners embed it.
class SoundLoop : public QelBase {
public:
    static constexpr double CROSS_FADE = 0.25;

    SoundLoop();
    // Fades the sound out.
    ~SoundLoop() override;

    // Fades out the current sound, if any, and starts the new one at that
    // frequency, panned from the point; faded in over fadeIn when above 0.
    void play(Sound* sound, float x, float y, float z, float frequency, double fadeIn);
    // Fades the sound out over fadeTime; 0 silences at once.
    void stop(double fadeTime);
    void setFrequency(float frequency, double slideTime);
    // Slides the volume over slideTime; 0 sets it at once.
    void setVolume(float volume, double slideTime);
    // Pans from the point; with bScaleByZoom the point is first divided by
    // the game controller's zoom ratio, so panning follows the screen.
    void setPosition(float x, float y, float z, bool bScaleByZoom);
    // The sound playing, or null.
    Sound* getSound() const;

    std::unique_ptr<SoundChannel> channel;

private:
    // The channel fades out by itself; the loop lets go of it at once.
    void dropChannel(double fadeTime);
};
