#pragma once
#include "engine/Renderable.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <array>
#include <cstdint>
#include <vector>

class Enemy;
class Skin;
class Texture;

// The giant chick that the chick bosses share: body, bent wings, feet, head
// and, on the bigger ones, an apron, all drawn by the boss in its own frame.
// The body bobs once every two seconds, flattens at the bottom of the bob and
// wobbles after a hit; the wings flap with the bob. What the families differ in
// is a table of looks. The members are plain renderables, neither registered
// nor replicated: clients pose them each frame.
class ChickBossBody {
public:
    struct Loot {
        int kind;
        float probability;
        int count;
    };
    // One family's values.
    struct Looks {
        float bodySize;
        // One body layer, or two of which the second may be tinted.
        std::vector<const char*> bodySprites;
        const char* bentLimbImage;
        std::array<const char*, 2> limbSprites;
        const char* headSheet;
        // No apron when null.
        const char* apronSheet;
        UColor apronColour;
        int headingMode;
        uint32_t weakKinds;
        uint32_t resistedKinds;
        std::vector<Loot> loot;
        float bellyRadius;
        float sideRadius;
        // Frequency offsets of the pluck of a hit.
        float pluckMin;
        float pluckMax;
        int deathTrails;
        int trailScheme;
        std::array<UColor, 3> ringColours;
        int featherKind;
        float dieFrequency;
    };
    // A collision sphere in the boss's frame.
    struct Sphere {
        float x;
        float y;
        float radius;
    };

    static const Looks BOSS_CHICK;
    static const Looks INFINICHICK;
    static const Looks SUPERCHICK;

    // The bob is this many world units whatever the body's size.
    static constexpr float BOB_HEIGHT = 16.0f;
    // Cycles per second of the bob.
    static constexpr float BOB_RATE = 0.5f;
    // The hit flash falls from 1 to 0 in half a second.
    static constexpr float FLASH_FALL = 2.0f;
    // The feathers of hits come at most this often.
    static constexpr double FEATHER_PAUSE = 0.1;
    static constexpr float APRON_RATE = 4.0f;
    static constexpr float APRON_Y = 20.0f;

    explicit ChickBossBody(const Looks& looks);
    ChickBossBody(const ChickBossBody&) = delete;
    ChickBossBody& operator=(const ChickBossBody&) = delete;

    // The constructor's part: weak and resisted kinds and the loot.
    void equip(Enemy& boss) const;
    // The three spheres, belly first, sized by the family.
    std::array<Sphere, 3> spheres() const;
    // Moves the bob on by dt; the phase before the step is kept in lastBobPhase.
    void advanceBob(double dt);
    // The pose from the sequencer: bob, squash and lean.
    void pose(Enemy& boss) const;
    // Clients: wings, feet, head, apron and the fall of the hit flash.
    void animate(double time, double dt);
    // The members follow the boss's world matrix.
    void follow(const Matrix& world);
    // The members back to front.
    void draw();
    // Clients: flash, feathers and, unless killed, the pluck.
    void onHit(const Enemy& boss, const Vector3& at, bool bKilled);
    // Every machine: the enemy bullets go; clients: bursts, rings, flares,
    // sounds and the camera shake.
    void onDestroyed(const Enemy& boss) const;

    // The cosine of the bob's phase: 1 at the top, -1 at the bottom.
    float bobCosine() const;
    // The wings' bend at a bob cosine, hit flash and time.
    static float bendAt(float c, float flash, double time);
    // The head's frame of n at a hit flash.
    static int headFrame(int frames, float flash);
    // The apron's frame of n at its phase.
    static int apronFrame(int frames, float phase);
    // Width factor of the squash (the height is divided by it).
    static float squash(float c, float flash);

    const Looks& looks;
    float bodySize;
    // The plain boss chick's two layers, the second of which may be tinted;
    // only the first bodyLayerCount are used.
    std::array<Renderable, 2> bodyLayers;
    size_t bodyLayerCount = 0;
    // The aproned families' one body sprite.
    Renderable body;
    std::array<Renderable, 2> bentLimbs;
    std::array<Renderable, 2> limbs;
    // The head's expressions, calm first.
    Texture* pHeadSheet = nullptr;
    Renderable head;
    // The apron's frames; null for the plain boss chick.
    Texture* pApronSheet = nullptr;
    Renderable apron;
    float hitFlash = 0.0f;
    float apronPhase = 0.0f;
    float bobPhase = 0.0f;
    float lastBobPhase = 0.0f;
    double lastFeatherTime = 0.0;
    // The clock of the latest tick, for hits between ticks.
    double clockTime = 0.0;

private:
    void buildBentLimb(Renderable& limb, bool bMirrored);
    void throwFeathers(const Enemy& boss, const Vector3& at) const;
    std::vector<Renderable*> drawingOrder();
};
