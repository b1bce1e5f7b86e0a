#pragma once
#include "engine/Vector3.h"
#include <functional>

class GameObject;
class Packet;
class QelBase;

// Enemy beams that the bosses fire but whose classes come with another part
// of the game: made by their registered names and launched by the call
// classes' registered names, with the arguments written in the calls' wire
// layout. A class or call this build lacks, or arguments the call does not
// read as written, make nothing: the line is logged once and the boss fights
// on without that beam.
class NamedBullet {
public:
    // Writes the call's arguments after its target.
    using Arguments = std::function<void(Packet&)>;

    // On every machine: makes and registers the bullet, sends the named call
    // to it, post-replicates and loads it and puts it into the controller's
    // enemy-bullet layer. Null when any step is not possible.
    static GameObject* launch(const char* className, const char* callName, const Arguments& arguments);

    // The taper beam's launch: anchor, x and y, heading, spread, rate, fade.
    static GameObject* launchTaper(const char* className, GameObject* anchor, Vector3 at, float heading,
                                   float spread, float rate, float fade);
    // The sweeping arc: anchor, x and y, start and end angle, rate, fade.
    static GameObject* launchSweep(const char* className, GameObject* anchor, Vector3 at, float from, float to,
                                   float rate, float fade);

private:
    static bool send(QelBase* target, const char* callName, const Arguments& arguments);
};
