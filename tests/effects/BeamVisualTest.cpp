/*
 * Checks beam and arc effects. Each one gets a reference sprite from EffectTools, a length and
 * some ticks, and the test then reads its knot data, vertex buffer and texture coordinates against
 * hand-worked values. In an arc's buffer, knot i gives vertices 2i and 2i+1, above and below its
 * centre line by half the reference quad's height. x runs from +length/2 at knot 0 to -length/2 at
 * the last knot. Further tests cover the lightning, plasma, crazy and laser beam visuals and the
 * attached beam and cone warnings.
 */
#include "effects/AttachedBeam.h"
#include "effects/AttachedCone.h"
#include "effects/CrazyBeamVisual.h"
#include "effects/EffectFixture.h"
#include "effects/EffectTools.h"
#include "effects/ElectricityArcSkin.h"
#include "effects/LaserVisual.h"
#include "effects/LightningVisual.h"
#include "effects/PlasmaVisual.h"
#include "effects/ScrollingBeamQuad.h"
#include "player/PathRibbon.h"
#include "render/TaperQuad.h"
#include "render/Texture.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

class BeamVisualTest : public EffectFixture {
protected:
    // The reference quad gives the strip's thickness and u range, so it is set here before any
    // setLength or tick.
    std::unique_ptr<ElectricityArcSkin> arc(int mode, int knots)
    {
        auto skin = std::make_unique<ElectricityArcSkin>(mode, knots);
        skin->setRefQuad(EffectTools::sprite("lightning:0"));
        return skin;
    }
    static const Vertex& vertex(const Skin& skin, int i) { return skin.vertexBuffer.vertexData[size_t(i)]; }
};

TEST_F(BeamVisualTest, ArcKnotsAreLimitedToThirtyTwo)
{
    // 33 knots makes construction exit the process with code 255 and a knot-limit message.
    // EXPECT_EXIT runs this in a separate process.
    EXPECT_EXIT(ElectricityArcSkin(0, 33), ::testing::ExitedWithCode(255), "numKnots<=MAXKNOTS");
    auto full = arc(ElectricityArcSkin::MODE_JITTER, 32);
    full->setLength(300, 1, 0);
    full->tick(0.1, 0.1);
    // 32 knots, two vertices each.
    EXPECT_EQ(full->vertexBuffer.vertices, 64);
}

// Lengths at or below zero collapse the arc onto its position.
TEST_F(BeamVisualTest, ArcOfNoLengthCollapses)
{
    // For zero and negative lengths alike, the width becomes 0. All 16 vertices of the 8 knots lie
    // at x 0, half a reference height above or below the centre.
    for (float length : {0.0f, -50.0f}) {
        auto skin = arc(ElectricityArcSkin::MODE_JITTER, 8);
        skin->setLength(length, 1, 1);
        skin->tick(0.1, 0.1);
        EXPECT_EQ(skin->width, 0.0f);
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(vertex(*skin, i).x, 0.0f) << length;
            EXPECT_NEAR(std::fabs(vertex(*skin, i).y), skin->refQuad->height / 2, 1e-4) << length;
        }
    }
}

// Straight, the arc is a strip that sags by length/8 x sag in the middle;
// as a wave every knot moves on a sine travelling at 4 pi rad/s; jittering,
// each knot circles at its own speed of 2 pi to 8 pi rad/s either way.
TEST_F(BeamVisualTest, ArcModesShapeTheStrip)
{
    const int n = 9;
    auto straight = arc(ElectricityArcSkin::MODE_STRAIGHT, n);
    straight->setLength(400, 1, 0.5f);
    straight->tick(0.1, 0.1);
    float h = straight->refQuad->height;
    for (int i = 0; i < n; ++i) {
        float f = float(i) / float(n - 1);
        // The straight sag is sin(pi f) x -(length/8) x sag. For the middle knot of 9, f is 0.5
        // and the sag is -400 x 0.125 x 0.5 = -25.
        float baseY = std::sin(PI * f) * (-400 * 0.125f * 0.5f);
        EXPECT_NEAR(vertex(*straight, 2 * i).x, 200 - 400 * f, 1e-3);
        EXPECT_NEAR(vertex(*straight, 2 * i).y, baseY + h / 2, 1e-3);
        EXPECT_NEAR(vertex(*straight, 2 * i + 1).y, baseY - h / 2, 1e-3);
    }
    EXPECT_NEAR(straight->knots[4].baseY, -25.0f, 1e-4);

    auto wave = arc(ElectricityArcSkin::MODE_WAVE, n);
    wave->setLength(400, 1, 0);
    wave->tick(0.125, 0.125);
    for (int i = 0; i < n; ++i) {
        float f = float(i) / float(n - 1);
        // The wave amplitude is length/n x sin(pi f), zero at both ends. The phase is 2 pi f + 4
        // pi t, so knot 0 has a phase of pi/2 at t 0.125.
        float amplitude = 400.0f / n * std::sin(PI * f);
        float phase = 2 * PI * f + 4 * PI * 0.125f;
        EXPECT_NEAR(wave->knots[i].phase, phase, 1e-4);
        EXPECT_NEAR(vertex(*wave, 2 * i).y, std::sin(phase) * amplitude + h / 2, 1e-3);
        EXPECT_NEAR(vertex(*wave, 2 * i).x, 200 - 400 * f, 1e-3) << "only jitter moves along the arc";
    }

    auto jitter = arc(ElectricityArcSkin::MODE_JITTER, n);
    jitter->setLength(400, 1, 0);
    for (int i = 0; i < n; ++i) {
        const ElectricityArcSkin::Knot& k = jitter->knots[i];
        EXPECT_GE(std::fabs(k.phaseSpeed), 2 * PI - 1e-4);
        EXPECT_LE(std::fabs(k.phaseSpeed), 8 * PI + 1e-4);
        // A jittering knot's amplitude is at most a quarter of the wave amplitude at the same
        // knot.
        EXPECT_LE(k.amplitude, 400.0f / n * std::sin(PI * float(i) / float(n - 1)) * 0.25f + 1e-4);
    }
}

// The image repeats once per reference width, ending on the reference's left u.
TEST_F(BeamVisualTest, ArcTextureRepeatsAlongItsLength)
{
    auto skin = arc(ElectricityArcSkin::MODE_STRAIGHT, 5);
    const Quad& ref = *skin->refQuad;
    // Over three reference widths, the u coordinate falls from uLeft plus three spans at knot 0 to
    // uLeft at knot 4.
    skin->setLength(3 * ref.width, 1, 0);
    skin->textureShift = 0.25f;
    skin->tick(0.0, 0.0);
    EXPECT_NEAR(skin->knots[0].u, ref.uLeft + 3 * (ref.uRight - ref.uLeft), 1e-5);
    EXPECT_NEAR(skin->knots[4].u, ref.uLeft, 1e-5);
    // Vertex 9 lies below knot 4. The 0.25 texture shift is added to its u.
    EXPECT_NEAR(vertex(*skin, 9).u, ref.uLeft + 0.25f, 1e-5);
}

TEST_F(BeamVisualTest, SteadyBeamsWidenWithLength)
{
    struct Case {
        float length;
        float widthFactor;
    };
    // The width factor rises by 0.25 per 256 of length from 0.75 at length zero. Lightning and
    // plasma behave the same.
    const Case cases[] = {{256, 1.0f}, {512, 1.25f}, {0, 0.75f}};
    LightningVisual lightning;
    PlasmaVisual plasma;
    for (const Case& c : cases) {
        lightning.setBeam(c.length, 0, false);
        plasma.setBeam(c.length, 0, false);
        EXPECT_FLOAT_EQ(lightning.arc->widthFactor, c.widthFactor);
        EXPECT_FLOAT_EQ(plasma.arc->widthFactor, c.widthFactor);
        EXPECT_FLOAT_EQ(lightning.arc->hotspot.x, -c.length / 2) << "the beam starts at the position";
    }
    // The last argument picks the noisy texture sheet when true and the smooth one when false.
    plasma.setBeam(100, 0, true);
    EXPECT_EQ(plasma.arc->pTexture, EffectTools::sheet("plasmaNoise"));
    plasma.setBeam(100, 0, false);
    EXPECT_EQ(plasma.arc->pTexture, EffectTools::sheet("plasmaSmooth"));
    plasma.tick(0.75, 0.1);
    EXPECT_FLOAT_EQ(plasma.arc->textureShift, -0.5f);
    plasma.bHidden = true;
    plasma.tick(0.8, 0.05);
    // The texture shift of -0.5 set by the tick at 0.75 is left as it is by the tick of a hidden
    // beam.
    EXPECT_FLOAT_EQ(plasma.arc->textureShift, -0.5f) << "a hidden beam stands still";
}

TEST_F(BeamVisualTest, CrazyBeamTangentsShortenForLongBeams)
{
    struct Case {
        float length;
        float tangent;
    };
    // The tangent's share of the length drops for long beams: 93.75 is 0.3125 of 300, while 75 and
    // 150 are an eighth of 600 and 1200.
    const Case cases[] = {{0, 0}, {300, 93.75f}, {600, 75}, {1200, 150}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CrazyBeamVisual::tangentLength(c.length), c.tangent) << c.length;
}

// However the angles wander, the beam starts at its position heading along it
// and ends within a quarter turn of straight ahead at its length.
TEST_F(BeamVisualTest, CrazyBeamWandersWithinItsBounds)
{
    CrazyBeamVisual beam;
    EXPECT_EQ(beam.ribbon->segments, 32);
    for (int i = 1; i <= 300; ++i) {
        beam.tick(i * 0.02, 0.02);
        // The path is laid out again after every tick, so each of the 300 frames checks a fresh
        // wander of the angles.
        beam.setBeam(400, 0, false);
        float heading = 0.0f;
        Vector3 end = beam.path.evaluate(beam.path.totalLength, &heading);
        EXPECT_NEAR(end.x, 400.0f, 1e-2);
        EXPECT_LE(std::fabs(heading), PI / 4 + 1e-3);
        const Vertex& first = vertex(*beam.ribbon, 0);
        EXPECT_NEAR(first.y, beam.ribbon->refQuad->height * 0.5f * 0.5f, 1e-3) << "thin at the start";
    }
    beam.tick(6.1, 0.1);
    EXPECT_NEAR(beam.ribbon->uScroll, -0.4f, 1e-4) << "four texture lengths a second";
    // The detail level is read when a beam is built, so only a beam built afterwards gets 16
    // segments instead of 32.
    global->settings.detailLevel = 0;
    EXPECT_EQ(CrazyBeamVisual().ribbon->segments, 16);
}

TEST_F(BeamVisualTest, LaserFlashFadesOutInATenthOfASecondTwice)
{
    auto* laser = new LaserVisual(10, 20, 0, 200, PI / 2, 1);
    view->addChild(laser);
    EXPECT_FLOAT_EQ(laser->scrollRate, 1.0f);
    EXPECT_NEAR(laser->endFlare->position.x, 10.0f, 1e-3);
    // A length of 200 at an angle of pi/2 from (10, 20) puts the end flare at (10, 220).
    EXPECT_NEAR(laser->endFlare->position.y, 220.0f, 1e-3);
    EXPECT_FLOAT_EQ(laser->strip->width, 200.0f);
    struct Case {
        double t;
        int alpha;
    };
    // Each tick passes one step past the case time. Alpha falls from 255 to 191 after a tenth of a
    // second and reaches 0 after two tenths, when the laser is removed.
    const Case cases[] = {{0.0, 255}, {0.1, 191}, {0.2, 0}};
    float u = vertex(*laser->strip, 0).u;
    double now = 0.0;
    for (const Case& c : cases) {
        laser->tick(c.t + 0.1, 0.1);
        now = c.t;
        EXPECT_EQ(alphaOf(laser->color), c.alpha) << now;
        EXPECT_EQ(laser->bRemoved, c.alpha == 0);
    }
    // The u coordinate has moved back by 3 x 0.1 x 0.5 = 0.15 over the three ticks of 0.1 s.
    EXPECT_NEAR(vertex(*laser->strip, 0).u, u - 3 * 0.1f * 0.5f, 1e-5) << "the texture scrolls";
}

TEST_F(BeamVisualTest, AttachedVisualsLiveWithTheirTargetOrLifetime)
{
    struct Case {
        const char* name;
        double lifetime;
        bool bAttach;
        bool bTargetDies;
        // endsAfter 0 means the visual must outlive the 10 s loop. Otherwise it is the time of its
        // removal, to within one 0.01 s step.
        double endsAfter; // 0: still there after 10 s
    };
    const Case cases[] = {
        {"free beam", 0.0, false, false, 0.0},
        {"timed beam", 0.5, false, false, 0.5},
        {"target dies", 0.0, true, true, 1.0},
        {"target lives", 0.0, true, false, 0.0},
        {"timed, target lives", 2.0, true, false, 2.0},
    };
    Quad* ref = EffectTools::sprite("flareSmall:0");
    for (const Case& c : cases) {
        // Each case is run once with a beam and once with a cone.
        for (int cone = 0; cone < 2; ++cone) {
            AttachedVisual* visual = cone ? static_cast<AttachedVisual*>(new AttachedCone(ref, 100, 0.3f))
                                          : new AttachedBeam(ref, 1.0f);
            view->addChild(visual);
            visual->lifetime = c.lifetime;
            auto* target = new QelBase;
            view->addChild(target);
            if (c.bAttach)
                visual->attachTo(target);
            double t = 0.0;
            while (!visual->bRemoved && t < 10.0) {
                t += 0.01;
                // The 0.005 window picks out the single step where t is about 1.0. Float sums make
                // an exact comparison unsafe.
                if (c.bTargetDies && std::fabs(t - 1.0) < 0.005)
                    target->destroy();
                visual->tick(t, 0.01);
            }
            if (c.endsAfter == 0.0)
                EXPECT_FALSE(visual->bRemoved) << c.name;
            else
                EXPECT_NEAR(t, c.endsAfter, 0.011) << c.name;
            visual->destroy();
            // A target that died in the loop has already been destroyed and is not destroyed a
            // second time.
            if (!c.bTargetDies)
                target->destroy();
        }
    }
}

TEST_F(BeamVisualTest, WarningShapesRunFromTheirPosition)
{
    Quad* ref = EffectTools::sprite("flareSmall:0");
    AttachedBeam beam(ref, 2.0f);
    beam.setLength(300);
    // A hotspot of -150 for a length of 300 makes the beam start at its position.
    EXPECT_FLOAT_EQ(beam.beam->hotspot.x, -150.0f);
    float textureWidth = float(ref->pTexture->width);
    // The u coordinate spans length / texture width: one texel per unit of length.
    EXPECT_NEAR(vertex(*beam.beam, 1).u - vertex(*beam.beam, 0).u, 300 / textureWidth, 1e-4);
    float u = vertex(*beam.beam, 0).u;
    beam.tick(0.25, 0.25);
    // The texture scrolls by 0.5 in u in 0.25 s.
    EXPECT_NEAR(vertex(*beam.beam, 0).u, u + 0.5f, 1e-5);

    AttachedCone cone(ref, 200, PI / 6);
    EXPECT_EQ(cone.cone->segments, 16);
    // The cone has 16 segments, and vertex 31 is its last. The far end spreads half of 200 sin 30
    // degrees = 50 either side, and the start closes to a point.
    EXPECT_NEAR(vertex(*cone.cone, 0).y, 50.0f, 1e-3) << "half of 200 sin 30 degrees at the far end";
    EXPECT_NEAR(vertex(*cone.cone, 31).y, 0.0f, 1e-4) << "a point at the start";
    EXPECT_FLOAT_EQ(cone.cone->hotspot.x, -100.0f);
}
