#pragma once
#include "cutscenes/ContextCutscene.h"
#include "engine/Renderable.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include "render/SoundChannel.h"

class Portal;

// A page with a looping sound of its own, the hum of a portal or the rumble of
// a black hole, that stops when the page is left or deleted. The hero passes
// through the portal or the hole: it dives in, crossing the view from the
// left, shrinking and spinning ever faster; or it tumbles out, growing and
// spinning ever slower until it rests nose right.
class ContextCutscenePassage : public ContextCutscene {
public:
    // The dive: the hero crosses to the hole from 0.1 s to 8.1 s and shrinks
    // into it from 6.1 s until it is gone at 9.1 s.
    static constexpr double FLIGHT_START = 0.1;
    static constexpr double FLIGHT_TIME = 8.0;
    static constexpr double DIVE_START = 6.1;
    static constexpr double DIVE_TIME = 3.0;
    // The hole the hero dives into stands at 8 half screens.
    static constexpr float HOLE_X = 8.0f;
    // Tumbling out lasts from 3.1 s to 6.1 s.
    static constexpr double TUMBLE_START = 3.1;
    static constexpr double TUMBLE_TIME = 3.0;

    explicit ContextCutscenePassage(const char* channelSound);
    ~ContextCutscenePassage() override;

    // The inherited leaving, then the channel stops.
    void onExit(bool bFinished) override;

    // A portal of scale 2 on the horizon line at x, opening from nothing.
    static Portal* newPortal(float x, UColor colour, bool bFlip);
    // The dive's set: a starfield of the style, the hole, the hero waiting at
    // -4 half screens with its thrust at a value and changing at half a share
    // per second, and the camera gliding over to the hole in 8 s.
    void setUpDive(int starfieldStyle, Renderable* hole, float heroThrust);
    // The flight and the dive, while they last.
    void diveIntoHole(double t);
    // The channel swells in from the right at half its frequency over 2 s.
    void humFromRight();
    // The portal closes, its sound at a point, and the hum fades over 1 s.
    void closePortal(const Vector3& soundAt);

    // A portal that opens flipped at (x, 0, 0) where the hero will come out,
    // with its sound and the hum swelling in over 1 s.
    void openPortalBehind(float x, UColor colour);
    // The hero appears in the portal at the origin, at a quarter of its
    // thrust; the hum moves to the left, the ship skids and the camera glides
    // to (cameraX, 0) in 3 s.
    void heroEmerges(float cameraX);
    // While the hero exists: from the portal to where it rests.
    void tumbleOut(double t, const Vector3& from, const Vector3& to);

    Portal* pPortal = nullptr;
    SoundChannel sceneChannel;
};
