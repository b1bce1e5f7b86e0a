/*
 * Builds the egg white the egg cannon fires, a hen-type group with bCounted turned off and a
 * wobbling skin of its own. Construction scales it fourfold and places it at x = w, w being the
 * field size's x. It then moves straight to x = -w at speed 300, removes itself, and coats the
 * hull with loose one-point chips of 10 hit points each. Its tick adds the quiver on clients.
 */
#include "bosses/MotherZuv4EggWhite.h"
#include "bosses/BossEffects.h"
#include "bosses/MotherZuv4ChipLoose.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsEggCannon.h"
#include "render/Quad.h"
#include "render/WobbleSkin.h"
#include "waves/WaveBuilder.h"
#include <numbers>

const RuntimeClassRecord MotherZuv4EggWhite::classRecord =
    registeredClassById<MotherZuv4EggWhite, BossMotherZuv4, gameclassid::MOTHERZUV4EGGWHITE>("MotherZuv4EggWhite");
const RuntimeClassRecord* MotherZuv4EggWhite::getClass() const { return &classRecord; }

struct RpcMotherZuv4EggWhiteConstruct
    : RemoteCall<gameclassid::MOTHERZUV4EGGWHITE_CONSTRUCT, &MotherZuv4EggWhite::local_construct, RPC::RPC_LOCAL> {};

namespace {
// The quiver: phase 8 a second, 4 units deep, four half waves across and two down.
constexpr int WOBBLE_CELLS = 8;
constexpr double WOBBLE_SPEED = 8.0;
constexpr float WOBBLE_DEPTH = 4.0f;
constexpr float WOBBLE_ACROSS = 4.0f * std::numbers::pi_v<float>;
constexpr float WOBBLE_DOWN = 2.0f * std::numbers::pi_v<float>;

// Factory handed to buildChips, so the shared chip layout fills this hull with the loose one-point
// kind.
MotherZuv4Chip* newLooseChip() { return new MotherZuv4ChipLoose; }
}

MotherZuv4EggWhite::MotherZuv4EggWhite()
{
    bCounted = false;
    if (Quad* white = EffectTools::findSprite("bossMotherZuv4EggWhite:0")) {
        pSkin = new WobbleSkin(white, WOBBLE_CELLS, WOBBLE_CELLS);
        bOwnsSkin = true;
    }
}

void MotherZuv4EggWhite::local_construct()
{
    Enemy::local_construct();
    setScaleXYZ(WHITE_SCALE, WHITE_SCALE, 1.0f);
    float w = BossEffects::fieldSize().x;
    WaveBuilder::placeAt(this, Vector3{w, 0.0f, 0.0f}, 0.0f);
    // The path covers 2w. With w = 1000 that is 2000 units at speed 300.
    WaveBuilder::append(this, WaveBuilder::linear(Vector3{-w, 0.0f, 0.0f}, SPEED));
    WaveBuilder::append(this, WaveBuilder::remove());
    // Chips are built after the path is set, each getting 10 hit points.
    buildChips(&newLooseChip, CHIP_HIT_POINTS);
}

void MotherZuv4EggWhite::tick(double time, double dt)
{
    BossMotherZuv4::tick(time, dt);
    ClientScope client;
    // The quiver's phase follows absolute time, scaled by 8. Servers, and skins that are not
    // wobble skins, skip it.
    if (auto* quiver = dynamic_cast<WobbleSkin*>(pSkin); quiver && client.isActive())
        quiver->wobble(WOBBLE_SPEED * time, WOBBLE_DEPTH, WOBBLE_ACROSS, WOBBLE_DOWN);
}

void MotherZuv4EggWhite::rpc_local_construct() { RpcMotherZuv4EggWhiteConstruct::send(this); }
