/*
 * Runs the egg shell enemy: a spinning shell with one look per sub-image of its sheet, which can
 * hold another enemy and a coin value and frees both when destroyed. Construction runs inside a
 * replicated call and sets hit points, scale, coin value, a start angle from the role's generator
 * and one collision volume. Hits on the server add spin, which is sent to clients together with
 * the current angle. Tick turns the shell and carries the held enemy with it. On destruction the
 * server hands the held enemy back to the game controller and releases the coin, and clients at
 * High detail show the break.
 */
#include "enemies/EggShell.h"
#include "engine/ErrorManager.h"
#include "effects/DebrisBurst.h"
#include "effects/EffectTools.h"
#include "enemies/Collectible.h"
#include "enemies/CollectibleFloatingCoin.h"
#include "engine/ClientScope.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RefusedCall.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/ServerScope.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionSequencer.h"
#include "menus/Interpolation.h"
#include "render/Sound.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord EggShell::classRecord = registeredClassById<EggShell, EnemyDamageStage, gameclassid::EGGSHELL>("EggShell");
const RuntimeClassRecord* EggShell::getClass() const { return &classRecord; }

using namespace gameclassid;
// The cast picks the two-argument local_construct, because the class also exposes Enemy's overload
// without arguments.
struct RpcEggShellConstruct
    : RemoteCall<EGGSHELL_CONSTRUCT, static_cast<void (EggShell::*)(float, int)>(&EggShell::local_construct),
                 RPC::RPC_LOCAL> {};
struct RpcEggShellDestroy : RemoteCall<EGGSHELL_DESTROY, &EggShell::local_destroy, RPC::RPC_LOCAL> {};
struct RpcEggShellOnHit : RemoteCall<EGGSHELL_ONHIT, &EggShell::local_onHit, RPC::RPC_LOCAL> {};
struct RpcEggShellSetContents : RemoteCall<EGGSHELL_SETCONTENTS, &EggShell::local_setContents, RPC::RPC_LOCAL> {};
// Spin is sent to clients only, because the server has already changed it in local_onHit.
struct RpcEggShellSetSpin : RemoteCall<EGGSHELL_SETSPIN, &EggShell::client_setSpin, RPC::RPC_CLIENTS> {};

namespace {

constexpr float PI = 3.1415927f;
constexpr int DEBRIS_PIECES = 5;
constexpr double DEBRIS_TIME_SCALE = 2.0;

}

// The sheet is looked up once. A missing sheet leaves shellFrames null, and updateDamageStageSkin
// then changes no look.
EggShell::EggShell() : shellFrames(Collectible::findSheet("eggShell"))
{
    // Every sub-image is the look of one stage; a missing picture leaves one.
    classprop_numDamageStages = shellFrames ? std::max(1, static_cast<int>(shellFrames->skins.size())) : 1;
    weakDamageKinds = WEAK_KINDS;
    setLoot(LootTable::POWERUP, 0.02f, 1);
}

EggShell::~EggShell()
{
    QelBase* held = contents.get();
    if (!held)
        return;
    contents.set(nullptr);
    // Inside a call that runs everywhere each machine deletes its own copy;
    // otherwise the server's delete reaches the clients, and a client that
    // lets a shell go on its own keeps its copy until that delete arrives.
    NetRole* role = theRole();
    if (!role || role->isServer() || role->bExecutesOnServer)
        held->destroy();
}

void EggShell::local_construct(float newScale, int newFloatingCoinValue)
{
    EnemyDamageStage::local_construct();
    // The hit points are 500 plus 200 per planet: on planet 2 that is 900.
    maxHitPoints = scaleByPlanet(500, 200);
    // A statistic amount of -1 makes Enemy::local_setHitPoints count the value itself toward the
    // hit points spawned.
    rpc_local_setHitPoints(maxHitPoints, -1);
    setScale(newScale);
    // A value outside 0..3 becomes 0, which releaseCoin treats as no coin.
    floatingCoinValue = isKnownCoinValue(newFloatingCoinValue) ? newFloatingCoinValue : 0;
    // The start angle comes from the role's generator, the one Enemy's shared draws use, not from
    // rand15.
    rotation.z = theRole()->random.getF(2.0f * PI);
    updateVisual();
    // This repeats Enemy::addVolume with radius 40, registering the volume inside the replicated
    // call.
    auto* volume = new CollisionVolume;
    theRole()->registerObject(volume, 0);
    volume->rpc_local_attach(this, 0.0f, 0.0f, 0.0f, VOLUME_RADIUS);
    volume->rpc_netPostReplicate();
    volume->rpc_local_onLoaded();
    collisionVolumes.addChild(volume);
}

// Shells that hold shells end one another in a chain; the chain from the
// candidate must stay short and must not come back to this shell.
bool EggShell::mayHold(const Enemy* enemy) const
{
    // Trace: candidate shell A holds shell B, which holds a plain enemy. A (count 0) and B (1) are
    // followed, and the plain enemy returns true. If B held this shell instead, the result is
    // false. A run of eight shells reaches the limit and gives false.
    const QelBase* link = enemy;
    for (int held = 0; link; ++held) {
        if (link == this || held >= MAX_HELD_CHAIN)
            return false;
        if (!link->getClass()->isKindOf(&EggShell::classRecord))
            return true;
        link = static_cast<const EggShell*>(link)->contents.get();
    }
    // The chain ended at a shell that holds nothing.
    return true;
}

void EggShell::local_setContents(Enemy* enemy)
{
    // A shell never holds itself, or a shell that holds it: it would end itself twice.
    if (enemy && !mayHold(enemy)) {
        refuseCall("EggShell::local_setContents", "shell %d refuses to hold %d.", objectUID, enemy->objectUID);
        return;
    }
    // A null enemy empties the shell. This is how releaseContents clears it.
    contents.set(enemy);
    if (enemy)
        enemy->rpc_local_setInvulnerable(true);
}

void EggShell::client_setSpin(float angle, float newSpin)
{
    rotation.z = angle;
    spin = newSpin;
    updateVisual();
}

void EggShell::updateDamageStageSkin()
{
    // A stage beyond the sheet's sub-images, or a missing sheet, leaves the current look.
    Skin* skin = shellFrames && damageStage < static_cast<int>(shellFrames->skins.size())
                     ? shellFrames->skins[size_t(damageStage)].get()
                     : nullptr;
    if (skin && skin != pSkin)
        setSkin(skin);
}

float EggShell::crackPitch(int stage, int stages)
{
    // With two stages the only crack is the first one; the range would be empty.
    if (stages <= 2)
        return 0.15f;
    // With five stages, stage 1 gives 0.15, stage 4 gives -0.25 and stage 2 gives about 0.017.
    return remapClamped(0.15f, -0.25f, 1.0f, static_cast<float>(stages - 1), static_cast<float>(stage));
}

void EggShell::onDamageStageChanged()
{
    float raise = crackPitch(damageStage, classprop_numDamageStages);
    clientPlaySoundAt(Sound::find("eggShellCrack"), position.x, position.y, position.z, raise, raise);
}

void EggShell::local_onHit(GameObject* attacker, Vector3 at, bool bKilled)
{
    EnemyDamageStage::local_onHit(attacker, at, bKilled);
    {
        ServerScope server;
        // Only the hit's offset in the plane counts. A hit at the centre has length 0 and adds no
        // spin, which also avoids dividing by zero.
        Vector3 n = at - position;
        float length = std::sqrt(n.x * n.x + n.y * n.y);
        if (server.isActive() && attacker && length > 0.0f) {
            float h = attacker->heading;
            // The added spin is the sine of the angle between the attacker's heading and the
            // offset, so its size is at most 1 rad/s. Heading 0 with a hit straight above the
            // centre, n = (0, 10), adds (0 - 10) / 10 = -1.
            spin += (n.x * std::sin(h) - n.y * std::cos(h)) / length;
            // The limit is ±2π rad/s, one turn a second, and nothing else slows the spin.
            spin = std::clamp(spin, -MAX_SPIN, MAX_SPIN);
            // The angle is sent with the spin so clients restart the turn from the server's angle.
            rpc_client_setSpin(rotation.z, spin);
        }
    }
    if (!bKilled)
        clientPlaySoundAt(Collectible::pickSound("yolkCracks"), at.x, at.y, at.z, 0.0f, 0.1f);
}

void EggShell::local_destroy(GameObject* killer)
{
    // The base call comes first: it removes the shell, drops its loot and scores on the server.
    EnemyDamageStage::local_destroy(killer);
    {
        ServerScope server;
        if (server.isActive()) {
            releaseContents();
            releaseCoin();
        }
    }
    // This runs on every machine, but breakApart returns unless a client scope is active.
    breakApart();
}

void EggShell::releaseContents()
{
    auto* enemy = static_cast<Enemy*>(contents.get());
    if (!enemy)
        return;
    GameController& gc = Collectible::controller("EggShell::local_destroy");
    // The held enemy is parked through the game controller and placed where the shell was.
    gc.rpc_local_parkObject(enemy);
    enemy->setPosition(position.x, position.y, position.z);
    if (MotionSequencer* sequencer = enemy->getMotionSequencer()) {
        // A fixed segment at the shell's position and heading makes the freed enemy stay there
        // instead of moving on its old path.
        auto* here = new MotionFixed;
        theRole()->registerObject(here, 0);
        here->rpc_local_setPosition(position, heading);
        here->rpc_netPostReplicate();
        here->rpc_local_onLoaded();
        sequencer->rpc_local_setCurrent(here);
    }
    // Clearing contents on every machine also keeps the destructor from destroying the enemy that
    // was just freed.
    rpc_local_setContents(nullptr);
}

void EggShell::releaseCoin()
{
    if (floatingCoinValue == 0)
        return;
    // The coin moves against the scroll direction at 50 units per second. A scroll angle of 0
    // gives a velocity of (-50, 0, 0).
    float a = Collectible::controller("EggShell::local_destroy").scrollAngle.value + PI;
    CollectibleFloatingCoin::release(floatingCoinValue, position, Vector3{std::cos(a), std::sin(a), 0.0f} * COIN_SPEED);
}

// Clients at High detail: shell pieces and the breaking sound.
void EggShell::breakApart()
{
    ClientScope client;
    if (!client.isActive() || !EffectTools::isHighDetail())
        return;
    GameController* gc = GameController::current();
    // The pieces need the "debrisEggshell" sheet and the front effect layer. The sound does not.
    if (gc && gc->frontEffectLayer && Collectible::findSheet("debrisEggshell"))
        gc->frontEffectLayer->addChild(new DebrisBurst(DebrisBurst::DEBRIS_EGGSHELL, DEBRIS_PIECES, position.x,
                                                       position.y, position.z, PI / 2.0f, PI, 50.0f, 150.0f,
                                                       0.5f, 1.0f, true, DEBRIS_TIME_SCALE, 0.0));
    clientPlaySoundAt(Sound::find("eggShellBreak"), position.x, position.y, position.z, -0.2f, 0.2f);
}

void EggShell::tick(double time, double dt)
{
    // The spin turns the shell every frame. At 2 rad/s and a 16 ms frame, that is 0.032 rad.
    rotation.z += spin * static_cast<float>(dt);
    updateVisual();
    // The held enemy travels inside the shell, so that it comes out where the shell was.
    if (auto* held = static_cast<GameObject*>(contents.get()))
        held->setPosition(position.x, position.y, position.z);
    // The held enemy is placed before the base tick, which moves the shell along its motion.
    EnemyDamageStage::tick(time, dt);
}

void EggShell::followMotion()
{
    // Unlike Enemy::followMotion, the heading is not copied, so the spin is not overwritten.
    position = motionSequencer->position;
    updateVisual();
}

// Layout after the damage-stage enemy (which ends with maxHitPoints): contents (object
// reference), spin (16-bit float), floatingCoinValue (compact signed). A coin
// value no floating coin has fails the packet.
void EggShell::netCopy(Packet* packet)
{
    EnemyDamageStage::netCopy(packet);
    auto* held = static_cast<Enemy*>(contents.get());
    // The reference is read into a local variable and stored only after the checks below pass.
    packet->doPointer2(held);
    packet->doFloat16(spin);
    packet->doInt(floatingCoinValue);
    if (packet->bWriting || packet->hasError())
        return;
    if (!isKnownCoinValue(floatingCoinValue)) {
        packet->fail("unknown floating coin value");
        return;
    }
    // Only a new reference is checked: a reference equal to the current contents, or a null one,
    // is accepted without a check.
    if (held && held != contents.get() && !mayHold(held)) {
        packet->fail("shell contents that would hold the shell");
        return;
    }
    contents.set(held);
}

void EggShell::netPostReplicate()
{
    EnemyDamageStage::netPostReplicate();
    // The points are 3000 plus 100 per planet: on planet 4 that is 3400.
    points = scaleByPlanet(3000, 100);
}

void EggShell::rpc_local_construct(float newScale, int newFloatingCoinValue)
{
    RpcEggShellConstruct::send(this, newScale, newFloatingCoinValue);
}
void EggShell::rpc_local_setContents(Enemy* enemy) { RpcEggShellSetContents::send(this, enemy); }
void EggShell::rpc_client_setSpin(float angle, float newSpin) { RpcEggShellSetSpin::send(this, angle, newSpin); }
