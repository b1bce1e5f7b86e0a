#pragma once
#include "engine/Vector3.h"

class Sound;
class SoundStream;

// The sounds of the story pages, found by name in the catalogue (a missing one
// is fatal). Each plays on a channel that is let go at once, so that it plays
// out by itself, also after its page has gone; a page's own looping sound is
// a channel member of the page instead.
class CutsceneSound {
public:
    static Sound* find(const char* name);
    static SoundStream* music(const char* name);
    // A member of a sound group, picked by the group.
    static Sound* pickFromGroup(const char* name);
    // Once, at the sound's own pitch range.
    static void play(const char* name);
    // Once, at a frequency factor.
    static void playAtFrequency(const char* name, float frequency);
    // Once, panned from a point of the scene, at the sample's own frequency;
    // only in a client role's pass, like every sound of game code.
    static void playAt(const char* name, const Vector3& at);
    // Once, with its volume, pan (-1 left .. 1 right) and frequency factor
    // set at once.
    static void playWith(Sound* sound, float volume, float pan, float frequency);
    // From the sample's own level down to silence over seconds, which stops it.
    static void playFading(const char* name, double seconds);
};
