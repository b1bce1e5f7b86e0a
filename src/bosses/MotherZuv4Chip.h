#pragma once
#include "enemies/Enemy.h"

class Texture;

// One chip of the mother hen's shell: a small enemy riding on the hull at its
// place, drawn with the sheet's frame of its number, greying as it weakens,
// cracking when hit and tumbling away when it breaks.
class MotherZuv4Chip : public Enemy {
public:
    static constexpr int POINTS = 800;
    static constexpr int MAX_DAMAGE_PER_HIT = 200;
    static constexpr uint32_t WEAK_KINDS = 2;
    // The sphere grows with the index from 10 units to nearly 35.
    static constexpr float RADIUS_MIN = 10.0f;
    static constexpr float RADIUS_GROWTH = 25.0f;
    static constexpr UColor WHOLE = 0xFFFFFFFF;
    static constexpr UColor CRACKED = 0xFFCCCCCC;
    static constexpr float FRAGMENT_SPEED = 256.0f;

    MotherZuv4Chip();
    ~MotherZuv4Chip() override;
    const RuntimeClassRecord* getClass() const override;

    // The enemy's tick, then on clients the grey of its wounds.
    void tick(double time, double dt) override;
    // The enemy's state, then chipIndex and maxHitPoints (compact ints); an
    // index outside the hull is refused.
    void netCopy(Packet* packet) override;
    // The enemy's volumes, then the frame of its number.
    void netPostReplicate() override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;
    // Its number (an index outside the hull is refused), its hit points
    // (none counted) and its sphere.
    virtual void local_construct(int index, int newHitPoints);
    using Enemy::local_construct;

    void rpc_local_construct(int index, int newHitPoints);

    // The sphere's radius of a chip of that number on a sheet of that many frames.
    static float radiusOf(int index, int frames);
    // The colour at that much health left (1 whole, 0 broken).
    static UColor colourAt(int hitPoints, int maxHitPoints);
    // The direction a broken chip's fragment flies: away from its killer, or
    // without one (or one on the spot) away from the hull's centre, else up.
    Vector3 fragmentDirection(const GameObject* killer) const;

    static const RuntimeClassRecord classRecord;

    Texture* pChipSheet = nullptr;
    int32_t chipIndex = 0;
    int32_t maxHitPoints = 0;

private:
    int frameCount() const;
    void showFrame();
};
