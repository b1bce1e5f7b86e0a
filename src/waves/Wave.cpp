/*
 * Base of the game's waves. It replicates the boss flag, zoom, scroll angle, music and variant,
 * and shows the title messages. It clears the enemy and track layers when the wave finishes, and
 * creates zone signs on clients. Each local_ step has an rpc_ wrapper that sends it as a remote
 * call. The base's own create step and its factory refuse to build a plain wave, leaving real
 * waves to subclasses.
 */
#include "waves/Wave.h"
#include "effects/DangerZoneSign.h"
#include "effects/SafeZoneSign.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/TreeLimits.h"
#include "engine/Utilities.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <cmath>

namespace {

// The base builds only through a subclass: its factory makes nothing, so that
// a spawn from outside data is refused instead of leading to the fatal
// "Attempt to create abstract wave." (the design gives it a plain factory).
Wave* makeNoWave() { return nullptr; }

}

const RuntimeClassRecord Wave::classRecord{registration::hexName<gameclassid::WAVE>.data(), &QelBase::classRecord,
                                           &makeNoWave, "Wave"};
const RuntimeClassRecord* Wave::getClass() const { return &classRecord; }

namespace {

// The low danger zone's centre, in half screen heights.
constexpr float LOW_ZONE_HEIGHT = -0.8f;

// The sign's centre travels as an x/y pair; its z arrives as 0.
void createZoneSignInPlace(Wave& target, Vector3 at, float radius, bool bSafe)
{
    target.client_createZoneSign(at.x, at.y, 0.0f, radius, bSafe);
}

// Asserts that a controller is current, naming the caller in the failure.
GameController& controller(const char* where)
{
    GameController* gc = GameController::current();
    qelAssert(gc != nullptr, "GC!=NULL", where);
    return *gc;
}

// Copies the float's bytes as they are, in the sender's representation.
void doRawFloat(Packet& packet, float& value) { packet.doBytes(&value, sizeof value); }

}

using namespace gameclassid;
struct RpcWaveSetVariant : RemoteCall<WAVE_SETVARIANT, &Wave::local_setVariant, RPC::RPC_LOCAL> {};
struct RpcWaveOnStateChange : RemoteCall<WAVE_ONSTATECHANGE, &Wave::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcWaveShowTitle : RemoteCall<WAVE_SHOWTITLE, &Wave::local_showTitle, RPC::RPC_LOCAL> {};
struct RpcWaveCreateWave : RemoteCall<WAVE_CREATEWAVE, &Wave::local_createWave, RPC::RPC_LOCAL> {};
struct RpcWaveFinish : RemoteCall<WAVE_FINISH, &Wave::local_finish, RPC::RPC_LOCAL> {};
struct RpcWaveCreateZoneSign : RemoteCall<WAVE_CREATEZONESIGN, &createZoneSignInPlace, RPC::RPC_CLIENTS> {};

// The controller keeps its wave outside the tree; the wave clears the
// layers when it finishes, so it is never linked into one.
Wave::Wave() { treelimits::standApart(this); }
Wave::~Wave() = default;

void Wave::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    // Writer and reader must keep this field order.
    packet->doBool(bBoss);
    doRawFloat(*packet, zoom);
    doRawFloat(*packet, scrollAngle);
    packet->doInt(music);
    int copied = variant;
    packet->doInt(copied);
    // When reading, variant is replaced only if the packet read cleanly and the value names a
    // known variant. Otherwise the packet fails and the old value stays.
    if (packet->bWriting || packet->hasError())
        return;
    if (!isKnownVariant(copied)) {
        packet->fail("unknown wave variant");
        return;
    }
    variant = copied;
}

void Wave::onStateChange()
{
    rpc_local_setStateValue(state);
    rpc_local_onStateChange();
}

bool Wave::isComplete()
{
    GameController& gc = controller("Wave::isComplete");
    return gc.essentialCount == 0 && gc.nonEssentialCount == 0;
}

void Wave::local_setVariant(int newVariant)
{
    if (!isKnownVariant(newVariant)) {
        // An unknown variant is logged and the current one is kept.
        qelLog("Wave::local_setVariant", "Unknown variant %d ignored.", newVariant);
        return;
    }
    variant = newVariant;
}

void Wave::local_showTitle()
{
    GameController& gc = controller("Wave::local_showTitle");
    if (bBoss) {
        starfieldSpeed = 0.0f;
        if (music == MUSIC_NONE)
            music = MUSIC_BOSS_FIGHT;
    } else {
        // Wave 2 of the planet gives three steps; a boss wave stops the starfield instead.
        starfieldSpeed = STARFIELD_STEP * static_cast<float>(gc.waveInPlanet + 1);
    }
    if (headerText != 0)
        gc.rpc_local_setMessage(1, headerText, "", TITLE_SECONDS);
    else
        gc.rpc_local_setMessage(1, 0, formatString(qel->pLanguage->text(textid::WAVEX), gc.wave + 1), TITLE_SECONDS);
    if (titleText != 0)
        gc.rpc_local_setMessage(2, titleText, "", TITLE_SECONDS);
    if (subtitleText != 0)
        gc.rpc_local_setMessage(3, subtitleText, "", TITLE_SECONDS);
}

void Wave::local_createWave()
{
    // Every concrete wave must replace this step.
    fatalError("Wave::local_createWave", "Attempt to create abstract wave.", ErrorPlace{"Wave", __LINE__});
}

void Wave::local_finish()
{
    GameController& gc = controller("Wave::local_finish");
    // Layers that do not exist are skipped.
    for (QelBase* layer : {gc.enemyLayer.get(), gc.trackLayer.get()})
        if (layer)
            layer->rpc_local_deleteChildren();
}

void Wave::client_createZoneSign(float x, float y, float z, float radius, bool bSafe)
{
    GameController* gc = GameController::current();
    // Nothing is made without a controller and an effect layer, or from a non-finite centre or
    // radius.
    if (!gc || !gc->backEffectLayer || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius))
        return;
    // Truncates toward zero: 12.7 becomes 12 and -3.4 becomes -3.
    float wholeX = std::trunc(x);
    float wholeY = std::trunc(y);
    if (bSafe)
        gc->backEffectLayer->addChild(new SafeZoneSign(wholeX, wholeY, z, radius));
    else
        gc->backEffectLayer->addChild(new DangerZoneSign(wholeX, wholeY, z, radius));
}

void Wave::showCentreSafeZone() { rpc_client_createZoneSign(0.0f, 0.0f, 0.0f, CENTRE_ZONE_RADIUS, true); }

void Wave::say(int textId)
{
    if (GameController* gc = GameController::current())
        gc->showPlayerSpeech(textId, "", 0.0);
}

void Wave::showLowDangerZone(float radius)
{
    float halfScreen = 0.5f * static_cast<float>(qel->pQelGraphics->logicalHeight);
    // With a logical height of 480 and zoom 1, the centre lies at -0.8 * 240 = -192.
    rpc_client_createZoneSign(0.0f, LOW_ZONE_HEIGHT * halfScreen * zoom, 0.0f, radius, false);
}

// Each wrapper sends its local step as a remote call with the same arguments.
void Wave::rpc_local_setVariant(int newVariant) { RpcWaveSetVariant::send(this, newVariant); }
void Wave::rpc_local_onStateChange() { RpcWaveOnStateChange::send(this); }
void Wave::rpc_local_showTitle() { RpcWaveShowTitle::send(this); }
void Wave::rpc_local_createWave() { RpcWaveCreateWave::send(this); }
void Wave::rpc_local_finish() { RpcWaveFinish::send(this); }

void Wave::rpc_client_createZoneSign(float x, float y, float z, float radius, bool bSafe)
{
    RpcWaveCreateZoneSign::send(this, Vector3{x, y, z}, radius, bSafe);
}
