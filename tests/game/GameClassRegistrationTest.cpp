/*
 * Tests how the game's classes and remote calls register with RuntimeClassManager. Each listed
 * game class must carry a name built from its id, the expected parent, a lookup by id and a
 * factory that makes an object of that class. Each listed call id must be a child of RPC that
 * makes a call. No id may repeat, the numbers given by buildClassArray must not depend on the
 * order of registration, a name registered twice must mark the manager bad, and isKindOf must
 * follow the registered parents. The fixture starts the engine and builds the class array before
 * each test.
 */
#include "enemies/groups/EnemyGroupDamageStage.h"
#include "enemies/UfoPilotA.h"
#include "enemies/Vorlen.h"
#include "enemies/VorlenGunner.h"
#include "enemies/VorlenGunnerLaunched.h"
#include "engine/RPC.h"
#include "engine/Renderable.h"
#include "engine/RuntimeClassManager.h"
#include "game/CollisionVolume.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "support/EngineFixture.h"
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace gameclassid;

// One expected registration: the record, the id it must carry, and the parent it must name.
struct GameClass {
    const RuntimeClassRecord* record;
    uint32_t id;
    const RuntimeClassRecord* parent;
};

const GameClass GAME_CLASSES[] = {
    {&GameObject::classRecord, GAMEOBJECT, &Renderable::classRecord},
    {&CollisionVolume::classRecord, COLLISIONVOLUME, &QelBase::classRecord},
    {&PlayerInfo::classRecord, PLAYERINFO, &QelBase::classRecord},
    {&GameController::classRecord, GAMECONTROLLER, &Context::classRecord},
    {&MyRootObject::classRecord, MYROOTOBJECT, &RootObject::classRecord},
};

// Call ids that must each be registered as an RPC child.
const uint32_t GAME_CALLS[] = {
    GAMEOBJECT_ONCRASH,         GAMEOBJECT_ONSTATECHANGE,     GAMEOBJECT_SETINVULNERABLE,
    GAMEOBJECT_SETPLAYEROWNER,  GAMEOBJECT_SETPOSITION,       COLLISIONVOLUME_ATTACH,
    COLLISIONVOLUME_DAMAGE,     COLLISIONVOLUME_SETDAMAGEFACTOR, COLLISIONVOLUME_SETENABLED,
    COLLISIONVOLUME_SETPRIMARY, PLAYERINFO_ADDSCORE,          PLAYERINFO_CONSTRUCT,
    PLAYERINFO_GIVEBONUS,       PLAYERINFO_SETFOOD,           PLAYERINFO_SETLIVES,
    PLAYERINFO_SETMISSILES,     PLAYERINFO_SETPEER,           PLAYERINFO_SETPING,
    PLAYERINFO_SETSCORETHRESHOLDS,
};

std::string hexName(uint32_t id)
{
    char text[16];
    // An underscore and eight hex digits, for example 0x1a gives "_0000001a"; ten bytes with the
    // terminator fit in the buffer.
    std::snprintf(text, sizeof text, "_%08x", id);
    return text;
}

class GameClassRegistrationTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        startEngine();
        // Builds the global array so lookups by id and name and the index numbers are ready.
        RuntimeClassManager::getInstance().buildClassArray();
    }
    void TearDown() override
    {
        stopEngine();
        EngineFixture::TearDown();
    }
    static RuntimeClassManager& registry() { return RuntimeClassManager::getInstance(); }
    // The numbers a registry of the game's names gives when they are registered in this order.
    static std::vector<int> numbersWhenRegistered(const std::vector<std::string>& names,
                                                  const std::vector<std::string>& order)
    {
        // A separate manager, so the global registry is untouched; the records are held in the
        // vector until the numbers are read.
        RuntimeClassManager manager;
        std::vector<std::unique_ptr<RuntimeClassRecord>> records;
        for (const std::string& name : order)
            records.push_back(std::make_unique<RuntimeClassRecord>(manager, name.c_str(), nullptr, nullptr, nullptr));
        manager.buildClassArray();
        std::vector<int> numbers;
        for (const std::string& name : names)
            numbers.push_back(manager.findByName(name)->index);
        return numbers;
    }
};

}

TEST_F(GameClassRegistrationTest, GameClassesAreNamedByTheirIdsAndMadeByTheirFactories)
{
    for (const GameClass& c : GAME_CLASSES) {
        std::string name = hexName(c.id);
        EXPECT_EQ(c.record->getName(), name);
        EXPECT_EQ(c.record->id, c.id) << name;
        EXPECT_EQ(c.record->parent, c.parent) << name;
        EXPECT_EQ(registry().findById(c.id), c.record) << name;
        // The made object is owned and freed by the unique_ptr.
        std::unique_ptr<QelBase> made(registry().createById<QelBase>(c.id));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(made->getClass(), c.record) << name;
    }
    // The missile launcher's own launch call, by the hash of its name.
    std::vector<uint32_t> calls(std::begin(GAME_CALLS), std::end(GAME_CALLS));
    // The launcher's call id comes from hashing its name string rather than from the id table.
    calls.push_back(RuntimeClassRecord::computeId("MissileLauncher::launch"));
    for (uint32_t id : calls) {
        const RuntimeClassRecord* record = registry().findById(id);
        ASSERT_NE(record, nullptr) << hexName(id);
        EXPECT_EQ(record->getName(), hexName(id));
        EXPECT_EQ(record->parent, &RPC::classRecord) << hexName(id);
        std::unique_ptr<RPC> call(record->createCall());
        EXPECT_NE(call, nullptr) << hexName(id);
    }
}

TEST_F(GameClassRegistrationTest, GameIdsStandBesideTheEnginesWithoutAClash)
{
    EXPECT_FALSE(registry().bBadClasses);
    // Each problem the registry recorded becomes its own failure.
    for (const std::string& problem : registry().problems)
        ADD_FAILURE() << problem;
    std::vector<uint32_t> ids(std::begin(GAME_CALLS), std::end(GAME_CALLS));
    for (const GameClass& c : GAME_CLASSES)
        ids.push_back(c.id);
    std::sort(ids.begin(), ids.end());
    // After sorting, any repeated id sits beside its twin, where adjacent_find finds it.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "the table repeats an id";
}

TEST_F(GameClassRegistrationTest, NumbersDoNotDependOnTheOrderOfRegistration)
{
    std::vector<std::string> names{"Renderable", "QelBase", "RPC"};
    for (const GameClass& c : GAME_CLASSES)
        names.push_back(c.record->getName());
    for (uint32_t id : GAME_CALLS)
        names.push_back(hexName(id));
    std::vector<std::string> reversed(names.rbegin(), names.rend());
    std::vector<std::string> shuffled = names;
    // Rotation moves the first 7 of the 27 names to the end.
    std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
    std::vector<int> numbers = numbersWhenRegistered(names, names);
    EXPECT_EQ(numbersWhenRegistered(names, reversed), numbers);
    EXPECT_EQ(numbersWhenRegistered(names, shuffled), numbers);
    // In ASCII the underscore comes after every capital letter, so a name such as "RPC" precedes
    // the hex names if the numbers follow byte order.
    EXPECT_LT(registry().findByName("RPC")->index, GameObject::classRecord.index) << "plain names sort first";
}

TEST_F(GameClassRegistrationTest, ASecondRegistrationOfAGameNameIsRefused)
{
    RuntimeClassManager manager;
    // Both records are built against the fresh manager with the same name; building its array then
    // flags it bad.
    RuntimeClassRecord first(manager, GameObject::classRecord.name, nullptr, nullptr, nullptr);
    RuntimeClassRecord second(manager, GameObject::classRecord.name, nullptr, nullptr, nullptr);
    manager.buildClassArray();
    EXPECT_TRUE(manager.bBadClasses);
}

TEST_F(GameClassRegistrationTest, ClassTestsFollowTheRegisteredParents)
{
    struct Case {
        const RuntimeClassRecord* record;
        const RuntimeClassRecord* kind;
        bool bKindOf;
    };
    const Case cases[] = {
        {&GameObject::classRecord, &Renderable::classRecord, true},
        {&GameObject::classRecord, &QelBase::classRecord, true},
        {&GameObject::classRecord, &CollisionVolume::classRecord, false},
        {&CollisionVolume::classRecord, &Renderable::classRecord, false},
        {&PlayerInfo::classRecord, &QelBase::classRecord, true},
        {&PlayerInfo::classRecord, &GameObject::classRecord, false},
        {&GameController::classRecord, &Context::classRecord, true},
        {&MyRootObject::classRecord, &RootObject::classRecord, true},
        {&RootObject::classRecord, &MyRootObject::classRecord, false},
        // Registered under another class than the one they are built on.
        {&VorlenGunnerLaunched::classRecord, &Vorlen::classRecord, true},
        {&VorlenGunnerLaunched::classRecord, &VorlenGunner::classRecord, false},
        {&EnemyGroupDamageStage::classRecord, &Enemy::classRecord, true},
        {&UfoPilotA::classRecord, &Enemy::classRecord, true},
    };
    // Each case is reported by both class names when the kind test disagrees.
    for (const Case& c : cases)
        EXPECT_EQ(c.record->isKindOf(c.kind), c.bKindOf) << c.record->name << " of " << c.kind->name;
}
