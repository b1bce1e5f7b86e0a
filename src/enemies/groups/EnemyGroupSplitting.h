#pragma once
#include "enemies/groups/EnemyGroup.h"
#include "enemies/groups/EnemyReserve.h"
#include <functional>
#include <string>
#include <vector>

// A group in which certain members split when destroyed: each gives two or
// four new members of the next smaller kind, which fly out of its place to a
// random point of the upper play field and then wander there. New members
// pass through the reserve and join the group on the next server tick.
class EnemyGroupSplitting : public EnemyGroup {
public:
    // One kind of member that splits.
    struct Split {
        // The class of the destroyed member (or a base of it), by name.
        const char* memberClass;
        // The class of the new members, by name.
        const char* spawnClass;
        int spawns;
        // The new member's sequencer modes; a heading mode below 0 leaves both
        // as they are.
        int headingMode;
        int repeatMode;
        // The length of the launch tangent; spawn i starts at the angle
        // firstAngle + i x angleStep.
        float launchTangent;
        float firstAngle;
        float angleStep;
        // Each new member takes the group's next colour index.
        bool bColoured;
        // An eased launch and no wandering after it.
        bool bEasedLaunchOnly;
    };
    // The set-up of a new member after its creation; the colour index counts
    // the group's coloured spawns.
    using SpawnSetUp = std::function<void(Enemy& spawn, int colourIndex)>;

    static constexpr float SPAWN_SPEED = 200.0f;
    static constexpr float ARRIVAL_TANGENT = 200.0f;
    static constexpr int EASED_LAUNCH = 2;

    EnemyGroupSplitting();
    ~EnemyGroupSplitting() override;
    const RuntimeClassRecord* getClass() const override;

    // On the server every waiting member joins; then the group.
    void tick(double time, double dt) override;
    // The Enemy state, the reserve (object reference), colourCounter (compact int).
    void netCopy(Packet* packet) override;
    // The construct step, then the reserve.
    void local_construct() override;
    // The group's count, then the split of a member of a splitting kind.
    void onMemberDestroyed(Enemy* member) override;
    // The member waits in the reserve, invulnerable, until the next server tick.
    void local_addMember(Enemy* member) override;

    void rpc_local_construct();
    void rpc_local_addMember(Enemy* member);

    // The game's splits, from the largest kind down.
    static const std::vector<Split> GAME_SPLITS;
    // The splits in force.
    static std::vector<Split> splits;
    // Each class that the splits make names its set-up here (none clears it): at
    // least its own construct call, so that clients are told the class's call
    // and not the base's. A class without one gets Enemy::rpc_local_construct.
    static void setSpawnSetUp(const std::string& className, SpawnSetUp setUp);
    // The set-up that sends Kind's own construct call to a new member of that
    // kind; a member of another kind gets Enemy::rpc_local_construct.
    template <class Kind> static void constructAs(Enemy& spawn, int colourIndex);
    // The split that applies to the member, or null.
    static const Split* findSplit(const Enemy& member);

    static const RuntimeClassRecord classRecord;

    EnemyReserve reserve{this};
    int32_t colourCounter = 0;

private:
    void split(const Split& rule, const Enemy& member);
    // The point the new member flies to, drawn from the server's generator.
    Vector3 drawTarget() const;
    Enemy* spawn(const Split& rule);
    void launch(Enemy& spawn, const Split& rule, int index, Vector3 from, Vector3 to);
};

template <class Kind> void EnemyGroupSplitting::constructAs(Enemy& spawn, int)
{
    if (auto* member = dynamic_cast<Kind*>(&spawn))
        member->rpc_local_construct();
    else
        spawn.rpc_local_construct();
}
