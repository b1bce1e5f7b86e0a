/*
 * Resets and merges Statistics, whose MaskedInt counters are read and written through get, set and
 * add. merge adds another Statistics into this one. The counters in ADDED, the flight time, the
 * plain counters and the totals are summed. The score carries into scoreBillions, hit points and
 * damage are halved together once they pass a billion, and largestMultikill keeps the larger
 * value.
 */
#include "app/Statistics.h"
#include <initializer_list>

namespace {
constexpr int32_t BILLION = 1000000000;

// The masked counters that merge by adding: from shots fired to enemies killed.
constexpr MaskedInt Statistics::* ADDED[] = {
    &Statistics::missionsFlown, &Statistics::missionsCompleted, &Statistics::wavesFlown, &Statistics::shotsFired,
    &Statistics::shotsImpacted, &Statistics::satelliteShotsFired, &Statistics::missilesUsed, &Statistics::livesLost,
    &Statistics::powerupsSpawned, &Statistics::powerupsCollected, &Statistics::foodSpawned,
    &Statistics::foodCollected, &Statistics::coinsSpawned, &Statistics::coinsCollected, &Statistics::keysAvailable,
    &Statistics::keysSpawned, &Statistics::keysCollected, &Statistics::enemiesSpawned, &Statistics::enemiesKilled,
};
}

void Statistics::reset()
{
    for (MaskedInt Statistics::*m : ADDED)
        (this->*m).set(0);
    for (MaskedInt* m : {&score, &scoreBillions, &hitPointsSpawned, &damageDealt, &largestMultikill})
        m->set(0);
    flightTime = 0.0;
    for (int32_t& c : counters)
        c = 0;
    reserved244 = 0;
    total248 = total256 = 0.0;
}

void Statistics::merge(const Statistics& other)
{
    score.add(other.score.get());
    scoreBillions.add(other.scoreBillions.get());
    // Only one billion is carried per merge. For example, 900,000,000 plus 300,000,000 gives
    // 1,200,000,000, which becomes 200,000,000 and one more billion.
    if (score.get() > BILLION) {
        score.add(-BILLION);
        scoreBillions.add(1);
    }
    for (MaskedInt Statistics::*m : ADDED)
        (this->*m).add((other.*m).get());
    flightTime += other.flightTime;
    hitPointsSpawned.add(other.hitPointsSpawned.get());
    damageDealt.add(other.damageDealt.get());
    // Both values are halved together, so their ratio stays nearly the same while hitPointsSpawned
    // drops back below the limit.
    if (hitPointsSpawned.get() > BILLION) {
        hitPointsSpawned.set(hitPointsSpawned.get() / 2);
        damageDealt.set(damageDealt.get() / 2);
    }
    if (other.largestMultikill.get() > largestMultikill.get())
        largestMultikill.set(other.largestMultikill.get());
    for (int i = 0; i < 11; ++i)
        counters[i] += other.counters[i];
    total248 += other.total248;
    total256 += other.total256;
}
