/*
 * Checks the iron chef boss, first through its pure helpers (script steps, throw angles, swoop
 * points, apron frames, food index checks) and then in fights on a server and a client driven by
 * BossFightFixture. RecordingChef logs each state entry on each machine, keyed by the machine's
 * NetRole, so the order and timing of the script can be compared between the two machines. The
 * fixture clears that log, spawns chefs on the server with makeChef and advances time frame by
 * frame; twin<T> is used to reach the client's copy of a server object. The fights cover arm
 * geometry, throws and fans aimed at the ship, damage stages with gifts, clean-up on death, and
 * refusal of food indices that are out of range.
 */
#include "bosses/BossIronChefWithArms.h"
#include "bosses/IronChefArm.h"
#include "enemies/CollectibleFood.h"
#include "enemies/CollectibleGift.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "net/QelNetwork.h"
#include "player/BulletLaunchFood.h"
#include "player/PlayerObject.h"
#include "render/BendQuad.h"
#include "render/InterpolatedValue.h"
#include "support/BossFightFixture.h"
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <set>
#include <vector>

namespace {

// A float pi, so the expected angles carry the same precision as the float angles they are
// compared with.
constexpr float PI = std::numbers::pi_v<float>;
using Chef = BossIronChefWithArms;

// What a machine saw on entering a state: the state, when, the arms' bend
// targets left by the states before it, and the throw counter.
struct Entry {
    int state;
    double time;
    // Bend targets of the right and left arm; 0 when that arm is missing or is not an IronChefArm.
    float right;
    float left;
    // The chef's throwCount as it stood before the entered state ran.
    int throws;
};

// The fighting chef, noting each state it enters on each machine.
class RecordingChef : public BossIronChefWithArms {
public:
    // Returns the record defined below, so the runtime class lookup sees this subclass and not the
    // base.
    const RuntimeClassRecord* getClass() const override { return &classRecord; }
    static const RuntimeClassRecord classRecord;
    // Static, so the server's and the client's instances both write into one log; theRole() picks
    // the vector, and SetUp clears the log for each test.
    static std::map<const NetRole*, std::vector<Entry>> entries;

    void local_onStateChange() override
    {
        auto* r = dynamic_cast<IronChefArm*>(rightArm.get());
        auto* l = dynamic_cast<IronChefArm*>(leftArm.get());
        entries[theRole()].push_back(
            {state, qel->getTime(), r ? r->bend.target : 0.0f, l ? l->bend.target : 0.0f, throwCount});
        // The base runs after the entry is recorded, so each entry holds the values before the new
        // state changes them.
        BossIronChefWithArms::local_onStateChange();
    }
};

std::map<const NetRole*, std::vector<Entry>> RecordingChef::entries;

TEST(IronChefFacts, ScriptStepsThrowAnglesSwoopsAndApronFrames)
{
    struct StepCase {
        int state;
        int throws;
        int next;
        double delay;
    };
    // Each row gives a state and a throw count with the expected next state and delay. The throw
    // count can change the branch: a right throw moves on to 4 after 1 throw but to 5 after 3, and
    // a both-arms throw returns to 8 after 2 but goes on to 10 after 3. States 0 and 13 are
    // outside the script and give next 0 with no delay.
    const StepCase steps[] = {
        {Chef::STATE_SWOOP, 0, 2, 4.0},          {Chef::STATE_WIND_UP, 0, 3, 1.0},
        {Chef::STATE_RIGHT_THROW, 1, 4, 1.0},    {Chef::STATE_RIGHT_THROW, 3, 5, 1.0},
        {Chef::STATE_RIGHT_BACK, 1, 3, 1.0},     {Chef::STATE_LAST_RIGHT_THROW, 0, 6, 1.0},
        {Chef::STATE_ARMS_UP, 0, 7, 0.0},        {Chef::STATE_LONG_SWOOP, 0, 8, 0.0},
        {Chef::STATE_BOTH_BACK, 2, 9, 1.5},      {Chef::STATE_BOTH_THROW, 2, 8, 1.5},
        {Chef::STATE_BOTH_THROW, 3, 10, 1.5},    {Chef::STATE_ARMS_UP_AGAIN, 0, 11, 0.0},
        {Chef::STATE_SHAKE, 0, 12, 1.0},         {Chef::STATE_FAN, 0, 1, 1.0},
        {0, 0, 0, 0.0},                          {13, 0, 0, 0.0},
    };
    for (const StepCase& c : steps) {
        Chef::Step step = Chef::nextStep(c.state, c.throws);
        EXPECT_EQ(step.next, c.next) << "from state " << c.state << " with " << c.throws << " throws";
        // Compared exactly, because each delay is a plain literal such as 1.5 and no arithmetic is
        // done on it.
        EXPECT_EQ(step.delay, c.delay) << "from state " << c.state;
    }

    struct ThrowCase {
        float base;
        float bend;
        bool bLeft;
        float angle;
    };
    // Every case fits a tip angle of base plus bend, turned a quarter turn clockwise for the
    // unmirrored arm and anticlockwise for the mirrored one. For example, base π with bend π/2
    // gives π + π/2 + π/2 = 2π.
    const ThrowCase throws[] = {
        {0.0f, 0.0f, false, -PI / 2.0f},        // pointing right, throws down
        {0.0f, -PI / 2.0f, false, -PI},         // pointing down, throws left
        {PI, 0.0f, true, 3.0f * PI / 2.0f},     // the left arm throws the other way round
        {PI, PI / 2.0f, true, 2.0f * PI},
    };
    for (const ThrowCase& c : throws)
        EXPECT_NEAR(IronChefArm::throwAngle(c.base, c.bend, c.bLeft), c.angle, 1e-5f);

    // The arguments are fractions of the half screen. On an 800 by 600 screen the end (0.75, 0.75)
    // lands at (0.75·400, 0.75·300) = (300, 225), and the middle (-0.75, 0) lands at (-300, 0).
    BossIronChef::Swoop swoop = BossIronChef::swoopPoints(0.75f, 0.75f, -0.75f, 0.0f, 800.0f, 600.0f);
    EXPECT_EQ(swoop.end.x, 300.0f);
    EXPECT_EQ(swoop.end.y, 225.0f) << "the end lies in the upper half";
    EXPECT_EQ(swoop.middle.x, -300.0f);
    EXPECT_EQ(swoop.middle.y, 0.0f);

    EXPECT_EQ(BossIronChef::apronFrame(0.0f, 4), 0);
    // 0.5 of 4 frames gives frame 2, and 0.999 gives 3.996, which truncates to 3. At 1.0 the frame
    // is held at 3, and with zero frames the result is 0.
    EXPECT_EQ(BossIronChef::apronFrame(0.5f, 4), 2);
    EXPECT_EQ(BossIronChef::apronFrame(0.999f, 4), 3);
    EXPECT_EQ(BossIronChef::apronFrame(1.0f, 4), 3) << "clamped to the last frame";
    EXPECT_EQ(BossIronChef::apronFrame(0.5f, 0), 0);

    // Indices from -1 up to kinds - 1 count as held food; kinds itself and -2 do not.
    EXPECT_TRUE(IronChefArm::isHeldFood(-1, 6));
    EXPECT_TRUE(IronChefArm::isHeldFood(5, 6));
    EXPECT_FALSE(IronChefArm::isHeldFood(6, 6));
    EXPECT_FALSE(IronChefArm::isHeldFood(-2, 6));
}

// A session held before its first wave, so that the chef fights alone.
class IronChefTest : public BossFightFixture {
protected:
    void SetUp() override
    {
        // The log is static and would otherwise keep entries from the previous test.
        RecordingChef::entries.clear();
        BossFightFixture::SetUp();
    }
    void seconds(double time)
    {
        // Rounds the span to a whole count of frames, so seconds(0.5 - FRAME) runs one frame fewer
        // than seconds(0.5).
        for (int i = 0; i < static_cast<int>(std::lround(time / FRAME)); ++i)
            frame();
    }
    // Builds the chef on the server (register, construct, post-replicate, on-loaded, then add to
    // the enemy layer) and returns the server's instance.
    template <class T = Chef> T* makeChef()
    {
        T* chef = nullptr;
        onServer([&] {
            chef = new T;
            server->registerObject(chef, 0);
            chef->rpc_local_construct();
            chef->rpc_netPostReplicate();
            chef->rpc_local_onLoaded();
            gc->enemyLayer->rpc_local_addChild(chef);
        });
        return chef;
    }
    // Counts the children of a layer that are of type T and not flagged removed; a null layer
    // counts 0.
    template <class T> int countIn(const QelBase* layer) const
    {
        int count = 0;
        for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling)
            count += dynamic_cast<T*>(node) != nullptr && !node->bRemoved;
        return count;
    }
    void hit(Enemy* target, int amount)
    {
        onServer([&] {
            // The amount is multiplied by difficulty + 1 before it is passed to damage.
            target->damage(nullptr, amount * (gc->difficulty + 1), 0, target->position.x, target->position.y, 0.0f,
                           nullptr);
        });
        frame();
    }
    static IronChefArm* armOf(const Chef* chef, bool bLeft)
    {
        // Null when the chosen arm is not an IronChefArm.
        return dynamic_cast<IronChefArm*>((bLeft ? chef->leftArm : chef->rightArm).get());
    }
};

}

// Registers RecordingChef with BossIronChefWithArms as its parent, under its own class name.
const RuntimeClassRecord RecordingChef::classRecord =
    registeredClass<RecordingChef, BossIronChefWithArms>("_7e57c4ef");

TEST_F(IronChefTest, TwelveStatesRunInOrderAndTimeAlikeOnBothMachines)
{
    Chef* chef = makeChef<RecordingChef>();
    seconds(24.0);
    const std::vector<Entry>& here = RecordingChef::entries[server];
    const std::vector<Entry>& there = RecordingChef::entries[client];
    // Resting bend targets: -3π/8 for the right arm and +3π/8 for the left, as the first entries
    // of the table show.
    const float rest[2] = {-3.0f * PI / 8.0f, 3.0f * PI / 8.0f};
    // state, seconds after the construction, the arms' targets on entry, throws on entry
    const Entry expected[] = {
        {1, 1.0, rest[0], rest[1], 0},  {2, 5.0, rest[0], rest[1], 0},   {3, 6.0, rest[0], -PI, 0},
        {4, 7.0, PI, PI, 1},            {3, 8.0, -PI / 2.0f, -PI, 1},    {4, 9.0, PI, PI, 2},
        {3, 10.0, -PI / 2.0f, -PI, 2},  {5, 11.0, PI, PI, 0},            {6, 12.0, -PI / 2.0f, PI, 0},
        {7, 12.0, rest[0], rest[1], 0}, {8, 12.0, rest[0], rest[1], 0},  {9, 13.5, PI, -PI, 0},
        {8, 15.0, -PI / 2.0f, PI, 1},   {9, 16.5, PI, -PI, 1},           {8, 18.0, -PI / 2.0f, PI, 2},
        {9, 19.5, PI, -PI, 2},          {10, 21.0, -PI / 2.0f, PI, 0},   {11, 21.0, rest[0], rest[1], 0},
        {12, 22.0, rest[0], rest[1], 0}, {1, 23.0, rest[0], rest[1], 0},
    };
    // Times are compared as gaps between consecutive entries, so the moment of construction does
    // not matter; the 2/64 margin lets either end of a gap fall one frame late.
    ASSERT_GE(here.size(), std::size(expected));
    // Each delay ends in the first frame past it.
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        EXPECT_EQ(here[i].state, expected[i].state);
        if (i > 0) {
            EXPECT_NEAR(here[i].time - here[i - 1].time, expected[i].time - expected[i - 1].time, 2.0 / 64.0);
        }
        EXPECT_NEAR(here[i].right, expected[i].right, 1e-3f);
        EXPECT_NEAR(here[i].left, expected[i].left, 1e-3f);
        EXPECT_EQ(here[i].throws, expected[i].throws);
    }
    // On the client only the state, the right arm's target and the throw count are compared; its
    // times are not.
    ASSERT_GE(there.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(there[i].state, here[i].state) << "the client follows the script, entry " << i;
        EXPECT_NEAR(there[i].right, here[i].right, 1e-3f);
        EXPECT_EQ(there[i].throws, here[i].throws);
    }

    // The machines count the throws alike; the count is part of the copy
    // state that a joining client reads.
    ASSERT_TRUE(runUntil([&] { return chef->state == Chef::STATE_RIGHT_BACK; }, 64 * 10));
    ASSERT_GT(chef->throwCount, 0);
    EXPECT_EQ(twin<Chef>(chef)->throwCount, chef->throwCount);
    Packet sent(Packet::PACKET_NETWORK, -1);
    // Only checks that the chef writes something without error; what it wrote is not decoded here.
    onServer([&] { chef->netCopy(&sent); });
    EXPECT_FALSE(sent.hasError());
    EXPECT_GT(sent.getLength(), 0);
}

TEST_F(IronChefTest, ArmsHangFromTheShouldersBendAlongTheirArcsAndSwingFromWhereTheyAre)
{
    Chef* chef = makeChef();
    frame();
    IronChefArm* right = armOf(chef, false);
    IronChefArm* left = armOf(chef, true);
    ASSERT_NE(right, nullptr);
    ASSERT_NE(left, nullptr);
    // The left arm is mirrored and starts from a base angle of π, so its bends are reflections of
    // the right arm's.
    EXPECT_FALSE(right->bMirrored);
    EXPECT_TRUE(left->bMirrored);
    EXPECT_EQ(left->baseAngle, PI);
    for (IronChefArm* arm : {right, left}) {
        EXPECT_EQ(arm->group.get(), chef) << "the arms are members of the chef";
        EXPECT_EQ(arm->hitPoints, 0) << "and cannot be hurt";
        ASSERT_NE(twin<IronChefArm>(arm), nullptr);
    }
    seconds(0.5 - FRAME);
    for (IronChefArm* arm : {right, left}) {
        float s = arm == right ? -1.0f : 1.0f;
        // Rest is ±3π/8, so half way is ±3π/16: negative for the right arm and positive for the
        // left.
        EXPECT_NEAR(arm->bend.value, s * 3.0f * PI / 16.0f, 0.03f) << "half way to rest after half a second";
        EXPECT_NEAR(twin<IronChefArm>(arm)->bend.value, arm->bend.value, 0.03f);
        auto* strip = dynamic_cast<BendQuad*>(arm->armQuad.pSkin);
        ASSERT_NE(strip, nullptr) << "the bent strip is built after replication";
        float b = arm->bend.value;
        float length = strip->width;
        // Chord of a strip of length L bent evenly through angle b: L·sin(|b|/2)/(|b|/2). At b =
        // 3π/16 this is about 0.986·L.
        float chord = length * std::sin(std::fabs(b) / 2.0f) / (std::fabs(b) / 2.0f);
        // The shoulder rides on the chef, which banks as it flies.
        Vector3 shoulder = arm->motionSequencer->position;
        float lean = chef->rotation.z;
        float sx = arm == right ? 56.0f : -56.0f;
        float sy = -10.0f;
        // The shoulder offset (±56, -10) is turned by the chef's lean rotation.z before it is
        // added to the chef's position.
        EXPECT_NEAR(shoulder.x - chef->position.x, sx * std::cos(lean) - sy * std::sin(lean), 0.5f);
        EXPECT_NEAR(shoulder.y - chef->position.y, sx * std::sin(lean) + sy * std::cos(lean), 0.5f);
        EXPECT_NEAR(arm->position.distance(shoulder), chord, 1.0f) << "the arm sits at the strip's far end";
        float direction = std::atan2(arm->position.y - shoulder.y, arm->position.x - shoulder.x);
        // The chord of an evenly bent strip points half way through its turn, at base + b/2, while
        // the tip's own rotation is base + b.
        float wanted = arm->baseAngle + b / 2.0f;
        EXPECT_NEAR(std::remainder(direction - wanted, 2.0f * PI), 0.0f, 0.02f);
        EXPECT_NEAR(arm->rotation.z, arm->baseAngle + b, 1e-4f);
    }
    // A new swing starts from the present bend and takes 1 / rate seconds.
    float now = right->bend.value;
    // With a rate of 2, the swing from the present bend down to 0 takes 0.5 s, which is the span
    // checked below.
    onServer([&] { right->rpc_local_swingTo(0.0f, 123.0f, 2.0f); });
    EXPECT_FLOAT_EQ(right->bend.start, now);
    seconds(0.5);
    EXPECT_NEAR(right->bend.value, 0.0f, 1e-3f);
    EXPECT_NEAR(twin<IronChefArm>(right)->bend.value, 0.0f, 1e-3f);
}

// Over two cycles the arms throw only along their cones towards the ship,
// each food once, and the fans send ten foods from left through down to right.
TEST_F(IronChefTest, ArmsThrowAtTheShipWhenTheirConeSweepsItAndTheFanFollowsEachCycle)
{
    Chef* chef = makeChef();
    PlayerObject* ship = dynamic_cast<PlayerObject*>(player->ship.get());
    ASSERT_NE(ship, nullptr);
    // Object UIDs that have already been seen, so each food is checked only once however many
    // frames it flies.
    std::set<int> known;
    std::vector<int> fresh;
    int thrown = 0;
    std::vector<float> fan;
    for (int i = 0; i < 64 * 46; ++i) {
        frame();
        for (int id : fresh)
            EXPECT_TRUE(client->objectMap.count(id) || !server->objectMap.count(id)) << "each throw reaches the client";
        fresh.clear();
        for (BasicLink* node = gc->enemyBulletLayer->firstChild; node; node = node->nextSibling) {
            auto* food = dynamic_cast<BulletLaunchFood*>(node);
            if (!food || !known.insert(food->objectUID).second)
                continue;
            fresh.push_back(food->objectUID);
            // Foods moving at FAN_SPEED belong to the fan; every other food must be an arm's throw
            // at THROW_SPEED.
            if (food->speed == Chef::FAN_SPEED) {
                fan.push_back(food->heading);
                continue;
            }
            ++thrown;
            EXPECT_EQ(food->speed, IronChefArm::THROW_SPEED);
            // Thrown from the hand a quarter turn off the arm's tip, the arm's
            // hand emptied in the same tick.
            IronChefArm* thrower = nullptr;
            // The thrower is taken to be the arm nearer to the food.
            for (bool bLeft : {false, true}) {
                IronChefArm* arm = armOf(chef, bLeft);
                if (!thrower || arm->position.distance(food->position) < thrower->position.distance(food->position))
                    thrower = arm;
            }
            ASSERT_NE(thrower, nullptr);
            float along = IronChefArm::throwAngle(thrower->baseAngle, thrower->bend.value, thrower->bMirrored);
            EXPECT_LT(std::fabs(std::remainder(food->heading - along, 2.0f * PI)), 0.05f) << "in state " << chef->state;
            EXPECT_EQ(thrower->heldFood, IronChefArm::NO_FOOD);
        }
    }
    EXPECT_GT(thrown, 0);
    // 46 seconds cover two cycles of the script, so two fans of ten foods each.
    ASSERT_EQ(fan.size(), 20u) << "ten foods a cycle";
    for (size_t i = 0; i < 10; ++i)
        EXPECT_NEAR(std::remainder(fan[i] - (PI + static_cast<float>(i) * PI / 9.0f), 2.0f * PI), 0.0f, 1e-3f);
}

TEST_F(IronChefTest, StagesDropOneGiftEachAndDeathClearsTheBulletsAndTheArms)
{
    Chef* chef = makeChef();
    frame();
    EXPECT_EQ(chef->hitPoints, Chef::HIT_POINTS);
    EXPECT_EQ(twin<Chef>(chef)->hitPoints, Chef::HIT_POINTS);
    EXPECT_EQ(chef->maxHitPoints, Chef::HIT_POINTS);
    EXPECT_TRUE(chef->bEssential);
    EXPECT_FALSE(chef->bRemoveWhenEmpty);
    seconds(6.0);
    // Each hit takes the chef just past the next 20000 (the ship's own shots
    // may have taken a little already).
    auto hitTo = [&](int left) { hit(chef, chef->hitPoints - left); };
    int gifts = countIn<CollectibleGift>(gc->pickupLayer);
    ASSERT_GT(chef->hitPoints, Chef::HIT_POINTS - 20000);
    for (int stage = 1; stage <= 4; ++stage) {
        // Stage k is reached one point below HIT_POINTS - 20000·k.
        hitTo(Chef::HIT_POINTS - 20000 * stage - 1);
        EXPECT_EQ(chef->damageStage, stage);
        EXPECT_EQ(countIn<CollectibleGift>(gc->pickupLayer), gifts + stage) << "one gift a stage";
    }
    // Going from stage 4 straight to 7 in one hit adds only one gift, so the total becomes gifts +
    // 5.
    hitTo(Chef::HIT_POINTS - 20000 * 7 - 1);
    EXPECT_EQ(chef->damageStage, 7);
    EXPECT_EQ(countIn<CollectibleGift>(gc->pickupLayer), gifts + 5) << "one gift for a hit over three stages";
    frame();
    // The client's pickup layer has to hold as many gifts as the server's.
    EXPECT_EQ(countIn<CollectibleGift>(seen->pickupLayer), countIn<CollectibleGift>(gc->pickupLayer));

    // Wait for a throw or the fan to be in flight, then kill.
    ASSERT_TRUE(runUntil([&] { return countIn<BulletLaunchFood>(gc->enemyBulletLayer) > 0; }, 64 * 25));
    IronChefArm* right = armOf(chef, false);
    int rightId = right->objectUID;
    int foods = countIn<CollectibleFood>(gc->pickupLayer);
    // A hit of the full HIT_POINTS kills the chef whatever it has left.
    hit(chef, Chef::HIT_POINTS);
    frame();
    frame();
    EXPECT_EQ(countIn<BulletLaunchFood>(gc->enemyBulletLayer), 0);
    EXPECT_EQ(countIn<BulletLaunchFood>(seen->enemyBulletLayer), 0);
    // Death adds exactly DEATH_FOOD collectible foods to the pickup layer.
    EXPECT_EQ(countIn<CollectibleFood>(gc->pickupLayer), foods + Chef::DEATH_FOOD);
    EXPECT_EQ(server->findObject(rightId), nullptr) << "the arms go with the body";
    EXPECT_EQ(client->findObject(rightId), nullptr);
    EXPECT_EQ(countIn<Chef>(gc->enemyLayer), 0);
    EXPECT_EQ(countIn<Chef>(seen->enemyLayer), 0);
}

// A food index from a message that names no food is refused on the client,
// and a copy that names one leaves the hand as it was.
TEST_F(IronChefTest, FoodIndicesOutOfRangeAreRefused)
{
    Chef* chef = makeChef();
    seconds(1.0);
    auto* mine = twin<IronChefArm>(armOf(chef, false));
    ASSERT_NE(mine, nullptr);
    int kinds = IronChefArm::foodKinds();
    ASSERT_GT(kinds, 0);
    int before = mine->heldFood;
    // Each bad index is passed straight to the client's arm, and the held food must stay as it
    // was; -1 is left out because isHeldFood accepts it.
    for (int bad : {kinds, kinds + 100, -2, -1000000}) {
        mine->local_setHeldFood(bad);
        EXPECT_EQ(mine->heldFood, before) << bad;
    }
    mine->local_setHeldFood(kinds - 1);
    EXPECT_EQ(mine->heldFood, kinds - 1);

    // A local arm holding an index past the end is written into a packet, and that packet is read
    // back into a second arm.
    IronChefArm forged;
    forged.heldFood = kinds + 7;
    Packet sent(Packet::PACKET_NETWORK, -1);
    IronChefArm copy;
    onServer([&] {
        forged.netCopy(&sent);
        sent.rewindToRead();
        copy.netCopy(&sent);
    });
    // The reading arm must end with NO_FOOD rather than the forged index.
    EXPECT_EQ(copy.heldFood, IronChefArm::NO_FOOD) << "the forged index is refused";
}
