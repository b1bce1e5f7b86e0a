#pragma once
#include "enemies/groups/EnemyGroup.h"
#include "engine/NetRole.h"
#include "game/GameController.h"
#include "support/RecordingAudioBackend.h"
#include "support/WaveSessionFixture.h"
#include <functional>
#include <vector>

// A one-player session of the game's roles, server and client in this
// process, its campaign held before the first wave, so that the boss of a
// test fights alone.
class BossFightFixture : public WaveSessionFixture {
protected:
    void SetUp() override;
    // The frames of that many seconds, whole frames only.
    void frames(double seconds);
    // A boss made on the server as a wave makes it: registered, set up by the
    // construct call, replicated and put in the enemy layer, or in the group;
    // then one frame.
    template <class T, class Group = EnemyGroup>
    T* makeBoss(const std::function<void(T&)>& construct, Group* group = nullptr)
    {
        T* boss = nullptr;
        onServer([&] {
            boss = new T;
            server->registerObject(boss, 0);
            construct(*boss);
            boss->rpc_netPostReplicate();
            boss->rpc_local_onLoaded();
            if (group)
                group->rpc_local_addMember(boss);
            else
                gc->enemyLayer->rpc_local_addChild(boss);
        });
        frame();
        return boss;
    }
    // The client's object under the server object's id.
    template <class T> T* twin(const QelBase* onServer) const
    {
        auto it = client->objectMap.find(onServer->objectUID);
        return it == client->objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    // The objects of exactly that class on the machine that are not removed.
    template <class T> std::vector<T*> living(const NetRole& role) const
    {
        std::vector<T*> found;
        for (const auto& [id, object] : role.objectMap)
            if (auto* o = dynamic_cast<T*>(object); o && !o->bRemoved && o->getClass() == &T::classRecord)
                found.push_back(o);
        return found;
    }

    // Set before SetUp: the session's sounds go to a loopback output that
    // records what is done with them, `heard`, instead of the silent one.
    bool bHearSounds = false;
    RecordingAudioBackend* heard = nullptr;
};
