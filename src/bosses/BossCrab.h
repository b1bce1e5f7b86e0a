#pragma once
#include "enemies/groups/EnemyGroupDamageStage.h"
#include "engine/ObjectPointer.h"
#include "player/SoundLoop.h"
#include <array>
#include <span>

class CrabTentacle;

// The giant robotic space crab: a shell of five sprite pieces whose plates
// crack over five damage stages, a humming engine, one sphere that takes all
// damage and a set of tentacles (its group's members) that swing, fire beams
// or throw chicks and Vorlens. Each new stage drops a gift or a power-up; its
// death takes every enemy shot with it. The variants choose the hit points,
// points, kinds, loot, tentacles and attack script.
class BossCrab : public EnemyGroupDamageStage {
public:
    static constexpr int DAMAGE_STAGES = 5;
    static constexpr int PIECES = 5;
    static constexpr int MAX_TENTACLES = 6;
    static constexpr const char* BODY_SKIN = "bossCrabBody";
    static constexpr const char* ENGINE_SOUND = "engineCrab";
    // The body sphere.
    static constexpr float SPHERE_Y = 20.0f;
    static constexpr float SPHERE_RADIUS = 100.0f;
    static constexpr uint32_t DEBUG_SHELL = 0x100;

    enum TentacleKind { LASER, LAUNCH_A, LAUNCH_B, LAUNCH_C };
    // One tentacle of a variant's set: its kind, place and angle in the
    // crab's frame, and its number of plain links.
    struct TentacleRow {
        TentacleKind kind;
        float x, y, angle;
        int chain;
    };
    // What a variant chooses: its hit points and points, the damage kinds it
    // resists and is weak to, its coins, how far its figure of eight sways
    // either side of the centre, when its script's first state comes after
    // the entrance begins, and its tentacles in the order they are made.
    struct Variant {
        int hitPoints;
        int points;
        uint32_t resistedKinds;
        uint32_t weakKinds;
        int coins;
        float sway;
        double firstStateDelay;
        std::span<const TentacleRow> tentacles;
    };

    // The frames of body pieces 1-4 at a damage stage (0-4).
    static std::array<int, 4> plateFrames(int stage);
    // Where a stage's vent bursts out of the shell, from the crab's centre.
    static Vector3 ventOffset(int stage);

    // The body alone, with no tentacles.
    BossCrab();
    // The body of a variant: its points, kinds and coins.
    explicit BossCrab(const Variant& variant);
    ~BossCrab() override;
    const RuntimeClassRecord* getClass() const override;

    // The tentacles take the crab's frame, the group's tick, then on
    // clients the pieces follow and the engine pans.
    void tick(double time, double dt) override;
    // The crab and its tentacles, then the shell over their roots.
    void render() override;
    // The stage's look, then the engine starts.
    void netPostReplicate() override;
    // The enemy's set-up and the body sphere; the variants build the rest.
    void local_construct() override;
    // The stage, then a ricochet on clients when the hit did not kill.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // Points and loot, every enemy shot gone, then the explosion on clients.
    void local_destroy(GameObject* killer) override;
    void updateDamageStageSkin() override;
    // The stage's reward on the server; vent, glass and shake on clients.
    void onDamageStageChanged() override;

    static const RuntimeClassRecord classRecord;

    SoundLoop engineLoop;
    std::array<Renderable, PIECES> bodyPieces;
    // The tentacles in the order they were made; a variant has
    // tentacleCount of them, fixed by its class.
    std::array<ObjectPointer, MAX_TENTACLES> tentacles;
    const int tentacleCount;

protected:
    // The variant's hit points, its tentacles and its entrance, then the
    // script's first state after the delay.
    void build(const Variant& variant);
    // The variant's state, the script's state, then every tentacle.
    void copyVariant(Packet* packet);

    // The script's three verbs on tentacle i: new target angles, a beam of
    // that many seconds, a throwing cycle.
    void configure(int i, float a1, float a2, float a3, float speed);
    void fire(int i, float seconds);
    void throwCargo(int i, float speed, double delay, int shots, int cargo);
    // The engine's volume, slid over a second.
    void setEngineVolume(float volume);

private:
    // The body with that many tentacles (at most MAX_TENTACLES).
    explicit BossCrab(int tentacles);
    void buildBody(int hitPoints);
    void addTentacle(int i, const TentacleRow& row);
    // The drop from above the field and the endless figure of eight, sway
    // units either side of the centre.
    void enter(float sway);
    CrabTentacle* tentacle(int i) const;
    void dropReward();
    void ventStage();
    void explode();
};
