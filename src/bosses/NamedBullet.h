#pragma once
#include "engine/Vector3.h"
#include <functional>

class GameObject;

// The enemy beams the bosses fire, made by the beam class's code name (one of
// the taper or sweeping-arc kinds) and launched on every machine. A name that
// is not such a beam is a fatal error.
class NamedBullet {
public:
    // The taper beam's launch: anchor, x and y, heading, spread, rate, fade.
    static GameObject* launchTaper(const char* className, GameObject* anchor, Vector3 at, float heading,
                                   float spread, float rate, float fade);
    // The sweeping arc: anchor, x and y, start and end angle, rate, fade.
    static GameObject* launchSweep(const char* className, GameObject* anchor, Vector3 at, float from, float to,
                                   float rate, float fade);
};
