#include "support/RoleFixture.h"
#include "engine/Qel.h"
#include "engine/RPC.h"
#include "engine/RuntimeClassManager.h"
#include "net/QelNetwork.h"

void RoleFixture::SetUp()
{
    startEngine();
    RuntimeClassManager::getInstance().buildClassArray();
    client = std::make_unique<NetRole>("KRT", 4.0, "", 0, false, 0.05);
    server = std::make_unique<NetRole>("KRT", 4.0, "", 0, true, 0.05);
    // Apart, so that the client's own objects never take a twin's id.
    server->nextObjectUID = 2;
    client->nextObjectUID = 1000;
}

void RoleFixture::TearDown()
{
    // Each object dies with its own role current, as in a running game, so
    // that what it holds outside the tree leaves that role with it.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        qel->pQelNetwork->THEROLE = it->role;
        if (it->role && it->object->isValidUID() && it->role->findObject(it->object->objectUID) == it->object)
            it->role->unregisterObject(it->object);
        delete it->object;
    }
    qel->pQelNetwork->THEROLE = nullptr;
    owned.clear();
    server.reset();
    client.reset();
    afterRolesReleased();
    stopEngine();
}

void RoleFixture::use(NetRole& role) { qel->pQelNetwork->THEROLE = &role; }

int RoleFixture::deliver(NetRole& from, NetRole& to)
{
    auto message = from.outgoingPacket.concatenate(from.outgoingPacket, 0, 0);
    from.outgoingPacket.clear();
    message->rewindToRead();
    use(to);
    delivered.clear();
    int calls = 0;
    while (message->remaining() > 0 && !message->hasError()) {
        uint8_t code = 0;
        message->doBit(0, code);
        message->doBit(1, code);
        if (code != NetRole::CMD_RPC) {
            // Objects the server made alone arrive as spawns, as in a session.
            if (!to.processCommand(message.get(), code)) {
                ADD_FAILURE() << "command " << int(code) << " was refused";
                break;
            }
            continue;
        }
        auto call = RPC::readCall(message.get());
        if (!call)
            break;
        delivered.push_back({call->getClass(), call->target ? call->target->objectUID : 0});
        call->executeLocally();
        ++calls;
    }
    EXPECT_FALSE(message->hasError()) << message->getError();
    return calls;
}
