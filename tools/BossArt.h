#pragma once
#include "SpriteSheet.h"
#include <vector>

// The bosses and their parts. Pieces drawn "at the boss's origin" carry
// origin adjustments that place them on the body.
class BossArt {
public:
    static void superchickBody(SpriteSheet& s);
    static void superchickHead(SpriteSheet& s);
    static void superchickLimbs(SpriteSheet& s);
    static void infinichickBody(SpriteSheet& s);
    static void infinichickHead(SpriteSheet& s);
    static void infinichickLimbs(SpriteSheet& s);
    static void bosschickBody(SpriteSheet& s);
    static void bosschickHead(SpriteSheet& s);
    static void bosschickLimbs(SpriteSheet& s);
    static void crabBody(SpriteSheet& s);
    static void crabTentacle(SpriteSheet& s);
    static void crabAttachments(SpriteSheet& s);
    static void motherChips(SpriteSheet& s);
    static void motherYolk(SpriteSheet& s);
    static void motherStructureFront(SpriteSheet& s);
    static void motherStructureBack(SpriteSheet& s);
    static void motherEggWhite(SpriteSheet& s);
    static void eggCannon(SpriteSheet& s);
    static void apron(SpriteSheet& s);
    static void ironchefBody(SpriteSheet& s);
    static void ironchefArm(SpriteSheet& s);
    static void ironchefProjectiles(SpriteSheet& s);
    static void eggCity(SpriteSheet& s);
    static void appleCore(SpriteSheet& s);

    struct Chip {
        float x, y, radius;
    };
    // The hen's hull: 102 chips in four rings round the yolk, the radius of
    // chip i growing from 10 to 35 as its collision sphere does.
    static std::vector<Chip> chipLayout();
};
