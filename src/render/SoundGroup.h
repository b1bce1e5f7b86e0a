#pragma once
#include "engine/QelBase.h"

class Sound;

// Numbered variants of one sound, picked at random; never the same one twice
// running when there are more than two, and no more often than minInterval.
class SoundGroup : public QelBase {
public:
    // An entry of the member list.
    class Member : public QelBase {
    public:
        explicit Member(Sound* sound) : pObject(sound) {}
        Sound* pObject;
    };

    explicit SoundGroup(double minInterval);
    void addSound(Sound* sound);
    // A member for the caller to play; inside the interval its next play is dropped.
    Sound* pick();

    double minInterval = 0.0;
    QelBase sounds;
    Sound* pLastPicked = nullptr;
    double lastPlayTime = 0.0;
};
