/*
 * Implements the tentacle group: construction places it at a fixed point and angle, takes its side
 * from x, and adds a chain of plain segments from a table by chain length. Each link is
 * registered, constructed remotely and joined as a member. Each tick hands the group's world
 * matrix to the first child before the group tick, so the chain hangs from the tentacle. A
 * configure call collects the segment children, computes a staggered plan and sends each its
 * angle, delay and rate, tip first; tip finds the last live segment.
 */
#include "bosses/CrabTentacle.h"
#include "bosses/CrabSegment.h"
#include "bosses/CrabSegmentTentacle.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIdsCrab.h"
#include "waves/WaveBuilder.h"

const RuntimeClassRecord CrabTentacle::classRecord =
    registeredClassById<CrabTentacle, EnemyGroup, gameclassid::CRABTENTACLE>("CrabTentacle");
const RuntimeClassRecord* CrabTentacle::getClass() const { return &classRecord; }

namespace {
void constructInPlace(CrabTentacle& tentacle, Vector3 at, float angle, int chain)
{
    tentacle.local_construct(at, angle, chain);
}

// Angles a1, a2, a3 for the first three links, a4 for the rest.
constexpr int NAMED_ANGLES = 4;
}

using namespace gameclassid;
// Registered only: the kinds send their own construct calls.
struct RpcCrabTentacleConstruct : RemoteCall<CRABTENTACLE_CONSTRUCT, &constructInPlace, RPC::RPC_LOCAL> {};
struct RpcCrabTentacleConfigureSegment
    : RemoteCall<CRABTENTACLE_CONFIGURESEGMENT, &CrabTentacle::local_configureSegment, RPC::RPC_LOCAL> {};

CrabTentacle::CrabTentacle() = default;

CrabTentacle::~CrabTentacle() = default;

// Chain 1 is a single link at scale 0.75; chains 2 and 3 start at full scale and place each later
// link 96 along the previous link's x.
std::vector<CrabTentacle::Link> CrabTentacle::linksOf(int chain)
{
    switch (chain) {
    case 1:
        return {{0.0f, 0.75f, 1.0f}};
    case 2:
        return {{0.0f, 1.0f, 1.0f}, {LINK_SPACING, 0.75f, 1.0f}};
    case 3:
        return {{0.0f, 1.0f, 1.0f}, {LINK_SPACING, 0.75f, 1.0f}, {LINK_SPACING, 0.75f, 0.75f}};
    default:
        return {};
    }
}

std::vector<CrabTentacle::Swing> CrabTentacle::swingPlan(int children, float speed)
{
    std::vector<Swing> plan(static_cast<size_t>(std::max(children, 0)));
    double delay = 0.0;
    float rate = speed;
    // Walks from the tip back to the root. Example, 3 children at speed 2: the tip gets delay 0
    // and rate 2; the middle gets 0.0625 and about 2.67; the root gets 0.109375 and about 3.56.
    // Zero or negative children give an empty plan.
    for (int i = children - 1; i >= 0; --i) {
        plan[size_t(i)] = {static_cast<float>(delay), rate};
        delay += SWING_STAGGER / rate;
        rate /= SWING_SLOWDOWN;
    }
    return plan;
}

void CrabTentacle::local_construct(Vector3 at, float angle, int chain)
{
    Enemy::local_construct();
    WaveBuilder::placeAt(this, Vector3{at.x, at.y, 0.0f}, angle);
    // Set before the links are added, since addLink passes bMirrored to each link's construct
    // call.
    bMirrored = at.x < 0.0f;
    for (const Link& link : linksOf(chain))
        addLink<CrabSegmentTentacle>(Vector3{link.x, 0.0f, 0.0f}, link.scale, link.size);
}

// addLink registers each link with the role before its construct call is sent.
void CrabTentacle::registerLink(CrabSegment* link) { theRole()->registerObject(link, 0); }

void CrabTentacle::joinLink(CrabSegment* link)
{
    // Replicate, run on-loaded, then join the group; addLink calls this last.
    link->rpc_netPostReplicate();
    link->rpc_local_onLoaded();
    rpc_local_addMember(link);
}

void CrabTentacle::tick(double time, double dt)
{
    // The first child takes the group's matrix only if it is a Renderable.
    if (auto* first = dynamic_cast<Renderable*>(firstChild))
        first->setPostMatrix(&worldMatrix);
    EnemyGroup::tick(time, dt);
}

void CrabTentacle::local_configureSegment(float a1, float a2, float a3, float a4, float speed)
{
    // Rejects zero, negative and NaN speeds, since the plan divides by the rate.
    if (!(speed > 0.0f)) {
        qelLog("CrabTentacle::local_configureSegment", "Refused a swing at speed %g.", speed);
        return;
    }
    const float angles[NAMED_ANGLES] = {a1, a2, a3, a4};
    std::vector<CrabSegment*> links;
    // Only CrabSegment children are counted, so the indexes below run over segments alone.
    for (BasicLink* node = firstChild; node; node = node->nextSibling)
        if (auto* link = dynamic_cast<CrabSegment*>(node))
            links.push_back(link);
    std::vector<Swing> plan = swingPlan(static_cast<int>(links.size()), speed);
    for (size_t i = links.size(); i-- > 0;)
        links[i]->rpc_local_setSwing(angles[std::min<size_t>(i, NAMED_ANGLES - 1)], plan[i].delay, plan[i].rate);
}

CrabSegment* CrabTentacle::tip(const char* caller) const
{
    // Walks back from the last child, skipping removed segments and other kinds of child.
    for (BasicLink* node = lastChild; node; node = node->prevSibling)
        if (auto* link = dynamic_cast<CrabSegment*>(node); link && !link->bRemoved)
            return link;
    qelLog(caller, "The tentacle has no links.");
    return nullptr;
}

void CrabTentacle::rpc_local_configureSegment(float a1, float a2, float a3, float a4, float speed)
{
    RpcCrabTentacleConfigureSegment::send(this, a1, a2, a3, a4, speed);
}
