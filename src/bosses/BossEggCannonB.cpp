/*
 * Runs the egg cannon's fight as a script driven by a table. Each state change looks up its step
 * in SCRIPT, shakes the body, has the server send rpc_local_fire for the step's attack and plays
 * any warning. It then either repeats the state for the volley's next shot or moves on, choosing
 * by the damage stage reached. Attacks spawn gunners, red bolts, thick lasers, egg whites and
 * beams, and random choices use the role's NetRandom. Each change of damage stage drops prizes
 * and, on clients, shows a shock blast.
 */
#include "bosses/BossEggCannonB.h"
#include "bosses/BossEffects.h"
#include "bosses/MotherZuv4EggWhite.h"
#include "effects/AttachedBeam.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FadingFlare.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectiblePowerup.h"
#include "enemies/EnemyLooks.h"
#include "enemies/VorlenGunnerLaunched.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "render/QelGraphics.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/GameController.h"
#include "game/motion/MotionBezierSway.h"
#include "game/motion/MotionLissajous.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/BulletBolt2HugeRed.h"
#include "player/BulletElectricityArcBeam2b.h"
#include "player/BulletThickLaser.h"
#include "render/Quad.h"
#include "render/SoundStream.h"
#include "waves/WaveBuilder.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord BossEggCannonB::classRecord =
    registeredClassById<BossEggCannonB, BossEggCannon, gameclassid::BOSSEGGCANNONB>("BossEggCannonB");
const RuntimeClassRecord* BossEggCannonB::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcBossEggCannonBConstruct : RemoteCall<BOSSEGGCANNONB_CONSTRUCT, &BossEggCannonB::local_construct, RPC::RPC_LOCAL> {};
// Registered only: state changes arrive through the game object's call.
struct RpcBossEggCannonBOnStateChange
    : RemoteCall<BOSSEGGCANNONB_ONSTATECHANGE, &BossEggCannonB::local_onStateChange, RPC::RPC_LOCAL> {};
struct RpcBossEggCannonBFire : RemoteCall<BOSSEGGCANNONB_FIRE, &BossEggCannonB::local_fire, RPC::RPC_LOCAL> {};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// A warning pitch above this value plays the charge warning; steps holding NO_WARNING play none.
constexpr float NO_WARNING = -2.0f;
// A shake lasts 1 / decay seconds; its figure turns a full cycle 2 pi times a second.
constexpr float SHAKE_RATE = 2.0f * PI;

// Muzzles in the body's frame, times the zoom: the nose, above, below, and
// the deep one behind the nose.
constexpr std::array<Vector3, 4> MUZZLES{{{-8.0f, 0.0f, 0.0f},
                                          {-110.0f, 200.0f, 0.0f},
                                          {-110.0f, -200.0f, 0.0f},
                                          {-118.0f, 0.0f, 0.0f}}};
// Only the first three muzzles get warning beams; the deep muzzle fires without one.
constexpr int WARNED_MUZZLES = 3;

// Gunners cross the field from the right edge to behind the left one at 300
// units per second, swaying 20 units to either side.
constexpr float GUNNER_BAND = 0.9f;
constexpr float GUNNER_SPEED = 300.0f;
constexpr float GUNNER_SWAY = 20.0f;
constexpr float GUNNER_SWAY_FREQUENCY = PI;
constexpr float GUNNER_TURN = 0.25f;
// -0.55 of the width lies past the left edge at -0.5, so gunners leave the field before their
// remove step.
constexpr float GUNNER_EXIT_X = -0.55f;
constexpr int GUNNER_LOOK_AT_SHIP = 2;
constexpr int GUNNER_FRAME_FIRST = -32;
constexpr int GUNNER_FRAMES = 17;

// The red bolts leave the right edge at three heights.
constexpr int RED_BOLTS = 3;
constexpr float RED_BOLT_SPAN = 0.75f;
constexpr float RED_BOLT_SPEED = 384.0f;

// Laser rows span 0.8 of the height; a redraw is bounded, and the last
// resort is the next row.
constexpr float LASER_SPAN = 0.8f;
constexpr float LASER_SPEED = 800.0f;
constexpr int LASER_DRAWS = 64;

constexpr float WARNING_SCROLL = -0.25f;
constexpr double WARNING_LIFE = 1.5;
constexpr UColor WARNING_COLOUR = 0xFFFF8000;

constexpr float ARC_RATE = 0.33f;
constexpr float ARC_FADE = 0.1f;
constexpr float MUZZLE_FLASH = 2.0f;
constexpr float DEEP_MUZZLE_FLASH = 3.0f;
constexpr double MUZZLE_FLASH_RATE = 0.33;

// Prizes fall from just above the top edge, between 0.8 of the left half and
// half of the right half.
constexpr float PRIZE_HEIGHT = 50.0f;
constexpr float PRIZE_LEFT = 0.8f;
constexpr float PRIZE_RIGHT = 0.5f;
constexpr float SHOCK_RADIUS = 2.0f;
constexpr double SHOCK_RATE = 0.5;
constexpr float SHOCK_SHAKE = 0.05f;
constexpr float SHOCK_SHAKE_SECONDS = 1.0f;

template <class T> T* announced(T* object)
{
    // The object must already be registered and constructed; this sends its post-replicate and
    // on-loaded calls.
    object->rpc_netPostReplicate();
    object->rpc_local_onLoaded();
    return object;
}

template <class T> T* registered(T* object)
{
    // theRole() is dereferenced without a check, so a role must exist when an object is made.
    theRole()->registerObject(object, 0);
    return object;
}

float displayWidth()
{
    // Without graphics the width is 0, which gives warning beams of zero length.
    return qel && qel->pQelGraphics ? static_cast<float>(qel->pQelGraphics->logicalWidth) : 0.0f;
}

float currentZoom()
{
    GameController* gc = GameController::current();
    return gc ? gc->zoom : 1.0f;
}

// A value from a packet outside its range is logged and brought back into it.
int32_t checkedFromPacket(int32_t value, int32_t low, int32_t high, const char* what)
{
    if (value >= low && value <= high)
        return value;
    qelLog("BossEggCannonB::netCopy", "Refused %s %d from a packet.", what, value);
    return std::clamp(value, low, high);
}
}

using S = BossEggCannonB;
// state, shake radius and decay, shake only on a volley's first shot, fire
// kind, warning pitch, shots, pause, stage needed, next and its delay,
// otherwise and its delay.
const std::array<S::Step, 6> BossEggCannonB::SCRIPT{{
    {S::STATE_GUNNERS, 9.0f, 1.0f, true, S::FIRE_GUNNERS, NO_WARNING, 6, 0.5, 1, S::STATE_WARNING, 3.0,
     S::STATE_GUNNERS, 4.0},
    {S::STATE_WARNING, 0.0f, 0.0f, false, S::FIRE_WARNING_BEAMS, 1.0f, 1, 0.0, 0, S::STATE_ELECTRIC, 1.0,
     S::STATE_ELECTRIC, 1.0},
    {S::STATE_ELECTRIC, 0.0f, 0.0f, false, S::FIRE_ELECTRIC_BEAMS, NO_WARNING, 1, 0.0, 2, S::STATE_BOLTS, 4.0,
     S::STATE_GUNNERS, 4.0},
    {S::STATE_BOLTS, 0.0f, 0.0f, false, S::FIRE_RED_BOLTS, NO_WARNING, 5, 0.5, 3, S::STATE_EGG_WHITE, 3.0,
     S::STATE_GUNNERS, 1.0},
    {S::STATE_EGG_WHITE, 15.0f, 0.13333334f, false, S::FIRE_EGG_WHITE, 0.0f, 1, 0.0, 4, S::STATE_LASERS, 10.0,
     S::STATE_GUNNERS, 7.5},
    {S::STATE_LASERS, 6.0f, 2.0f, false, S::FIRE_THICK_LASER, NO_WARNING, 15, 0.5, 0, S::STATE_GUNNERS, 2.0,
     S::STATE_GUNNERS, 2.0},
}};

const BossEggCannonB::Step* BossEggCannonB::stepOf(int state)
{
    // This is a linear search over the six steps. A state not in SCRIPT, such as STATE_IDLE, gives
    // null, and local_onStateChange then does nothing.
    for (const Step& step : SCRIPT)
        if (step.state == state)
            return &step;
    return nullptr;
}

std::pair<int, double> BossEggCannonB::after(const Step& step, int stage)
{
    // Worked: STATE_BOLTS needs stage 3. At stage 3 or more it goes to STATE_EGG_WHITE after 3 s,
    // and at stage 2 back to STATE_GUNNERS after 1 s. A need of 0, as in STATE_WARNING, always
    // takes next.
    if (stage >= step.stageNeeded)
        return {step.next, step.nextDelay};
    return {step.otherwise, step.otherwiseDelay};
}

BossEggCannonB::BossEggCannonB()
{
    // This variant clears the weak and resisted kinds that the base constructor set.
    weakDamageKinds = 0;
    resistedDamageKinds = 0;
    points = POINTS;
}

void BossEggCannonB::local_construct()
{
    BossEggCannon::local_construct();
    // The maximum and the current hit points both start at HIT_POINTS, after the base construct
    // and before the entrance.
    maxHitPoints = HIT_POINTS;
    rpc_local_setHitPoints(HIT_POINTS, -1);
    slideIn();
    // The first attack comes FIRST_ATTACK_DELAY after construction, while the glide in is queued
    // on the motion side.
    rpc_local_gotoState(STATE_GUNNERS, FIRST_ATTACK_DELAY);
}

void BossEggCannonB::goTo(int next, double delay)
{
    // A repeated state passes through STATE_IDLE first, so each repeat is a move from another
    // state.
    if (next == state)
        gotoState(STATE_IDLE, 0.0);
    gotoState(next, delay);
}

void BossEggCannonB::local_onStateChange()
{
    const Step* step = stepOf(state);
    if (!step)
        return;
    // With the flag set, the shake comes only on the first shot: STATE_GUNNERS shakes once per
    // six-shot volley, and STATE_LASERS shakes on each of its 15 shots.
    if (step->shakeRadius > 0.0f && (!step->bShakeOnFirstShotOnly || volleyCount == 0))
        shake(step->shakeRadius, step->shakeDecay);
    {
        // Only the server launches the attack; rpc_local_fire carries the body's position at that
        // moment.
        ServerScope server;
        if (server.isActive())
            rpc_local_fire(position, step->fireKind);
    }
    if (step->warningPitch > NO_WARNING)
        EnemyLooks::playSound("chargeWarning", position, step->warningPitch, step->warningPitch);
    // Worked for STATE_GUNNERS: volleyCount goes from 1 to 5, with a 0.5 s pause each time. The
    // sixth shot reaches 6, which is not below 6 shots, so the count resets and the script moves
    // on.
    if (++volleyCount < step->shots) {
        goTo(state, step->pause);
        return;
    }
    volleyCount = 0;
    auto [next, delay] = after(*step, damageStage);
    goTo(next, delay);
}

void BossEggCannonB::shake(float radius, float decay)
{
    // canMove is given the caller's name. When it fails, no wobble is queued.
    if (!canMove("BossEggCannonB::shake"))
        return;
    auto* wobble = registered(new MotionLissajous);
    // Worked: the decay of 1 in STATE_GUNNERS gives a 1 s shake, 2 in STATE_LASERS gives 0.5 s,
    // and 0.1333 in STATE_EGG_WHITE gives 7.5 s.
    wobble->rpc_local_configure(radius, SHAKE_RATE, decay, 0.0f);
    // The wobble joins the end of the body's motion queue, after anything already queued there,
    // such as the entrance glide.
    WaveBuilder::append(this, announced(wobble));
}

void BossEggCannonB::local_fire(Vector3 at, int kind)
{
    switch (kind) {
    case FIRE_GUNNERS:
        fireGunners(at);
        break;
    case FIRE_RED_BOLTS:
        fireRedBolts(at);
        break;
    case FIRE_THICK_LASER:
        fireThickLaser();
        break;
    case FIRE_EGG_WHITE:
        fireEggWhite();
        break;
    case FIRE_WARNING_BEAMS:
        showWarningBeams(at);
        break;
    case FIRE_ELECTRIC_BEAMS:
        fireElectricBeams(at);
        break;
    // Kinds outside the list do nothing.
    default:
        break;
    }
}

void BossEggCannonB::fireGunners(Vector3 at)
{
    NetRandom& random = theRole()->random;
    Vector3 field = BossEffects::fieldSize();
    for (int i = 0; i < GUNNERS_PER_VOLLEY; ++i) {
        // The band is 0.9 of the height, centred on the middle. For 600 units, y starts at -270
        // and spans 540 units.
        float y = -GUNNER_BAND / 2.0f * field.y + random.getF(GUNNER_BAND * field.y);
        auto* gunner = registered(new VorlenGunnerLaunched);
        gunner->rpc_local_construct();
        announced(gunner);
        // Each gunner is made, registered and announced before it joins the cannon as a child. It
        // then gets its look and its path.
        rpc_local_addChild(gunner);
        gunner->rpc_local_setLookMode(GUNNER_LOOK_AT_SHIP);
        gunner->rpc_local_setSkinStyle(Vorlen::STYLE_STRIPES,
                                       GUNNER_FRAME_FIRST + static_cast<int>(random.getI(GUNNER_FRAMES)));
        auto* sway = registered(new MotionBezierSway);
        // Each gunner draws its own sway phase from the generator.
        sway->rpc_local_configure(GUNNER_SPEED, false, GUNNER_SWAY, GUNNER_SWAY_FREQUENCY, random.getF(2.0f * PI),
                                  GUNNER_TURN);
        sway->rpc_local_setPathStyle(BezierPath::STYLE_LINEAR);
        // A linear two-point path leads from the right edge at the gunner's height to beyond the
        // left edge, and the remove step follows its end.
        sway->rpc_local_addPoint(Vector3{field.x / 2.0f, y, 0.0f}, Vector3{});
        sway->rpc_local_addPoint(Vector3{GUNNER_EXIT_X * field.x, y, 0.0f}, Vector3{});
        WaveBuilder::append(gunner, announced(sway));
        WaveBuilder::append(gunner, WaveBuilder::remove());
    }
    EnemyLooks::playSound("zap5", at, 0.0f, 0.0f);
}

// A salvo aimed by the server at a ship picked with its own generator; a
// player without a ship at that moment is passed over.
void BossEggCannonB::fireRedBolts(Vector3 at)
{
    {
        // The scope ends at the closing brace, so the sound below plays wherever the call runs.
        ServerScope server;
        MyRootObject* root = MyRootObject::current();
        if (server.isActive() && root) {
            Vector3 field = BossEffects::fieldSize();
            float speed = RED_BOLT_SPEED * currentZoom();
            for (int i = 0; i < RED_BOLTS; ++i) {
                // Each of the three bolts picks its own player, so two bolts may aim at the same
                // ship. A bolt whose player has no ship is skipped.
                PlayerInfo* player = root->findRandomPlayerInfo_local();
                auto* ship = player ? static_cast<GameObject*>(player->ship.get()) : nullptr;
                if (!ship)
                    continue;
                // The bolts start at the right edge, at -0.375, 0 and +0.375 of the field's
                // height.
                Vector3 from{field.x / 2.0f,
                             -RED_BOLT_SPAN / 2.0f * field.y + static_cast<float>(i) / 2.0f * RED_BOLT_SPAN * field.y,
                             0.0f};
                // The heading points from the bolt's start straight at the ship's present
                // position.
                float heading = std::atan2(ship->position.y - from.y, ship->position.x - from.x);
                launchEnemyShot<BulletBolt2HugeRed>(from, heading, speed);
            }
        }
    }
    EnemyLooks::playSound("zap6", at, 0.0f, 0.0f);
}

int BossEggCannonB::drawLaserRow()
{
    NetRandom& random = theRole()->random;
    // Up to 64 draws are made while the row equals the last one. If all of them match, the next
    // row is taken, wrapping to 0. Two lasers in a row therefore never share a row unless
    // LASER_ROWS is 1.
    int row = static_cast<int>(random.getI(LASER_ROWS));
    for (int draws = 1; row == lastLaserRow && draws < LASER_DRAWS; ++draws)
        row = static_cast<int>(random.getI(LASER_ROWS));
    if (row == lastLaserRow)
        row = (row + 1) % LASER_ROWS;
    lastLaserRow = row;
    return row;
}

void BossEggCannonB::fireThickLaser()
{
    Vector3 field = BossEffects::fieldSize();
    int row = drawLaserRow();
    // Row 0 sits at -0.4 of the height and row LASER_ROWS - 1 at +0.4, with the rows spaced evenly
    // between them.
    Vector3 from{field.x / 2.0f,
                 -LASER_SPAN / 2.0f * field.y + static_cast<float>(row) / (LASER_ROWS - 1) * LASER_SPAN * field.y,
                 0.0f};
    // Heading PI sends the laser left from the right edge; no player is given as its owner.
    launchEnemyShot<BulletThickLaser>(static_cast<PlayerInfo*>(nullptr), from.x, from.y, from.z, PI, LASER_SPEED);
    EnemyLooks::playSound("zap2", from, 0.0f, 0.1f);
}

void BossEggCannonB::fireEggWhite()
{
    // The egg white follows the same order as the gunners: made, registered, constructed,
    // announced, then added as a child.
    auto* white = registered(new MotherZuv4EggWhite);
    white->rpc_local_construct();
    announced(white);
    rpc_local_addChild(white);
}

void BossEggCannonB::showWarningBeams(Vector3 at)
{
    ClientScope client;
    GameController* gc = GameController::current();
    Quad* image = EffectTools::findSprite("warningBeam:0");
    // Warning beams are client visuals and are never registered; each lives 1.5 s.
    if (!client.isActive() || !gc || !gc->backEffectLayer || !image)
        return;
    float zoom = gc->zoom;
    for (int j = 0; j < WARNED_MUZZLES; ++j) {
        auto* beam = new AttachedBeam(image, WARNING_SCROLL);
        beam->attachTo(this);
        beam->setLength(displayWidth());
        // Worked: at zoom 1 the upper beam starts at at + (-110, 200). Rotated to -PI, each beam
        // points left across the whole display width.
        beam->position = at + MUZZLES[size_t(j)] * zoom;
        beam->rotation.z = -PI;
        beam->setScale(zoom);
        beam->lifetime = WARNING_LIFE;
        beam->color = WARNING_COLOUR;
        beam->updateVisual();
        gc->backEffectLayer->addChild(beam);
    }
}

void BossEggCannonB::fireElectricBeams(Vector3 at)
{
    GameController* gc = GameController::current();
    float zoom = currentZoom();
    // Only clients flash; the beams themselves are made alike everywhere.
    Quad* flash = isClientRole() ? EffectTools::findSprite("flareMy:1") : nullptr;
    for (size_t j = 0; j < MUZZLES.size(); ++j) {
        Vector3 q = at + MUZZLES[j] * zoom;
        // Every muzzle launches one arc beam, with the cannon passed as its source object.
        launchEnemyShot<BulletElectricityArcBeam2b>(static_cast<GameObject*>(this), q, PI, ARC_RATE, ARC_FADE);
        if (flash && gc) {
            // The deep muzzle, last in MUZZLES, flashes at 3 times the zoom; the others flash at 2
            // times.
            float size = (j + 1 == MUZZLES.size() ? DEEP_MUZZLE_FLASH : MUZZLE_FLASH) * zoom;
            BossEffects::add(gc->frontEffectLayer,
                             new FadingFlare(flash, q.x, q.y, q.z, 0xFFFFFFFF, size, MUZZLE_FLASH_RATE));
        }
    }
}

void BossEggCannonB::onDamageStageChanged()
{
    // Prizes drop before the client check, so every machine that runs the stage change makes them.
    dropPrizes();
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc)
        return;
    Vector3 field = BossEffects::fieldSize();
    // The rings grow from the right edge to twice the field's width and are turned to random
    // angles.
    const float R = SHOCK_RADIUS * field.x;
    BossEffects::rings(gc->backEffectLayer, "ringC:0", Vector3{field.x / 2.0f, 0.0f, 0.0f},
                       {{0xFF0000FF, R, 1.0}, {0x00FF80FF, R, 0.8}, {0xFFFF00FF, R, 0.6}}, SHOCK_RATE, true);
    metalBursts(*gc, scale.x);
    EnemyLooks::playSound("explosionMetalLarge", position, 0.0f, 0.0f);
    // The suspense stream is looked up by name; the dynamic_cast gives null if that resource is
    // not a SoundStream.
    clientPlayStream(dynamic_cast<SoundStream*>(qel->pResourceManager->find("soundSuspense", false)));
    gc->rpc_client_shakeCamera(SHOCK_SHAKE, SHOCK_SHAKE_SECONDS);
}

// Every machine builds the same prizes inside the replicated stage change:
// places and gifts come from the shared generator.
void BossEggCannonB::dropPrizes()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->pickupLayer)
        return;
    NetRandom& random = theRole()->random;
    FloatRect field = gc->getPlayfieldRect();
    // x0 is the left edge. For a field from -400 to 400, places start at -320 and span 520 units,
    // 50 units above the top edge y0.
    float left = PRIZE_LEFT * field.x0;
    auto placeOf = [&] {
        return Vector3{left + random.getF(PRIZE_RIGHT * field.x1 - left), field.y0 + PRIZE_HEIGHT, 0.0f};
    };
    for (int i = 0; i < PRIZES_OF_EACH_KIND; ++i) {
        auto* powerup = registered(new CollectiblePowerup);
        powerup->rpc_local_construct(placeOf(), nullptr);
        gc->pickupLayer->rpc_local_addChild(announced(powerup));
    }
    for (int i = 0; i < PRIZES_OF_EACH_KIND; ++i) {
        auto* gift = registered(new CollectibleGift);
        // The place is drawn in a statement of its own, ahead of pickRandomWeaponType, because C++
        // leaves the order of evaluating call arguments unspecified. This sets the order of the
        // two calls.
        Vector3 at = placeOf();
        gift->rpc_local_construct(pickRandomWeaponType(true), at);
        gc->pickupLayer->rpc_local_addChild(announced(gift));
    }
}

void BossEggCannonB::netCopy(Packet* packet)
{
    BossEggCannon::netCopy(packet);
    // The base's fields come first, then the state, lastLaserRow and volleyCount, in the same
    // order on both ends.
    serializeState(packet);
    packet->doInt(lastLaserRow);
    packet->doInt(volleyCount);
    if (packet->bWriting)
        return;
    // -1 is allowed for lastLaserRow because it matches no row. 15, the most shots of any step in
    // SCRIPT, bounds the volley count.
    lastLaserRow = checkedFromPacket(lastLaserRow, -1, LASER_ROWS - 1, "laser row");
    volleyCount = checkedFromPacket(volleyCount, 0, 15, "volley count");
}

void BossEggCannonB::rpc_local_construct() { RpcBossEggCannonBConstruct::send(this); }
void BossEggCannonB::rpc_local_fire(Vector3 at, int kind) { RpcBossEggCannonBFire::send(this, at, kind); }
