/*
 * Implements the ship's picture and flames: the look chooses a set of frames, the tilt chooses one
 * frame, and the flame length depends on the look. Each tick, the exhaust and the two side flames
 * are placed in the frame of the follow object. render draws the exhaust and side flames before
 * the body, so the body covers them.
 */
#include "player/SpaceshipModel.h"
#include "effects/EffectTools.h"
#include "menus/Interpolation.h"
#include "render/Quad.h"
#include <cmath>
#include <string>

namespace {
// Indexed by look; entry 0 has no picture, and setLook reads the array only for the two named
// looks.
constexpr const char* LOOK_PICTURES[] = {nullptr, "spaceshipClassic", "spaceshipRovuzid"};
constexpr UColor SIDE_FLAME_COLOUR = 0x80FFFFFF;
// The flame's length by look.
constexpr float FLAME_LENGTH_CLASSIC = 32.0f;
constexpr float FLAME_LENGTH_ALTERNATIVE = 64.0f;
}

SpaceshipModel::SpaceshipModel()
{
    frames = EffectTools::findFrames(LOOK_PICTURES[LOOK_CLASSIC]);
    for (Renderable* flame : {&sideFlameLeft, &sideFlameRight}) {
        flame->color = SIDE_FLAME_COLOUR;
        flame->bSkipVisibility = true;
    }
    // Tilt 0 picks the middle frame; with 5 frames that is index 2.
    setTilt(0.0f);
}

SpaceshipModel::~SpaceshipModel() = default;

void SpaceshipModel::setLook(int newLook)
{
    look = newLook;
    // Any other look keeps the previous frames, and setThrust then does nothing for it.
    if (look == LOOK_CLASSIC || look == LOOK_ALTERNATIVE)
        frames = EffectTools::findFrames(LOOK_PICTURES[look]);
}

int SpaceshipModel::pictureIndex(float tilt, int count)
{
    // Maps tilt -1 to frame 0 and tilt 1 to frame count - 1, clamped and truncated: with 5 frames,
    // tilt 0.3 gives 2.6, which becomes 2.
    return static_cast<int>(remapClamped(0.0f, static_cast<float>(count - 1), -1.0f, 1.0f, tilt));
}

void SpaceshipModel::setTilt(float newTilt)
{
    tilt = newTilt;
    if (frames.empty())
        return;
    Quad* picture = frames[static_cast<size_t>(pictureIndex(tilt, static_cast<int>(frames.size())))];
    if (picture != pSkin) {
        setSkin(picture);
        updateVisual();
    }
}

void SpaceshipModel::setThrust(float strength)
{
    if (look == LOOK_CLASSIC)
        exhaust.setThrust(FLAME_LENGTH_CLASSIC, strength);
    else if (look == LOOK_ALTERNATIVE)
        exhaust.setThrust(FLAME_LENGTH_ALTERNATIVE, strength);
}

void SpaceshipModel::setFlameColor(int colorIndex, UColor colour)
{
    exhaust.colorizeExhaust(colorIndex, colour);
    // Both side flames share one picture, chosen by the colour index.
    Quad* picture = EffectTools::findSprite("exhaustSpaceship:" + std::to_string(colorIndex));
    sideFlameLeft.setSkin(picture);
    sideFlameRight.setSkin(picture);
}

bool SpaceshipModel::showsSideFlames() const { return look == LOOK_CLASSIC && EffectTools::isHighDetail(); }

void SpaceshipModel::placeSideFlame(Renderable& flame, const Vector3& local, float angle)
{
    Vector3 at;
    follow->local2world(at, local);
    Vector3 turn{0.0f, 0.0f, angle};
    // The flame's width is the size of the tilt, so at tilt 0 the side flames have no width.
    Vector3 size{std::fabs(tilt), 0.1f, 1.0f};
    flame.setTransform(nullptr, &at, &turn, &size);
}

void SpaceshipModel::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    if (!follow)
        return;
    Vector3 behind;
    // The exhaust sits 14 units behind the origin of follow and turns with the model's z rotation.
    follow->local2world(behind, Vector3{-14.0f, 0.0f, 0.0f});
    Vector3 turn{0.0f, 0.0f, rotation.z};
    exhaust.setTransform(nullptr, &behind, &turn, nullptr);
    exhaust.tick(time, dt);
    if (!showsSideFlames())
        return;
    // k goes from 0 to 1 as tilt goes from -1 to 1; at tilt 1 the left flame sits at (-21, -28)
    // and the right flame at (-19, 18).
    float k = (tilt + 1.0f) / 2.0f;
    placeSideFlame(sideFlameLeft, {-21.0f, -18.0f - 10.0f * k, 0.0f}, rotation.z);
    placeSideFlame(sideFlameRight, {4.0f * k - 23.0f, 28.0f - 10.0f * k, 0.0f}, rotation.z);
}

void SpaceshipModel::render()
{
    exhaust.render();
    if (showsSideFlames()) {
        sideFlameLeft.render();
        sideFlameRight.render();
    }
    Renderable::render();
}
