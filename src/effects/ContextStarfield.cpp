/*
 * A replicated starfield background. Remote calls carry speed, direction and style to each
 * machine's copy, whose local setters store the value and retarget every layer that exists.
 * scrollSpeed and scrollDirection also travel in net packets as 16-bit floats and are reapplied to
 * the normal layer after replication. Clients tick the hyperspace fade into that layer's alpha. F3
 * swaps the stars for a filled debug rect.
 */
#include "effects/ContextStarfield.h"
#include "effects/EffectTools.h"
#include "engine/ClientScope.h"
#include "engine/KeyCode.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "menus/Starfield.h"
#include "render/Camera.h"
#include "render/FloatRect.h"
#include <bit>

namespace {
// The direction travels as the float's four bytes, unrounded.
void setDirectionInPlace(ContextStarfield& target, uint32_t angleBits)
{
    target.local_setDirection(std::bit_cast<float>(angleBits));
}

void setStyleInPlace(ContextStarfield& target, int style) { target.setStyle(style); }

constexpr uint32_t DEBUG_FILL = 0x800000FF;
}

using namespace gameclassid;
// Each call id binds one target; direction and style go through the free functions above, speed
// straight to the member.
struct RpcContextStarfieldSetSpeed
    : RemoteCall<CONTEXTSTARFIELD_SETSPEED, &ContextStarfield::local_setSpeed, RPC::RPC_LOCAL> {};
struct RpcContextStarfieldSetDirection
    : RemoteCall<CONTEXTSTARFIELD_SETDIRECTION, &setDirectionInPlace, RPC::RPC_LOCAL> {};
struct RpcContextStarfieldSetStyle : RemoteCall<CONTEXTSTARFIELD_SETSTYLE, &setStyleInPlace, RPC::RPC_LOCAL> {};

const RuntimeClassRecord ContextStarfield::classRecord =
    registeredClassById<ContextStarfield, ContextBlender, CONTEXTSTARFIELD>("ContextStarfield");
const RuntimeClassRecord* ContextStarfield::getClass() const { return &classRecord; }

ContextStarfield::ContextStarfield()
{
    auto* normal = new Starfield(false);
    addChild(normal);
    normalLayer = normal;
    ClientScope client;
    // The hyperspace layer exists only on an active client with high detail, starting at alpha 0
    // to match hyperspaceFade's 0. Otherwise it stays null, and every use checks for that.
    if (client.isActive() && EffectTools::isHighDetail()) {
        auto* hyperspace = new Starfield(true);
        hyperspace->color = EffectTools::withAlpha(hyperspace->color, 0);
        addChild(hyperspace);
        hyperspaceLayer = hyperspace;
    }
}

// The layers go with the context as its children.
ContextStarfield::~ContextStarfield()
{
    normalLayer = nullptr;
    hyperspaceLayer = nullptr;
}

void ContextStarfield::netCopy(Packet* packet)
{
    ContextBlender::netCopy(packet);
    // The order must be the same on both ends: base data, then speed, then direction. These 16-bit
    // floats round the values, unlike the bit-exact direction sent by remote call.
    packet->doFloat16(scrollSpeed);
    packet->doFloat16(scrollDirection);
}

void ContextStarfield::netPostReplicate()
{
    ContextBlender::netPostReplicate();
    // Replication updates only the normal layer; the hyperspace layer and fade change only through
    // local_setSpeed and local_setDirection.
    if (!normalLayer)
        return;
    normalLayer->speed.setTarget(scrollSpeed, 0.0f);
    normalLayer->direction.setTarget(scrollDirection, 0.0f);
}

void ContextStarfield::rpc_local_setSpeed(float speed, bool bHyperspace)
{
    RpcContextStarfieldSetSpeed::send(this, speed, bHyperspace);
}

void ContextStarfield::rpc_local_setDirection(float angle)
{
    RpcContextStarfieldSetDirection::send(this, std::bit_cast<uint32_t>(angle));
}

void ContextStarfield::rpc_local_setStyle(int style) { RpcContextStarfieldSetStyle::send(this, style); }

void ContextStarfield::setStyle(int style)
{
    if (normalLayer)
        normalLayer->setStyle(style);
}

void ContextStarfield::local_setSpeed(float speed, bool bHyperspace)
{
    scrollSpeed = speed;
    if (normalLayer)
        normalLayer->speed.setTarget(speed, 0.0f);
    if (hyperspaceLayer)
        hyperspaceLayer->speed.setTarget(speed, 0.0f);
    // With bHyperspace the fade heads to 1 (opaque), otherwise to 0; tickContents applies it to
    // the layer.
    hyperspaceFade.setTarget(bHyperspace ? 1.0f : 0.0f, 0.0f);
}

void ContextStarfield::local_setDirection(float angle)
{
    scrollDirection = angle;
    if (normalLayer)
        normalLayer->direction.setTarget(angle, 0.0f);
    if (hyperspaceLayer)
        hyperspaceLayer->direction.setTarget(angle, 0.0f);
}

void ContextStarfield::tickContents(double time, double dt)
{
    ContextBlender::tickContents(time, dt);
    // Only clients with the hyperspace layer advance the fade.
    if (isClientRole() && hyperspaceLayer) {
        hyperspaceFade.tick(time, dt);
        // The fade becomes an alpha byte, e.g. 0.5 gives 127.
        hyperspaceLayer->color =
            EffectTools::withAlpha(hyperspaceLayer->color, static_cast<int>(hyperspaceFade.value * 255.0f));
    }
}

void ContextStarfield::renderContents()
{
    QelInput* input = qel ? qel->pQelInput.get() : nullptr;
    // While F3 is held and debugging is not locked, the camera's visible rect is filled instead,
    // and the return skips the normal drawing.
    if (isClientRole() && qel && !qel->bDebugLocked && input && input->isKeyDown(DIK_F3)) {
        if (pCamera)
            pCamera->getVisibleRect(0.0f).drawFilled(DEBUG_FILL);
        return;
    }
    ContextBlender::renderContents();
}
