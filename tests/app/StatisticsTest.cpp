/*
 * Checks that the statistics record keeps a fixed byte layout and survives a raw byte copy. A
 * table pairs each masked counter with its name and its expected byte offset. The first test sets
 * one counter at a time on a fresh record and checks that every changed byte falls inside that
 * counter's slot. It also places flightTime and the three trailing fields. The second test fills
 * every field with a distinct value, copies the bytes into a second record and reads each value
 * back.
 */
#include "app/Statistics.h"
#include <array>
#include <cstring>
#include <gtest/gtest.h>

// The record is stored in profiles and saved games byte for byte: every named
// counter must keep its place, and a byte copy must give back every value.
namespace {
using Bytes = std::array<unsigned char, sizeof(Statistics)>;

// A counter as the table sees it: a name for failure messages, a pointer to the member, and the
// offset where its bytes must start.
struct CounterPlace {
    const char* name;
    MaskedInt Statistics::*counter;
    size_t offset;
};

// Offsets step by 8 except between 32 and 48, where flightTime sits at 40; flightTime is not a
// MaskedInt, so it is checked on its own below.
const CounterPlace COUNTERS[] = {
    {"score", &Statistics::score, 0},
    {"scoreBillions", &Statistics::scoreBillions, 8},
    {"missionsFlown", &Statistics::missionsFlown, 16},
    {"missionsCompleted", &Statistics::missionsCompleted, 24},
    {"wavesFlown", &Statistics::wavesFlown, 32},
    {"shotsFired", &Statistics::shotsFired, 48},
    {"shotsImpacted", &Statistics::shotsImpacted, 56},
    {"satelliteShotsFired", &Statistics::satelliteShotsFired, 64},
    {"missilesUsed", &Statistics::missilesUsed, 72},
    {"livesLost", &Statistics::livesLost, 80},
    {"powerupsSpawned", &Statistics::powerupsSpawned, 88},
    {"powerupsCollected", &Statistics::powerupsCollected, 96},
    {"foodSpawned", &Statistics::foodSpawned, 104},
    {"foodCollected", &Statistics::foodCollected, 112},
    {"coinsSpawned", &Statistics::coinsSpawned, 120},
    {"coinsCollected", &Statistics::coinsCollected, 128},
    {"keysAvailable", &Statistics::keysAvailable, 136},
    {"keysSpawned", &Statistics::keysSpawned, 144},
    {"keysCollected", &Statistics::keysCollected, 152},
    {"enemiesSpawned", &Statistics::enemiesSpawned, 160},
    {"enemiesKilled", &Statistics::enemiesKilled, 168},
    {"hitPointsSpawned", &Statistics::hitPointsSpawned, 176},
    {"damageDealt", &Statistics::damageDealt, 184},
    {"largestMultikill", &Statistics::largestMultikill, 192},
};

// Copies the whole object representation, padding included, so any byte a write touches shows up
// in a comparison.
Bytes bytesOf(const Statistics& record)
{
    Bytes bytes;
    std::memcpy(bytes.data(), &record, bytes.size());
    return bytes;
}

// The bytes that differ between two records, as [first, last].
std::pair<size_t, size_t> changedSpan(const Bytes& before, const Bytes& after)
{
    // Starting with first at the end and last at 0 means no difference gives first > last; for
    // example, differences at bytes 17 and 20 give {17, 20}.
    size_t first = after.size(), last = 0;
    for (size_t i = 0; i < after.size(); ++i)
        if (before[i] != after[i]) {
            first = std::min(first, i);
            last = i;
        }
    return {first, last};
}
}

TEST(StatisticsLayout, EveryCounterKeepsItsStoredPlace)
{
    // 264 is total256's offset of 256 plus the 8 bytes a double takes on the usual platforms.
    static_assert(sizeof(Statistics) == 264);
    for (const CounterPlace& c : COUNTERS) {
        // A fresh record each pass, so the only change from the default bytes is the one counter
        // set below.
        Statistics record;
        Bytes before = bytesOf(record);
        (record.*c.counter).set(0x5a5a1234);
        // Only the span of changed bytes is checked, not their contents, so whatever form set
        // stores the value in passes.
        auto [first, last] = changedSpan(before, bytesOf(record));
        EXPECT_GE(first, c.offset) << c.name;
        EXPECT_LT(last, c.offset + sizeof(MaskedInt)) << c.name;
        EXPECT_LE(first, last) << c.name << " changed no byte";
    }
    Statistics record;
    Bytes before = bytesOf(record);
    record.flightTime = 12.5;
    auto [first, last] = changedSpan(before, bytesOf(record));
    EXPECT_GE(first, 40u);
    EXPECT_LT(last, 48u);
    EXPECT_EQ(offsetof(Statistics, counters), 200u);
    EXPECT_EQ(offsetof(Statistics, total248), 248u);
    EXPECT_EQ(offsetof(Statistics, total256), 256u);
}

TEST(StatisticsLayout, AByteCopyGivesBackEveryValue)
{
    Statistics record;
    // Counters get 1013, 2026, … up to 24 × 1013 = 24312; distinct values make a swapped or
    // shifted slot fail by name.
    int32_t value = 1;
    for (const CounterPlace& c : COUNTERS)
        (record.*c.counter).set(value++ * 1013);
    record.flightTime = 3600.25;
    for (int i = 0; i < 11; ++i)
        record.counters[i] = 100 + i;
    record.total248 = 1.5;
    record.total256 = -2.75;
    Bytes stored = bytesOf(record);

    Statistics read;
    // The cast to void* copies into the object as plain bytes, the way a record would be loaded
    // from a file.
    std::memcpy(static_cast<void*>(&read), stored.data(), stored.size());
    EXPECT_EQ(bytesOf(read), stored) << "stored again unchanged";
    // Reset so the check replays the same sequence of values the fill used.
    value = 1;
    for (const CounterPlace& c : COUNTERS)
        EXPECT_EQ((read.*c.counter).get(), value++ * 1013) << c.name;
    EXPECT_DOUBLE_EQ(read.flightTime, 3600.25);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(read.counters[i], 100 + i);
    EXPECT_DOUBLE_EQ(read.total248, 1.5);
    EXPECT_DOUBLE_EQ(read.total256, -2.75);
}
