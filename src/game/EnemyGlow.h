#pragma once
#include "game/GameObject.h"
#include "render/InterpolatedValue.h"
#include <memory>

class AnimatedSprite;

// The pale, flickering halo of a key carrier: it swells up around its enemy,
// shines for 15 seconds and shrinks away. While it lives, the enemy drops a
// key when destroyed.
class EnemyGlow : public GameObject {
public:
    enum State { STATE_NEW, STATE_SHINING, STATE_SHRINKING, STATE_FINISHED };
    static constexpr double SHINE_TIME = 15.0;
    static constexpr double SHRINK_TIME = 1.0;
    static constexpr float GROW_RATE = 2.0f;
    static constexpr UColor COLOUR = 0xFFFFFFA0;
    static constexpr double FRAME_RATE = 4.0;

    EnemyGlow();
    ~EnemyGlow() override;
    const RuntimeClassRecord* getClass() const override;

    // The state machine; on clients the growth and the halo's flicker.
    void tick(double time, double dt) override;
    void render() override;
    // The game object, the state, grow, then size (16-bit float).
    void netCopy(Packet* packet) override;
    void local_onStateChange() override;
    // The halo's full width in play-field units; starts the glow.
    virtual void local_setSize(float width);

    void rpc_local_setSize(float width);

    // The halo's scale now.
    float currentScale() const { return grow.value * size; }

    static const RuntimeClassRecord classRecord;

    // The halo's scale at full growth.
    float size = 0.0f;
    InterpolatedValue grow{2, GROW_RATE, true, false};
    // Made where the picture is loaded.
    std::unique_ptr<AnimatedSprite> sprite;
};
