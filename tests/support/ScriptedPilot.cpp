/*
 * Turns the ship and target positions into key and mouse states, one frame at a time.
 */
#include "support/ScriptedPilot.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/PlayerInfo.h"
#include <cmath>

namespace {

constexpr int FIRST_KEY_SET = 0;
constexpr int FIRE_BUTTON = 0;

// Bindings are stored two per action, so the first set's key for binding b sits at index 2b.
int keyOf(int binding) { return global->settings.keyBindings[binding * 2 + FIRST_KEY_SET]; }

}

void ScriptedPilot::press(bool bLeft, bool bRight)
{
    qel->pQelInput->setKeyState(keyOf(PlayerInfo::BINDING_LEFT), bLeft);
    qel->pQelInput->setKeyState(keyOf(PlayerInfo::BINDING_RIGHT), bRight);
}

void ScriptedPilot::fly(const Vector3& ship, const Vector3& target)
{
    qel->pQelInput->setMouseButtonState(FIRE_BUTTON, true);
    if (frames == 0)
        learnedFrom = ship;
    // For the first sixteen frames only the right key is held; after that, the distance the ship
    // moved gives the steering axis.
    if (frames < LEARNING_FRAMES) {
        ++frames;
        press(false, true);
        return;
    }
    if (frames == LEARNING_FRAMES) {
        ++frames;
        Vector3 moved = ship - learnedFrom;
        float length = std::sqrt(moved.x * moved.x + moved.y * moved.y);
        // The movement is normalised in the plane; a ship that did not move is taken to go along
        // +x.
        rightwards = length > 0.0f ? Vector3{moved.x / length, moved.y / length, 0.0f} : Vector3{1.0f, 0.0f, 0.0f};
    }
    Vector3 wanted = target - ship;
    // Projects the offset to the target onto that axis: 20 presses right, -20 presses left, and
    // anything within 15 either way presses neither.
    float along = wanted.x * rightwards.x + wanted.y * rightwards.y;
    press(along < -LINED_UP, along > LINED_UP);
}

void ScriptedPilot::land()
{
    press(false, false);
    qel->pQelInput->setMouseButtonState(FIRE_BUTTON, false);
}
