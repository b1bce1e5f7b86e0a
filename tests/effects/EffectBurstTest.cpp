#include "effects/DebrisBurst.h"
#include "effects/DebrisPiece.h"
#include "effects/EffectTools.h"
#include "effects/FireTrailBurst.h"
#include "effects/FireTrailEmitter.h"
#include "effects/SmokeBurst.h"
#include "effects/SmokePuff.h"
#include "effects/Spark.h"
#include "effects/SparkBurst.h"
#include "effects/VentBurst.h"
#include "effects/VentParticle.h"
#include "engine/QelRandom.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "EffectFixture.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr double DT = 0.01;

class EffectBurstTest : public EffectFixture {
protected:
    // The burst hung in the view, as a caller adds it to a layer.
    template <class T> T& hang(T* burst)
    {
        view->addChild(burst);
        return *burst;
    }
    // Ticks the burst until it flags itself removed; its lifetime.
    static double lifeOf(QelBase& burst) { return lifetime(burst, DT, 30.0); }
    template <class T> static std::vector<T*> childrenOf(QelBase& burst)
    {
        std::vector<T*> found;
        for (BasicLink* c = burst.firstChild; c; c = c->nextSibling)
            if (auto* t = dynamic_cast<T*>(c))
                found.push_back(t);
        return found;
    }
    static int children(QelBase& burst) { return burst.countChildren(); }
};
}

// Every kind with no particles goes at its first tick.
TEST_F(EffectBurstTest, ABurstWithoutParticlesRemovesItselfAtItsFirstTick)
{
    Skin* spark = EffectTools::sprite("particleVent:0");
    const std::function<EffectBurst*()> makers[] = {
        [] { return new FireTrailBurst(nullptr, 0, 0, 0, 0, 0, 1, 100, 50, 1, 0.5f, 1.0, 0.0, 0); },
        [] { return new DebrisBurst(DebrisBurst::DEBRIS_ANY, 0, 0, 0, 0, 0, 1, 100, 50, 1, 0.5f, true, 1.0, 0.0); },
        [] { return new SmokeBurst(-3, 0, 0, 0, 10, 20, 0, 1, 1.0, 2.0, 1, 2); },
        [=] { return new SparkBurst(spark, 0, 0, 0, 0, 0, 1, 100, 200, 1, 2, 2.0); },
        [] { return new VentBurst(0, 0, 0, 0, 10, 20, 0, 1, 2.0, 0xFFFFFFFF); },
    };
    for (const auto& make : makers) {
        EffectBurst& burst = hang(make());
        EXPECT_EQ(children(burst), 0);
        burst.tick(DT, DT);
        EXPECT_TRUE(burst.bRemoved);
    }
}

// With a debris sheet each fragment carries a piece: count emitters and count
// pieces, emitter first.
TEST_F(EffectBurstTest, FireTrailBurstMakesAnEmitterAndOptionallyAPiecePerFragment)
{
    Texture* nut = DebrisBurst::pickDebrisSprite(DebrisBurst::DEBRIS_NUT);
    FireTrailBurst& plain = hang(new FireTrailBurst(nullptr, 6, 0, 0, 0, PI / 2, 1, 300, 100, 1, 0.5f, 1.0, 0.0, 3));
    EXPECT_EQ(childrenOf<FireTrailEmitter>(plain).size(), 6u);
    EXPECT_EQ(children(plain), 6);
    FireTrailBurst& withDebris = hang(new FireTrailBurst(nut, 6, 0, 0, 0, PI / 2, 1, 300, 100, 1, 0.5f, 1.0, 0.0, 3));
    EXPECT_EQ(children(withDebris), 12);
    auto emitters = childrenOf<FireTrailEmitter>(withDebris);
    auto pieces = childrenOf<DebrisPiece>(withDebris);
    ASSERT_EQ(emitters.size(), 6u);
    ASSERT_EQ(pieces.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(emitters[i]->nextSibling, pieces[i]);
        EXPECT_EQ(pieces[i]->frames, nut);
        EXPECT_TRUE(pieces[i]->bFade);
        EXPECT_DOUBLE_EQ(pieces[i]->rate, emitters[i]->rate) << "piece and emitter share the rate";
        EXPECT_FLOAT_EQ(pieces[i]->fullScale, emitters[i]->size);
        // Scheme 3: orange smoke to dark red, white flames fading out.
        EXPECT_EQ(emitters[i]->smokeStart, 0xFFFF4000u);
        EXPECT_EQ(emitters[i]->smokeEnd, 0xFFCC0000u);
        EXPECT_EQ(emitters[i]->flameEnd, 0x00FFFFFFu);
        // f lies in (0.25, 1]: rates from a quarter of the given rate up to it.
        EXPECT_GT(emitters[i]->rate, 0.25 * 1.0 + 0.75 * 0.25 - 1e-6);
        EXPECT_LE(emitters[i]->rate, 1.0);
    }
}

// The fragments' draws: f = 1 - 0.75 r^2 sets speed, size and rate together,
// a = angle + spread (r - 0.5).
TEST_F(EffectBurstTest, FireTrailEmittersFollowTheDrawsOfTheGenerator)
{
    qelSrand(99);
    FireTrailBurst& burst = hang(new FireTrailBurst(nullptr, 4, 10, 20, 0, 1.0f, 0.5f, 300, 100, 2, 1, 2.0, 0.0, 0));
    qelSrand(99);
    for (FireTrailEmitter* e : childrenOf<FireTrailEmitter>(burst)) {
        float r = float(qelRand()) / 32768.0f;
        float f = 1.0f - 0.75f * r * r;
        float a = 1.0f + 0.5f * (float(qelRand()) / 32768.0f - 0.5f);
        float speed = 100.0f + 200.0f * f;
        EXPECT_NEAR(e->velocity.x, std::cos(a) * speed, 1e-3);
        EXPECT_NEAR(e->velocity.y, std::sin(a) * speed, 1e-3);
        EXPECT_FLOAT_EQ(e->size, 2.0f - f);
        EXPECT_NEAR(e->rate, 0.5 + 1.5 * f, 1e-6);
        EXPECT_EQ(e->smokeStart, 0xFF606060u);
    }
}

TEST_F(EffectBurstTest, AnEmitterStartsAheadAlongItsPathByItsStartTime)
{
    FireTrailEmitter e(100, 50, 0, PI / 2, 200, 1, 1.0, 0.125, 0xFFFFFFFF, 0x00FFFF80, 0xFF606060, 0xFFCCCCCC);
    EXPECT_NEAR(e.position.x, 100.0f, 1e-4);
    EXPECT_NEAR(e.position.y, 50.0f + 0.125f * 200.0f, 1e-4);
    EXPECT_EQ(e.smokeGroup, e.firstChild);
    EXPECT_EQ(e.flameGroup, e.smokeGroup->nextSibling);
}

// The trail leaves a pair of puffs at the first tick and every 0.075 s after;
// the emitter ends after 1 / rate s and goes when its last puffs have gone
// (smoke lives 1 / rate s).
TEST_F(EffectBurstTest, AnEmitterLeavesPuffsAndLivesUntilTheLastHasGone)
{
    auto* e = new FireTrailEmitter(0, 0, 0, PI / 2, 100, 1, 2.0, 0.0, 0xFFFFFFFF, 0x00FFFF80, 0xFF606060,
                                   0xFFCCCCCC);
    view->addChild(e);
    e->tick(DT, DT);
    EXPECT_EQ(e->smokeGroup->countChildren(), 1);
    EXPECT_EQ(e->flameGroup->countChildren(), 1);
    BasicLink* firstFlame = e->flameGroup->firstChild;
    run(*e, DT, 0.1, DT);
    EXPECT_EQ(e->smokeGroup->countChildren(), 2);
    EXPECT_EQ(e->flameGroup->lastChild, firstFlame) << "each new flame goes under the older ones";
    double life = lifetime(*e, DT, 5.0) + 0.1;
    EXPECT_GT(life, 0.9);
    EXPECT_LT(life, 1.1);
}

// Debris: the same draw sets speed and scale; with bFade a piece shrinks away
// by 1.5 / fadeRate s, fadeRate between rate and 1.5 rate.
TEST_F(EffectBurstTest, DebrisBurstPiecesLiveUntilTheyHaveShrunkAway)
{
    DebrisBurst& burst = hang(new DebrisBurst(DebrisBurst::DEBRIS_GLASS, 8, 0, 0, 0, PI / 2, 0.5f, 80, 40, 2.0f, 1.0f,
                                              true, 1.0, 0.0));
    auto pieces = childrenOf<DebrisPiece>(burst);
    ASSERT_EQ(pieces.size(), 8u);
    for (DebrisPiece* p : pieces) {
        float speed = std::sqrt(p->velocity.x * p->velocity.x + p->velocity.y * p->velocity.y);
        float u = (speed - 40.0f) / 40.0f;
        EXPECT_NEAR(p->fullScale, 2.0f - u, 1e-4) << "size and speed go together";
        EXPECT_GE(p->fadeRate, 1.0);
        EXPECT_LE(p->fadeRate, 1.5);
        EXPECT_EQ(p->frames, EffectTools::sheet("debrisGlass"));
    }
    double life = lifeOf(burst);
    EXPECT_GT(life, 1.0 - 1e-9);
    EXPECT_LE(life, 1.5 + 2 * DT);
}

// Without bFade a piece lives until it has fallen out of the visible area.
TEST_F(EffectBurstTest, DebrisWithoutFadeFallsUntilItLeavesTheScreen)
{
    DebrisBurst& burst =
        hang(new DebrisBurst(DebrisBurst::DEBRIS_NUT, 1, 0, 0, 0, PI / 2, 0, 256, 256, 1, 1, false, 1.0, 0.0));
    // Up 128 units in 1 s, back at 0 after 2 s, and past -300 (the screen's
    // bottom edge) after about 2.83 s.
    run(burst, 0.0, 2.5, DT);
    EXPECT_FALSE(burst.bRemoved);
    ASSERT_EQ(children(burst), 1);
    double life = lifeOf(burst) + 2.5;
    EXPECT_GT(life, 2.8);
    EXPECT_LT(life, 3.0);
}

TEST_F(EffectBurstTest, DebrisKindsPickTheirImages)
{
    const struct {
        int kind;
        std::vector<const char*> images;
    } cases[] = {
        {0, {"debrisNut"}},
        {1, {"debrisScrew"}},
        {2, {"debrisPanel"}},
        {3, {"debrisGlass"}},
        {4, {"debrisGlass2"}},
        {5, {"debrisEggshell"}},
        {6, {"debrisNut", "debrisScrew", "debrisPanel"}},
        {7, {"debrisGlass", "debrisGlass2"}},
        {8, {"debrisNut", "debrisScrew", "debrisPanel", "debrisGlass", "debrisGlass2", "debrisEggshell"}},
        {42, {"debrisNut"}},
    };
    for (const auto& c : cases) {
        std::vector<bool> seen(c.images.size(), false);
        for (int i = 0; i < 200; ++i) {
            Texture* t = DebrisBurst::pickDebrisSprite(c.kind);
            bool known = false;
            for (size_t k = 0; k < c.images.size(); ++k)
                if (t == EffectTools::sheet(c.images[k]))
                    seen[k] = known = true;
            ASSERT_TRUE(known) << "kind " << c.kind;
        }
        for (size_t k = 0; k < c.images.size(); ++k)
            EXPECT_TRUE(seen[k]) << "kind " << c.kind << " never gave " << c.images[k];
    }
}

// Smoke puffs live 1 / rate s each; the burst ends with its longest-lived puff.
TEST_F(EffectBurstTest, SmokeBurstLivesAsLongAsItsSlowestPuff)
{
    qelSrand(5);
    SmokeBurst& burst = hang(new SmokeBurst(10, 0, 0, 0, 20, 40, 0, PI, 2.0, 4.0, 1, 2));
    auto puffs = childrenOf<SmokePuff>(burst);
    ASSERT_EQ(puffs.size(), 10u);
    double slowest = 0.0;
    for (SmokePuff* p : puffs) {
        EXPECT_GE(p->rate, 2.0);
        EXPECT_LE(p->rate, 4.0);
        float d = p->end.distance(p->start);
        EXPECT_GE(d, 20.0f - 1e-3f);
        EXPECT_LE(d, 40.0f + 1e-3f);
        slowest = std::max(slowest, 1.0 / p->rate);
    }
    double life = lifeOf(burst);
    EXPECT_NEAR(life, slowest, 2 * DT);
}

// Yellow to red in the first quarter of the life, red to dark grey after;
// stretched six times along the flight at first, round at the end.
TEST_F(EffectBurstTest, SmokePuffColourAndShapeOverItsLife)
{
    EXPECT_EQ(SmokePuff::colourAt(0.0f), 0xFFFFFF00u);
    EXPECT_EQ(SmokePuff::colourAt(0.25f), 0xFFFF0000u);
    EXPECT_EQ(SmokePuff::colourAt(1.0f), 0xFF404040u);
    SmokePuff puff(0, 0, 0, 100, 0, 1.0, 2.0f, EffectTools::sheet("smoke"));
    EXPECT_FLOAT_EQ(puff.scale.x, 12.0f);
    puff.tick(0.5, 0.5);
    EXPECT_FLOAT_EQ(puff.scale.x, 7.0f);
    EXPECT_FLOAT_EQ(puff.position.x, 75.0f) << "decelerating: 1 - (1 - u)^2";
    puff.tick(1.0, 0.5);
    EXPECT_FLOAT_EQ(puff.scale.x, 2.0f);
    EXPECT_FALSE(puff.bRemoved);
    puff.tick(1.01, 0.01);
    EXPECT_TRUE(puff.bRemoved);
}

// A fan narrower than a full turn pushes its sparks π/8 away from straight
// down; a full turn leaves every angle as drawn. Rates run from rate to half of it.
TEST_F(EffectBurstTest, SparkBurstAnglesAndLifetimes)
{
    Skin* sprite = EffectTools::sprite("particleVent:0");
    for (float spread : {PI / 2, 2 * PI}) {
        qelSrand(321);
        SparkBurst& burst = hang(new SparkBurst(sprite, 12, 0, 0, 0, 1.5f * PI, spread, 100, 300, 1, 3, 4.0));
        qelSrand(321);
        double longest = 0.0;
        for (Spark* s : childrenOf<Spark>(burst)) {
            float drawn = 1.5f * PI - spread / 2 + spread * (float(qelRand()) / 32768.0f);
            float r = float(qelRand()) / 32768.0f;
            float w = r * r;
            if (spread < 2 * PI)
                EXPECT_NEAR(std::fabs(s->rotation.z - drawn), PI / 8, 1e-5) << "spread " << spread;
            else
                EXPECT_FLOAT_EQ(s->rotation.z, drawn);
            EXPECT_NEAR(s->speed, 100.0f + 200.0f * w, 1e-3);
            EXPECT_NEAR(s->rate, 4.0 - 2.0 * w, 1e-6);
            EXPECT_FLOAT_EQ(s->streakLength, std::min(s->speed * 0.5f, 50.0f));
            longest = std::max(longest, 1.0 / s->rate);
        }
        EXPECT_NEAR(lifeOf(burst), longest, 2 * DT);
    }
}

// Vent particles live 1 / rate s, are shorter towards the edges of a fan and
// shrink away on a widening circle.
TEST_F(EffectBurstTest, VentBurstParticles)
{
    VentBurst& burst = hang(new VentBurst(16, 0, 0, 0, 50, 50, PI / 2, PI, 2.0, 0xFF80FF80));
    auto particles = childrenOf<VentParticle>(burst);
    ASSERT_EQ(particles.size(), 16u);
    for (VentParticle* p : particles) {
        EXPECT_EQ(p->color, 0xFF80FF80u);
        float d = p->end.distance(p->start);
        float a = std::atan2(p->end.y, p->end.x);
        EXPECT_NEAR(d, 50.0f * std::cos((a - PI / 2) / (PI / 2) * PI / 2), 1e-2) << "shorter to the edges";
    }
    run(burst, 0.0, 0.25, DT);
    EXPECT_NEAR(particles[0]->scale.x, 0.75f, 0.02f);
    EXPECT_NEAR(lifeOf(burst) + 0.25, 0.5, 2 * DT);
}
