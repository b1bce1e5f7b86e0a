/*
 * Gives the layout A tentacle its three pose rows and routes setPose to the shared swingTo, which
 * picks the row for the pose.
 */
#include "bosses/CrabTentacleLaunchA.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIdsCrab.h"
#include <numbers>

const RuntimeClassRecord CrabTentacleLaunchA::classRecord =
    registeredClassById<CrabTentacleLaunchA, CrabTentacleLaunch, gameclassid::CRABTENTACLELAUNCHA>("CrabTentacleLaunchA");
const RuntimeClassRecord* CrabTentacleLaunchA::getClass() const { return &classRecord; }

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

// Radians as fractions of pi, in pose order: at rest the first three links sit at 45°, -90° and
// -67.5°.
const CrabTentacleLaunch::Angles CrabTentacleLaunchA::POSES[3] = {
    {PI / 4.0f, -PI / 2.0f, -3.0f * PI / 8.0f},
    {PI / 4.0f, 5.0f * PI / 8.0f, PI / 2.0f},
    {-PI / 8.0f, -PI / 2.0f, -PI / 4.0f},
};

CrabTentacleLaunchA::CrabTentacleLaunchA() = default;

CrabTentacleLaunchA::~CrabTentacleLaunchA() = default;

void CrabTentacleLaunchA::setPose(int pose) { swingTo(POSES, pose); }
