#pragma once
#include "waves/Wave.h"
#include <functional>

class Enemy;
class GameController;
class Packet;

// What every boss wave shares: the last wave of a planet, with no starfield
// motion, boss music (or a music of its own) and, for some, a zoom and a
// scroll direction of their own, applied by the controller right after the
// title. The bosses come from their own part of the game; a wave may reach
// one by its class's code name, and a name that names no enemy class is a
// fatal error. Scripted boss waves run their phases as the wave's own states
// and copy them to a joining client.
class WaveBoss : public Wave {
public:
    // The look of the fight; zoom 0 and a scroll angle below 0 keep the base's.
    struct Look {
        int music = MUSIC_NONE;
        float zoom = 0.0f;
        float scrollAngle = -1.0f;
    };
    // The egg cannon's march, which some boss fights play instead.
    static constexpr int MUSIC_EGG_CANNON = 5;
    static constexpr float RIGHTWARDS = 0.0f;
    static constexpr float LEFTWARDS = 3.14159265f;

    // The boss flag and music before the base's title, the zoom and scroll
    // angle after it.
    void local_showTitle() override;

    // A new enemy of that class (or of the class of that code name),
    // registered, built by the construct call given (the enemy's plain one
    // when none), announced and added to the controller's wave-object layer.
    // A class that is no enemy, or a name of no class, is a fatal error.
    static Enemy* make(const RuntimeClassRecord* kind, const std::function<void(Enemy&)>& construct = nullptr);
    static Enemy* makeByName(const char* className, const std::function<void(Enemy&)>& construct = nullptr);
    // The same enemy put nowhere yet, for a wave that hands it to a group.
    static Enemy* build(const RuntimeClassRecord* kind, const std::function<void(Enemy&)>& construct = nullptr);
    // The class of that code name, or null (and a logged line) in a build without it.
    static const RuntimeClassRecord* findBoss(const char* className);

protected:
    virtual Look look() const { return {}; }
    // The wave's state and time in it after the base's fields.
    void copyScript(Packet* packet);
    // The controller, or a fatal error naming the caller.
    static GameController& controller(const char* where);
};
