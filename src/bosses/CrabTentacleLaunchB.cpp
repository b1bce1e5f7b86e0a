/*
 * Gives the layout B tentacle its three pose rows; setPose hands them to the shared swingTo along
 * with the requested pose.
 */
#include "bosses/CrabTentacleLaunchB.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIdsCrab.h"
#include <numbers>

const RuntimeClassRecord CrabTentacleLaunchB::classRecord =
    registeredClassById<CrabTentacleLaunchB, CrabTentacleLaunch, gameclassid::CRABTENTACLELAUNCHB>("CrabTentacleLaunchB");
const RuntimeClassRecord* CrabTentacleLaunchB::getClass() const { return &classRecord; }

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

// Radians, rows in the order rest, wind back, strike. Only the rest row (22.5°, -90°, -45°)
// differs from layout C's table.
const CrabTentacleLaunch::Angles CrabTentacleLaunchB::POSES[3] = {
    {PI / 8.0f, -PI / 2.0f, -PI / 4.0f},
    {PI / 2.0f, 3.0f * PI / 4.0f, PI / 4.0f},
    {PI / 4.0f, -PI / 2.0f, -PI / 4.0f},
};

CrabTentacleLaunchB::CrabTentacleLaunchB() = default;

CrabTentacleLaunchB::~CrabTentacleLaunchB() = default;

void CrabTentacleLaunchB::setPose(int pose) { swingTo(POSES, pose); }
