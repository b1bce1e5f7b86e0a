/*
 * Gives the layout C tentacle its three pose rows; setPose hands them to the shared swingTo along
 * with the requested pose.
 */
#include "bosses/CrabTentacleLaunchC.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIdsCrab.h"
#include <numbers>

const RuntimeClassRecord CrabTentacleLaunchC::classRecord =
    registeredClassById<CrabTentacleLaunchC, CrabTentacleLaunch, gameclassid::CRABTENTACLELAUNCHC>("CrabTentacleLaunchC");
const RuntimeClassRecord* CrabTentacleLaunchC::getClass() const { return &classRecord; }

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

// Radians in pose order. The first link rests at 67.5°, higher than layout B's 22.5°; the other
// two rows match B's.
const CrabTentacleLaunch::Angles CrabTentacleLaunchC::POSES[3] = {
    {3.0f * PI / 8.0f, -PI / 2.0f, -PI / 4.0f},
    {PI / 2.0f, 3.0f * PI / 4.0f, PI / 4.0f},
    {PI / 4.0f, -PI / 2.0f, -PI / 4.0f},
};

CrabTentacleLaunchC::CrabTentacleLaunchC() = default;

CrabTentacleLaunchC::~CrabTentacleLaunchC() = default;

void CrabTentacleLaunchC::setPose(int pose) { swingTo(POSES, pose); }
