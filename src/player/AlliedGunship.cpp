/*
 * An Enemy-derived gunship owned by a player. It flies to stations behind and beside its owner's
 * ship and fires bursts of four BulletRovuzid streaks along the scroll direction. create registers
 * it and sends the enter call, which parks it far below the field and starts a loop of states:
 * PLACING puts it just outside the field's rear edge, REPOSITIONING picks a station and sends the
 * flight, and FIRING counts down a burst and then returns to REPOSITIONING. Stations and shots are
 * decided under a server scope and sent as remote calls, while banking, sound and flares run only
 * under a client scope.
 */
#include "player/AlliedGunship.h"
#include "app/Global.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/BulletRovuzid.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord AlliedGunship::classRecord =
    registeredClassById<AlliedGunship, Enemy, gameclassid::ALLIEDGUNSHIP>("AlliedGunship");

using namespace gameclassid;
// Each remote call ties an id to one local_ method; the rpc_local_ wrappers at the end of the file
// send through them.
struct RpcAlliedGunshipEnter : RemoteCall<ALLIEDGUNSHIP_ENTER, &AlliedGunship::local_enter, RPC::RPC_LOCAL> {};
struct RpcAlliedGunshipFlyTo : RemoteCall<ALLIEDGUNSHIP_FLYTO, &AlliedGunship::local_flyTo, RPC::RPC_LOCAL> {};
struct RpcAlliedGunshipFireBurst
    : RemoteCall<ALLIEDGUNSHIP_FIREBURST, &AlliedGunship::local_fireBurst, RPC::RPC_LOCAL> {};
struct RpcAlliedGunshipOnStateChange
    : RemoteCall<ALLIEDGUNSHIP_ONSTATECHANGE, &AlliedGunship::local_onStateChange, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr int FLAME_COLOUR_INDEX = 2;
// No alpha: the flame takes its colour only.
constexpr UColor FLAME_COLOUR = 0x00FF8000;
constexpr float THRUST = 0.5f;
constexpr float PARKED_SCREENS = 5.0f;
// Just outside the field's edge behind the ships.
constexpr float ENTRY_FACTOR = 1.2f;
// Stations lie from 0.5625 pi to 1.4375 pi off the scroll angle: behind and beside.
constexpr float STATION_ARC_START = 1.7671459f;
constexpr float STATION_ARC = 2.7488935f;
constexpr int MIN_BURST = 2;
constexpr int BURST_CHOICES = 4;
constexpr int EASE_IN_OUT = 5;
constexpr float TILT_RATE = 4.0f;
// Muzzle offsets of the four streaks in the gunship's own frame, with x pointing ahead, before
// they are rotated by the firing direction.
constexpr float STREAKS[4][2] = {{10.0f, 10.0f}, {10.0f, -10.0f}, {-15.0f, 18.0f}, {-15.0f, -18.0f}};
constexpr float SPREAD_STEP = 2.0f;
constexpr float FLARE_AHEAD = 10.0f;
constexpr double FLARE_RATE = 12.0;

float scrollAngle()
{
    GameController* gc = GameController::current();
    // With no controller the angle falls back to pi/2.
    return gc ? gc->scrollAngle.value : PI / 2.0f;
}

Vector3 shipPosition(PlayerInfo* player, const Vector3& otherwise)
{
    // Gives the ship's position when both the player and its ship exist, and the fallback given
    // otherwise.
    auto* ship = player ? static_cast<Renderable*>(player->ship.get()) : nullptr;
    return ship ? ship->position : otherwise;
}
}

const RuntimeClassRecord* AlliedGunship::getClass() const { return &classRecord; }

AlliedGunship::AlliedGunship()
{
    bCounted = false;
    bEssential = false;
    model.setLook(SpaceshipModel::LOOK_ALTERNATIVE);
    model.setFollow(this);
    model.setFlameColor(FLAME_COLOUR_INDEX, FLAME_COLOUR);
    model.setTilt(0.0f);
}

AlliedGunship::~AlliedGunship() = default;

QelBase* AlliedGunship::create(PlayerInfo* player)
{
    // The order is: register with the role, send enter, then post-replicate and on-loaded, the
    // same order the other objects spawned in this file use.
    auto* gunship = new AlliedGunship;
    theRole()->registerObject(gunship, 0);
    gunship->rpc_local_enter(player);
    gunship->rpc_netPostReplicate();
    gunship->rpc_local_onLoaded();
    return gunship;
}

void AlliedGunship::local_enter(PlayerInfo* player)
{
    local_construct();
    rpc_local_setPlayerOwner(player);
    // Example: a logical height of 480 parks it at y = -2400 until PLACING moves it.
    float parkedY = -PARKED_SCREENS * static_cast<float>(qel->pQelGraphics->logicalHeight);
    motionSequencer->rpc_local_placeAt(Vector3{0.0f, parkedY, 0.0f}, 0.0f, nullptr);
    gotoState(STATE_PLACING, ENTRY_DELAY);
}

void AlliedGunship::netPostReplicate()
{
    Enemy::netPostReplicate();
    // Uses the classic look when hasAlternativeShip is true and the alternative look otherwise.
    model.setLook(Bullet::hasAlternativeShip() ? SpaceshipModel::LOOK_CLASSIC : SpaceshipModel::LOOK_ALTERNATIVE);
    model.setThrust(THRUST);
    model.setTilt(tilt);
}

void AlliedGunship::local_onStateChange()
{
    switch (state) {
    case STATE_PLACING: enterPlacing(); break;
    case STATE_REPOSITIONING: enterRepositioning(); break;
    case STATE_FIRING: enterFiring(); break;
    default: break;
    }
}

void AlliedGunship::enterPlacing()
{
    // When the gunship may not move, no transition follows and it stays in PLACING.
    if (!canMove("AlliedGunship::local_onStateChange"))
        return;
    GameController* gc = GameController::current();
    float angle = scrollAngle();
    if (gc) {
        FloatRect field = gc->getPlayfieldRect();
        // A ray from the origin, opposite the scroll direction, meets the field's edge behind the
        // ships, and scaling by 1.2 puts the gunship just past that edge. Without a controller it
        // stays parked but still moves on to REPOSITIONING.
        Vector3 edge = rayToRectEdge(0.0f, 0.0f, 0.0f, angle + PI, field.x0, field.y0, field.x1, field.y1);
        motionSequencer->rpc_local_placeAt(edge * ENTRY_FACTOR, angle, nullptr);
    }
    gotoState(STATE_REPOSITIONING, FLIGHT_TIME);
}

void AlliedGunship::enterRepositioning()
{
    {
        ServerScope server;
        if (server.isActive()) {
            // Choosing a new station clears the fire wish, so later shots fire only after the
            // owner holds fire again.
            bWantsFire = false;
            auto* player = static_cast<PlayerInfo*>(playerOwner.get());
            Vector3 ship = shipPosition(player, position);
            // Example: r = 0.5 gives an offset of 0.5625 pi + 0.4375 pi = pi, which is straight
            // behind the owner's ship.
            float r = static_cast<float>(qelRand()) / static_cast<float>(QEL_RAND_MAX + 1);
            float a = scrollAngle() + STATION_ARC_START + STATION_ARC * r;
            Vector3 station = ship + Vector3{std::cos(a), std::sin(a), 0.0f} * STATION_DISTANCE;
            rpc_local_flyTo(ship, station);
        }
    }
    // The burst length is set on every machine, outside the server block.
    burstShotsLeft = MIN_BURST + static_cast<int32_t>(theRole()->random.getI(BURST_CHOICES));
    gotoState(STATE_FIRING, FLIGHT_TIME);
}

// The count goes down before the fire call is sent, so that every machine
// fires a shot with the same count, whichever order the calls arrive in. The
// gunship always faces the scroll direction; the motion turns only its flight.
void AlliedGunship::enterFiring()
{
    burstShotsLeft -= 1;
    {
        ServerScope server;
        if (server.isActive() && bWantsFire)
            rpc_local_fireBurst(position, scrollAngle());
    }
    // Example: a count of 3 gives three shots, leaving counts of 2, 1 and 0. At 0 the gunship
    // waits BURST_PAUSE and then repositions.
    if (burstShotsLeft < 1) {
        gotoState(STATE_REPOSITIONING, BURST_PAUSE);
        return;
    }
    // It passes through state 0 before STATE_FIRING, so the next shot is entered from another
    // state rather than from FIRING itself.
    gotoState(0, 0.0);
    gotoState(STATE_FIRING, SHOT_INTERVAL);
}

void AlliedGunship::local_flyTo(Vector3 shipAt, Vector3 destination)
{
    if (!canMove("AlliedGunship::local_flyTo"))
        return;
    Vector3 from = position;
    Vector3 way = destination - from;
    // The vector given with each point has the planar distance as its length. The first points
    // away from the owner's ship and the second along the scroll direction.
    float reach = std::hypot(way.x, way.y);
    float towardsShip = std::atan2(shipAt.y - from.y, shipAt.x - from.x);
    float forward = scrollAngle();
    auto* flight = new MotionBezier;
    theRole()->registerObject(flight, 0);
    flight->rpc_local_setSpeed(1.0f, true);
    flight->rpc_netPostReplicate();
    flight->rpc_local_onLoaded();
    flight->rpc_local_setEasing(EASE_IN_OUT);
    flight->rpc_local_addPoint(from, Vector3{std::cos(towardsShip + PI), std::sin(towardsShip + PI), 0.0f} * reach);
    flight->rpc_local_addPoint(destination, Vector3{std::cos(forward), std::sin(forward), 0.0f} * reach);
    motionSequencer->rpc_local_append(flight);
}

Vector3 AlliedGunship::muzzleOffset(int streak, int parity)
{
    // Parity 1 widens the spread by +2 and parity 0 by -2, away from the centre line: {10, 10}
    // gets y 12 or 8, and {10, -10} gets y -12 or -8.
    float widen = SPREAD_STEP * static_cast<float>(2 * parity - 1);
    float x = STREAKS[streak][0];
    float y = STREAKS[streak][1];
    return {x, y + (y > 0.0f ? widen : -widen), 0.0f};
}

// Every machine runs the fire after taking the shot off the count, so the
// parity of the shot is that of the count before it.
void AlliedGunship::local_fireBurst(Vector3 at, float direction)
{
    // Example: a count of 2 after the decrement means 3 before, so parity is 1. The next shot has
    // a count of 1 and parity 0, so the shots alternate between wide and narrow.
    int parity = (burstShotsLeft + 1) % 2;
    auto* player = static_cast<PlayerInfo*>(playerOwner.get());
    GameController* gc = GameController::current();
    for (int i = 0; i < 4; ++i) {
        Vector3 from = at + muzzleOffset(i, parity).rotate(direction);
        auto* streak = new BulletRovuzid;
        theRole()->registerObject(streak, 0);
        streak->rpc_local_launch(player, from.x, from.y, from.z, direction, STREAK_SPEED);
        streak->rpc_netPostReplicate();
        streak->rpc_local_onLoaded();
        // Without a bullet layer each streak is destroyed at once.
        if (gc && gc->playerBulletLayer)
            gc->playerBulletLayer->rpc_local_addChild(streak);
        else
            streak->destroy();
    }
    fireLooks(at, direction);
}

void AlliedGunship::fireLooks(const Vector3& at, float direction)
{
    // Sound and flare are made only where a client scope is active.
    ClientScope client;
    if (!client.isActive())
        return;
    bool bAlternative = Bullet::hasAlternativeShip();
    // The alternative look uses the machine gun sound at pitch -0.25; otherwise the streak sound
    // plays at pitch 0, with different flare parameters in each case.
    const char* soundName = bAlternative ? "machinegunSound" : "bulletRovUzidSound";
    float pitch = bAlternative ? -0.25f : 0.0f;
    clientPlaySoundAt(dynamic_cast<Sound*>(qel->pResourceManager->find(soundName, false)), at.x, at.y, at.z, pitch,
                      pitch);
    Vector3 flareAt = at + Vector3{FLARE_AHEAD, 0.0f, 0.0f}.rotate(direction);
    if (Quad* flare = EffectTools::findSprite("flareMy:0"))
        Bullet::addEffectTo(&GameController::playerEffectLayer,
                            new FadingFlare(flare, flareAt.x, flareAt.y, flareAt.z,
                                          bAlternative ? 0xFFFFFF80 : 0xFFFF4000, bAlternative ? 1.0f : 2.0f,
                                          FLARE_RATE));
}

void AlliedGunship::bank(double dt)
{
    // Banks by the cosine of the motion heading: a positive cosine tilts one way, a negative one
    // the other, and within 0.001 of zero the tilt eases back to 0. Example: a rate of 4 and dt of
    // 0.1 give steps of 0.4, so from 0 the tilt reaches 1 in three ticks (0.4, 0.8, then 1.2
    // clamped to 1).
    float c = std::cos(motionSequencer ? motionSequencer->getHeading() : 0.0f);
    float step = TILT_RATE * static_cast<float>(dt);
    if (c > 0.001f)
        tilt += step;
    else if (c < -0.001f)
        tilt -= step;
    else
        tilt = tilt > 0.0f ? std::max(0.0f, tilt - step) : std::min(0.0f, tilt + step);
    tilt = std::clamp(tilt, -1.0f, 1.0f);
    model.setTilt(tilt);
    model.tick(0.0, dt);
}

void AlliedGunship::tick(double time, double dt)
{
    Enemy::tick(time, dt);
    {
        ServerScope server;
        auto* player = static_cast<PlayerInfo*>(playerOwner.get());
        // Holding fire at any tick latches the wish until the next repositioning clears it.
        if (server.isActive() && player && player->controls[PlayerInfo::CONTROL_FIRE].bHeld)
            bWantsFire = true;
    }
    {
        ClientScope client;
        if (client.isActive())
            bank(dt);
    }
    // Position comes from the motion sequencer, but rotation is always the scroll angle about z,
    // whatever way the flight heads.
    Vector3 turn{0.0f, 0.0f, scrollAngle()};
    if (motionSequencer)
        setTransform(nullptr, &motionSequencer->position, &turn, nullptr);
    // The model is posed from the transform just set.
    model.setTransform(nullptr, &position, &rotation, nullptr);
}

void AlliedGunship::render()
{
    Enemy::render();
    model.render();
}

// The enemy part, the state, then burstShotsLeft (compact signed).
void AlliedGunship::netCopy(Packet* packet)
{
    Enemy::netCopy(packet);
    serializeState(packet);
    int shots = burstShotsLeft;
    packet->doInt(shots);
    burstShotsLeft = shots;
}

void AlliedGunship::rpc_local_enter(PlayerInfo* player) { RpcAlliedGunshipEnter::send(this, player); }

void AlliedGunship::rpc_local_flyTo(const Vector3& shipAt, const Vector3& destination)
{
    RpcAlliedGunshipFlyTo::send(this, shipAt, destination);
}

void AlliedGunship::rpc_local_fireBurst(const Vector3& at, float direction)
{
    RpcAlliedGunshipFireBurst::send(this, at, direction);
}
