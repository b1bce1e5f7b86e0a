#pragma once
#include "enemies/Enemy.h"
#include "support/GameRoles.h"
#include <string>
#include <utility>
#include <vector>

class EnemyGroup;

// A plain enemy for group tests.
class Grunt : public Enemy {
public:
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;
};

// Game roles whose enemy groups live in a layer of each side that the test
// ticks frame by frame: the server's pass, its calls delivered, then the
// client's pass. Groups and members belong to the layers, so that the groups
// may delete what they remove.
class EnemyGroupRoles : public GameRoles {
protected:
    void SetUp() override;
    void TearDown() override;

    // The same new object on both machines under one id, not yet in a tree;
    // the client's twin stands for the spawn command. The calls sent before
    // reach the client first.
    template <class T> std::pair<T*, T*> loose()
    {
        toClient();
        use(*server);
        auto* onServer = new T;
        server->registerObject(onServer, 0);
        server->outgoingPacket.clear();
        auto* onClient = new T;
        client->registerObject(onClient, onServer->objectUID);
        client->nextObjectUID = server->nextObjectUID;
        return {onServer, onClient};
    }
    // A group on each side in the layers, before its set-up call.
    template <class T> std::pair<T*, T*> addGroup()
    {
        auto group = loose<T>();
        serverLayer->addChild(group.first);
        clientLayer->addChild(group.second);
        return group;
    }
    // Constructed members with hit points, each handed to the group's sender.
    template <class G> std::vector<std::pair<Grunt*, Grunt*>> addMembers(std::pair<G*, G*> group, int count)
    {
        std::vector<std::pair<Grunt*, Grunt*>> members;
        for (int i = 0; i < count; ++i) {
            members.push_back(constructedGrunt());
            group.first->rpc_local_addMember(members.back().first);
            toClient();
            use(*server);
        }
        return members;
    }
    std::pair<Grunt*, Grunt*> constructedGrunt();
    // One frame on both machines, the controller's counts cleared first.
    void frame(double dt);
    void frames(int count, double dt)
    {
        for (int i = 0; i < count; ++i)
            frame(dt);
    }
    // The object ids of the node's children that are not removed, in order.
    static std::vector<int> idsIn(const QelBase* node);

    QelBase* serverLayer = nullptr;
    QelBase* clientLayer = nullptr;
    double time = 0.0;

private:
    void release(NetRole& role, QelBase* layer);
};
