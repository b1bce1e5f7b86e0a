/*
 * Declares the drawing routines for the ordinary enemies and their shots. Each sheet routine takes
 * a SpriteSheet to fill. drawVorlen and drawChick instead draw one figure straight onto a Canvas
 * from flap and scale values, so scenes and bosses can reuse the same figure. The header states no
 * call order between the routines.
 */
#pragma once
#include "SpriteSheet.h"

// The ordinary enemies and their shots. Creatures stand upright (head up),
// sizes follow their collision volumes.
class EnemyArt {
public:
    static void egg(SpriteSheet& s);
    static void eggBreak(SpriteSheet& s);
    static void chick(SpriteSheet& s);
    static void vorlenFace(SpriteSheet& s);
    static void vorlenWings(SpriteSheet& s);
    static void vorlenBodyStripes(SpriteSheet& s);
    static void vorlenBodyLeotard(SpriteSheet& s);
    static void vorlenBodyMetal(SpriteSheet& s);
    static void vorlenLaunch(SpriteSheet& s);
    static void astronaut(SpriteSheet& s);
    static void ufoSaucer(SpriteSheet& s);
    static void ufoPilot(SpriteSheet& s);
    static void eggShell(SpriteSheet& s);
    static void fenceEndpoint(SpriteSheet& s);
    static void barrier(SpriteSheet& s);
    static void barrierApplecore(SpriteSheet& s);
    static void droidHead(SpriteSheet& s);
    static void droidEngine(SpriteSheet& s);
    static void featherLarge(SpriteSheet& s);
    static void supernovaRocks(SpriteSheet& s);
    static void bubble(SpriteSheet& s);
    static void football(SpriteSheet& s);
    static void safebox(SpriteSheet& s);
    static void bomb(SpriteSheet& s);
    static void morrakAliens(SpriteSheet& s);
    static void morrakBoss(SpriteSheet& s);
    static void morrakBullet(SpriteSheet& s);
    static void morrakSquare(SpriteSheet& s);

    // Shared with the scenes and bosses.
    static void drawVorlen(Canvas& c, float flap, float hue, float lookX, float lookY, float scale);
    // colour defaults to 0xFFD83A when a caller leaves it out. Because the parameter is passed by
    // value, its const only stops the body from changing its own copy.
    static void drawChick(Canvas& c, float flap, float scale, const unsigned colour = 0xFFD83A);
};
