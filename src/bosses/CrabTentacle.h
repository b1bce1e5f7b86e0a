#pragma once
#include "enemies/groups/EnemyGroup.h"
#include <vector>

class CrabSegment;

// A crab tentacle: an invisible group whose members are a chain of one to
// three plain segments and, in its kinds, a working tip. It stays at a fixed
// point of the crab's shell; new target angles swing its links one after the
// other, the tip first, so that they all arrive at nearly the same time.
class CrabTentacle : public EnemyGroup {
public:
    // The spacing of the links along the chain, in the previous link's frame.
    static constexpr float LINK_SPACING = 96.0f;
    // Each link after the tip starts this fraction of the previous link's
    // swing time later, and swings faster by the factor's inverse.
    static constexpr double SWING_STAGGER = 0.125;
    static constexpr float SWING_SLOWDOWN = 0.75f;

    // One plain link: its place, scale and size.
    struct Link {
        float x;
        float scale;
        float size;
    };
    // The plain links of a chain of 1, 2 or 3; none for any other value.
    static std::vector<Link> linksOf(int chain);
    // The swing of one child after a configure call.
    struct Swing {
        float delay;
        float rate;
    };
    // The swing of each child, counted from the root, of a tentacle of that
    // many children whose tip swings at that speed.
    static std::vector<Swing> swingPlan(int children, float speed);

    CrabTentacle();
    ~CrabTentacle() override;
    const RuntimeClassRecord* getClass() const override;

    // The first link takes the tentacle's frame, then the group's tick.
    void tick(double time, double dt) override;

    // Every machine: the enemy's set-up, the fixed place in the crab's frame
    // (z is 0 on the wire), the side (left when x < 0) and the plain links.
    virtual void local_construct(Vector3 at, float angle, int chain);
    // New target angles: a1 for the root link, a2 the second, a3 the third,
    // a4 every further one; the tip swings at speed.
    void local_configureSegment(float a1, float a2, float a3, float a4, float speed);
    void rpc_local_configureSegment(float a1, float a2, float a3, float a4, float speed);

    // The last link of the chain, or null (with a logged line) when there is none.
    CrabSegment* tip(const char* caller) const;

    static const RuntimeClassRecord classRecord;

    bool bMirrored = false;

protected:
    // A new link of that kind, built on every machine and added as the last
    // member.
    template <class T> T* addLink(Vector3 at, float linkScale, float linkSize)
    {
        T* link = new T;
        registerLink(link);
        link->rpc_local_construct(at, linkScale, linkSize, bMirrored);
        joinLink(link);
        return link;
    }

private:
    static void registerLink(CrabSegment* link);
    void joinLink(CrabSegment* link);
};
