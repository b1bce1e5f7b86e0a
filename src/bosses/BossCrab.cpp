/*
 * Builds and runs the crab boss. The constructors set the shell, loot and tentacle count. build()
 * then sets the body's hit points, makes each variant tentacle as a group member and queues the
 * entrance path. After that, the variants' state scripts drive the tentacles through configure,
 * fire and throwCargo. Each tick hands the crab's world matrix to its children and, on clients, to
 * its shell pieces. Stage changes swap plate frames, drop a reward on the server and vent on
 * clients; death clears enemy shots and explodes on clients.
 */
#include "bosses/BossCrab.h"
#include "bosses/CrabSegmentElectric.h"
#include "bosses/CrabTentacleLaser.h"
#include "bosses/CrabTentacleLaunchA.h"
#include "bosses/CrabTentacleLaunchB.h"
#include "bosses/CrabTentacleLaunchC.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "effects/SparkBurst.h"
#include "effects/VentBurst.h"
#include "enemies/CollectibleGift.h"
#include "enemies/CollectiblePowerup.h"
#include "engine/ClientScope.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ResourceManager.h"
#include "engine/ServerScope.h"
#include "engine/Utilities.h"
#include "game/GameClassIdsCrab.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "render/ExplosionParticleBurst.h"
#include "render/ParticleSprites.h"
#include "render/Skin.h"
#include "render/Sound.h"
#include "render/SoundGroup.h"
#include "waves/WaveBuilder.h"
#include <algorithm>
#include <cmath>
#include <numbers>

const RuntimeClassRecord BossCrab::classRecord =
    registeredClassById<BossCrab, EnemyGroupDamageStage, gameclassid::BOSSCRAB>("BossCrab");
const RuntimeClassRecord* BossCrab::getClass() const { return &classRecord; }

namespace {
// Thunks forwarding the remote calls to the crab's local methods.
void constructInPlace(BossCrab& crab) { crab.local_construct(); }
void onHitInPlace(BossCrab& crab, GameObject* attacker, Vector3 at, bool bKilled) { crab.local_onHit(attacker, at, bKilled); }
void destroyInPlace(BossCrab& crab, GameObject* killer) { crab.local_destroy(killer); }

constexpr float PI = std::numbers::pi_v<float>;
constexpr float TWO_PI = 2.0f * PI;
// The entrance: eased in over 2 s to a quarter of the field's height, then
// an eighth of the figure of eight a second.
constexpr int ENTRY_HEADING_MODE = 4;
constexpr int ENTRY_REPEAT = 3;
constexpr int ENTRY_EASING = 6;
constexpr float ENTRY_BLEND_RATE = 0.5f;
constexpr float ENTRY_SECONDS = 2.0f;
constexpr float SWAY_RATE = 0.125f;
// The engine fades in and slides its pitch over a second.
constexpr double ENGINE_FADE = 1.0;
// A stage's vent and glass.
constexpr int VENT_PARTICLES = 20;
constexpr UColor VENT_COLOUR = 0xFF40FF00;
constexpr int GLASS_PIECES = 20;
constexpr float STAGE_SHAKE = 0.025f;
constexpr float STAGE_SHAKE_SECONDS = 1.0f;
// The death.
constexpr int FIRE_TRAILS = 7;
constexpr int METAL_PIECES = 20;
constexpr int DEATH_SPARKS = 20;
constexpr int DEATH_PARTICLES = 10;
constexpr float DEATH_SHAKE = 0.12f;
constexpr float DEATH_SHAKE_SECONDS = 2.5f;

// The crab's own pictures and sounds are looked up as required: with the
// catalogue loaded a missing one ends the program.
QelBase* findRequired(const std::string& name)
{
    // Returns nullptr when the engine or its resource manager is absent. The dynamic_casts below
    // also turn a resource of the wrong type into nullptr.
    return qel && qel->pResourceManager ? qel->pResourceManager->findLoaded(name) : nullptr;
}

Sound* requiredSound(const char* name) { return dynamic_cast<Sound*>(findRequired(name)); }

Skin* bodyFrame(int frame)
{
    // Frames are named by the skin and a number, so frame 3 is looked up as bossCrabBody:3.
    return dynamic_cast<Skin*>(findRequired(formatString("%s:%d", BossCrab::BODY_SKIN, frame)));
}

void playSound(const char* name, const Vector3& at, float minFactor, float maxFactor)
{
    clientPlaySoundAt(requiredSound(name), at.x, at.y, at.z, minFactor, maxFactor);
}

// Each tentacle is registered with the role, then constructed at its place, angle and chain
// length, replicated and marked loaded, in that order, before the crab adopts it.
template <class T> CrabTentacle* makeTentacle(Vector3 at, float angle, int chain)
{
    T* made = new T;
    theRole()->registerObject(made, 0);
    made->rpc_local_construct(at, angle, chain);
    made->rpc_netPostReplicate();
    made->rpc_local_onLoaded();
    return made;
}
}

using namespace gameclassid;
// Registered so that every machine numbers the classes alike; the variants
// send their own construct calls, and hits and deaths arrive through the
// enemy's calls.
struct RpcBossCrabConstruct : RemoteCall<BOSSCRAB_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcBossCrabOnHit : RemoteCall<BOSSCRAB_ONHIT, &onHitInPlace, RPC::RPC_LOCAL> {};
struct RpcBossCrabDestroy : RemoteCall<BOSSCRAB_DESTROY, &destroyInPlace, RPC::RPC_LOCAL> {};

// The bare body has a count of 0 tentacles, so addTentacle, tentacle() and copyVariant touch none.
BossCrab::BossCrab() : BossCrab(0) {}

// The tentacle count comes from the variant's row count before the variant's points, kinds and
// coin loot are applied.
BossCrab::BossCrab(const Variant& variant) : BossCrab(static_cast<int>(variant.tentacles.size()))
{
    points = variant.points;
    resistedDamageKinds = variant.resistedKinds;
    weakDamageKinds = variant.weakKinds;
    setLoot(LootTable::COIN_RANDOM, 1.0f, variant.coins);
}

// The count is clamped to 0..6, so a variant with eight rows keeps six and addTentacle drops the
// other two.
BossCrab::BossCrab(int tentacles) : tentacleCount(std::clamp(tentacles, 0, MAX_TENTACLES))
{
    // Each slot's owner is set to the crab before addTentacle fills it.
    for (ObjectPointer& t : this->tentacles)
        t.owner = this;
    setLoot(LootTable::POWERUP, 1.0f, 1);
    // Unlike other groups the crab counts: its hit points feed the
    // destruction meter and its death is a kill.
    bCounted = true;
    bRemoveWhenEmpty = false;
    classprop_numDamageStages = DAMAGE_STAGES;
    // Piece 0 takes frame 0. If that frame is not loaded the piece has no skin, and render skips
    // any piece without one.
    if (Skin* shell = bodyFrame(0))
        bodyPieces[0].setSkin(shell);
    bodyPieces[0].updateVisual();
    // The debug shell flag keeps the lower three bytes of piece 0's colour and sets the top byte
    // to 0x40.
    if (qel && (qel->debugLevel & DEBUG_SHELL))
        bodyPieces[0].color = (bodyPieces[0].color & 0x00FFFFFF) | 0x40000000;
}

BossCrab::~BossCrab() = default;

std::array<int, 4> BossCrab::plateFrames(int stage)
{
    // Each stage from 1 on shows one more battered plate.
    static constexpr std::array<int, 4> STAGES[DAMAGE_STAGES] = {
        {1, 2, 3, 4}, {1, 2, 7, 4}, {1, 6, 7, 4}, {5, 6, 7, 4}, {5, 6, 7, 8},
    };
    // A stage outside 0-4 is clamped. Stage 7 shows stage 4's plates {5, 6, 7, 8}, and stage 2
    // shows {1, 6, 7, 4}.
    return STAGES[std::clamp(stage, 0, DAMAGE_STAGES - 1)];
}

Vector3 BossCrab::ventOffset(int stage)
{
    // Stage 0 has a zero offset. Stages 1-4 alternate sides, for example (-90, 65) for stage 1 and
    // (70, 80) for stage 2.
    static constexpr float VENTS[DAMAGE_STAGES][2] = {{0.0f, 0.0f}, {-90.0f, 65.0f}, {70.0f, 80.0f},
                                                      {-70.0f, 80.0f}, {90.0f, 65.0f}};
    int s = std::clamp(stage, 0, DAMAGE_STAGES - 1);
    return {VENTS[s][0], VENTS[s][1], 0.0f};
}

void BossCrab::local_construct()
{
    Enemy::local_construct();
    // The one sphere that takes hits sits 20 above the crab's origin with a radius of 100.
    addVolume(0.0f, SPHERE_Y, SPHERE_RADIUS);
}

void BossCrab::build(const Variant& variant)
{
    buildBody(variant.hitPoints);
    for (size_t i = 0; i < variant.tentacles.size(); ++i)
        addTentacle(static_cast<int>(i), variant.tentacles[i]);
    enter(variant.sway);
    gotoState(1, variant.firstStateDelay);
}

void BossCrab::buildBody(int hitPoints)
{
    // This call is qualified, not virtual. The variants' local_construct calls build, so a virtual
    // call here would re-enter build without end.
    BossCrab::local_construct();
    maxHitPoints = hitPoints;
    rpc_local_setHitPoints(hitPoints, -1);
}

void BossCrab::addTentacle(int i, const TentacleRow& row)
{
    // Rows past the clamped count are ignored, so no slot beyond the array is written.
    if (i >= tentacleCount)
        return;
    Vector3 at{row.x, row.y, 0.0f};
    CrabTentacle* made = nullptr;
    // A kind outside the four cases leaves made null, and the row is skipped.
    switch (row.kind) {
    case LASER:
        made = makeTentacle<CrabTentacleLaser>(at, row.angle, row.chain);
        break;
    case LAUNCH_A:
        made = makeTentacle<CrabTentacleLaunchA>(at, row.angle, row.chain);
        break;
    case LAUNCH_B:
        made = makeTentacle<CrabTentacleLaunchB>(at, row.angle, row.chain);
        break;
    case LAUNCH_C:
        made = makeTentacle<CrabTentacleLaunchC>(at, row.angle, row.chain);
        break;
    }
    if (!made)
        return;
    // The tentacle joins the group's members, and its slot keeps it so the script verbs can reach
    // it by index.
    rpc_local_addMember(made);
    tentacles[size_t(i)].set(made);
}

void BossCrab::enter(float sway)
{
    GameController* gc = GameController::current();
    FloatRect field = gc ? gc->getPlayfieldRect() : FloatRect{};
    // h is y0 minus y1. The crab is placed at that height and eases to a quarter of it: with y0
    // 600 and y1 0 it starts at 600 and settles at 150. Without a controller the default rect is
    // used.
    float h = field.y0 - field.y1;
    float quarter = h / 4.0f;
    WaveBuilder::setModes(this, ENTRY_HEADING_MODE, ENTRY_REPEAT);
    WaveBuilder::placeAt(this, Vector3{0.0f, h, 0.0f}, -PI / 2.0f);
    WaveBuilder::append(this, WaveBuilder::fixed(Vector3{0.0f, quarter, 0.0f}, -PI / 2.0f, nullptr, ENTRY_EASING,
                                                 ENTRY_BLEND_RATE, ENTRY_SECONDS));
    // The closed loop runs through two points at plus and minus sway, both with the same downward
    // control vector. It blends in with the entrance's easing. For a sway of 50 it swings between
    // x 50 and x -50 at the quarter height.
    MotionBezier* loop = WaveBuilder::bezier(SWAY_RATE, true);
    loop->rpc_local_addPoint(Vector3{sway, quarter, 0.0f}, Vector3{0.0f, -sway, 0.0f});
    loop->rpc_local_addPoint(Vector3{-sway, quarter, 0.0f}, Vector3{0.0f, -sway, 0.0f});
    loop->rpc_local_closePath();
    loop->rpc_local_setBlendIn(ENTRY_EASING, ENTRY_BLEND_RATE);
    WaveBuilder::append(this, loop);
}

CrabTentacle* BossCrab::tentacle(int i) const
{
    // Out-of-range indices give nullptr, so each verb below does nothing for a missing tentacle or
    // one of the wrong kind.
    if (i < 0 || i >= tentacleCount)
        return nullptr;
    return dynamic_cast<CrabTentacle*>(tentacles[size_t(i)].get());
}

void BossCrab::configure(int i, float a1, float a2, float a3, float speed)
{
    if (CrabTentacle* t = tentacle(i))
        t->rpc_local_configureSegment(a1, a2, a3, 0.0f, speed);
}

void BossCrab::fire(int i, float seconds)
{
    auto* t = dynamic_cast<CrabTentacleLaser*>(tentacle(i));
    // Only a laser tentacle that has a laser segment sparks; a launch tentacle at that index does
    // nothing.
    if (CrabSegmentElectric* prong = t ? t->getLaserSegment() : nullptr)
        prong->rpc_local_fireSpark(seconds);
}

void BossCrab::throwCargo(int i, float speed, double delay, int shots, int cargo)
{
    if (auto* t = dynamic_cast<CrabTentacleLaunch*>(tentacle(i)))
        t->rpc_local_setState(speed, delay, shots, cargo);
}

void BossCrab::setEngineVolume(float volume) { engineLoop.setVolume(volume, ENGINE_FADE); }

void BossCrab::tick(double time, double dt)
{
    // Each renderable child is pointed at the crab's world matrix before EnemyGroup::tick runs.
    // Children that are not renderable are passed over.
    for (BasicLink* node = firstChild; node; node = node->nextSibling)
        if (auto* child = dynamic_cast<Renderable*>(node))
            child->setPostMatrix(&worldMatrix);
    EnemyGroup::tick(time, dt);
    ClientScope client;
    // The server stops here, so shell pieces and the engine's position are updated only on
    // clients.
    if (!client.isActive())
        return;
    for (Renderable& piece : bodyPieces)
        piece.setPostMatrix(&worldMatrix);
    engineLoop.setPosition(position.x, position.y, position.z, true);
}

void BossCrab::render()
{
    Enemy::render();
    // A piece whose frame was never found has no skin and is skipped.
    for (Renderable& piece : bodyPieces)
        if (piece.pSkin)
            piece.render();
}

void BossCrab::netPostReplicate()
{
    EnemyGroupDamageStage::netPostReplicate();
    engineLoop.play(requiredSound(ENGINE_SOUND), position.x, position.y, position.z, 1.0f, ENGINE_FADE);
}

void BossCrab::updateDamageStageSkin()
{
    // Pieces 1-4 follow the stage's frames, while piece 0 keeps frame 0.
    std::array<int, 4> frames = plateFrames(damageStage);
    for (size_t i = 0; i < frames.size(); ++i) {
        Renderable& piece = bodyPieces[i + 1];
        Skin* skin = bodyFrame(frames[i]);
        // A frame is swapped only when it loaded and differs from the current one, so repeated
        // calls at one stage change nothing.
        if (skin && skin != piece.pSkin) {
            piece.setSkin(skin);
            piece.updateVisual();
        }
    }
}

void BossCrab::onDamageStageChanged()
{
    {
        ServerScope server;
        if (server.isActive())
            dropReward();
    }
    ClientScope client;
    GameController* gc = GameController::current();
    // Without a controller, or when not on a client, there is no vent and no shake.
    if (!client.isActive() || !gc)
        return;
    // Vent and glass appear only at high detail, but the shake plays on every client.
    if (EffectTools::isHighDetail())
        ventStage();
    gc->rpc_client_shakeCamera(STAGE_SHAKE, STAGE_SHAKE_SECONDS);
}

// Even stages drop a gift of a weapon, odd ones a power-up.
void BossCrab::dropReward()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->pickupLayer)
        return;
    Collectible* reward = nullptr;
    // For example, stage 2 drops a random weapon gift at the crab's position and stage 3 drops a
    // power-up.
    if (damageStage % 2 == 0) {
        auto* gift = new CollectibleGift;
        theRole()->registerObject(gift, 0);
        gift->rpc_local_construct(pickRandomWeaponType(false), position);
        reward = gift;
    } else {
        auto* powerup = new CollectiblePowerup;
        theRole()->registerObject(powerup, 0);
        powerup->rpc_local_construct(position, nullptr);
        reward = powerup;
    }
    // Like a tentacle, each reward is replicated and loaded before it joins the pickup layer.
    reward->rpc_netPostReplicate();
    reward->rpc_local_onLoaded();
    gc->pickupLayer->rpc_local_addChild(reward);
}

void BossCrab::ventStage()
{
    GameController* gc = GameController::current();
    // The only caller has already checked the controller. Stages above 4 have no vent entry and
    // return here.
    if (!gc->frontEffectLayer || damageStage > DAMAGE_STAGES - 1)
        return;
    Vector3 p = position + ventOffset(damageStage);
    gc->frontEffectLayer->addChild(
        new VentBurst(VENT_PARTICLES, p.x, p.y, p.z, 50.0f, 100.0f, PI / 2.0f, PI, 1.0, VENT_COLOUR));
    gc->frontEffectLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_ANY_GLASS, GLASS_PIECES, p.x, p.y, p.z,
                                                   PI / 2.0f, PI, 100.0f, 300.0f, 0.5f, 1.0f, false, 1.0, 0.0));
    playSound("glassShatterHeavy", position, -0.25f, 0.25f);
}

void BossCrab::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyGroupDamageStage::local_onHit(attacker, at, bKilled);
    ClientScope client;
    // No ricochet plays on a killing hit or off the client.
    if (!client.isActive() || bKilled)
        return;
    if (auto* ricochets = dynamic_cast<SoundGroup*>(findRequired("ricochets")))
        clientPlaySoundAt(ricochets->pick(), at.x, at.y, at.z, -0.25f, 0.25f);
}

void BossCrab::local_destroy(GameObject* killer)
{
    // The bullet layer is cleared without any scope check, while the explosion runs only on
    // clients.
    Enemy::local_destroy(killer);
    GameController* gc = GameController::current();
    if (gc && gc->enemyBulletLayer)
        gc->enemyBulletLayer->rpc_local_deleteChildren();
    ClientScope client;
    if (client.isActive())
        explode();
}

void BossCrab::explode()
{
    GameController* gc = GameController::current();
    if (!gc || !gc->frontEffectLayer)
        return;
    QelBase* layer = gc->frontEffectLayer;
    const Vector3 b = position;
    // Fire trails and metal debris appear only at high detail, and the sparks need their sprite.
    // The particle burst, the sound and the shake always play.
    if (EffectTools::isHighDetail()) {
        layer->addChild(new FireTrailBurst(EffectTools::sheet("debrisPanel"), FIRE_TRAILS, b.x, b.y, b.z, PI / 2.0f,
                                           1.5f * PI, 300.0f, 600.0f, 0.75f, 1.5f, 0.5, 0.25, 0));
        layer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_METAL, METAL_PIECES, b.x, b.y, b.z, PI / 2.0f, 1.5f * PI,
                                        200.0f, 400.0f, 1.0f, 1.25f, false, 0.5, 0.0));
    }
    if (Skin* spark = ParticleSprites::subImage("sparkB", 0))
        layer->addChild(
            new SparkBurst(spark, DEATH_SPARKS, b.x, b.y, b.z, 0.0f, TWO_PI, 400.0f, 800.0f, 1.0f, 1.0f, 1.0));
    layer->addChild(new ExplosionParticleBurst(DEATH_PARTICLES, b.x, b.y, b.z, 20.0f, 200.0f, 0.0f, TWO_PI, 0.3, 0.6,
                                               3.0f, 4.0f, 0xFFFFFFFF));
    playSound("explosionGlass", b, -0.1f, 0.1f);
    gc->rpc_client_shakeCamera(DEATH_SHAKE, DEATH_SHAKE_SECONDS);
}

void BossCrab::copyVariant(Packet* packet)
{
    // Only the first tentacleCount slots are written, so the packet's length follows the class's
    // tentacle count, for example four pointers for a four-row variant.
    EnemyGroupDamageStage::netCopy(packet);
    serializeState(packet);
    for (int i = 0; i < tentacleCount; ++i)
        tentacles[size_t(i)].serialize(packet);
}
