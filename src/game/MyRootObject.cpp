/*
 * Runs the root of the game tree. It makes the player list and controller, and ticks either the
 * whole tree or, under a page, only the player records. It also keeps a joining client's object-id
 * counter in step with the server. Raw pointers to the controller, list and page pair with
 * ObjectPointers: tick calls followParts and forgetDeletedOverlay before reading them, and onEvent
 * clears a raw pointer when its link reports the object gone. On the server, players' keys open
 * pages, joins and leaves become system messages, and a local game may resume a save through a
 * dummy record.
 */
#include "game/MyRootObject.h"
#include "app/Global.h"
#include "effects/ContextChatInput.h"
#include "effects/ContextOverlay.h"
#include "effects/OverlayBetaComment.h"
#include "effects/OverlayPause.h"
#include "engine/ContextManager.h"
#include "engine/ContextStackServices.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/PropertyContainer.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "engine/SavePacket.h"
#include "engine/Utilities.h"
#include "game/ClientRole.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/PlayerInfo.h"
#include "menus/MessageViewer.h"
#include "net/Node.h"
#include "net/QelNetwork.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "render/Sound.h"
#include <algorithm>
#include <cstdlib>

const RuntimeClassRecord MyRootObject::classRecord =
    registeredClassById<MyRootObject, RootObject, gameclassid::MYROOTOBJECT>("MyRootObject");

using namespace gameclassid;
struct RpcMyRootObjectSetContextOverlay
    : RemoteCall<MYROOTOBJECT_SETCONTEXTOVERLAY, &MyRootObject::local_setContextOverlay, RPC::RPC_LOCAL> {};
struct RpcMyRootObjectCloseContextOverlay
    : RemoteCall<MYROOTOBJECT_CLOSECONTEXTOVERLAY, &MyRootObject::local_closeContextOverlay, RPC::RPC_LOCAL> {};
struct RpcMyRootObjectServerCloseContextOverlay
    : RemoteCall<MYROOTOBJECT_SERVERCLOSECONTEXTOVERLAY, &MyRootObject::server_closeContextOverlay,
                 RPC::RPC_FROM_CLIENT> {};
struct RpcMyRootObjectAddSystemMessage
    : RemoteCall<MYROOTOBJECT_ADDSYSTEMMESSAGE, &MyRootObject::local_addSystemMessage, RPC::RPC_CLIENTS,
                 MyRootObject::SYSTEM_MESSAGE_LENGTH> {};

namespace {

// The full-screen ring effect fades away from what a page shows.
void hideRingEffect()
{
    // It does nothing when there is no global, context manager, services or ring effect.
    ContextManager* manager = global ? global->contextManager : nullptr;
    if (manager && manager->pServices && manager->pRingEffect)
        manager->pServices->setRingTargetLevel(manager->pRingEffect, 0.0f);
}

}

const RuntimeClassRecord* MyRootObject::getClass() const { return &classRecord; }

MyRootObject::~MyRootObject()
{
    // The page is destroyed only if overlayLink still holds it, so a page already released
    // elsewhere is not destroyed again.
    contextOverlay = nullptr;
    if (QelBase* overlay = overlayLink.get()) {
        // The link is emptied before destroy so that it no longer names the page being torn down.
        overlayLink.set(nullptr);
        overlay->destroy();
    }
    delete chatInput;
    chatInput = nullptr;
}

// A page deleted by other means than the close call leaves no dangling pointer.
void MyRootObject::forgetDeletedOverlay()
{
    // overlayLink empties when its page is deleted, so a raw pointer that no longer matches it is
    // stale.
    if (contextOverlay && overlayLink.get() != contextOverlay)
        contextOverlay = nullptr;
}

void MyRootObject::followParts()
{
    // The links are re-pointed each call, so they follow whatever start or netCopy last stored in
    // the raw pointers.
    controllerLink.set(gameController);
    playerListLink.set(playerInfoList);
}

// The controller and the player list, deleted by a message, leave no dangling pointer.
bool MyRootObject::onEvent(Event* e)
{
    // Only the event for this root's own controller link is handled here; other cleared pointers
    // go to the base.
    if (e->type == Event::EVENT_POINTER_CLEARED && e->pointer == &controllerLink) {
        gameController = nullptr;
        // A client whose controller a message deleted has no game to show.
        NetRole* role = theRole();
        // Only a client whose root this is, and which has no quit reason yet, is moved to
        // QUIT_DISCONNECTED, so an earlier reason is kept.
        if (role && !role->isServer() && role->root == this && role->quitReason == NetRole::QUIT_NONE) {
            qelLog("MyRootObject::onEvent", "WARNING: the game controller was deleted; leaving the session.");
            role->quitReason = NetRole::QUIT_DISCONNECTED;
        }
        return true;
    }
    if (e->type == Event::EVENT_POINTER_CLEARED && e->pointer == &playerListLink) {
        playerInfoList = nullptr;
        return true;
    }
    return RootObject::onEvent(e);
}

void MyRootObject::tick(double time, double dt)
{
    // Links are refreshed and a deleted page is forgotten before anything this tick reads the
    // pointers.
    followParts();
    forgetDeletedOverlay();
    // With no real player, meaning only a dummy or nobody, nothing ticks, not even the records.
    if (countPlayers() == 0)
        return;
    tickChatInput(time, dt);
    if (!contextOverlay) {
        QelBase::tick(time, dt);
    } else {
        if (playerInfoList)
            playerInfoList->tick(time, dt);
        // The page has no parent, so it is ticked directly here, and only on a client; the server
        // just holds it.
        if (isClientRole() && contextOverlay)
            contextOverlay->tickAsLayer(time, dt);
    }
    // Page requests are checked after the tick, so a page opened now first ticks on the next
    // frame.
    checkPauseRequest();
}

void MyRootObject::checkPauseRequest()
{
    NetRole* role = theRole();
    if (!role || !role->isServer())
        return;
    // The scan stops at the first record whose key asks for a page. If a page is already showing,
    // no new one opens and later records are not read.
    for (int i = 0; i < countRecords(); ++i) {
        int key = recordAt(i)->inputKey;
        bool bPause = key == KEY_ESCAPE || key == KEY_PAUSE;
        // F12 counts only while a comment upload host is set; otherwise it is ignored like any
        // other key.
        bool bComment = key == KEY_COMMENT && isCommentFormOffered();
        if (!bPause && !bComment)
            continue;
        if (contextOverlay)
            return;
        // Escape or Pause gives the pause page; a key that passes only the comment test gives the
        // comment form.
        ContextOverlay* page = bPause ? static_cast<ContextOverlay*>(new OverlayPause) : new OverlayBetaComment;
        // The page is registered first, so it has an object id before it is passed in the set
        // call.
        role->registerObject(page, 0);
        rpc_local_setContextOverlay(page);
        return;
    }
}

// Testers' comments have somewhere to go only once a host is set.
bool MyRootObject::isCommentFormOffered()
{
    return qel && qel->pQelNetwork && !qel->pQelNetwork->commentUploadHost.empty();
}

void MyRootObject::start()
{
    NetRole* role = theRole();
    // The player list is a plain QelBase, added before the controller.
    playerInfoList = new QelBase;
    role->registerObject(playerInfoList, 0);
    rpc_local_addChild(playerInfoList);

    auto* controller = new GameController;
    role->registerObject(controller, 0);
    // Controller order: setup, post-replicate, loaded, then added to the root. createPlayerInfo
    // uses the same order.
    controller->rpc_local_setup();
    controller->rpc_netPostReplicate();
    controller->rpc_local_onLoaded();
    rpc_local_addChild(controller);
    // The raw pointer is stored after the child is added, and followParts links it so that its
    // deletion clears it.
    gameController = controller;
    followParts();

    // Only a local game with a global present looks for a saved game.
    if (role->gameType != NetRole::GAME_LOCAL || !global)
        return;
    // Wave saves are tried before planet saves, and the first one that loads ends the search.
    for (int kind : {ProfileData::SAVEGAME_WAVE, ProfileData::SAVEGAME_PLANET})
        if (loadSavegame(kind))
            return;
}

bool MyRootObject::loadSavegame(int kind)
{
    NetRole* role = theRole();
    // The controller's block as it stands, to go back to when the save is refused.
    SavePacket before(0, -1);
    gameController->serializeSavegame(kind, &before);
    before.rewindToRead();
    PlayerInfo* dummy = nullptr;
    // bLoaded is what readSavegame returns. The lambda returns false when the controller's part of
    // the packet fails to read.
    bool bLoaded = global->profileManager.current().readSavegame(kind, [&](SavePacket& packet) {
        role->consoleLine("MyRootObject::start", formatString("Found savegame type %d. ", kind));
        gameController->serializeSavegame(kind, &packet);
        if (packet.hasError())
            return false;
        // The dummy record is made only after the controller has read cleanly, and it reads the
        // player part of the same packet.
        dummy = createPlayerInfo(DUMMY_PEER_ID, "DummyPlayer");
        dummy->serializeSavegame(kind, &packet);
        return true;
    });
    if (bLoaded) {
        gameController->resumeFromSave();
        return true;
    }
    // On refusal, any dummy already made is destroyed and the earlier state is read back into the
    // controller.
    if (dummy)
        dummy->destroy();
    gameController->serializeSavegame(kind, &before);
    gameController->bResumed = false;
    return false;
}

PlayerInfo* MyRootObject::createPlayerInfo(uint32_t peerId, const std::string& name)
{
    auto* player = new PlayerInfo;
    theRole()->registerObject(player, 0);
    // The player id is chosen before the record joins the list, so the new record is not counted
    // as holding one.
    player->rpc_local_construct(peerId, getAvailablePlayerID(), name);
    player->rpc_netPostReplicate();
    player->rpc_local_onLoaded();
    playerInfoList->rpc_local_addChild(player);
    return player;
}

void MyRootObject::server_playerConnected(Node* node)
{
    NetRole* role = theRole();
    PlayerInfo* player = findPlayerInfo(DUMMY_PEER_ID);
    // A waiting dummy is given the peer's id and name instead of a new record being made.
    if (player) {
        player->rpc_local_setPeer(node->nodeUID, node->nodeName);
    } else if (countPlayers() >= MAX_PLAYERS) {
        role->consoleLine("MyRootObject::server_playerConnected",
                          formatString("Player '%s' refused: the game is full.", node->nodeName.c_str()));
        // A refused node gets a drop reason, and the method returns before any record or message
        // is made.
        node->dropReason = "the game is full";
        return;
    } else {
        player = createPlayerInfo(node->nodeUID, node->nodeName);
    }
    std::string joined = formatString(qel->pLanguage->text(textid::PLAYERJOINED), player->name.c_str());
    role->consoleLine("MyRootObject::server_playerConnected", joined);
    rpc_local_addSystemMessage(joined, false);
    // Four rand bytes are packed into one seed, most significant first. For example, bytes 1, 2,
    // 3, 4 give 0x01020304; the seed is then sent with rpc_local_seedNetRandom.
    uint32_t seed = 0;
    for (int i = 0; i < 4; ++i)
        seed = seed * 256 + static_cast<uint32_t>(std::rand() & 255);
    rpc_local_seedNetRandom(seed);
}

void MyRootObject::server_playerDisconnected(Node* node)
{
    // A peer without a record, such as one refused as full, leaves with no message.
    PlayerInfo* player = findPlayerInfo(node->nodeUID);
    if (!player)
        return;
    NetRole* role = theRole();
    role->consoleLine("MyRootObject::server_playerDisconnected",
                      formatString("Player '%s' left.", player->name.c_str()));
    rpc_local_addSystemMessage(formatString(qel->pLanguage->text(textid::PLAYERLEFT), player->name.c_str()), false);
    // destroy comes last because both messages read the record's name.
    player->destroy();
}

void MyRootObject::tickChatInput(double time, double dt)
{
    NetRole* role = theRole();
    // Only a client of a LAN or internet game gets a chat line; a local game and the server never
    // open one.
    bool bNetworkClient = role && !role->isServer() &&
                          (role->gameType == NetRole::GAME_LAN || role->gameType == NetRole::GAME_INTERNET);
    // Releasing the chat key opens a line, and only when none is open.
    if (bNetworkClient && !chatInput && global && qel && qel->pQelInput &&
        qel->pQelInput->wasKeyReleased(global->settings.chatKey))
        chatInput = new ContextChatInput;
    // A finished line is deleted before it would tick again.
    if (chatInput && chatInput->bDone) {
        delete chatInput;
        chatInput = nullptr;
    }
    if (chatInput)
        chatInput->tickAsLayer(time, dt);
}

void MyRootObject::render()
{
    forgetDeletedOverlay();
    // A page replaces the game's drawing. A silent role draws neither the page nor the game while
    // a page is up.
    if (!contextOverlay)
        QelBase::render();
    else if (NetRole* role = theRole(); role && !role->bSilent)
        contextOverlay->renderAsLayer();
    // The chat line is drawn last, over the game or the page.
    if (chatInput)
        chatInput->renderAsLayer();
}

void MyRootObject::addPropertiesTo(PropertyContainer* container)
{
    RootObject::addPropertiesTo(container);
    container->addPropertyPointer("gameController", &gameController);
    container->addPropertyPointer("playerInfoList", &playerInfoList);
    container->addPropertyPointer("contextOverlay", &contextOverlay);
}

MyRootObject* MyRootObject::current()
{
    NetRole* role = theRole();
    QelBase* root = role ? role->root : nullptr;
    // A root of another class gives null instead of a wrong cast.
    if (!root || !root->getClass()->isKindOf(&classRecord))
        return nullptr;
    return static_cast<MyRootObject*>(root);
}

// The registered children, then the controller, the player list and the page
// as object ids, then the next object id as a compact unsigned integer.
void MyRootObject::netCopy(Packet* packet)
{
    RootObject::netCopy(packet);
    // The list held before reading is kept so that a rejected one can be put back.
    QelBase* listBefore = playerInfoList;
    packet->doPointer2(gameController);
    packet->doPointer2(playerInfoList);
    packet->doPointer2(contextOverlay);
    // The player list is a plain node among the root's own children.
    QelBase* list = playerInfoList;
    // On reading, a changed list must be a plain QelBase whose parent is this root. Otherwise the
    // old pointer is restored and the packet fails.
    if (!packet->bWriting && list && list != listBefore &&
        (list->getClass() != &QelBase::classRecord || list->parent != this)) {
        playerInfoList = listBefore;
        packet->fail("player list that is not the root's own");
    }
    if (!packet->bWriting) {
        // After reading, the page link and the part links follow the pointers just read.
        overlayLink.set(contextOverlay);
        followParts();
        // The server makes its controller before anything is sent: a root
        // without one has no game for a client to show.
        if (!gameController)
            packet->fail("root without a game controller");
    }
    NetRole* role = theRole();
    // Writing sends the role's counter, or 0 when there is no role.
    int nextId = role ? role->nextObjectUID : 0;
    packet->doUInt(nextId);
    // Nothing more is done when writing, without a role, or after an earlier error.
    if (packet->bWriting || !role || packet->hasError())
        return;
    // Ids below the ones already given would hand one id to two objects.
    if (!NetRole::isValidNextObjectUID(nextId) || nextId < maxRegisteredId(*role) + 1) {
        packet->fail("next object id out of range");
        return;
    }
    role->nextObjectUID = nextId;
}

int MyRootObject::maxRegisteredId(const NetRole& role)
{
    // Starting at 1, the root's own id, means an empty map still requires a next id of at least 2.
    int highest = 1;
    for (const auto& [id, object] : role.objectMap)
        highest = std::max(highest, id);
    return highest;
}

void MyRootObject::local_setContextOverlay(ContextOverlay* overlay)
{
    // Only a client fades the ring and enters the page; the server just stores it. A null overlay
    // clears the page with no exit call.
    if (isClientRole() && overlay) {
        hideRingEffect();
        overlay->onEnter(true);
    }
    contextOverlay = overlay;
    overlayLink.set(overlay);
}

void MyRootObject::local_closeContextOverlay()
{
    ContextOverlay* overlay = contextOverlay;
    // Closing when no page is shown does nothing.
    if (!overlay)
        return;
    if (isClientRole()) {
        hideRingEffect();
        overlay->onExit(true);
    }
    // The pointers are cleared before destroy, so neither names the page as it goes.
    contextOverlay = nullptr;
    overlayLink.set(nullptr);
    overlay->destroy();
    NetRole* role = theRole();
    if (!role || !role->isServer())
        return;
    // Every live record's bInputLatch is set, which makes held keys wait for a release.
    for (int i = 0; i < countRecords(); ++i)
        recordAt(i)->bInputLatch = true;
}

void MyRootObject::server_closeContextOverlay(int overlayId)
{
    if (contextOverlay && contextOverlay->objectUID == overlayId)
        rpc_local_closeContextOverlay();
}

void MyRootObject::local_addSystemMessage(const std::string& text, bool bBeep)
{
    // Fatal on the server; only a client keeps a message list.
    qelAssert(isClientRole(), "THEROLE->isClient()", "MyRootObject::local_addSystemMessage");
    auto* client = dynamic_cast<ClientRole*>(theRole());
    // A client without a message viewer drops the text, but the beep still plays.
    if (client && client->messageViewer)
        client->messageViewer->addMessage(text);
    if (bBeep)
        if (Sound* beep = Sound::find("messageBeep"))
            beep->play();
}

void MyRootObject::rpc_local_setContextOverlay(ContextOverlay* overlay)
{
    RpcMyRootObjectSetContextOverlay::send(this, overlay);
}

void MyRootObject::rpc_local_closeContextOverlay() { RpcMyRootObjectCloseContextOverlay::send(this); }

void MyRootObject::rpc_server_closeContextOverlay(int overlayId)
{
    RpcMyRootObjectServerCloseContextOverlay::send(this, overlayId);
}

void MyRootObject::rpc_local_addSystemMessage(const std::string& text, bool bBeep)
{
    RpcMyRootObjectAddSystemMessage::send(this, text, bBeep);
}

// Records that have left the game wait, flagged, for the list's next walk;
// they count no more, nor does anything a message put there that is no
// player record.
namespace {

// Both counting and indexing go through this test, so positions skip removed and non-player nodes
// alike.
PlayerInfo* liveRecord(BasicLink* node) { return node->bRemoved ? nullptr : dynamic_cast<PlayerInfo*>(node); }

}

int MyRootObject::countRecords() const
{
    int n = 0;
    for (BasicLink* node = playerInfoList ? playerInfoList->firstChild : nullptr; node; node = node->nextSibling)
        n += liveRecord(node) != nullptr;
    return n;
}

PlayerInfo* MyRootObject::recordAt(int position) const
{
    // position counts down over live records only, so 0 is the first live record. A position past
    // the end gives null.
    for (BasicLink* node = playerInfoList ? playerInfoList->firstChild : nullptr; node; node = node->nextSibling)
        if (PlayerInfo* record = liveRecord(node); record && position-- == 0)
            return record;
    return nullptr;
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
    // The draw is over all live records, a dummy included.
    return n == 0 ? nullptr : recordAt(static_cast<int>(theRole()->random.getI(n)));
}

PlayerInfo* MyRootObject::findRandomPlayerInfo_local() const
{
    NetRole* role = theRole();
    qelAssert(!(role->bExecutesOnServer && role->bExecutesOnClient),
              "!(THEROLE->bExecutesOnServer && THEROLE->bExecutesOnClient)", "MyRootObject::findRandomPlayerInfo_local");
    int n = countRecords();
    // The index comes from rand modulo the live count, so it stays within 0 to n-1.
    return n == 0 ? nullptr : recordAt(std::rand() % n);
}

int MyRootObject::getAvailablePlayerID() const
{
    // Only the first record takes its id from the profile. With green not bought but orange
    // bought, ids 1 and then 2 are tested, and 2 is returned.
    if (countRecords() == 0 && global) {
        // The engine colour bought for the first player: green, orange, blue.
        const int32_t* enabled = global->profileManager.current().unlockEnabled;
        // With none of the three bought, the search below gives 0, the lowest free id.
        for (int id = 1; id <= 3; ++id)
            if (enabled[GameController::UNLOCKABLESPACESHIPCOLORGREEN + id - 1])
                return id;
    }
    // Ids outside 0 to MAX_PLAYER_IDS-1 are not marked. The first unmarked id wins; for example,
    // records holding 0 and 2 give 1.
    bool taken[MAX_PLAYER_IDS] = {};
    for (int i = 0; i < countRecords(); ++i)
        if (int id = recordAt(i)->playerID; id >= 0 && id < MAX_PLAYER_IDS)
            taken[id] = true;
    for (int id = 0; id < MAX_PLAYER_IDS; ++id)
        if (!taken[id])
            return id;
    // Reached only when all MAX_PLAYER_IDS ids are held.
    fatalError("MyRootObject::getAvailablePlayerID", "No available player IDs!");
}
