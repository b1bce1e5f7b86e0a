/*
 * Static helpers with no state of their own: resource lookups, frame arithmetic, a recoil and a
 * breathing factor, and client-side sounds and bursts. Lookups yield null when the global program
 * object or its resource manager is absent, so callers then show or play nothing. The sound and
 * burst helpers act only while a ClientScope is active, and they draw from this machine's own
 * qelRand, so clients may differ.
 */
#include "enemies/EnemyLooks.h"
#include "app/Global.h"
#include "effects/FallingFeather.h"
#include "engine/ClientScope.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/ResourceManager.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "render/InterpolatedVector.h"
#include "render/Skin.h"
#include "render/SmokeParticleBurst.h"
#include "render/Sound.h"
#include "render/SoundGroup.h"
#include "render/Texture.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr int SMOKE_PARTICLES = 4;
constexpr float FEATHER_DISTANCE_MIN = 25.0f;
constexpr float FEATHER_DISTANCE_MAX = 50.0f;

float localFraction() { return static_cast<float>(qelRand()) / static_cast<float>(QEL_RAND_MAX + 1); }

QelBase* findResource(const std::string& name)
{
    return qel && qel->pResourceManager ? qel->pResourceManager->find(name, false) : nullptr;
}
}

Texture* EnemyLooks::findSheet(const std::string& name) { return dynamic_cast<Texture*>(findResource(name)); }

std::vector<Skin*> EnemyLooks::framesOf(Texture* sheet)
{
    std::vector<Skin*> frames;
    if (!sheet)
        return frames;
    for (auto& skin : sheet->skins)
        frames.push_back(skin.get());
    return frames;
}

Skin* EnemyLooks::frame(const std::string& sheet, int index)
{
    Texture* found = findSheet(sheet);
    // A negative or too large index gives null, as a missing sheet does.
    if (!found || index < 0 || index >= static_cast<int>(found->skins.size()))
        return nullptr;
    return found->skins[size_t(index)].get();
}

int EnemyLooks::flapFrame(float phase, int frames)
{
    if (frames < 1)
        return 0;
    // q folds the phase onto 0..0.5, and doubling it spans the frames: with 5 frames, phase 0.25
    // gives 2, 0.5 gives the last frame 4, and 0.75 gives 2 again.
    float q = phase < 0.5f ? phase : 1.0f - phase;
    return static_cast<int>(2.0f * q * static_cast<float>(frames - 1));
}

int EnemyLooks::cycleFrame(float phase, int frames)
{
    if (frames < 1)
        return 0;
    // Phase 1 would give frames itself, one past the end, and the min keeps it on the last: 4
    // frames give 2 at phase 0.6 and 3 at 1.0.
    int frame = static_cast<int>(static_cast<float>(frames) * std::clamp(phase, 0.0f, 1.0f));
    return std::min(frame, frames - 1);
}

void EnemyLooks::kick(InterpolatedVector& recoil, const Vector3& body, const Vector3& hit, float distance)
{
    Vector3 away = body - hit;
    // The length counts x and y only, and a hit at the body's own point gives no jump. Body
    // (10,0), hit (0,0) and distance 5 start the recoil at (5,0,0), with its target at zero.
    float length = std::sqrt(away.x * away.x + away.y * away.y);
    recoil.setValue(length > 0.0f ? away * (distance / length) : Vector3{});
    recoil.setTarget({});
}

// Ranges over 1 ± 1/32: 1.03125 at phase 0 and 0.96875 at phase 0.5.
float EnemyLooks::breathing(float phase) { return 1.0f + std::cos(TWO_PI * phase) / 32.0f; }

void EnemyLooks::playGroupSound(const std::string& group, const Vector3& at, float minFactor, float maxFactor)
{
    ClientScope client;
    auto* sounds = client.isActive() ? dynamic_cast<SoundGroup*>(findResource(group)) : nullptr;
    if (sounds)
        clientPlaySoundAt(sounds->pick(), at.x, at.y, at.z, minFactor, maxFactor);
}

void EnemyLooks::playSound(const std::string& name, const Vector3& at, float minFactor, float maxFactor)
{
    ClientScope client;
    if (client.isActive())
        clientPlaySoundAt(dynamic_cast<Sound*>(findResource(name)), at.x, at.y, at.z, minFactor, maxFactor);
}

void EnemyLooks::deathPuff(const Vector3& at, float speedMin, float speedMax, double lifeMin, double lifeMax,
                           UColor colour, int featherOdds, int featherKind)
{
    ClientScope client;
    GameController* gc = GameController::current();
    if (!client.isActive() || !gc || !gc->frontEffectLayer || !findResource("smoke"))
        return;
    // The lives go in as their inverses, longest life first, so 0.5 to 1 second becomes 1.0 and
    // 2.0.
    gc->frontEffectLayer->addChild(new SmokeParticleBurst(SMOKE_PARTICLES, at.x, at.y, at.z, speedMin, speedMax, 0.0f,
                                                          TWO_PI, 1.0 / lifeMax, 1.0 / lifeMin, 0.5f, 1.0f, colour));
    // The smoke is already out. A feather needs odds of 1 or more and a zero from qelRand() %
    // featherOdds, so odds of 3 give about one death in three.
    if (featherOdds < 1 || qelRand() % featherOdds != 0 || !global || global->settings.detailLevel < 1 || !findResource("feather"))
        return;
    float distance = FEATHER_DISTANCE_MIN + (FEATHER_DISTANCE_MAX - FEATHER_DISTANCE_MIN) * localFraction();
    gc->frontEffectLayer->addChild(new FallingFeather(featherKind, at.x, at.y, at.z, TWO_PI * localFraction(), distance));
}
