#pragma once
#include "enemies/Enemy.h"
#include "engine/Renderable.h"
#include "render/InterpolatedVector.h"
#include <functional>
#include <string>
#include <vector>

class Bullet;
class Skin;
class Texture;

// The main enemy: a flapping creature with a body, wings and a face that
// looks around. It drops eggs, carries the most common loot, and may carry
// the key. Its wave chooses its body style and look mode after construction.
class Vorlen : public Enemy {
public:
    enum SkinStyle { STYLE_STRIPES = 0, STYLE_METAL = 1 };
    enum LookMode { LOOK_AHEAD = 0, LOOK_RANDOM = 1, LOOK_AT_SHIP = 2 };
    static constexpr float GLOW_SIZE = 200.0f;
    static constexpr float RECOIL_DISTANCE = 8.0f;
    // Half the body's bob along its up axis in a beat.
    static constexpr float BOB = 4.0f;
    static constexpr int FACE_DIRECTIONS = 15;
    static constexpr float VOLUME_OFFSET_Y = -4.0f;
    static constexpr float VOLUME_RADIUS = 16.0f;
    // One Vorlen in this many carries three coins of value 2.
    static constexpr int COIN_BONUS_ODDS = 200;

    Vorlen();
    ~Vorlen() override;
    const RuntimeClassRecord* getClass() const override;

    // The flap, the face and the recoil, then the enemy's tick.
    void tick(double time, double dt) override;
    // The wings, the body, then the face.
    void render() override;
    // The enemy state, then skinStyle, skinFrame and lookMode (compact ints);
    // a style that is neither 0 nor 1 fails the packet.
    void netCopy(Packet* packet) override;
    // Points and loot by planet and wave progress, then the body's look.
    void netPostReplicate() override;

    // Hit points by planet, the coin bonus, the flap phase and the volume.
    void local_construct() override;
    void local_onHit(GameObject* attacker, Vector3 at, bool bKilled) override;
    void local_destroy(GameObject* killer) override;
    // An egg dropped from below the body.
    void local_fire(Vector3 at, int kind) override;
    void local_setSkinStyle(int style, int frame);
    void local_setLookMode(int mode);

    void rpc_local_construct();
    void rpc_local_setSkinStyle(int style, int frame);
    void rpc_local_setLookMode(int mode);

    // The body's sheet and sub-image from the style and frame.
    void updateSkinStyle();

    // Makes an egg falling from the position at the speed, created,
    // registered, launched and loaded, on every machine alike; tests may
    // replace it.
    static std::function<Bullet*(Vector3 at, float heading, float speed)> makeEgg;

    static const RuntimeClassRecord classRecord;

    int32_t hitPointsBase = 100;
    int32_t hitPointsPerPlanet = 100;
    int32_t pointsBase = 1000;
    int32_t pointsPerPlanet = 100;
    float bodyScale = 1.0f;
    float flapSpeed = 1.0f;
    std::string hitSound = "vorlenPlucks";
    Texture* wingsTexture = nullptr;
    Texture* faceTexture = nullptr;
    int32_t lookMode = LOOK_AHEAD;
    InterpolatedVector look{0, 2.0f, true};
    double nextLookTime = 0.0;
    int32_t skinStyle = STYLE_STRIPES;
    int32_t skinFrame = 0;
    float phase = 0.0f;
    InterpolatedVector recoil{2, 4.0f, true};
    Renderable wings;
    Renderable face;

protected:
    // The sequencer's pose with the recoil and the bob, the body breathing.
    void followMotion() override;

private:
    void chooseLook(double time);
    void updateFrames();
    void placePart(Renderable& part);
    std::vector<Skin*> wingFrames;
    std::vector<Skin*> faceFrames;
    double clock = 0.0;
};
