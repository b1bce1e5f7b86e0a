#pragma once
#include "enemies/Enemy.h"
#include "engine/NetRole.h"
#include "engine/RuntimeClassManager.h"
#include "game/CollisionVolume.h"
#include "game/motion/MotionSequencer.h"
#include "support/ShipFixture.h"
#include <functional>
#include <string>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// A ship session whose enemies are made by the server alone, as waves make
// them, and reach the client through the server's calls; the controllers have
// their holding nodes for what dying enemies release.
class EnemySessionFixture : public ShipFixture {
protected:
    static constexpr double FRAME = 1.0 / 64.0;

    void SetUp() override;
    void TearDown() override;

    // An enemy of the class made, constructed by the given call (the class's
    // own construct sender), held at the point and added to the enemy layer;
    // with its twin on the client.
    template <class T> std::pair<T*, T*> place(const std::function<void(T&)>& construct, float x, float y)
    {
        return placeMade<T>(new T, construct, x, y);
    }
    // The same for an enemy already made (by its registered name).
    template <class T>
    std::pair<T*, T*> placeMade(T* enemy, const std::function<void(T&)>& construct, float x, float y)
    {
        use(*server);
        server->registerObject(enemy, 0);
        construct(*enemy);
        enemy->rpc_netPostReplicate();
        enemy->rpc_local_onLoaded();
        enemy->getMotionSequencer()->rpc_local_placeAt({x, y, 0.0f}, 0.0f, nullptr);
        onServer.controller->enemyLayer->rpc_local_addChild(enemy);
        toClient();
        use(*server);
        auto* twin = dynamic_cast<T*>(client->findObject(enemy->objectUID));
        if (!twin) {
            std::string log = logText();
            ADD_FAILURE() << "no twin on the client; the log ends:\n" << log.substr(log.size() > 1500 ? log.size() - 1500 : 0);
        }
        return {enemy, twin};
    }
    // A new object of the game class of that code name, or null.
    template <class T> static T* makeByName(const char* name)
    {
        const RuntimeClassRecord* record = RuntimeClassManager::getInstance().findByCodeName(name);
        return record ? record->create<T>() : nullptr;
    }
    // A hit on the enemy's first volume, as a bullet's: the server runs it
    // and the next frame runs it on the client.
    template <class T> void hitBoth(std::pair<T*, T*> twins, int amount, int kinds, Vector3 at, bool = false)
    {
        use(*server);
        auto* volume = static_cast<CollisionVolume*>(twins.first->collisionVolumes.firstChild);
        ASSERT_NE(volume, nullptr);
        volume->rpc_local_damage(nullptr, amount, kinds, at.x, at.y, at.z);
    }
    // Frames until done answers true: the number of frames, or -1 after limit.
    int framesUntil(const std::function<bool()>& done, int limit);
    // The children of the layer that are of the class.
    template <class T> static std::vector<T*> allOf(QelBase* layer)
    {
        std::vector<T*> found;
        for (QelBase* object : childrenOf(layer))
            if (auto* typed = dynamic_cast<T*>(object))
                found.push_back(typed);
        return found;
    }
    static std::vector<Side*> bothSides(Side& a, Side& b) { return {&a, &b}; }

    const std::function<QelBase*(const LootTable::Drop&, Vector3)> programPickups = Enemy::makePickup;
};
