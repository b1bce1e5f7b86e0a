#include "game/MyRootObject.h"
#include "app/Global.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include <cstdlib>

const RuntimeClassRecord MyRootObject::classRecord =
    registeredClassById<MyRootObject, RootObject, gameclassid::MYROOTOBJECT>();

const RuntimeClassRecord* MyRootObject::getClass() const { return &classRecord; }

MyRootObject* MyRootObject::current()
{
    NetRole* role = theRole();
    QelBase* root = role ? role->root : nullptr;
    if (!root || !root->getClass()->isKindOf(&classRecord))
        return nullptr;
    return static_cast<MyRootObject*>(root);
}

// The registered children, then the controller and the player list as object
// ids, then the next object id as a compact unsigned integer.
void MyRootObject::netCopy(Packet* packet)
{
    RootObject::netCopy(packet);
    packet->doPointer2(gameController);
    packet->doPointer2(playerInfoList);
    NetRole* role = theRole();
    int nextId = role ? role->nextObjectUID : 0;
    packet->doUInt(nextId);
    if (packet->bWriting || !role || packet->hasError())
        return;
    if (!NetRole::isValidNextObjectUID(nextId))
        packet->fail("next object id out of range");
    else
        role->nextObjectUID = nextId;
}

int MyRootObject::countRecords() const { return playerInfoList ? playerInfoList->countChildren() : 0; }

PlayerInfo* MyRootObject::recordAt(int position) const
{
    BasicLink* node = playerInfoList ? playerInfoList->firstChild : nullptr;
    for (; node && position > 0; --position)
        node = node->nextSibling;
    return static_cast<PlayerInfo*>(node);
}

PlayerInfo* MyRootObject::findPlayerInfo(uint32_t peerId) const
{
    for (int i = 0; i < countRecords(); ++i)
        if (PlayerInfo* player = recordAt(i); player->peerId == peerId)
            return player;
    return nullptr;
}

PlayerInfo* MyRootObject::findLocalPlayerInfo() const
{
    NetRole* role = theRole();
    qelAssert(role && !role->isServer(), "THEROLE->isClient()", "MyRootObject::findLocalPlayerInfo");
    return findPlayerInfo(role->hostUID);
}

PlayerInfo* MyRootObject::findVadePlayerInfo() const
{
    qelAssert(theRole()->gameType == NetRole::GAME_LOCAL, "THEROLE->gameType==NetRole::GAME_LOCAL",
              "MyRootObject::findVadePlayerInfo");
    qelAssert(countPlayers() == 1, "countPlayers()==1", "MyRootObject::findVadePlayerInfo");
    return recordAt(0);
}

int MyRootObject::countPlayers() const
{
    int count = 0;
    for (int i = 0; i < countRecords(); ++i)
        count += recordAt(i)->peerId != DUMMY_PEER_ID;
    return count;
}

PlayerInfo* MyRootObject::findRandomPlayerInfo() const
{
    int n = countRecords();
    return n == 0 ? nullptr : recordAt(static_cast<int>(theRole()->random.getI(n)));
}

PlayerInfo* MyRootObject::findRandomPlayerInfo_local() const
{
    NetRole* role = theRole();
    qelAssert(!(role->bExecutesOnServer && role->bExecutesOnClient),
              "!(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient)", "MyRootObject::findRandomPlayerInfo_local");
    int n = countRecords();
    return n == 0 ? nullptr : recordAt(std::rand() % n);
}

int MyRootObject::getAvailablePlayerID() const
{
    if (countRecords() == 0 && global) {
        // The engine colour bought for the first player: green, orange, blue.
        const int32_t* enabled = global->profileManager.current().unlockEnabled;
        for (int id = 1; id <= 3; ++id)
            if (enabled[GameController::UNLOCKABLESPACESHIPCOLORGREEN + id - 1])
                return id;
    }
    bool taken[MAX_PLAYER_IDS] = {};
    for (int i = 0; i < countRecords(); ++i)
        if (int id = recordAt(i)->playerID; id >= 0 && id < MAX_PLAYER_IDS)
            taken[id] = true;
    for (int id = 0; id < MAX_PLAYER_IDS; ++id)
        if (!taken[id])
            return id;
    fatalError("MyRootObject::getAvailablePlayerID", "No available player IDs!");
}
