// The campaign: which wave class, and which of its variants, plays at each
// of the 120 places of the twelve planets.

#include "game/GameController.h"
#include "game/PlanetData.h"

namespace {

// One cell of the campaign table; the table holds these by value, and waveClassName hands out the
// className pointer, which stays valid because it points to a string literal.
struct CampaignWave {
    // The name of the wave class for this place, as returned by waveClassName.
    const char* className;
    // Picks among the forms of one class: on the fourth row WaveFeatherBelt appears with variants
    // 0, 1, 3, 4, 6 and 7, and WaveFeatherAmbush with 2 and 5, so each variant number there equals
    // the wave's column.
    int variant;
};

// One row per planet, one column per wave within the planet; the tenth is the boss.
constexpr CampaignWave CAMPAIGN[GameController::NUMPLANETS][PlanetData::WAVES_PER_PLANET] = {
    {{"WaveClassicFlag", 0}, {"WaveCircus", 0}, {"WaveSector", 0}, {"WaveEggshellIntroduction", 0},
     {"WaveOnslaught360", 0}, {"WaveVorlensNChicks", 0}, {"WaveSpiral", 0}, {"WaveVorlenRings", 0},
     {"WaveSafeBoxFirst", 0}, {"WaveBossSuperChick", 0}},
    {{"WaveClassicWobble", 0}, {"WaveBarrierIntroduction", 0}, {"WaveSwimming", 0}, {"WaveSurroundMorph", 0},
     {"WaveSweep1", 0}, {"WaveDescendingFencePairs", 0}, {"WaveClassic2x2A", 0}, {"WaveVendingMachine", 0},
     {"WaveSafeBox", 0}, {"WaveBossCrabA", 0}},
    {{"WaveClassicCircular", 0}, {"WaveUfoIntroduction", 0}, {"WaveGyroscopeMalfunction", 0},
     {"WaveRecursiveBall", 0}, {"WaveDescendingBarriers", 0}, {"WaveClassicComb", 0}, {"WaveEggshells", 0},
     {"WaveEnemyCrossing", 0}, {"WaveSafeBox", 0}, {"WaveBossMotherZuv", 0}},
    {{"WaveFeatherBelt", 0}, {"WaveFeatherBelt", 1}, {"WaveFeatherAmbush", 2}, {"WaveFeatherBelt", 3},
     {"WaveFeatherBelt", 4}, {"WaveFeatherAmbush", 5}, {"WaveFeatherBelt", 6}, {"WaveFeatherBelt", 7},
     {"WaveSafeBox", 0}, {"WaveBossInfiniChick", 0}},
    {{"WaveClassicSwoop", 0}, {"WaveBulletSpray", 0}, {"WaveFenceBarrier", 0}, {"WaveClassic2x2B", 0},
     {"WaveShootAndScoot", 0}, {"WaveVendingRows", 0}, {"WaveRecursiveSquare", 0}, {"WaveSurroundFences", 0},
     {"WaveSafeBox", 0}, {"WaveBossCrabB", 0}},
    {{"WaveClassicInterleaved", 0}, {"WaveRoulette", 0}, {"WaveSweep2", 0}, {"WaveFenceGrid", 0},
     {"WaveFortification", 0}, {"WaveSurroundFootball", 0}, {"WaveBubbleBath", 0}, {"WaveCyclone", 0},
     {"WaveSafeBox", 0}, {"WaveBossEggCity", 0}},
    {{"WaveMorraks", 0}, {"WaveMorrakFlyby", 0}, {"WaveMorrakCrossing", 0}, {"WaveMorraks", 1},
     {"WaveMorrakFlyby", 1}, {"WaveMorrakCrossing", 1}, {"WaveMorraks", 2}, {"WaveMorrakFlyby", 2},
     {"WaveMorrakCrossing", 2}, {"WaveBossMorrak", 0}},
    {{"WaveSupernova", 0}, {"WaveSupernova", 1}, {"WaveSupernova", 2}, {"WaveSupernova", 3},
     {"WaveSupernova", 4}, {"WaveSupernova", 5}, {"WaveSupernova", 6}, {"WaveSupernova", 7},
     {"WaveSupernovaSafeBox", 0}, {"WaveBossAppleCore", 0}},
    {{"WaveClassicAttack", 0}, {"WaveRecursiveBall", 1}, {"WaveClassic2x2C", 0}, {"WaveShootAndScoot", 1},
     {"WaveSweep1", 1}, {"WaveFenceGrid", 1}, {"WaveRollingBall", 0}, {"WaveSurroundMorph", 1},
     {"WaveSafeBox", 0}, {"WaveBossCrabC", 0}},
    {{"WaveDroidHorizontal", 0}, {"WaveDroidSurround", 0}, {"WaveDroidAttack", 1}, {"WaveDroidsPath", 0},
     {"WaveDroidRows", 0}, {"WaveDroidHorizontal", 1}, {"WaveDroidSurround", 1}, {"WaveDroidsPath", 1},
     {"WaveSafeBox", 0}, {"WaveBossChef", 0}},
    {{"WaveClassicWobble", 1}, {"WaveDescendingBarriers", 1}, {"WaveOverlappingSquares", 0}, {"WaveCyclone", 1},
     {"WaveDescendingFencePairs", 1}, {"WaveVorlensNChicksLate", 0}, {"WaveVendingRows", 1},
     {"WaveRecursiveSquare", 1}, {"WaveSafeBox", 1}, {"WaveBossMultiplicity", 0}},
    {{"WaveClassicInterleaved", 1}, {"WaveSurroundFootball", 1}, {"WaveRoulette", 1}, {"WaveVorlenRings", 1},
     {"WaveFortification", 1}, {"WaveVendingMachine", 1}, {"WaveSweep2", 1}, {"WaveThreeRingCircus", 0},
     {"WaveSafeBox", 2}, {"WaveBossEggCannon", 0}},
};

// Maps a flat wave index to its row and column: row = index / WAVES_PER_PLANET, column = index %
// WAVES_PER_PLANET. If WAVES_PER_PLANET is ten, as each row's ten entries match, index 23 gives
// row 2, column 3, which is {"WaveRecursiveBall", 0}.
const CampaignWave* campaignWave(int waveIndex)
{
    // Rejects a negative index, which would otherwise give a negative row or column, and any index
    // at or past GameController::WAVES, so callers get null rather than a read outside the table.
    if (waveIndex < 0 || waveIndex >= GameController::WAVES)
        return nullptr;
    return &CAMPAIGN[waveIndex / PlanetData::WAVES_PER_PLANET][waveIndex % PlanetData::WAVES_PER_PLANET];
}

}

// Returns null for an index outside the campaign, so callers must check the result before using it
// as a string.
const char* GameController::waveClassName(int waveIndex)
{
    const CampaignWave* entry = campaignWave(waveIndex);
    return entry ? entry->className : nullptr;
}

// Returns 0 for an index outside the campaign, which cannot be told apart from variant 0 here;
// waveClassName's null result is the way to detect a bad index.
int GameController::waveVariant(int waveIndex)
{
    const CampaignWave* entry = campaignWave(waveIndex);
    return entry ? entry->variant : 0;
}
