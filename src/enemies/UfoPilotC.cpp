/*
 * Sets up the Vorlen's saucer. The constructor sets its pilot record, its bail-out loot, a 5 to 20
 * s fire interval and a sheen sprite, which tick keeps on the saucer's transform and render draws
 * on top. On the server, local_fire aims an egg from the saucer at a random player's ship, and
 * local_destroy creates a striped Vorlen with a random frame and hands it to bailOut.
 */
#include "enemies/UfoPilotC.h"
#include "effects/EffectTools.h"
#include "enemies/Egg.h"
#include "enemies/EnemyLooks.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "render/Quad.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include <cmath>
#include <numbers>

const RuntimeClassRecord UfoPilotC::classRecord = registeredClassById<UfoPilotC, Enemy, gameclassid::UFOPILOTC>("UfoPilotC");
const RuntimeClassRecord* UfoPilotC::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcUfoPilotCConstruct : RemoteCall<UFOPILOTC_CONSTRUCT, &UfoPilotC::local_construct, RPC::RPC_LOCAL> {};
struct RpcUfoPilotCDestroy : RemoteCall<UFOPILOTC_DESTROY, &UfoPilotC::local_destroy, RPC::RPC_LOCAL> {};
struct RpcUfoPilotCFire : RemoteCall<UFOPILOTC_FIRE, &UfoPilotC::local_fire, RPC::RPC_LOCAL> {};

const UfoSaucer::Pilot UfoPilotC::PILOT = {4, 5, 1000, 200, 5000, 8, 128};

namespace {
constexpr float HALF_PI = std::numbers::pi_v<float> / 2.0f;
}

UfoPilotC::UfoPilotC()
{
    setPilot(PILOT);
    setBailOutLoot();
    fireIntervalMin = FIRE_INTERVAL_MIN;
    fireIntervalMax = FIRE_INTERVAL_MAX;
    overlaySprite.setSkin(EffectTools::findSprite("ufoPilot:6"));
}

UfoPilotC::~UfoPilotC() = default;

void UfoPilotC::local_construct() { constructPilot(); }

void UfoPilotC::tick(double time, double dt)
{
    UfoSaucer::tick(time, dt);
    // The sheen copies the saucer's position, rotation and scale on every client tick; servers do
    // not draw, so they skip this.
    if (isClientRole())
        overlaySprite.setTransform(nullptr, &position, &rotation, &scale);
}

void UfoPilotC::render()
{
    UfoSaucer::render();
    // The sheen is hidden with the saucer and skipped when its sprite was not found.
    if (overlaySprite.pSkin && !bDontDraw)
        overlaySprite.render();
}

void UfoPilotC::local_destroy(GameObject* killer)
{
    UfoSaucer::local_destroy(killer);
    ServerScope server;
    if (!server.isActive())
        return;
    auto* vorlen = new Vorlen;
    theRole()->registerObject(vorlen, 0);
    vorlen->rpc_local_construct();
    // The frame is qelRand() % 48, between 0 and 47, picked on the server and passed with the
    // style call.
    vorlen->rpc_local_setSkinStyle(Vorlen::STYLE_STRIPES, qelRand() % PILOT_FRAMES);
    vorlen->rpc_local_setLookMode(PILOT_LOOK_MODE);
    bailOut(vorlen);
}

void UfoPilotC::local_fire(Vector3 at, int)
{
    {
        ServerScope server;
        MyRootObject* root = MyRootObject::current();
        GameController* gc = GameController::current();
        // Only the server picks a player; elsewhere player stays null and no egg is made, though
        // the sound below still plays.
        PlayerInfo* player = server.isActive() && root ? root->findRandomPlayerInfo_local() : nullptr;
        auto* ship = player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
        if (ship && gc && gc->enemyBulletLayer) {
            float a = std::atan2(ship->position.y - at.y, ship->position.x - at.x);
            float side = static_cast<float>(qelRand() & 0xFFFF) / 32768.0f * 2.0f * EGG_SIDE_OFFSET - EGG_SIDE_OFFSET;
            // The start point moves a random distance along the perpendicular to the aim line (a +
            // PI/2), so eggs do not all leave from the saucer's centre.
            Vector3 from = at + Vector3{std::cos(a + HALF_PI), std::sin(a + HALF_PI), 0.0f} * side;
            launchEnemyShot<Egg>(from, a, EGG_SPEED, false, false);
        }
    }
    EnemyLooks::playSound("eggDrop", at, -0.25f, 0.25f);
}

void UfoPilotC::rpc_local_construct() { RpcUfoPilotCConstruct::send(this); }
