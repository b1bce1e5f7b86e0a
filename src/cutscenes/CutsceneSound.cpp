/*
 * Finds sounds by name in the resource manager, always passing true as the second argument. Each
 * play call sets up its own local channel or plays the sound directly, so nothing here keeps a
 * handle once the call returns. music and pickFromGroup run the same lookup and cast the result to
 * a stream or to a group.
 */
#include "cutscenes/CutsceneSound.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "game/GameObject.h"
#include "render/Sound.h"
#include "render/SoundChannel.h"
#include "render/SoundGroup.h"
#include "render/SoundStream.h"

Sound* CutsceneSound::find(const char* name) { return static_cast<Sound*>(qel->pResourceManager->find(name, true)); }

SoundStream* CutsceneSound::music(const char* name)
{
    return static_cast<SoundStream*>(qel->pResourceManager->find(name, true));
}

Sound* CutsceneSound::pickFromGroup(const char* name)
{
    // The result is cast to SoundGroup unchecked, so the name must name a group.
    return static_cast<SoundGroup*>(qel->pResourceManager->find(name, true))->pick();
}

void CutsceneSound::play(const char* name) { find(name)->play(); }

void CutsceneSound::playAtFrequency(const char* name, float frequency) { find(name)->playAtFrequency(frequency); }

void CutsceneSound::playAt(const char* name, const Vector3& at)
{
    clientPlaySoundAt(find(name), at.x, at.y, at.z, 0.0f, 0.0f);
}

void CutsceneSound::playWith(Sound* sound, float volume, float pan, float frequency)
{
    // The channel is local to this call. All three settings take effect at once (0 seconds) before
    // play.
    SoundChannel channel(sound);
    channel.setVolume(volume, 0.0);
    channel.setPan(pan, 0.0);
    channel.setFrequency(frequency, 0.0);
    channel.play();
}

void CutsceneSound::playFading(const char* name, double seconds)
{
    SoundChannel channel(find(name));
    // The volume heads for 0 over the given seconds from the moment the channel starts.
    channel.setVolume(0.0f, seconds);
    channel.play();
}
