#pragma once
#include "enemies/EnemyDamageStage.h"
#include "engine/Vector3.h"
#include <functional>
#include <vector>

class Skin;

// The armoured box of the safe-box waves: it drifts along the path its wave
// gives it while turning slowly, shows more damage in steps under fire,
// rings with ricochets, and when it breaks open it drops one satellite for
// every player.
class SafeBox : public EnemyDamageStage {
public:
    static constexpr int POINTS = 10000;
    static constexpr uint32_t RESISTED_KINDS = 0x80;
    static constexpr uint32_t WEAK_KINDS = 0x40;
    static constexpr float VOLUME_RADIUS = 40.0f;
    static constexpr int SATELLITE_TYPES = 4;

    SafeBox();
    ~SafeBox() override;
    const RuntimeClassRecord* getClass() const override;

    // The path's position, the box's own turn, then the enemy.
    void tick(double time, double dt) override;
    // Only the position: the box keeps its own turn.
    void followMotion() override;
    // The damage-stage enemy's state, then spin (16-bit float).
    void netCopy(Packet* packet) override;
    // Hit points by planet, a random turn and one volume.
    void local_construct() override;
    // Every hit that does not break the box rings with a ricochet.
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    // The server drops a satellite for each player; clients see it burst.
    void local_destroy(GameObject* killer) override;
    // Shows the frame of the damage stage.
    void updateDamageStageSkin() override;
    // Clients: sparks, metal debris, a clank and a short shake.
    void onDamageStageChanged() override;

    // Makes a loose satellite of the type (0-3) at the position, registered,
    // replicated and loaded, or null when there is none to make; the box then
    // puts it into the controller's satellite layer. The satellites set their
    // own; until then it makes the satellite class of the type by its
    // registered name, placed at the position.
    static std::function<GameObject*(int type, Vector3 at)> makeSatellite;
    // The registered name of a satellite type's class, or null for another type.
    static const char* satelliteClassName(int type);

    static const RuntimeClassRecord classRecord;

    std::vector<Skin*> frames;
    float spin = 0.0f;

private:
    static GameObject* satelliteByName(int type, Vector3 at);
    void dropSatellites();
    void burstOpen();
};
