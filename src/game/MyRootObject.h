#pragma once
#include "engine/ObjectPointer.h"
#include "net/RootObject.h"
#include <cstdint>

class ContextChatInput;
class NetRole;
class ContextOverlay;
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
    // Players a session admits; the colours and the scoreboard have four places.
    static constexpr int MAX_PLAYERS = 4;
    // Reported keys that ask for the pause page: Escape and Pause.
    static constexpr int KEY_ESCAPE = 1;
    static constexpr int KEY_PAUSE = 197;
    // Reported key that asks for the comment form: F12.
    static constexpr int KEY_COMMENT = 88;
    // The longest system message a client accepts.
    static constexpr int SYSTEM_MESSAGE_LENGTH = 256;

    ~MyRootObject() override;
    const RuntimeClassRecord* getClass() const override;
    // While a page covers the game only the player records (and, on a client,
    // the page) tick; otherwise the whole tree does.
    void tick(double time, double dt) override;
    // The page in place of the game, or the game; the chat line over either.
    void render() override;
    // The registered children, the controller, the player list and the page as
    // object ids, then the role's next object id, so that a joining client
    // numbers on from the server.
    void netCopy(Packet* packet) override;
    // On the server: the player list and the controller, then in a one-player
    // game the profile's saved game, held by a dummy player.
    void start() override;
    // A joining peer takes over the dummy player or gets a record of its own;
    // a session already holding four players refuses it.
    void server_playerConnected(Node* node) override;
    void server_playerDisconnected(Node* node) override;
    // "gameController", "playerInfoList" and "contextOverlay" after the base's.
    void addPropertiesTo(PropertyContainer* container) override;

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

    // Shows the page on every machine; a client enters it.
    void local_setContextOverlay(ContextOverlay* overlay);
    // Ends the shown page on every machine; the server then takes no held key
    // as a new pause request until it is released.
    void local_closeContextOverlay();
    // A client asks to close the page with that object id; a request for a page
    // that has since been replaced is ignored.
    void server_closeContextOverlay(int overlayId);
    // A line in the client's message list, with a beep when asked.
    void local_addSystemMessage(const std::string& text, bool bBeep);

    void rpc_local_setContextOverlay(ContextOverlay* overlay);
    void rpc_local_closeContextOverlay();
    void rpc_server_closeContextOverlay(int overlayId);
    void rpc_local_addSystemMessage(const std::string& text, bool bBeep);

    static const RuntimeClassRecord classRecord;

    QelBase* playerInfoList = nullptr;
    GameController* gameController = nullptr;
    ContextOverlay* contextOverlay = nullptr;
    // The chat line being typed on this machine; owned, never replicated.
    ContextChatInput* chatInput = nullptr;

private:
    // The page has no parent in the tree; this follows it so that the root
    // never ends one that its role has already released.
    ObjectPointer overlayLink{this};
    // Follow the controller and the player list, whose pointers empty when a
    // message deletes them.
    ObjectPointer controllerLink{this};
    ObjectPointer playerListLink{this};

    bool onEvent(Event* e) override;
    void followParts();

    void forgetDeletedOverlay();
    static int maxRegisteredId(const NetRole& role);
    // A new record, constructed and in the player list on every machine.
    PlayerInfo* createPlayerInfo(uint32_t peerId, const std::string& name);
    // The saved game of that kind read into the controller and a dummy
    // player; false, with nothing changed, when there is none or it is refused.
    bool loadSavegame(int kind);
    // On the server: the pause page, or the comment form, for the first
    // player whose key asks for one.
    void checkPauseRequest();
    static bool isCommentFormOffered();
    // Opens, ticks and closes the chat line of a network game's client.
    void tickChatInput(double time, double dt);
    int countRecords() const;
    PlayerInfo* recordAt(int position) const;
};
