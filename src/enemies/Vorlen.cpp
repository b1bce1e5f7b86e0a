/*
 * Implements the Vorlen: wings that flap on a phase, a body that bobs and breathes, and a face
 * that turns on a grid of frames. Construction, the skin style and the look mode travel as remote
 * calls, while netCopy and netPostReplicate carry the style and recompute points and loot. Each
 * tick advances the phase, the face target and the recoil before the enemy's own tick, and
 * followMotion turns the phase into bob and squash. Firing drops an egg through the replaceable
 * makeEgg. A static initialiser registers how a Vorlen split out of an astronaut is set up.
 */
#include "enemies/Vorlen.h"
#include "enemies/Egg.h"
#include "enemies/EnemyLooks.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "enemies/groups/EnemyGroupSplitting.h"
#include "game/GameController.h"
#include "game/motion/MotionSegment.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/Bullet.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord Vorlen::classRecord = registeredClassById<Vorlen, Enemy, gameclassid::VORLEN>("Vorlen");
const RuntimeClassRecord* Vorlen::getClass() const { return &classRecord; }

using namespace gameclassid;
struct RpcVorlenConstruct : RemoteCall<VORLEN_CONSTRUCT, &Vorlen::local_construct, RPC::RPC_LOCAL> {};
struct RpcVorlenOnHit : RemoteCall<VORLEN_ONHIT, &Vorlen::local_onHit, RPC::RPC_LOCAL> {};
struct RpcVorlenDestroy : RemoteCall<VORLEN_DESTROY, &Vorlen::local_destroy, RPC::RPC_LOCAL> {};
struct RpcVorlenFire : RemoteCall<VORLEN_FIRE, &Vorlen::local_fire, RPC::RPC_LOCAL> {};
struct RpcVorlenSetSkinStyle : RemoteCall<VORLEN_SETSKINSTYLE, &Vorlen::local_setSkinStyle, RPC::RPC_LOCAL> {};
struct RpcVorlenSetLookMode : RemoteCall<VORLEN_SETLOOKMODE, &Vorlen::local_setLookMode, RPC::RPC_LOCAL> {};

// Builds an egg in the same order used for other spawned objects: create, register, launch,
// replicate, load.
std::function<Bullet*(Vector3, float, float)> Vorlen::makeEgg = [](Vector3 at, float heading, float speed) -> Bullet* {
    auto* egg = new Egg;
    theRole()->registerObject(egg, 0);
    egg->rpc_local_launch(at, heading, speed, true, false);
    egg->rpc_netPostReplicate();
    egg->rpc_local_onLoaded();
    return egg;
};

namespace {
constexpr float PI = std::numbers::pi_v<float>;
// The loot kinds a Vorlen carries (food 3-6, food 0, power-up, gift, food 1,
// coins of value 2).
enum { LOOT_POWERUP = 0, LOOT_GIFT = 1, LOOT_FOOD1 = 2, LOOT_COIN2 = 6, LOOT_FOOD3TO6 = 15, LOOT_FOOD0 = 16 };

bool isSkinStyle(int style) { return style == Vorlen::STYLE_STRIPES || style == Vorlen::STYLE_METAL; }

// The result falls in the range from 0 up to but not including 1.
float localFraction() { return static_cast<float>(qelRand()) / static_cast<float>(QEL_RAND_MAX + 1); }

// Frames of the striped body a Vorlen split out of an astronaut starts on.
constexpr int SPLIT_SKIN_FRAMES = 48;

// A Vorlen split out of an astronaut wears the striped body at a random frame
// and keeps its eyes on the ship.
const bool SPLIT_SET_UP = [] {
    // The lambda runs during static initialisation; SPLIT_SET_UP only records that it ran. The
    // starting frame is rand15() % 48, so 0 to 47.
    EnemyGroupSplitting::setSpawnSetUp("Vorlen", [](Enemy& spawn, int colourIndex) {
        EnemyGroupSplitting::constructAs<Vorlen>(spawn, colourIndex);
        if (auto* vorlen = dynamic_cast<Vorlen*>(&spawn)) {
            vorlen->rpc_local_setSkinStyle(Vorlen::STYLE_STRIPES, Enemy::rand15() % SPLIT_SKIN_FRAMES);
            vorlen->rpc_local_setLookMode(Vorlen::LOOK_AT_SHIP);
        }
    });
    return true;
}();
}

// The frame lists load here, and updateFrames gives the wings and face skins before the first
// tick.
Vorlen::Vorlen()
{
    glowSize = GLOW_SIZE;
    fireIntervalMin = 3.0;
    fireIntervalMax = 30.0;
    bKeyCarrierCandidate = true;
    weakDamageKinds = 0x80;
    resistedDamageKinds = 0;
    setLoot(LOOT_FOOD3TO6, 0.05f, 1);
    setLoot(LOOT_FOOD0, 0.8f, 1);
    wingsTexture = EnemyLooks::findSheet("vorlenWings");
    faceTexture = EnemyLooks::findSheet("vorlenFace");
    wingFrames = EnemyLooks::framesOf(wingsTexture);
    faceFrames = EnemyLooks::framesOf(faceTexture);
    updateFrames();
}

Vorlen::~Vorlen() = default;

// The coin bonus and the phase come from the role's NetRandom, unlike the face's looks, which use
// qelRand. getI(200) == 0 gives the one-in-200 coin bonus.
void Vorlen::local_construct()
{
    Enemy::local_construct();
    rpc_local_setHitPoints(scaleByPlanet(hitPointsBase, hitPointsPerPlanet), -1);
    NetRandom& random = theRole()->random;
    if (random.getI(COIN_BONUS_ODDS) == 0)
        setLoot(LOOT_COIN2, 1.0f, 3);
    phase = random.getF(1.0f);
    addVolume(0.0f, VOLUME_OFFSET_Y, VOLUME_RADIUS);
}

// Loot odds rise with wave progress p, which is 0 without a controller. The power-up goes from
// 1/45 at p = 0 to 1/30 at p = 1, and the gift from 1/50 to 1/30.
void Vorlen::netPostReplicate()
{
    Enemy::netPostReplicate();
    GameController* gc = GameController::current();
    float p = gc ? gc->waveProgress : 0.0f;
    points = scaleByPlanet(pointsBase, pointsPerPlanet);
    setLoot(LOOT_POWERUP, 1.0f / (45.0f - 15.0f * p), 1);
    setLoot(LOOT_GIFT, 1.0f / (50.0f - 20.0f * p), 1);
    setLoot(LOOT_FOOD1, 1.0f / 70.0f, 1);
    updateSkinStyle();
}

// A style from outside that is not known is ignored on a client; a server
// that asks for one is wrong itself.
void Vorlen::local_setSkinStyle(int style, int frame)
{
    if (!MotionSegment::acceptSetting(isSkinStyle(style), "Vorlen::updateSkinStyle", "Unknown body skin."))
        return;
    skinStyle = style;
    skinFrame = frame;
    updateSkinStyle();
}

void Vorlen::local_setLookMode(int mode) { lookMode = mode; }

void Vorlen::updateSkinStyle()
{
    if (!MotionSegment::acceptSetting(isSkinStyle(skinStyle), "Vorlen::updateSkinStyle", "Unknown body skin."))
        return;
    GameController* gc = GameController::current();
    const char* name = "vorlenBodyMetal";
    if (skinStyle == STYLE_STRIPES)
        name = gc && gc->unlocks[GameController::UNLOCKABLELEOTARDVORLENS] ? "vorlenBodyLeotard" : "vorlenBodyStripes";
    std::vector<Skin*> frames = EnemyLooks::framesOf(EnemyLooks::findSheet(name));
    if (frames.empty())
        return;
    int count = static_cast<int>(frames.size());
    // Wraps any frame, including a negative one, into range: -1 with 48 frames gives 47.
    int frame = ((skinFrame % count) + count) % count;
    if (frames[size_t(frame)] != pSkin) {
        setSkin(frames[size_t(frame)]);
        updateVisual();
    }
}

void Vorlen::tick(double time, double dt)
{
    clock = time;
    // The phase advances flapSpeed cycles a second and wraps: 0.95 plus 0.1 gives 0.05.
    phase = std::fmod(phase + flapSpeed * static_cast<float>(dt), 1.0f);
    chooseLook(time);
    look.tick(time, dt);
    updateFrames();
    recoil.tick(time, dt);
    // The enemy's tick comes last, after the phase, look and recoil have been updated.
    Enemy::tick(time, dt);
}

void Vorlen::followMotion()
{
    float r = motionSequencer->getHeading();
    // At phase 0 the body sits 4 units down its up axis, and at phase 0.5 it sits 4 units up.
    float bob = -BOB * std::cos(2.0f * PI * phase);
    Vector3 up{-std::sin(r), std::cos(r), 0.0f};
    position = motionSequencer->position + recoil.value + up * bob;
    rotation.z = r;
    float s = EnemyLooks::breathing(phase);
    // Multiplying x by s and dividing y by s keeps the body's area while it breathes.
    setScaleXYZ(s * bodyScale, bodyScale / s, 1.0f);
    updateVisual();
}

// The face's looks are each client's own.
void Vorlen::chooseLook(double time)
{
    ClientScope client;
    // Until nextLookTime the current target stands. A mode outside the three known ones does
    // nothing.
    if (!client.isActive() || time < nextLookTime)
        return;
    if (lookMode == LOOK_AHEAD) {
        look.setValue({});
        nextLookTime = time + 10.0;
    } else if (lookMode == LOOK_RANDOM) {
        look.setTarget({2.0f * localFraction() - 1.0f, 2.0f * localFraction() - 1.0f, 0.0f});
        nextLookTime = time + 0.5 + 1.5 * localFraction();
    } else if (lookMode == LOOK_AT_SHIP) {
        MyRootObject* root = MyRootObject::current();
        PlayerInfo* player = root ? root->findLocalPlayerInfo() : nullptr;
        auto* ship = player ? dynamic_cast<GameObject*>(player->ship.get()) : nullptr;
        if (ship) {
            // The ship's bearing minus the body's rotation gives the direction in the body's own
            // frame.
            float a = std::atan2(ship->position.y - position.y, ship->position.x - position.x) - rotation.z;
            look.setTarget({std::cos(a), std::sin(a), 0.0f});
        }
        nextLookTime = time + 0.25;
    }
}

void Vorlen::updateFrames()
{
    if (!wingFrames.empty())
        wings.setSkin(wingFrames[size_t(EnemyLooks::flapFrame(phase, static_cast<int>(wingFrames.size())))]);
    if (faceFrames.empty())
        return;
    // The look's x and y in −1..1 map to a 15 × 15 grid, with y = 1 at the top row. Look (0, 0)
    // gives row 7 and column 7, so frame 112.
    int row = static_cast<int>(FACE_DIRECTIONS * (1.0f - look.value.y) / 2.0f);
    int column = static_cast<int>(FACE_DIRECTIONS * (look.value.x + 1.0f) / 2.0f);
    int frame = std::clamp(FACE_DIRECTIONS * row + column, 0, static_cast<int>(faceFrames.size()) - 1);
    face.setSkin(faceFrames[size_t(frame)]);
}

// Wings and face sit where the body is, without its breathing.
void Vorlen::placePart(Renderable& part)
{
    part.color = color;
    Vector3 partScale{bodyScale, bodyScale, 1.0f};
    part.setTransform(nullptr, &position, &rotation, &partScale);
}

void Vorlen::render()
{
    // The wings go behind the body and the face in front of it.
    placePart(wings);
    wings.render();
    Enemy::render();
    placePart(face);
    face.render();
}

void Vorlen::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    // The kick goes into recoil, which followMotion adds to the position.
    EnemyLooks::kick(recoil, position, at, RECOIL_DISTANCE);
    if (!bKilled)
        EnemyLooks::playGroupSound(hitSound, at, 0.0f, 0.2f);
}

void Vorlen::local_destroy(GameObject* killer)
{
    Enemy::local_destroy(killer);
    EnemyLooks::deathPuff(position, 10.0f, 50.0f, 1.0, 2.0, 0xFFFFFFFF, 1, 1);
    EnemyLooks::playGroupSound("vorlenDies", position, 0.0f, 0.2f);
}

void Vorlen::local_fire(Vector3 at, int kind)
{
    GameController* gc = GameController::current();
    float p = gc ? gc->waveProgress : 0.0f;
    // The speed starts at 50 and adds a random part of up to 200p + 50.
    float speed = theRole()->random.getF(200.0f * p + 50.0f) + 50.0f;
    // The egg starts 10 × bodyScale below the given point, heading straight down. No egg is made
    // if makeEgg is empty or returns null.
    Bullet* egg = makeEgg ? makeEgg({at.x, at.y - 10.0f * bodyScale, at.z}, -PI / 2.0f, speed) : nullptr;
    if (!egg)
        return;
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_addChild(egg);
    EnemyLooks::playSound("eggDrop", at, -0.25f, 0.25f);
}

// The enemy state, then skinStyle, skinFrame and lookMode.
void Vorlen::netCopy(Packet* packet)
{
    // The field order here must be the same when writing and when reading.
    Enemy::netCopy(packet);
    packet->doInt(skinStyle);
    packet->doInt(skinFrame);
    packet->doInt(lookMode);
    // After a failed read the style falls back to stripes, so updateSkinStyle still gets a known
    // style.
    if (!packet->bWriting && !isSkinStyle(skinStyle)) {
        packet->fail("unknown body skin");
        skinStyle = STYLE_STRIPES;
    }
}

void Vorlen::rpc_local_construct() { RpcVorlenConstruct::send(this); }
void Vorlen::rpc_local_setSkinStyle(int style, int frame) { RpcVorlenSetSkinStyle::send(this, style, frame); }
void Vorlen::rpc_local_setLookMode(int mode) { RpcVorlenSetLookMode::send(this, mode); }
