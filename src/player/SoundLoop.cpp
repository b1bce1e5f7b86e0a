/*
 * Implements a looping sound that owns at most one SoundChannel. play replaces the current channel
 * and stop releases it, both through dropChannel, which starts a fade and then lets go at once.
 * The frequency, volume and position setters do nothing while no channel exists.
 */
#include "player/SoundLoop.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "render/SoundChannel.h"

SoundLoop::SoundLoop() = default;

SoundLoop::~SoundLoop() { dropChannel(CROSS_FADE); }

void SoundLoop::dropChannel(double fadeTime)
{
    if (!channel)
        return;
    channel->setVolume(0.0f, fadeTime);
    channel.reset();
}

void SoundLoop::play(Sound* sound, float x, float y, float z, float frequency, double fadeIn)
{
    ClientScope client;
    NetRole* role = theRole();
    // Plays only inside an active client scope whose role is not silent; otherwise the current
    // loop keeps playing untouched.
    if (!client.isActive() || role->bSilent)
        return;
    // The loop being replaced fades out also when nothing takes its place.
    dropChannel(CROSS_FADE);
    if (!sound)
        return;
    channel = std::make_unique<SoundChannel>(sound);
    channel->setFrequency(frequency, 0.0);
    channel->setPanFromPosition(x, y, z);
    // When fadeIn is 0 or less, the volume is not set and the channel plays at its default.
    if (fadeIn > 0.0) {
        channel->setVolume(0.0f, 0.0);
        channel->setVolume(1.0f, fadeIn);
    }
    channel->play();
}

void SoundLoop::stop(double fadeTime) { dropChannel(fadeTime); }

void SoundLoop::setFrequency(float frequency, double slideTime)
{
    if (channel)
        channel->setFrequency(frequency, slideTime);
}

void SoundLoop::setVolume(float volume, double slideTime)
{
    if (channel)
        channel->setVolume(volume, slideTime);
}

void SoundLoop::setPosition(float x, float y, float z, bool bScaleByZoom)
{
    if (!channel)
        return;
    GameController* gc = GameController::current();
    float ratio = bScaleByZoom && gc ? gc->getZoomRatio() : 1.0f;
    // A ratio of 1 changes nothing, and a ratio of 0 is skipped so that nothing is divided by
    // zero; with a ratio of 2, x = 100 pans as 50.
    if (ratio != 0.0f && ratio != 1.0f) {
        x /= ratio;
        y /= ratio;
        z /= ratio;
    }
    channel->setPanFromPosition(x, y, z);
}

Sound* SoundLoop::getSound() const { return channel ? channel->pSound : nullptr; }
