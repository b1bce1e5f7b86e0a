#pragma once
#include <algorithm>
#include "engine/NetRole.h"
#include "support/EngineFixture.h"
#include <memory>
#include <vector>

class RuntimeClassRecord;

// An engine with its class table built and two roles, a server and a client;
// one of them is the current role at a time.
class RoleFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void use(NetRole& role);
    // What a fixture deletes once the roles have let their objects go, while
    // the engine still runs.
    virtual void afterRolesReleased() {}

    // Reads what `from` sent as a message received by `to`, which becomes the
    // current role: every remote call in it is created, read and run there,
    // and the spawns and copies in it are taken as the role takes them.
    // Returns the number of calls read; a message that does not read back
    // cleanly fails the test.
    int deliver(NetRole& from, NetRole& to);

    // A call that a delivery read: its class and the id of its target.
    struct DeliveredCall {
        const RuntimeClassRecord* kind;
        int targetId;
    };
    // The calls of the last delivery, in order.
    std::vector<DeliveredCall> delivered;

    // A new object owned by the fixture, registered with the role under the id
    // given (the role's next one for 0), or not registered for -1.
    template <class T> T* make(NetRole* role, int id = 0)
    {
        auto* object = new T;
        owned.push_back({object, role});
        if (role && id >= 0)
            role->registerObject(object, id);
        return object;
    }
    // The same object on the server and, under the same id, on the client. The
    // client's twin stands for the spawn command, which is dropped.
    template <class T> std::pair<T*, T*> twins()
    {
        T* onServer = make<T>(server.get());
        server->outgoingPacket.clear();
        T* onClient = make<T>(client.get(), onServer->objectUID);
        // Both machines hand out the next ids alike, as a spawn would leave them.
        client->nextObjectUID = std::max(client->nextObjectUID, onServer->objectUID + 1);
        return {onServer, onClient};
    }

    std::unique_ptr<NetRole> server;
    std::unique_ptr<NetRole> client;

private:
    struct Owned {
        QelBase* object;
        NetRole* role;
    };
    std::vector<Owned> owned;
};
