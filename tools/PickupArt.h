#pragma once
#include "SpriteSheet.h"

// Pickups: gifts, power-up atoms, coins, keys and food.
class PickupArt {
public:
    static void giftBox(SpriteSheet& s);
    static void giftBow(SpriteSheet& s);
    static void atom(SpriteSheet& s);
    static void coin(SpriteSheet& s);
    static void key(SpriteSheet& s);
    static void food(SpriteSheet& s);
};
