/*
 * Sets up the alien's saucer and handles its firing. The constructor sets its pilot record and a
 * coin drop, construction goes through constructPilot, and the fire remote call reaches
 * local_fire. Kind -1 builds the warning beam on clients; kind 0 calls launchBeam, a replaceable
 * function object that launches the named blue taper bullet by default and, when empty, leaves the
 * saucer logging instead of firing.
 */
#include "enemies/UfoPilotA.h"
#include "bosses/NamedBullet.h"
#include "effects/AttachedBeam.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/QelGraphics.h"
#include <numbers>

const RuntimeClassRecord UfoPilotA::classRecord = registeredClassById<UfoPilotA, Enemy, gameclassid::UFOPILOTA>("UfoPilotA");
const RuntimeClassRecord* UfoPilotA::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcUfoPilotAConstruct : RemoteCall<UFOPILOTA_CONSTRUCT, &UfoPilotA::local_construct, RPC::RPC_LOCAL> {};
struct RpcUfoPilotAFire : RemoteCall<UFOPILOTA_FIRE, &UfoPilotA::local_fire, RPC::RPC_LOCAL> {};

const UfoSaucer::Pilot UfoPilotA::PILOT = {0, 1, 1500, 250, 9999, 4, 128};

// The blue taper beam straight down, an eighth of a turn wide, for 2 s.
std::function<void(UfoPilotA&, Vector3)> UfoPilotA::launchBeam = [](UfoPilotA& saucer, Vector3 at) {
    constexpr float PI = 3.14159265f;
    NamedBullet::launchTaper("BulletTaperBlue", &saucer, at, -PI / 2.0f, PI / 16.0f, 2.0f, 0.25f);
};

UfoPilotA::UfoPilotA()
{
    setPilot(PILOT);
    setLoot(LootTable::COIN_VALUE2, 1.0f, 1);
}

UfoPilotA::~UfoPilotA() = default;

void UfoPilotA::local_construct() { constructPilot(); }

void UfoPilotA::local_fire(Vector3 at, int kind)
{
    // The warning returns before the beam check, so it still shows when launchBeam is empty.
    if (kind == FIRE_WARNING) {
        showWarning(at);
        return;
    }
    if (kind != FIRE_BEAM)
        return;
    if (launchBeam)
        launchBeam(*this, at);
    else
        qelLog("UfoPilotA::local_fire", "No taper beam in this build: the saucer holds its fire.");
}

void UfoPilotA::showWarning(const Vector3& at)
{
    ClientScope client;
    GameController* gc = GameController::current();
    // Servers never look up the strip, so they stop here.
    Quad* strip = client.isActive() ? EffectTools::findSprite("warningBeam:0") : nullptr;
    if (!strip || !gc || !gc->backEffectLayer)
        return;
    auto* beam = new AttachedBeam(strip, WARNING_SCROLL_SPEED);
    beam->attachTo(this);
    // The beam spans the screen's logical height, or 600 when no graphics are available.
    float screenHeight = qel && qel->pQelGraphics ? static_cast<float>(qel->pQelGraphics->logicalHeight) : 600.0f;
    beam->setPosition(at.x, at.y, at.z);
    // Points straight down, at the same angle as the taper beam.
    beam->rotation.z = -std::numbers::pi_v<float> / 2.0f;
    beam->setScale(gc->zoom);
    beam->setLength(screenHeight);
    beam->lifetime = WARNING_LIFETIME;
    beam->color = WARNING_COLOUR;
    gc->backEffectLayer->addChild(beam);
}

void UfoPilotA::rpc_local_construct() { RpcUfoPilotAConstruct::send(this); }
