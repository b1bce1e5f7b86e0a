/*
 * Builds a burst of Spark children fanned round an angle, each with its own launch angle, speed,
 * thickness and rate. A single weight per spark ties those three values together, so a spark's
 * speed, thickness and lifetime always move in step.
 */
#include "effects/SparkBurst.h"
#include "effects/EffectTools.h"
#include "effects/Spark.h"
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

SparkBurst::SparkBurst(Skin* sprite, int count, float x, float y, float z, float angle, float spread,
                       float speedA, float speedB, float thicknessA, float thicknessB, double rate)
{
    for (int i = 0; i < count; ++i) {
        // The launch angle runs from angle - spread/2 at an r() of 0 to angle + spread/2 at an r()
        // of 1.
        float a = angle - spread / 2.0f + spread * EffectTools::r();
        // A fan narrower than a full turn nudges lower-half angles by π/8 away from 3π/2, so no
        // spark leaves straight down.
        if (spread < 2.0f * PI) {
            if (a > 1.5f * PI)
                a += PI / 8.0f;
            else if (a > PI)
                a -= PI / 8.0f;
        }
        float r = EffectTools::r();
        // Squaring the r() value pulls most weights towards 0, so the A values are common and the
        // B values rare. For example, an r() of 0.5 gives a weight of 0.25, a speed a quarter of
        // the way to speedB and a rate of 0.875 × rate.
        float w = r * r;
        addChild(new Spark(sprite, x, y, z, a, speedA + w * (speedB - speedA),
                           thicknessA + w * (thicknessB - thicknessA), rate + w * (0.5 * rate - rate)));
    }
}
