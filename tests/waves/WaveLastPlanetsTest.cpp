/*
 * Runs a server and a client through five waves of the last planets. It checks design tables,
 * titles, zooms and signs, and enemy layouts after set times. It also checks that each wave ends
 * and that the multiplicity boss chain splits identically on both machines. Helpers read a
 * machine's object map, using living for live objects of a type and its subclasses and idsOf for
 * one exact class by code name, or they read the enemy layer. shownSpeech and said both pass text
 * through plain, so a bubble can be compared with a language string.
 */
#include "effects/DangerZoneSign.h"
#include "enemies/Astronaut.h"
#include "enemies/Barrier3.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/UfoPilotB.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RuntimeClassManager.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "player/SpeechBubble.h"
#include "render/TextBox.h"
#include "render/TextSegment.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "waves/Wave.h"
#include "waves/WaveBossMultiplicity.h"
#include "waves/WaveOverlappingSquares.h"
#include "waves/WaveRollingBall.h"
#include "waves/WaveThreeRingCircus.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// Campaign wave numbers less one.
constexpr int ROLLING_BALL = 86;
constexpr int CHEF = 99;
constexpr int OVERLAPPING_SQUARES = 102;
constexpr int MULTIPLICITY = 109;
constexpr int THREE_RING_CIRCUS = 117;

// The splitting chain of the multiplicity wave, largest first, with how many
// of each the chain makes in all.
struct Link {
    const char* className;
    int made;
};
// The counts double from the superchick down to 8 astronauts, then grow fourfold: 8, 32, 128.
constexpr Link CHAIN[] = {
    {"BossSuperchickB", 1}, {"BossInfinichickB", 2}, {"BossChickColored", 4},
    {"Astronaut", 8},       {"Vorlen", 32},          {"Chick", 128},
};

// Pins the rolling-ball level table and the two square grids to fixed numbers. Floats are compared
// exactly against the same float literals.
TEST(LastPlanetsFacts, RingLevelsAndSquareGridsAreTheDesignsNumbers)
{
    struct LevelCase {
        int rings;
        int perRing;
        float radius;
        float spin;
    };
    // Each entry gives rings, enemies per ring, radius and spin for one level. Together they make
    // 1x3 + 1x8 + 2x12 + 3x24 = 107 enemies.
    const LevelCase levels[] = {{1, 3, 80.0f, 0.25f}, {1, 8, 180.0f, 0.5f}, {2, 12, 250.0f, 1.0f}, {3, 24, 300.0f, 1.5f}};
    // Indexes levels[] up to WaveRollingBall::LEVELS, so it expects four levels.
    for (int i = 0; i < WaveRollingBall::LEVELS; ++i) {
        const WaveRollingBall::Level& level = WaveRollingBall::LEVEL_TABLE[i];
        EXPECT_EQ(level.rings, levels[i].rings) << i;
        EXPECT_EQ(level.perRing, levels[i].perRing) << i;
        EXPECT_EQ(level.radius, levels[i].radius) << i;
        EXPECT_EQ(level.spin, levels[i].spin) << i;
    }

    struct GridCase {
        const WaveOverlappingSquares::Grid* grid;
        int size;
        float left, right, top, bottom;
        float rate;
        float offsets[2];
        float spread;
    };
    // Grid A is 5x5 and spans 500 units: -250 to 250 across and 350 down to -150. Grid B is 4x4
    // and spans 376. span is checked through the right and bottom edges.
    const GridCase grids[] = {
        {&WaveOverlappingSquares::GRID_A, 5, -250.0f, 250.0f, 350.0f, -150.0f, 0.1f, {0.0f, 0.5f}, 2.0f},
        {&WaveOverlappingSquares::GRID_B, 4, -188.0f, 188.0f, 288.0f, -88.0f, -0.1f, {0.125f, 0.625f}, 3.0f},
    };
    for (const GridCase& c : grids) {
        EXPECT_EQ(c.grid->size, c.size);
        EXPECT_EQ(c.grid->left, c.left);
        EXPECT_EQ(c.grid->left + c.grid->span, c.right);
        EXPECT_EQ(c.grid->top, c.top);
        EXPECT_EQ(c.grid->top - c.grid->span, c.bottom);
        EXPECT_EQ(c.grid->rate, c.rate);
        EXPECT_EQ(c.grid->offsets[0], c.offsets[0]);
        EXPECT_EQ(c.grid->offsets[1], c.offsets[1]);
        EXPECT_EQ(c.grid->entrySpread, c.spread);
    }
}

// Returns the runtime class's code name. A null object or a class with no code name gives an empty
// string, so callers can build a std::string or use EXPECT_STREQ safely.
const char* codeNameOf(const QelBase* object)
{
    const char* name = object ? object->getClass()->codeName : nullptr;
    return name ? name : "";
}

class WaveLastPlanetsTest : public WaveSessionFixture {
protected:
    template <class T> static std::vector<T*> living(const NetRole& role)
    {
        std::vector<T*> found;
        // Matches T and its subclasses and skips removed objects. The order is the object map's.
        for (const auto& [id, object] : role.objectMap)
            if (auto* match = dynamic_cast<T*>(object); match && !object->bRemoved)
                found.push_back(match);
        return found;
    }
    // The ids of the objects of exactly the class of that code name, living or not.
    static std::set<int> idsOf(const NetRole& role, const char* className)
    {
        // An unknown code name gives a null record and therefore an empty set. Comparing class
        // records instead of using dynamic_cast keeps subclasses out, and removed objects are
        // skipped as well.
        const RuntimeClassRecord* kind = RuntimeClassManager::getInstance().findByCodeName(className);
        std::set<int> ids;
        for (const auto& [id, object] : role.objectMap)
            if (kind && object->getClass() == kind && !object->bRemoved)
                ids.insert(id);
        return ids;
    }
    void seconds(double time)
    {
        // The frame count is time / FRAME truncated, so a time that is not a whole number of
        // frames runs slightly short.
        for (int i = 0; i < static_cast<int>(time / FRAME); ++i)
            frame();
    }
    // The text in the client's ship's speech bubble while it shows, spaces
    // and colour fields left out.
    std::string shownSpeech() const
    {
        // Finds the client's own PlayerInfo by its host UID. A missing player, ship, bubble or
        // text box, or a bubble whose remaining time has run out, gives an empty string.
        PlayerInfo* mine = static_cast<MyRootObject*>(client->root)->findPlayerInfo(client->hostUID);
        auto* ship = mine ? static_cast<PlayerObject*>(mine->ship.get()) : nullptr;
        if (!ship || !ship->speechBubble || !ship->speechBubble->textBox || ship->speechBubble->remaining <= 0.0)
            return "";
        std::string text;
        // The text is spread over TextSegment children of each line of the text box; other parts
        // are skipped.
        for (BasicLink* line = ship->speechBubble->textBox->firstChild; line; line = line->nextSibling)
            for (BasicLink* part = line->firstChild; part; part = part->nextSibling)
                if (auto* segment = dynamic_cast<TextSegment*>(part))
                    text += segment->text;
        return plain(text);
    }
    static std::string plain(const std::string& text)
    {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            // A 0x1E byte followed by '{' opens a field that runs to the next '}', and the loop's
            // ++i then steps past the brace. A field with no closing brace ends the output there.
            // For example, "a", then 0x1E, then "{x}b c" becomes "abc".
            if (text[i] == '\x1E' && i + 1 < text.size() && text[i + 1] == '{') {
                i = text.find('}', i);
                if (i == std::string::npos)
                    break;
            } else if (text[i] != ' ') {
                out += text[i];
            }
        }
        return out;
    }
    // The expected text goes through the same plain(), so both sides ignore spaces and colour
    // fields.
    static std::string said(int textId) { return plain(qel->pLanguage->text(textId)); }
    // The centre of the rolling ball: the plain group in the enemy layer.
    EnemyGroup* ballCentre() const
    {
        for (BasicLink* node = gc->enemyLayer->firstChild; node; node = node->nextSibling)
            if (auto* group = dynamic_cast<EnemyGroup*>(node); group && typeid(*group) == typeid(EnemyGroup))
                return group;
        return nullptr;
    }
};

TEST_F(WaveLastPlanetsTest, TitlesZoomsSignsAndMusicOfEachWave)
{
    // Per wave: the class, title id and zoom, whether it is a boss wave and a clean-sweep wave,
    // and whether a danger sign shows.
    struct Case {
        int wave;
        const char* className;
        int title;
        float zoom;
        bool bBoss;
        bool bCleanSweep;
        bool bDangerSign;
    };
    const Case cases[] = {
        {ROLLING_BALL, "WaveRollingBall", textid::WAVEROLLINGBALL, 1.0f, false, false, false},
        {CHEF, "WaveBossChef", textid::WAVEBOSSCHEF, 1.0f, true, false, false},
        {OVERLAPPING_SQUARES, "WaveOverlappingSquares", textid::WAVEOVERLAPPINGSQUARES, 1.5f, false, false, false},
        {MULTIPLICITY, "WaveBossMultiplicity", textid::WAVEBOSSMULTIPLICITY, 2.0f, true, false, false},
        {THREE_RING_CIRCUS, "WaveThreeRingCircus", textid::WAVETHREERINGCIRCUS, 1.5f, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        onServer([&] {
            gc->rpc_local_setWave(c.wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        // Waits up to 32 frames for the client's controller to hold a wave of the new class.
        ASSERT_TRUE(runUntil([&] { return std::string(codeNameOf(seen->currentWave)) == c.className; }, 32));
        frame();
        // The sign shows with the title, for as long as the title does.
        bool bSign = false;
        // Only signs on the client's back-effect layer are checked, one frame after the wave
        // appears. Any live sign must sit at the field's origin.
        for (BasicLink* node = seen->backEffectLayer->firstChild; node; node = node->nextSibling)
            if (auto* sign = dynamic_cast<DangerZoneSign*>(node); sign && !node->bRemoved) {
                bSign = true;
                EXPECT_EQ(sign->position.x, 0.0f);
                EXPECT_EQ(sign->position.y, 0.0f) << "round the middle of the field";
            }
        EXPECT_EQ(bSign, c.bDangerSign);
        // Waits up to five seconds of frames, past the title, for the controller to reach
        // STATE_WAVE.
        ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE; }, 64 * 5));
        frame();
        // gc and seen must agree on every field. Music is the boss-fight track for boss waves and
        // none otherwise.
        for (GameController* controller : {gc, seen}) {
            Wave* wave = controller->currentWave;
            ASSERT_NE(wave, nullptr);
            EXPECT_STREQ(codeNameOf(wave), c.className);
            EXPECT_EQ(wave->titleText, c.title);
            EXPECT_EQ(wave->zoom, c.zoom);
            EXPECT_EQ(controller->zoom, c.zoom) << "the controller zooms to the wave's field";
            EXPECT_EQ(wave->bBoss, c.bBoss);
            EXPECT_EQ(wave->bCleanSweep, c.bCleanSweep);
            EXPECT_EQ(wave->music, c.bBoss ? Wave::MUSIC_BOSS_FIGHT : Wave::MUSIC_NONE);
            EXPECT_FLOAT_EQ(wave->scrollAngle, Wave::DEFAULT_SCROLL_ANGLE);
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Four levels of rings round a centre that laps its figure-of-eight; each
// enemy ends in its slot at its level's radius.
TEST_F(WaveLastPlanetsTest, RollingBallGathersFourLevelsOfRingsRoundItsCentre)
{
    startWave(ROLLING_BALL);
    WaveCensus census = censusAlikeOnBothMachines();
    EXPECT_EQ(census.plainGroups, 1) << "the ball's centre";
    EXPECT_EQ(census.limited, 4) << "one group per level";
    EXPECT_EQ(census.timed, 7) << "1 + 1 + 2 + 3 rings";
    EXPECT_EQ(census.vorlens, 24);
    EXPECT_EQ(census.chicks, 72);
    EXPECT_EQ(census.saucers, 8);
    // Counted by type on both machines. These three astronauts are the level-one ring.
    EXPECT_EQ(living<Astronaut>(*server).size(), 3u);
    EXPECT_EQ(living<Astronaut>(*client).size(), 3u);
    int total = 0;
    // The four levels must add up to 107 enemies: 3 + 8 + 24 + 72, matching the counts above.
    for (const WaveRollingBall::Level& level : WaveRollingBall::LEVEL_TABLE)
        total += level.rings * level.perRing;
    EXPECT_EQ(total, 107);

    // The chicks' first ring has its last member in place after 3 + 23 x
    // 0.25 + 4 s.
    seconds(14.0);
    EnemyGroup* centre = ballCentre();
    ASSERT_NE(centre, nullptr);
    // Every enemy in play sits in its slot (its sway and bob within a few
    // units); the ship's own shots may have taken some already.
    auto placed = [&](const auto& members, float radius, int ringSize) {
        int inPlay = 0;
        int count = 0;
        for (const Enemy* member : members) {
            if (member->position.y < Enemy::PARKED_Y + 1.0f)
                continue;
            ++inPlay;
            count += std::fabs(member->position.distance(centre->position) - radius) < 6.0f;
        }
        EXPECT_LE(inPlay, ringSize) << "one ring of a level at a time";
        EXPECT_GT(inPlay, 0);
        return count == inPlay;
    };
    // Radius and ring size follow the level table: astronauts at 80 with 3, saucers at 180 with 8,
    // Vorlens at 250 with 12, chicks at 300 with 24.
    EXPECT_TRUE(placed(living<Astronaut>(*server), 80.0f, 3));
    EXPECT_TRUE(placed(living<UfoPilotB>(*server), 180.0f, 8));
    EXPECT_TRUE(placed(living<Vorlen>(*server), 250.0f, 12));
    EXPECT_TRUE(placed(living<Chick>(*server), 300.0f, 24));
    // hh is half the field height, with y0 as the top edge. The centre must be within 130 of the
    // middle across and within 60 of three-quarters of the way up.
    float hh = 0.5f * (gc->getPlayfieldRect().y0 - gc->getPlayfieldRect().y1);
    EXPECT_LT(std::fabs(centre->position.x), 130.0f) << "the centre laps its figure-of-eight";
    EXPECT_LT(std::fabs(centre->position.y - 0.75f * hh), 60.0f);
    censusAlikeOnBothMachines();
}

// Every chick of the first ring starts on the edge of the field grown by 128
// on each side; those whose angle points down start at the mirrored point
// above, the one straight down on the top edge.
TEST_F(WaveLastPlanetsTest, RollingBallEntersFromOutsideTheFieldAndMirrorsDownwardSpawns)
{
    startWave(ROLLING_BALL);
    FloatRect field = gc->getPlayfieldRect();
    // The top and right edges of the field grown by 128. The left edge is taken as the mirror of
    // the right by the fabs test below.
    float top = field.y0 + 128.0f;
    float right = field.x1 + 128.0f;
    std::map<int, Vector3> firstSeen;
    // Over ten seconds, records each chick's position on the first frame it is above the parked
    // line; later positions are ignored.
    for (int i = 0; i < 64 * 10; ++i) {
        frame();
        for (Chick* chick : living<Chick>(*server))
            if (chick->position.y > Enemy::PARKED_Y + 1.0f && !firstSeen.count(chick->objectUID))
                firstSeen[chick->objectUID] = chick->position;
    }
    // Only the first chick ring, 24 members, enters within these ten seconds.
    ASSERT_EQ(firstSeen.size(), 24u) << "one chick ring at a time";
    float highest = -1.0e9f;
    for (const auto& [id, at] : firstSeen) {
        // Because downward spawns are mirrored, every start lies at or above y = -1.
        EXPECT_GE(at.y, -1.0f) << "no enemy starts below the middle";
        highest = std::max(highest, at.y);
        // A start counts as on the edge when it is within 8 units of either side edge or of the
        // top edge.
        bool bOnEdge = std::fabs(std::fabs(at.x) - right) < 8.0f || std::fabs(at.y - top) < 8.0f;
        EXPECT_TRUE(bOnEdge) << at.x << ", " << at.y;
    }
    EXPECT_NEAR(highest, top, 8.0f) << "the chick straight down starts on the top edge";
}

TEST_F(WaveLastPlanetsTest, OverlappingSquaresCircleTheirSquaresAfterGlidingIn)
{
    startWave(OVERLAPPING_SQUARES);
    WaveCensus census = censusAlikeOnBothMachines();
    EXPECT_EQ(census.chicks, 48);
    EXPECT_EQ(census.vorlens, 32);
    // One track per grid point: 5x5 for grid A and 4x4 for grid B.
    EXPECT_EQ(census.tracks, 25 + 16);
    EXPECT_EQ(living<Astronaut>(*server).size(), 2u);
    EXPECT_EQ(living<Astronaut>(*client).size(), 2u);
    float hh = 0.5f * (gc->getPlayfieldRect().y0 - gc->getPlayfieldRect().y1);
    frame();
    for (Chick* chick : living<Chick>(*server)) {
        // One frame in, every chick is above the top edge, but no further beyond it than 15
        // percent of the half-height.
        EXPECT_GT(chick->position.y, hh) << "enters above the top edge";
        EXPECT_LE(chick->position.y, 1.15f * hh + 1.0f);
    }

    seconds(8.0);
    // Each enemy is on the outline of its grid's nearest square.
    auto onSquare = [](const Vector3& at, const WaveOverlappingSquares::Grid& grid) {
        float best = 1.0e9f;
        float step = grid.span / static_cast<float>(grid.size - 1);
        for (int c = 0; c < grid.size; ++c)
            for (int r = 0; r < grid.size; ++r) {
                float dx = std::fabs(at.x - (grid.left + step * static_cast<float>(c)));
                float dy = std::fabs(at.y - (grid.top - step * static_cast<float>(r)));
                best = std::min(best, std::max(dx, dy));
            }
        return best;
    };
    for (Chick* chick : living<Chick>(*server)) {
        float edge = onSquare(chick->position, WaveOverlappingSquares::GRID_A);
        // A value between 30 and 60 means the enemy is on a square outline of that half-size round
        // one of its grid's points.
        EXPECT_GT(edge, 30.0f);
        EXPECT_LT(edge, 60.0f);
    }
    for (Vorlen* vorlen : living<Vorlen>(*server)) {
        float edge = onSquare(vorlen->position, WaveOverlappingSquares::GRID_B);
        EXPECT_GT(edge, 30.0f);
        EXPECT_LT(edge, 60.0f);
    }
    for (Astronaut* astronaut : living<Astronaut>(*server)) {
        // Grid A's middle point is (-250 + 2 x 125, 350 - 2 x 125) = (0, 100), so both astronauts
        // must be near it.
        EXPECT_LT(std::fabs(astronaut->position.x), 60.0f) << "the centre square";
        EXPECT_LT(std::fabs(astronaut->position.y - 100.0f), 60.0f);
    }
    censusAlikeOnBothMachines();
}

TEST_F(WaveLastPlanetsTest, ThreeRingCircusPassesEachVorlenFromAstronautToAstronaut)
{
    startWave(THREE_RING_CIRCUS);
    WaveCensus census = censusAlikeOnBothMachines();
    EXPECT_EQ(census.anchors, 6);
    EXPECT_EQ(census.barriers, 3);
    EXPECT_EQ(census.vorlens, 48);
    EXPECT_EQ(census.timed, 1);
    EXPECT_EQ(census.tracks, 2);
    EXPECT_EQ(living<Astronaut>(*server).size(), 3u);

    seconds(20.0);
    std::vector<Barrier3*> barriers = living<Barrier3>(*server);
    ASSERT_EQ(barriers.size(), 3u);
    std::vector<float> angles;
    for (Barrier3* barrier : barriers) {
        // After 20 seconds each barrier must sit 100 units from the origin.
        EXPECT_NEAR(barrier->position.distance(Vector3{}), 100.0f, 1.0f) << "on a circle of 100 round the middle";
        angles.push_back(std::atan2(barrier->position.y, barrier->position.x));
        EXPECT_FALSE(barrier->bEssential) << "the wave does not wait for the barriers";
    }
    std::sort(angles.begin(), angles.end());
    // Sorted atan2 angles put the barriers at -90, 30 and 150 degrees, 120 degrees apart, within
    // 0.02 rad.
    EXPECT_NEAR(angles[0], -PI / 2.0f, 0.02f);
    EXPECT_NEAR(angles[1], PI / 6.0f, 0.02f);
    EXPECT_NEAR(angles[2], 5.0f * PI / 6.0f, 0.02f);

    std::vector<Astronaut*> astronauts = living<Astronaut>(*server);
    ASSERT_EQ(astronauts.size(), 3u);
    // Slots are indexed by skinFrame 0-47, so each slot holds one Vorlen. A slot left empty fails
    // the assertion in the sampling loop.
    std::vector<Vorlen*> vorlens(48, nullptr);
    for (Vorlen* vorlen : living<Vorlen>(*server))
        if (vorlen->skinFrame >= 0 && vorlen->skinFrame < 48)
            vorlens[static_cast<size_t>(vorlen->skinFrame)] = vorlen;
    // Sampled over a whole round of carousels: at any moment most Vorlens
    // ride a carousel 100 from one of the astronauts (the others are gliding
    // on to the next), never more than sixteen (and a passer-by) at one.
    int settled = 0;
    // Takes 24 samples half a second apart, 12 seconds in all. Because of the break, each Vorlen
    // counts toward at most one astronaut per sample.
    for (int sample = 0; sample < 24; ++sample) {
        seconds(0.5);
        std::map<int, int> round;
        for (Vorlen* vorlen : vorlens) {
            ASSERT_NE(vorlen, nullptr);
            for (int a = 0; a < 3; ++a)
                if (std::fabs(vorlen->position.distance(astronauts[static_cast<size_t>(a)]->position) - 100.0f) < 6.0f) {
                    ++round[a];
                    ++settled;
                    break;
                }
        }
        for (const auto& [a, count] : round)
            EXPECT_LE(count, 20) << "astronaut " << a;
    }
    // The threshold is 24 x 48 / 3 = 384 of the 1152 Vorlen samples, so more than a third must be
    // on a carousel.
    EXPECT_GT(settled, 24 * 48 / 3) << "most of the time most Vorlens ride a carousel";
}

TEST_F(WaveLastPlanetsTest, TheFormationWavesEndWhenTheirEnemiesAreShot)
{
    for (int wave : {ROLLING_BALL, OVERLAPPING_SQUARES, THREE_RING_CIRCUS}) {
        // The trace shows the campaign number, one more than the index.
        SCOPED_TRACE(wave + 1);
        startWave(wave);
        soakUntilTheWaveEnds(wave);
    }
}

// The superchick splits into two infinichicks, each of those into two
// coloured boss chicks, and on down to 128 chicks; both machines see each
// one, and the ship sighs when the last is gone.
TEST_F(WaveLastPlanetsTest, MultiplicitySplitsDownToChicksAlikeOnBothMachinesUntilItEnds)
{
    startWave(MULTIPLICITY);
    std::map<std::string, std::set<int>> made;
    std::map<std::string, int> mostAtOnce;
    int frames = 0;
    bool bEnded = false;
    // Runs up to 120 seconds of frames, stopping once the server's controller has moved past this
    // wave.
    for (; frames < 64 * 120 && !bEnded; ++frames) {
        // Every 16 frames, at offset 8, the server deals 1 << 24 damage to every live, vulnerable
        // member with hit points left in each group on the enemy layer. Enemies outside a group
        // are not hit.
        if (frames % 16 == 8) {
            onServer([&] {
                for (BasicLink* node = gc->enemyLayer->firstChild; node; node = node->nextSibling)
                    if (auto* group = dynamic_cast<EnemyGroup*>(node))
                        for (BasicLink* m = group->firstChild; m; m = m->nextSibling)
                            if (auto* member = dynamic_cast<Enemy*>(m);
                                member && !member->bRemoved && !member->bInvulnerable && member->hitPoints > 0)
                                member->damage(nullptr, 1 << 24, 0, member->position.x, member->position.y, 0.0f,
                                               nullptr);
            });
        }
        frame();
        // At offset 4, twelve frames after each hit, the live ids of each chain class are compared
        // between the machines. They are also gathered into a running set, and the largest set
        // size seen so far is kept.
        if (frames % 16 == 4) {
            for (const Link& link : CHAIN) {
                std::set<int> here = idsOf(*server, link.className);
                std::set<int> there = idsOf(*client, link.className);
                EXPECT_EQ(here, there) << link.className << " at frame " << frames;
                made[link.className].insert(here.begin(), here.end());
                mostAtOnce[link.className] = std::max(mostAtOnce[link.className], static_cast<int>(here.size()));
            }
        }
        bEnded = gc->wave != MULTIPLICITY;
    }
    ASSERT_TRUE(bEnded) << "the wave ends once the chain is shot down";
    for (const Link& link : CHAIN)
        EXPECT_EQ(static_cast<int>(made[link.className].size()), link.made) << link.className;
    // The boss stages must never exceed their own counts at any sample.
    EXPECT_EQ(mostAtOnce["BossSuperchickB"], 1);
    EXPECT_EQ(mostAtOnce["BossInfinichickB"], 2);
    EXPECT_EQ(mostAtOnce["BossChickColored"], 4);
    EXPECT_EQ(seen->wave, MULTIPLICITY + 1);
    // After the wave ends, the client's ship bubble must show the BUBBLEHARD text within 16
    // frames. The failure message prints what was shown.
    EXPECT_TRUE(runUntil([&] { return shownSpeech() == said(textid::BUBBLEHARD); }, 16)) << shownSpeech();
}

// The planet's last boss wave builds its splitting group first and hands it
// the superchick.
TEST_F(WaveLastPlanetsTest, MultiplicityHandsItsSuperchickToTheSplittingGroup)
{
    startWave(MULTIPLICITY);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        // There must be exactly one object of the boss class on each machine, matched by exact
        // class.
        std::set<int> superchicks = idsOf(*role, WaveBossMultiplicity::BOSS_CLASS);
        ASSERT_EQ(superchicks.size(), 1u);
        auto* boss = dynamic_cast<Enemy*>(role->objectMap.at(*superchicks.begin()));
        ASSERT_NE(boss, nullptr);
        // The boss's group, reached through boss->group, must be exactly of the
        // EnemyGroupSplitting class.
        EXPECT_STREQ(codeNameOf(boss->group.get()), "EnemyGroupSplitting");
    }
}

}
