/*
 * Declares a class with only static functions, each taking a SpriteSheet by reference and
 * returning nothing, so anything a function produces reaches the caller only through that sheet.
 * The class declares no fields, so these functions share no state through it, and the header
 * imposes no call order.
 */
#pragma once
#include "SpriteSheet.h"

// Particles, flares, rings, sparks and debris.
class EffectArt {
public:
    // Called without an instance, as EffectArt::circleBlur(sheet); every function below has this
    // same one-sheet signature.
    static void circleBlur(SpriteSheet& s);
    static void smoke(SpriteSheet& s);
    static void explosion(SpriteSheet& s);
    static void corona1(SpriteSheet& s);
    static void corona2(SpriteSheet& s);
    static void lightShard(SpriteSheet& s);
    static void ringA(SpriteSheet& s);
    static void ringB(SpriteSheet& s);
    static void ringC(SpriteSheet& s);
    static void glint(SpriteSheet& s);
    static void warningStrip(SpriteSheet& s);
    static void featherSpin(SpriteSheet& s);
    static void particleVent(SpriteSheet& s);
    static void sparkB(SpriteSheet& s);
    static void particleExhaust(SpriteSheet& s);
    static void energyPull(SpriteSheet& s);
    static void energyArc(SpriteSheet& s);
    static void spark(SpriteSheet& s);
    static void warningBeam(SpriteSheet& s);
    static void flareBig(SpriteSheet& s);
    static void flareSmall(SpriteSheet& s);
    static void flare4(SpriteSheet& s);
    static void flareMy(SpriteSheet& s);
    static void debrisPanel(SpriteSheet& s);
    static void debrisScrew(SpriteSheet& s);
    static void debrisNut(SpriteSheet& s);
    static void debrisGlass(SpriteSheet& s);
    static void debrisGlass2(SpriteSheet& s);
    static void debrisEggshell(SpriteSheet& s);
};
