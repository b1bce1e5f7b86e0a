#include "app/Statistics.h"
#include <initializer_list>

namespace {
constexpr int32_t BILLION = 1000000000;

// The masked counters that merge by adding: from shots fired to enemies killed.
constexpr MaskedInt Statistics::* ADDED[] = {
    &Statistics::missionsFlown, &Statistics::missionsCompleted, &Statistics::counter32, &Statistics::shotsFired,
    &Statistics::shotsHit, &Statistics::counter64, &Statistics::missilesFired, &Statistics::livesLost,
    &Statistics::powerupsOffered, &Statistics::powerupsCollected, &Statistics::foodOffered,
    &Statistics::foodCollected, &Statistics::coinsOffered, &Statistics::coinsCollected, &Statistics::counter136,
    &Statistics::counter144, &Statistics::keysCollected, &Statistics::enemiesMet, &Statistics::enemiesKilled,
};
}

void Statistics::reset()
{
    for (MaskedInt Statistics::*m : ADDED)
        (this->*m).set(0);
    for (MaskedInt* m : {&scoreUnits, &scoreBillions, &ratioFirst, &ratioSecond, &bestValue})
        m->set(0);
    flightTime = 0.0;
    for (int32_t& c : counters)
        c = 0;
    reserved244 = 0;
    total248 = total256 = 0.0;
}

void Statistics::merge(const Statistics& other)
{
    scoreUnits.add(other.scoreUnits.get());
    scoreBillions.add(other.scoreBillions.get());
    if (scoreUnits.get() > BILLION) {
        scoreUnits.add(-BILLION);
        scoreBillions.add(1);
    }
    for (MaskedInt Statistics::*m : ADDED)
        (this->*m).add((other.*m).get());
    flightTime += other.flightTime;
    ratioFirst.add(other.ratioFirst.get());
    ratioSecond.add(other.ratioSecond.get());
    if (ratioFirst.get() > BILLION) {
        ratioFirst.set(ratioFirst.get() / 2);
        ratioSecond.set(ratioSecond.get() / 2);
    }
    if (other.bestValue.get() > bestValue.get())
        bestValue.set(other.bestValue.get());
    for (int i = 0; i < 11; ++i)
        counters[i] += other.counters[i];
    total248 += other.total248;
    total256 += other.total256;
}
