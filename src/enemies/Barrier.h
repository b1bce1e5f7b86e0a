#pragma once
#include "enemies/EnemyDamageStage.h"
#include "engine/ObjectPointer.h"
#include <memory>

class BendQuad;
class Texture;

// What sets one barrier kind apart: its pictures, toughness, points, hit
// sound, loot and collision shape.
struct BarrierKind {
    struct Volume {
        float x, y, radius;
    };
    static constexpr int MAX_VOLUMES = 3;

    const char* sheet;
    int32_t frameBase;
    int32_t baseHitPoints;
    int32_t points;
    float hitSoundPitch;
    bool bKeyCarrierCandidate;
    uint32_t weakDamageKinds;
    uint32_t resistedDamageKinds;
    float powerupChance;
    int volumeCount;
    Volume volumes[MAX_VOLUMES];
};

// An armoured block of a wall: three visible damage stages, an optional bend
// into an arc segment, an optional partner it goes with, and high points. The
// kinds (Barrier1 to Barrier6, BarrierApplecore) differ in their data; the
// apple core also fires.
class Barrier : public EnemyDamageStage {
public:
    enum KindIndex { KIND_PLAIN, KIND_1, KIND_2, KIND_3, KIND_4, KIND_5, KIND_6, KIND_APPLECORE, KIND_COUNT };
    static constexpr int STAGES = 3;
    static constexpr int MAX_DAMAGE_PER_HIT = 500;
    static constexpr int HIT_POINTS_PER_PLANET = 100;
    static const BarrierKind KINDS[KIND_COUNT];

    Barrier();
    ~Barrier() override;
    const RuntimeClassRecord* getClass() const override;

    // The motion, and on the server the partner's fate; then the enemy's tick.
    void tick(double time, double dt) override;
    // The damage-stage enemy's state, then partner (object reference),
    // bHasPartner (bit), bend and angleOffset (16-bit floats).
    void netCopy(Packet* packet) override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;
    // Clients: the barrier vanishes in a puff.
    void local_onWaveCleared() override;
    // Sub-image frameBase + stage of the sheet, bent when the barrier is.
    void updateDamageStageSkin() override;
    // Hit points by planet and scale, the look, and the kind's volumes.
    virtual void local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                 float newAngleOffset);

    using Enemy::rpc_local_construct;
    virtual void rpc_local_construct(QelBase* newPartner, float hpScale, float newScale, float newBend,
                                     float newAngleOffset);

    static const RuntimeClassRecord classRecord;

    const BarrierKind& kind;
    int32_t baseHitPoints = 0;
    float hitSoundPitch = 0.0f;
    int32_t frameBase = 0;
    Texture* frameSheet = nullptr;
    ObjectPointer partner{this};
    bool bHasPartner = false;
    float bend = 0.0f;
    float angleOffset = 0.0f;
    // The bent picture, made at the first stage's look of a bent barrier.
    std::unique_ptr<BendQuad> bendQuad;

protected:
    explicit Barrier(KindIndex index);
    // Position of the sequencer; its stored heading turned by the offset and
    // by half the bend, so that the arc stays centred.
    void followMotion() override;
};
