#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// An enemy's loot: for each of the 17 kinds the chance that it drops and how
// many pickups a drop makes. The roll turns the table into the pickups to make;
// it runs on the server only, at the enemy's death.
class LootTable {
public:
    static constexpr int KINDS = 17;
    enum Kind {
        POWERUP,
        GIFT,
        FOOD_TYPE1,
        NOTHING,
        KEY,
        FOOD_TYPE2,
        COIN_VALUE2,
        COIN_RANDOM,
        FOOD_TYPE9,
        FOOD_TYPE8,
        FOOD_TYPE7,
        FOOD_TYPE3,
        FOOD_TYPE4,
        FOOD_TYPE5,
        FOOD_TYPE6,
        FOOD_TYPE3TO6,
        FOOD_TYPE0,
    };
    // What the pickup made is.
    enum Pickup { PICKUP_POWERUP, PICKUP_GIFT, PICKUP_FOOD, PICKUP_KEY, PICKUP_COIN };

    struct Drop {
        Pickup pickup;
        // The food type or the coin value; 0 for the others.
        int value;
    };
    // What the roll needs of the running wave.
    struct Limits {
        int players = 1;
        bool bBossWave = false;
        // Power-ups and gifts made in the wave so far; the roll adds its own.
        int powerupsSpawned = 0;
    };

    // Ignores a kind outside 0..16.
    void set(int kind, float probability, int count) { set(this->probability, this->count, kind, probability, count); }
    static void set(float (&chances)[KINDS], int32_t (&counts)[KINDS], int kind, float probability, int count);
    bool isEmpty() const;

    // A draw from the program's 15-bit generator as a fraction: always below 1,
    // so a chance of 1.0 always succeeds.
    static float drawFraction(const std::function<int()>& rand15);
    // The pickups of one roll, in the order they are made. A success at power-up,
    // gift or food type 1 goes on with the key, so those three exclude each other.
    std::vector<Drop> roll(Limits limits, const std::function<int()>& rand15) const
    {
        return roll(probability, count, limits, rand15);
    }
    // The same roll over an enemy's own chance and count fields.
    static std::vector<Drop> roll(const float (&chances)[KINDS], const int32_t (&counts)[KINDS], Limits limits,
                                  const std::function<int()>& rand15);

    float probability[KINDS] = {};
    int32_t count[KINDS] = {};
};
