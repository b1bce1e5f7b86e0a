/*
 * Declares the static entry points that each append one picture's frames to the sprite sheet
 * passed in; the class holds no state.
 */
#pragma once
#include "SpriteSheet.h"

// Backdrops and story-scene props: star tiles, the galaxy, the world map,
// planets, suns and the scene-only pictures.
class SceneArt {
public:
    static void worldMap(SpriteSheet& s);
    static void galaxy(SpriteSheet& s);
    // Its streaks wrap vertically only.
    static void starfieldHyperspace(SpriteSheet& s);
    // This and the next three share one tile generator, differing in tint and seed.
    static void starfieldBlue(SpriteSheet& s);
    static void starfieldRed(SpriteSheet& s);
    static void starfieldGreen(SpriteSheet& s);
    static void starfieldCyan(SpriteSheet& s);
    static void spaceBurger(SpriteSheet& s);
    static void portal(SpriteSheet& s);
    static void sun(SpriteSheet& s);
    static void earth(SpriteSheet& s);
    static void eggCannonScene(SpriteSheet& s);
    static void eggCannonEgg(SpriteSheet& s);
    static void deathStar(SpriteSheet& s);
    // Draws through EnemyArt's vorlen routine.
    static void vorlenPuppet(SpriteSheet& s);
    static void crabWreck(SpriteSheet& s);
    static void planets(SpriteSheet& s);
    static void supernovaPlanet(SpriteSheet& s);
    static void eggCityFrags(SpriteSheet& s);
    static void sputnik(SpriteSheet& s);
    static void droidScene(SpriteSheet& s);
};
