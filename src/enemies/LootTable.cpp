/*
 * Rolls an enemy's loot table kind by kind. Each kind with a positive chance takes one fractional
 * draw, and a success adds count drops of that kind. Power-ups and gifts are capped for each wave,
 * while coins and one food kind draw their value separately.
 */
#include "enemies/LootTable.h"

namespace {

// The food type that each food kind makes; -1 for the kinds that are not food.
// Kind 15 draws its type from 3..6.
constexpr int FOOD_TYPE[LootTable::KINDS] = {-1, -1, 1, -1, -1, 2, -1, -1, 9, 8, 7, 3, 4, 5, 6, 3, 0};

}

void LootTable::set(float (&chances)[KINDS], int32_t (&counts)[KINDS], int kind, float probability, int count)
{
    if (kind < 0 || kind >= KINDS)
        return;
    chances[kind] = probability;
    counts[kind] = count;
}

bool LootTable::isEmpty() const
{
    for (float chance : probability)
        if (chance > 0.0f)
            return false;
    return true;
}

float LootTable::drawFraction(const std::function<int()>& rand15)
{
    // The low 16 bits are divided by 32768. A draw of 16384 gives 0.5, so a chance of 0.5 succeeds
    // for draws 0 to 16383.
    return static_cast<float>(rand15() & 0xFFFF) / 32768.0f;
}

std::vector<LootTable::Drop> LootTable::roll(const float (&chances)[KINDS], const int32_t (&counts)[KINDS],
                                             Limits limits, const std::function<int()>& rand15)
{
    std::vector<Drop> drops;
    // Power-ups and gifts share one counter, which starts from the wave's total.
    int made = limits.powerupsSpawned;
    int kind = 0;
    while (kind < KINDS) {
        if (chances[kind] <= 0.0f || drawFraction(rand15) >= chances[kind]) {
            ++kind;
            continue;
        }
        for (int i = 0; i < counts[kind]; ++i) {
            if (kind == POWERUP || kind == GIFT) {
                // With 2 players and no boss wave, the cap is 2 power-ups or 4 gifts. A boss wave
                // raises it to 20 or 40. Once the cap is reached, the remaining copies are skipped
                // without a drop.
                int limit = (kind == POWERUP ? 1 : 2) * limits.players * (limits.bBossWave ? 10 : 1);
                if (made >= limit)
                    continue;
                ++made;
                drops.push_back({kind == POWERUP ? PICKUP_POWERUP : PICKUP_GIFT, 0});
            } else if (kind == KEY) {
                drops.push_back({PICKUP_KEY, 0});
            } else if (kind == COIN_VALUE2) {
                drops.push_back({PICKUP_COIN, 2});
            } else if (kind == COIN_RANDOM) {
                // One coin in four is worth 1 and the rest are worth 0. A second, independent draw
                // raises one coin in sixteen to 2, whatever the first draw gave.
                int value = drawFraction(rand15) < 0.25f ? 1 : 0;
                if (drawFraction(rand15) < 0.0625f)
                    value = 2;
                drops.push_back({PICKUP_COIN, value});
            } else if (kind == FOOD_TYPE3TO6) {
                drops.push_back({PICKUP_FOOD, 3 + rand15() % 4});
            } else if (kind != NOTHING) {
                drops.push_back({PICKUP_FOOD, FOOD_TYPE[kind]});
            }
        }
        // A kind with a count of 0 still ends its turn here after a success. A jump from kinds 0
        // to 2 never tries NOTHING.
        kind = kind <= FOOD_TYPE1 ? KEY : kind + 1;
    }
    return drops;
}
