#pragma once
#include "net/RootObject.h"
#include <cstdint>

class GameController;
class PlayerInfo;

// The root of a game session's replicated tree, object id 1 on every machine:
// it holds the player records and the game controller, and finds players for
// the rest of the game.
class MyRootObject : public RootObject {
public:
    // The peer id of the record that holds a loaded saved game's player state
    // until the first player joins.
    static constexpr uint32_t DUMMY_PEER_ID = 0xFEFDFCFB;
    static constexpr int MAX_PLAYER_IDS = 16;

    const RuntimeClassRecord* getClass() const override;
    // The registered children, the controller and the player list, then the
    // role's next object id, so that a joining client numbers on from the server.
    void netCopy(Packet* packet) override;

    // The root of the current role when it is a game's root, else null.
    static MyRootObject* current();

    // The first record with that peer id, or null.
    PlayerInfo* findPlayerInfo(uint32_t peerId) const;
    // The record of this client role's own player; fatal on the server role.
    PlayerInfo* findLocalPlayerInfo() const;
    // The only player of a local one-player game; fatal otherwise.
    PlayerInfo* findVadePlayerInfo() const;
    // The records of real players, the dummy not counted.
    int countPlayers() const;
    // A record drawn with the shared generator, the same on every machine; null
    // without records.
    PlayerInfo* findRandomPlayerInfo() const;
    // A record drawn with this machine's own generator; null without records.
    PlayerInfo* findRandomPlayerInfo_local() const;
    // The lowest player id that no record holds; with no record yet, the engine
    // colour the profile has chosen decides.
    int getAvailablePlayerID() const;

    static const RuntimeClassRecord classRecord;

    QelBase* playerInfoList = nullptr;
    GameController* gameController = nullptr;

private:
    int countRecords() const;
    PlayerInfo* recordAt(int position) const;
};
