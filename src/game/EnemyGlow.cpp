/*
 * Runs the key carrier's halo through STATE_SHINING, STATE_SHRINKING and STATE_FINISHED.
 * local_setSize starts it, and each state change sets grow to one end, aims it at the other, and
 * passes on to the next state with SHINE_TIME or SHRINK_TIME. The drawn scale is grow's value
 * times size. The two RemoteCall types bind the state-change and set-size ids to their local
 * methods.
 */
#include "game/EnemyGlow.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "menus/AnimatedSprite.h"
#include "render/Skin.h"

const RuntimeClassRecord EnemyGlow::classRecord = registeredClassById<EnemyGlow, GameObject, gameclassid::ENEMYGLOW>("EnemyGlow");
const RuntimeClassRecord* EnemyGlow::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcEnemyGlowOnStateChange
    : RemoteCall<ENEMYGLOW_ONSTATECHANGE, &EnemyGlow::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcEnemyGlowSetSize : RemoteCall<ENEMYGLOW_SETSIZE, &EnemyGlow::local_setSize, RPC::RPC_LOCAL> {};

namespace {
constexpr const char* IMAGE = "godcorona2:0";
}

EnemyGlow::EnemyGlow()
{
    // The sprite exists only when EffectTools finds the image; tick and render skip it otherwise,
    // and local_setSize then uses width itself as the scale.
    if (EffectTools::findSprite(IMAGE)) {
        sprite = std::make_unique<AnimatedSprite>(IMAGE, 0.0f, FRAME_RATE);
        sprite->color = COLOUR;
        // Starts at scale 0; on clients, tick then sets grow's value times size.
        sprite->setScale(0.0f);
    }
}

EnemyGlow::~EnemyGlow() = default;

void EnemyGlow::local_setSize(float width)
{
    // A 64-unit width on a 128-unit-wide skin gives size 0.5; with no sprite, no skin or a zero
    // width, size equals width.
    float imageWidth = sprite && sprite->pSkin ? sprite->pSkin->width : 0.0f;
    size = imageWidth > 0.0f ? width / imageWidth : width;
    rpc_local_gotoState(STATE_SHINING, 0.0);
}

void EnemyGlow::local_onStateChange()
{
    switch (state) {
    case STATE_SHINING:
        grow.setValue(0.0f);
        grow.setTarget(1.0f, 0.0f);
        gotoState(STATE_SHRINKING, SHINE_TIME);
        break;
    case STATE_SHRINKING:
        grow.setValue(1.0f);
        grow.setTarget(0.0f, 0.0f);
        gotoState(STATE_FINISHED, SHRINK_TIME);
        break;
    case STATE_FINISHED: {
        // Only the server removes the object.
        ServerScope server;
        if (server.isActive())
            remove();
        break;
    }
    default:
        break;
    }
}

void EnemyGlow::tick(double time, double dt)
{
    GameObject::tick(time, dt);
    ClientScope client;
    // The base tick above runs everywhere; only clients advance grow and the sprite.
    if (!client.isActive())
        return;
    grow.tick(time, dt);
    if (sprite) {
        sprite->setScale(currentScale());
        sprite->tick(time, dt);
    }
}

void EnemyGlow::render()
{
    if (!sprite || bDontDraw)
        return;
    sprite->position = position;
    sprite->updateVisual();
    sprite->render();
}

// Layout after the game object: state (compact signed, 16-bit time in state),
// grow (its own copy), size (16-bit float).
void EnemyGlow::netCopy(Packet* packet)
{
    GameObject::netCopy(packet);
    serializeState(packet);
    grow.netCopy(packet);
    packet->doFloat16(size);
}

void EnemyGlow::rpc_local_setSize(float width) { RpcEnemyGlowSetSize::send(this, width); }
