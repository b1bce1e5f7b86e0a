#pragma once
#include "enemies/Vorlen.h"

// A tougher Vorlen that flaps twice as fast, rings like metal when hit and
// fires aimed bolts instead of eggs.
class VorlenGunner : public Vorlen {
public:
    // How far off the scroll direction's opposite it may aim.
    static constexpr float MAX_AIM = 3.14159265f / 8.0f;
    static constexpr float BOLT_SPEED = 128.0f;
    static constexpr float MUZZLE_DISTANCE = 10.0f;

    VorlenGunner();
    const RuntimeClassRecord* getClass() const override;

    // The server aims a bolt at a random player's ship; every machine plays
    // the zap.
    void local_fire(Vector3 at, int kind) override;

    // The heading of a bolt from the position towards the target, at most
    // MAX_AIM off the direction opposite to the scroll angle.
    static float aimHeading(const Vector3& from, const Vector3& target, float scrollAngle);

    static const RuntimeClassRecord classRecord;
};
