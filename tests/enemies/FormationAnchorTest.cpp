/*
 * Builds a first-wave flag on the server. A leader anchor loops a closed Bézier lap, and eight
 * column anchors parented to it wait in turn, then swing between heights 25 and −25. Four chicks
 * per column fly in from above the field onto their column. After six seconds both machines must
 * hold 9 anchors and 32 chicks, with only chicks counted toward the wave. Each position must match
 * the leader's lap point and bank, composed with the column's swing and the chick's row.
 */
#include "enemies/Chick.h"
#include "enemies/FormationAnchor.h"
#include "engine/NetRole.h"
#include "game/BezierPath.h"
#include "game/GameController.h"
#include "game/motion/MotionBezier.h"
#include "game/motion/MotionFixed.h"
#include "game/motion/MotionSequencer.h"
#include "game/motion/MotionWait.h"
#include "support/ShipFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 64.0;
constexpr int COLUMNS = 8;
constexpr int ROWS = 4;
// Fraction of the lap per second, so six seconds give 0.375 of it.
constexpr float LEADER_SPEED = 0.0625f;
// Used both for the columns' blend-in and for the expected blend in columnSwing, so the two agree.
constexpr int BLEND_EASING = 6;

// Spreads columns evenly from −250 to 250, about 71.4 apart. rowY puts the rows at 220, about
// 153.3, about 86.7 and 20.
float columnX(int i) { return static_cast<float>(i) / 7.0f * 500.0f - 250.0f; }
float rowY(int j) { return 220.0f - static_cast<float>(j) / 3.0f * 200.0f; }

// The flag of a first wave: a leader circling near the centre, eight columns
// swinging up and down behind each other, four chicks hanging from each.
class FormationAnchorTest : public ShipFixture {
protected:
    // Registers the enemy with the server role and runs its construct, replicate and load calls
    // before adding it to the server's enemy layer.
    template <class T> T* spawn()
    {
        auto* enemy = new T;
        server->registerObject(enemy, 0);
        enemy->rpc_local_construct();
        enemy->rpc_netPostReplicate();
        enemy->rpc_local_onLoaded();
        onServer.controller->enemyLayer->rpc_local_addChild(enemy);
        return enemy;
    }
    template <class S> S* segment()
    {
        auto* motion = new S;
        server->registerObject(motion, 0);
        return motion;
    }
    static void loaded(MotionSegment* motion)
    {
        motion->rpc_netPostReplicate();
        motion->rpc_local_onLoaded();
    }

    void buildFlag()
    {
        use(*server);
        leader = spawn<FormationAnchor>();
        MotionSequencer* path = leader->motionSequencer;
        path->rpc_local_setHeadingMode(MotionSequencer::HEADING_BANK_QUARTER);
        path->rpc_local_setRepeat(MotionSequencer::REPEAT_LOOP);
        auto* lap = segment<MotionBezier>();
        lap->rpc_local_setSpeed(LEADER_SPEED, true);
        loaded(lap);
        lap->rpc_local_addPoint({100, -10, 0}, {0, 75, 0});
        lap->rpc_local_addPoint({-100, -10, 0}, {0, -75, 0});
        lap->rpc_local_closePath();
        path->rpc_local_append(lap);
        FloatRect field = onServer.controller->getPlayfieldRect();
        // Half the field's height with a 15 percent margin, used as the height the chicks start
        // above their row.
        float above = (field.y0 - field.y1) * 0.5f * 1.15f;
        for (int i = 0; i < COLUMNS; ++i) {
            FormationAnchor* column = spawn<FormationAnchor>();
            MotionSequencer* swing = column->motionSequencer;
            swing->rpc_local_setHeadingMode(MotionSequencer::HEADING_TRAVEL_SPRITE_UP);
            // Each column starts 25 above the leader's line at its own x and waits (i+1)·0.25 s.
            // Column 0 starts swinging at 0.25 s and column 7 at 2 s.
            swing->rpc_local_setRepeat(3);
            swing->rpc_local_placeAt({columnX(i), 25, 0}, 0.0f, leader);
            auto* wait = segment<MotionWait>();
            wait->rpc_local_setWaitTime(static_cast<float>(i + 1) * 0.25f);
            loaded(wait);
            swing->rpc_local_append(wait);
            for (float y : {-25.0f, 25.0f}) {
                auto* hold = segment<MotionFixed>();
                hold->rpc_local_setPosition({columnX(i), y, 0}, 0.0f);
                loaded(hold);
                hold->rpc_local_setBlendIn(BLEND_EASING, 1.0f);
                hold->rpc_local_setDuration(1.0f);
                hold->rpc_local_setParent(leader);
                swing->rpc_local_append(hold);
            }
            columns.push_back(column);
            for (int j = 0; j < ROWS; ++j) {
                Chick* chick = spawn<Chick>();
                chick->motionSequencer->rpc_local_setHeadingMode(MotionSequencer::HEADING_BANK_HALF);
                auto* flyIn = segment<MotionBezier>();
                flyIn->rpc_local_setSpeed(0.25f, true);
                loaded(flyIn);
                // The fly-in is parented to the column and ends at (0, rowY(j)) in the column's
                // frame.
                flyIn->rpc_local_addPoint({2 * columnX(i), above + rowY(j), 0}, {0, -300, 0});
                flyIn->rpc_local_addPoint({0, rowY(j), 0}, {columnX(i), 300, 0});
                flyIn->rpc_local_setEasing(2);
                flyIn->rpc_local_setParent(column);
                chick->motionSequencer->rpc_local_append(flyIn);
                chicks.push_back(chick);
            }
        }
        toClient();
        use(*server);
    }

    // The column's height on the leader's line at the time: it waits at 25
    // until its turn, then blends to -25 and back, a second each way.
    static float columnSwing(int i, double time)
    {
        // Worked: column 0 at 6 s has swung for 5.75 s. The whole part, 5, is odd, so it blends
        // from −25 toward 25 at fraction 0.75.
        double swinging = time - (i + 1) * 0.25;
        if (swinging <= 0.0)
            return 25.0f;
        double whole = std::floor(swinging);
        float from = static_cast<int>(whole) % 2 == 0 ? 25.0f : -25.0f;
        Vector3 at;
        at.interpolate({0, from, 0}, {0, -from, 0}, static_cast<float>(swinging - whole), BLEND_EASING);
        return at.y;
    }

    // A point given in a frame at the origin turned by the angle.
    static Vector3 inFrame(const Vector3& origin, float angle, float x, float y)
    {
        // Rotates (x, y) by the angle, then shifts by the origin.
        float c = std::cos(angle);
        float s = std::sin(angle);
        return {origin.x + c * x - s * y, origin.y + s * x + c * y, 0.0f};
    }

    FormationAnchor* leader = nullptr;
    std::vector<FormationAnchor*> columns;
    std::vector<Chick*> chicks;
};

// Matches only objects whose class record is exactly the given one, not subclasses.
std::vector<QelBase*> ofClass(QelBase* layer, const RuntimeClassRecord& record)
{
    std::vector<QelBase*> found;
    for (BasicLink* node = layer->firstChild; node; node = node->nextSibling)
        if (static_cast<QelBase*>(node)->getClass() == &record)
            found.push_back(static_cast<QelBase*>(node));
    return found;
}

}

TEST_F(FormationAnchorTest, NineAnchorsCarryThirtyTwoChicksToWherePathAndSwingPutThem)
{
    buildFlag();
    const double seconds = 6.0;
    // 383 frames pass, then one more. essentialCount is cleared first, so the final frame's tally
    // alone must reach 32.
    frames(static_cast<int>(seconds / FRAME) - 1, FRAME);
    onServer.controller->essentialCount = 0;
    frame(FRAME);

    for (auto [side, role] : {std::pair{&onServer, server.get()}, std::pair{&onClient, client.get()}}) {
        EXPECT_EQ(ofClass(side->controller->enemyLayer, FormationAnchor::classRecord).size(), 9u);
        EXPECT_EQ(ofClass(side->controller->enemyLayer, Chick::classRecord).size(), 32u);
        EXPECT_EQ(side->controller->waveStats.enemiesSpawned.get(), 32) << "anchors are not counted";
    }
    EXPECT_EQ(onServer.controller->essentialCount, 32) << "only the chicks keep the wave running";

    // A fresh path with the same points gives the expected leader point and the value written to
    // travel. The bank is −0.25 times its cosine.
    BezierPath lap;
    lap.addPoint({100, -10, 0}, {0, 75, 0});
    lap.addPoint({-100, -10, 0}, {0, -75, 0});
    lap.close();
    float travel = 0.0f;
    Vector3 centre = lap.evaluateFraction(static_cast<float>(seconds) * LEADER_SPEED, &travel);
    float bank = -0.25f * std::cos(travel);
    EXPECT_NEAR(leader->position.x, centre.x, 0.01f);
    EXPECT_NEAR(leader->position.y, centre.y, 0.01f);
    EXPECT_NEAR(leader->rotation.z, bank, 1e-4f);

    std::vector<QelBase*> clientChicks = ofClass(onClient.controller->enemyLayer, Chick::classRecord);
    for (int i = 0; i < COLUMNS; ++i) {
        // A column sits at the leader's centre plus (columnX, swing) turned by the bank. Each
        // chick adds (0, rowY) turned by the same bank.
        Vector3 column = inFrame(centre, bank, columnX(i), columnSwing(i, seconds));
        EXPECT_NEAR(columns[i]->position.x, column.x, 0.05f) << "column " << i;
        EXPECT_NEAR(columns[i]->position.y, column.y, 0.05f) << "column " << i;
        for (int j = 0; j < ROWS; ++j) {
            Vector3 expected = inFrame(column, bank, 0.0f, rowY(j));
            size_t k = static_cast<size_t>(i * ROWS + j);
            EXPECT_NEAR(chicks[k]->position.x, expected.x, 0.05f) << "chick " << i << ", " << j;
            EXPECT_NEAR(chicks[k]->position.y, expected.y, 0.05f) << "chick " << i << ", " << j;
            // Client chicks are matched by their order in the client's layer, with a looser
            // tolerance of 0.5.
            auto* twin = static_cast<Chick*>(clientChicks[k]);
            EXPECT_NEAR(twin->position.x, expected.x, 0.5f) << "the client's chick " << i << ", " << j;
            EXPECT_NEAR(twin->position.y, expected.y, 0.5f) << "the client's chick " << i << ", " << j;
        }
    }
}
