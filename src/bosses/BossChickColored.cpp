/*
 * The coloured chick boss carries a colour index and sends it after the chick's state. On
 * replication it tints the second body layer from that index. Its fire call drops one egg with
 * random drift and speed. The splitting group sets each spawn up through the hook registered at
 * start-up, which is the only place in this file that passes an index to rpc_local_construct.
 */
#include "bosses/BossChickColored.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "enemies/groups/EnemyGroupSplitting.h"
#include "game/GameClassIds.h"

const RuntimeClassRecord BossChickColored::classRecord =
    registeredClassById<BossChickColored, BossChick, gameclassid::BOSSCHICKCOLORED>("BossChickColored");
const RuntimeClassRecord* BossChickColored::getClass() const { return &classRecord; }

namespace {
void constructInPlace(BossChickColored& boss, int colourIndex) { boss.local_construct(colourIndex); }
void fireInPlace(BossChickColored& boss, Vector3 at, int kind) { boss.local_fire(at, kind); }

// The splitting group gives each new chick its next colour index.
const bool SPLIT_SET_UP = [] {
    // A spawn that is not a coloured chick still gets the plain construct, so the hook never
    // leaves a spawn unconstructed.
    EnemyGroupSplitting::setSpawnSetUp("BossChickColored",
                                       [](Enemy& spawn, int colourIndex) {
                                           if (auto* chick = dynamic_cast<BossChickColored*>(&spawn))
                                               chick->rpc_local_construct(colourIndex);
                                           else
                                               spawn.rpc_local_construct();
                                       });
    // The lambda runs once while this namespace-scope value is initialised, and that run is what
    // performs the registration.
    return true;
}();

// Belly tints by the remainder of the colour index: sky blue, orange, lime,
// violet.
constexpr UColor TINTS[4] = {0xFF00C0FF, 0xFFFF4000, 0xFF80FF00, 0xFF8000FF};

constexpr float EGG_SPREAD = 100.0f;
constexpr float EGG_DROP = 50.0f;
constexpr float EGG_SPEED_MIN = 100.0f;
constexpr float EGG_SPEED_RANGE = 100.0f;
}

using namespace gameclassid;
struct RpcBossChickColoredConstruct : RemoteCall<BOSSCHICKCOLORED_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
// Registered only: the eggs come through the enemy's fire call.
struct RpcBossChickColoredFire : RemoteCall<BOSSCHICKCOLORED_FIRE, &fireInPlace, RPC::RPC_LOCAL> {};

BossChickColored::BossChickColored() = default;

BossChickColored::~BossChickColored() = default;

bool BossChickColored::tintOf(int index, UColor& colour)
{
    // The remainder keeps the index's sign. So 6 gives 2 (lime), -1 gives -1 and is refused, and
    // -4 gives 0, which is the first tint.
    int remainder = index % 4;
    if (remainder < 0)
        return false;
    colour = TINTS[remainder];
    return true;
}

void BossChickColored::local_construct(int newColourIndex)
{
    BossChick::local_construct();
    colourIndex = newColourIndex;
}

void BossChickColored::netPostReplicate()
{
    BossChick::netPostReplicate();
    // The layer count check leaves a body without a second layer untouched. The default index of
    // -1 leaves the layer as drawn.
    UColor tint = 0;
    if (body.bodyLayerCount > 1 && tintOf(colourIndex, tint))
        body.bodyLayers[1].color = tint;
}

void BossChickColored::netCopy(Packet* packet)
{
    BossChick::netCopy(packet);
    serializeState(packet);
    packet->doInt(colourIndex);
}

void BossChickColored::local_fire(Vector3 at, int kind)
{
    NetRole* role = theRole();
    // The sideways drift is centred on zero, the vertical drift is shifted down by its whole
    // range, and the speed starts at 100.
    float dx = role->random.getF(EGG_SPREAD) - EGG_SPREAD / 2.0f;
    float dy = role->random.getF(EGG_DROP) - EGG_DROP;
    float speed = role->random.getF(EGG_SPEED_RANGE) + EGG_SPEED_MIN;
    dropEgg(at, dx, dy, speed, false);
}

void BossChickColored::rpc_local_construct(int newColourIndex) { RpcBossChickColoredConstruct::send(this, newColourIndex); }
