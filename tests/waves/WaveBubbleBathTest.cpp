/*
 * Checks the bubble bath wave after six seconds of play, on server and client alike. The astronaut
 * and its bubble must ride the root group, and the Vorlens must sit evenly spaced on a ring round
 * it, each in its own bubble. Each Vorlen's chicks must sit evenly on a smaller ring round that
 * Vorlen. A second test follows one Vorlen and one of its chicks over a quarter second: the two
 * rings must turn in opposite directions at the expected rates, and the root must sway within the
 * upper half of the field. Bath sorts the objects by kind, and groupOf walks up their groups.
 */
#include "enemies/Astronaut.h"
#include "enemies/Bubble.h"
#include "enemies/Chick.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Vorlen.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/ServerRole.h"
#include "support/WaveSessionFixture.h"
#include "waves/WaveBubbleBath.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <vector>

namespace {

constexpr int BUBBLE_BATH = 56;
constexpr float PI = std::numbers::pi_v<float>;
// Members are placed from their group's place of this frame or the last one.
constexpr float FRAME_SLACK = 5.0f;

// What the bubble bath has built on one machine, by kind.
struct Bath {
    std::vector<Astronaut*> astronauts;
    std::vector<Vorlen*> vorlens;
    std::vector<Chick*> chicks;
    std::vector<Bubble*> bubbles;

    // Each live object goes to the first kind it matches, in the order astronaut, Vorlen, chick,
    // bubble; objects of other kinds and removed ones are dropped.
    static Bath of(const NetRole& role)
    {
        Bath bath;
        for (const auto& [uid, object] : role.objectMap) {
            if (object->bRemoved)
                continue;
            if (auto* a = dynamic_cast<Astronaut*>(object))
                bath.astronauts.push_back(a);
            else if (auto* v = dynamic_cast<Vorlen*>(object))
                bath.vorlens.push_back(v);
            else if (auto* c = dynamic_cast<Chick*>(object))
                bath.chicks.push_back(c);
            else if (auto* b = dynamic_cast<Bubble*>(object))
                bath.bubbles.push_back(b);
        }
        return bath;
    }
    // The bubble whose partner is the given enemy, or null when no bubble holds it.
    Bubble* bubbleOf(const Enemy* partner) const
    {
        for (Bubble* b : bubbles)
            if (b->partner.get() == partner)
                return b;
        return nullptr;
    }
};

// A null enemy gives a null group, so a chain of calls stays null once a link is missing.
EnemyGroup* groupOf(const Enemy* enemy) { return enemy ? static_cast<EnemyGroup*>(enemy->group.get()) : nullptr; }

// Distance in the x-y plane only; z is ignored.
float distance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

float angleAround(const Vector3& centre, const Vector3& at) { return std::atan2(at.y - centre.y, at.x - centre.x); }

// The turn from a to b, within -pi and pi.
float turn(float a, float b) { return std::remainder(b - a, 2.0f * PI); }

// The angles, sorted, lie an equal step apart all the way round.
void expectEvenlySpread(std::vector<float> angles, float tolerance)
{
    std::sort(angles.begin(), angles.end());
    // With 8 angles the step is pi/4.
    float step = 2.0f * PI / static_cast<float>(angles.size());
    // The gap from the last angle back to the first wraps through turn, so the check closes the
    // circle.
    for (size_t i = 0; i < angles.size(); ++i)
        EXPECT_NEAR(turn(angles[i], angles[(i + 1) % angles.size()]), step, tolerance) << i;
}

class WaveBubbleBathTest : public WaveSessionFixture {
protected:
    // The structure as its groups hold it, checked on one machine: the
    // astronaut and its bubble at the root, the eight Vorlens 170 round it
    // with their bubbles, five chicks 70 round each Vorlen.
    void expectRidingOnTheGroups(const NetRole& role)
    {
        // The counts are asserted first so the checks below work on the full structure.
        Bath bath = Bath::of(role);
        ASSERT_EQ(bath.astronauts.size(), 1u);
        ASSERT_EQ(bath.vorlens.size(), static_cast<size_t>(WaveBubbleBath::SATELLITES));
        ASSERT_EQ(bath.bubbles.size(), static_cast<size_t>(1 + WaveBubbleBath::SATELLITES));
        // The player's ship may have run into a chick of the outer whirls.
        ASSERT_LE(bath.chicks.size(), static_cast<size_t>(WaveBubbleBath::SATELLITES * WaveBubbleBath::CHICKS));
        // With 8 satellites of 5 chicks, this allows 37 to 40 chicks.
        ASSERT_GE(bath.chicks.size(), static_cast<size_t>(WaveBubbleBath::SATELLITES * WaveBubbleBath::CHICKS - 3));

        Astronaut* astronaut = bath.astronauts.front();
        EnemyGroup* root = groupOf(astronaut);
        ASSERT_NE(root, nullptr);
        // The root's position is the centre for every distance and angle below.
        Vector3 centre = root->position;
        EXPECT_LT(distance(astronaut->position, centre), FRAME_SLACK) << "the astronaut rides on the root";
        Bubble* big = bath.bubbleOf(astronaut);
        ASSERT_NE(big, nullptr);
        EXPECT_LT(distance(big->position, centre), FRAME_SLACK) << "the big bubble holds the astronaut";
        EXPECT_EQ(big->parent, root) << "the root waits for the astronaut's bubble before it leaves";

        std::vector<float> satellites;
        std::map<EnemyGroup*, Vorlen*> vorlenOfSatellite;
        for (Vorlen* vorlen : bath.vorlens) {
            EnemyGroup* satellite = groupOf(vorlen);
            ASSERT_NE(satellite, nullptr);
            // A satellite group's own group is the spinner, and the spinner's group is the root.
            EXPECT_EQ(groupOf(groupOf(satellite)), root) << "satellite groups belong to the spinner of the root";
            EXPECT_NEAR(distance(vorlen->position, centre), WaveBubbleBath::SATELLITE_RADIUS, FRAME_SLACK);
            EXPECT_LT(distance(vorlen->position, satellite->position), FRAME_SLACK);
            Bubble* own = bath.bubbleOf(vorlen);
            ASSERT_NE(own, nullptr);
            EXPECT_LT(distance(own->position, vorlen->position), FRAME_SLACK) << "each Vorlen sits in its bubble";
            EXPECT_EQ(own->parent, satellite) << "each satellite waits for its bubble before it leaves";
            satellites.push_back(angleAround(centre, vorlen->position));
            // Kept so each chick's whirl can be traced back to its Vorlen.
            vorlenOfSatellite[satellite] = vorlen;
        }
        expectEvenlySpread(satellites, 0.05f);

        std::map<Vorlen*, std::vector<float>> whirls;
        for (Chick* chick : bath.chicks) {
            EnemyGroup* whirl = groupOf(chick);
            ASSERT_NE(whirl, nullptr);
            // The whirl's group must be one of the satellite groups seen above.
            auto found = vorlenOfSatellite.find(groupOf(whirl));
            ASSERT_NE(found, vorlenOfSatellite.end()) << "each whirl belongs to a satellite";
            Vorlen* vorlen = found->second;
            EXPECT_NEAR(distance(chick->position, vorlen->position), WaveBubbleBath::CHICK_RADIUS, FRAME_SLACK);
            whirls[vorlen].push_back(angleAround(vorlen->position, chick->position));
        }
        ASSERT_EQ(whirls.size(), static_cast<size_t>(WaveBubbleBath::SATELLITES));
        for (const auto& [vorlen, angles] : whirls) {
            ASSERT_LE(angles.size(), static_cast<size_t>(WaveBubbleBath::CHICKS));
            // Spread is checked only for whirls that still hold every chick, since a lost chick
            // leaves a double gap.
            if (angles.size() == static_cast<size_t>(WaveBubbleBath::CHICKS))
                expectEvenlySpread(angles, 0.1f);
        }
    }
};

}

// Six seconds in, every member sits where its group puts it, on the server
// and on the client alike, and the client sees each object where the server
// has it.
TEST_F(WaveBubbleBathTest, EveryMemberRidesOnItsGroupOnBothMachines)
{
    ASSERT_STREQ(GameController::waveClassName(BUBBLE_BATH), "WaveBubbleBath");
    startWave(BUBBLE_BATH);
    // 6 seconds at 64 frames a second.
    for (int i = 0; i < 64 * 6; ++i)
        frame();
    {
        SCOPED_TRACE("server");
        expectRidingOnTheGroups(*server);
    }
    {
        SCOPED_TRACE("client");
        expectRidingOnTheGroups(*client);
    }
    int compared = 0;
    // Every live server enemy with a twin under the same uid on the client is compared by
    // position.
    for (const auto& [uid, object] : server->objectMap) {
        auto* enemy = dynamic_cast<Enemy*>(object);
        auto twin = client->objectMap.find(uid);
        if (!enemy || enemy->bRemoved || twin == client->objectMap.end())
            continue;
        auto* seenEnemy = dynamic_cast<Enemy*>(twin->second);
        ASSERT_NE(seenEnemy, nullptr);
        EXPECT_LT(distance(seenEnemy->position, enemy->position), FRAME_SLACK) << uid;
        ++compared;
    }
    // At least 55 objects must have twins: the astronaut, 8 Vorlens, 37 chicks and 9 bubbles.
    EXPECT_GE(compared, 1 + 8 + 37 + 9);
}

// The root sways above the field, the satellites circle the astronaut at half
// a radian a second and each Vorlen's chicks whirl round it the other way.
TEST_F(WaveBubbleBathTest, SatellitesCircleTheAstronautAndChicksWhirlTheOtherWay)
{
    startWave(BUBBLE_BATH);
    for (int i = 0; i < 64 * 6; ++i)
        frame();
    Bath before = Bath::of(*client);
    ASSERT_EQ(before.vorlens.size(), 8u);
    ASSERT_FALSE(before.chicks.empty());
    // Picks a chick whose whirl hangs from this Vorlen's satellite group.
    Vorlen* vorlen = before.vorlens.front();
    Chick* chick = nullptr;
    for (Chick* c : before.chicks)
        if (groupOf(groupOf(c)) == groupOf(vorlen))
            chick = c;
    ASSERT_NE(chick, nullptr);
    EnemyGroup* root = groupOf(before.astronauts.front());
    Vector3 centreBefore = root->position;
    float satelliteBefore = angleAround(root->position, vorlen->position);
    float chickBefore = angleAround(vorlen->position, chick->position);
    // 16 frames are a quarter second.
    for (int i = 0; i < 16; ++i)
        frame();
    float quarter = 0.25f;
    // At 0.5 radians a second, the satellite moves 0.125 round the root in those 16 frames; seen
    // from its Vorlen, the chick moves -0.5.
    EXPECT_NEAR(turn(satelliteBefore, angleAround(root->position, vorlen->position)), 0.5f * quarter, 0.05f);
    EXPECT_NEAR(turn(chickBefore, angleAround(vorlen->position, chick->position)), -2.0f * quarter, 0.1f)
        << "the whirl's -2.5 a second on top of the spinner's 0.5";
    EXPECT_GT(distance(root->position, centreBefore), 1.0f) << "the root sways";
    FloatRect field = seen->getPlayfieldRect();
    // The root stays within 150 of the centre line and between the middle and the top edge.
    EXPECT_LT(std::fabs(root->position.x), 150.0f);
    EXPECT_GT(root->position.y, 0.0f) << "above the middle of the field";
    EXPECT_LT(root->position.y, field.y0);
}
