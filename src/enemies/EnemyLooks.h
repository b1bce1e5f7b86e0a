#pragma once
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <string>
#include <vector>

class InterpolatedVector;
class Skin;
class Texture;

// The looks that the flapping enemies share: frames of their sheets, the
// flap and breathing of a beat, and the client-side sounds and bursts of
// their hits and deaths. Missing pictures and sounds show nothing.
class EnemyLooks {
public:
    // The sheet of that name, or null.
    static Texture* findSheet(const std::string& name);
    // The sheet's sub-images in order (a large sheet's are split over
    // tiles); none without the sheet.
    static std::vector<Skin*> framesOf(Texture* sheet);
    // The sheet's sub-image of that index, or null when the sheet is missing
    // or has no such image.
    static Skin* frame(const std::string& sheet, int index);
    // The frame of a beat at phase 0..1: forward through the frames in its
    // first half and back in its second.
    static int flapFrame(float phase, int frames);
    // The frame of a looping animation of that many frames at the phase 0..1;
    // 0 without frames.
    static int cycleFrame(float phase, int frames);
    // The recoil of a hit: the body jumps the distance away from the hit
    // point and eases back.
    static void kick(InterpolatedVector& recoil, const Vector3& body, const Vector3& hit, float distance);
    // The body's width factor at the phase (its height is divided by it).
    static float breathing(float phase);
    // A random sound of the named group at the position, its frequency
    // raised by a random minFactor..maxFactor; clients only.
    static void playGroupSound(const std::string& group, const Vector3& at, float minFactor, float maxFactor);
    static void playSound(const std::string& name, const Vector3& at, float minFactor, float maxFactor);
    // The puff of a death, on clients only: smoke of the given speed, life
    // and colour in the controller's effect layer, and, at the detail setting
    // 1 or more, one time in featherOdds a falling feather of that kind.
    static void deathPuff(const Vector3& at, float speedMin, float speedMax, double lifeMin, double lifeMax,
                          UColor colour, int featherOdds, int featherKind);
};
