// What a peer sends that used to stop the program or hang it: chat and
// messages with broken colour markup, messages that leave a client without
// its controller, objects called before they are set up, pages placed inside
// the game, and values far out of range. Every machine goes on, or the client
// leaves the session cleanly and releases its objects.
#include "bosses/MotherZuv4Chip.h"
#include "effects/OverlayBetaComment.h"
#include "effects/OverlayPause.h"
#include "enemies/Enemy.h"
#include "engine/NetRole.h"
#include "engine/MemoryIniFile.h"
#include "engine/PartHolder.h"
#include "engine/Qel.h"
#include "game/GameClassIds.h"
#include "game/GameClassIdsEggCannon.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "menus/MessageViewer.h"
#include "net/ContextNetManager.h"
#include "net/QelNetwork.h"
#include "player/BulletElectricityArc.h"
#include "player/BulletElectricityArcSweep.h"
#include "player/BulletTaper.h"
#include "player/PlayerObject.h"
#include "player/SpeechBubble.h"
#include "player/Weapon.h"
#include "render/ColourMarkup.h"
#include "render/TextBox.h"
#include "render/TextSegment.h"
#include "support/HostileServerFixture.h"
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace {

constexpr uint32_t ADD_CHILD = 0x02468b57;
constexpr uint32_t NET_DELETE = 0x4472ef3a;
constexpr uint32_t NET_POST_REPLICATE = 0x67719ab0;
constexpr int ROOT = 1;
constexpr int MESSAGE_LINE = 9;

class HostileSessionTest : public HostileServerFixture {
public:
    int controllerId() { return clientController()->objectUID; }
    int layerId(TypedPointer<QelBase> GameController::*layer) { return (serverRoot()->gameController->*layer)->objectUID; }

    // Runs the body with the client as the current role.
    void asClient(const std::function<void()>& body)
    {
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = client;
        body();
        qel->pQelNetwork->THEROLE = previous;
    }

    // The text the ship's speech bubble shows, its runs joined.
    std::string spoken()
    {
        PlayerObject* ship = clientShip();
        if (!ship || !ship->speechBubble || !ship->speechBubble->textBox)
            return "";
        std::string text;
        for (BasicLink* line = ship->speechBubble->textBox->firstChild; line; line = line->nextSibling)
            for (BasicLink* run = line->firstChild; run; run = run->nextSibling)
                text += static_cast<TextSegment*>(run)->text;
        return text;
    }
};

// Colour fields that cannot be read, as a player may type or a server write
// them, with what remains of each as shown.
struct BrokenMarkup {
    const char* what;
    std::string text;
    std::string shown;
};

const BrokenMarkup BROKEN_MARKUP[] = {
    {"letters in the field", "a\x1E{zzzzzz}b", "a{zzzzzz}b"},
    {"marker alone at the end", "hello\x1E", "hello"},
    {"field cut short", "hi\x1E{12", "hi{12"},
    {"no braces", "\x1E" "12345678x", "12345678x"},
    {"a good field stays", "\x1E{ff0000}red", "red"},
};

}

// A player's chat line goes through the server to every client's speech
// bubble and message list; a colour field that cannot be read shows as text.
TEST_F(HostileSessionTest, AChatLineWithBrokenMarkupStopsNoProgram)
{
    for (const BrokenMarkup& c : BROKEN_MARKUP) {
        SCOPED_TRACE(c.what);
        asClient([&] { clientPlayer()->rpc_local_sendChatMessage(c.text); });
        frames(16);
        ASSERT_TRUE(clientAlive());
        EXPECT_EQ(spoken(), c.shown);
    }
    expectPlayingAndReleased();
}

// A chat line is a peer's text: in the host's log and in the client's it is
// one line, its control bytes escaped, so that line breaks and terminal codes
// in it cannot pass for lines of the log, and its backslashes doubled, so that
// a typed escape cannot pass for an escaped byte; the screen shows it as before.
TEST_F(HostileSessionTest, AChatLineIsOneEscapedLineInTheLogOfEveryMachine)
{
    struct Case {
        const char* what;
        std::string chat;
        std::string escaped;
    };
    const Case cases[] = {
        {"line breaks and terminal codes", "gg\r\n\tQel::Qel(): forged\x1b[2J\x1b]0;x\x07",
         "gg\\x0d\\x0a\\x09Qel::Qel(): forged\\x1b[2J\\x1b]0;x\\x07"},
        {"a typed escape and a backslash", "gg\\x0a\\x0d C:\\game", "gg\\\\x0a\\\\x0d C:\\\\game"},
    };
    std::string name = clientPlayer()->name;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        asClient([&] { clientPlayer()->rpc_local_sendChatMessage(c.chat); });
        frames(16);
        ASSERT_TRUE(clientAlive());
        std::string log = logText();
        EXPECT_EQ(log.find("\n\tQel::Qel(): forged"), std::string::npos) << "no forged line";
        EXPECT_EQ(log.find('\x1b'), std::string::npos) << "no terminal code";
        EXPECT_NE(log.find("\t> S       PlayerInfo::local_sendChatMessage |   Chat message: " + c.escaped + "\r\n"),
                  std::string::npos)
            << "the host's line";
        EXPECT_NE(log.find("\tMessageViewer::addMessage(): > " + name + ": " + c.escaped + "\r\n"), std::string::npos)
            << "the client's line";
        ASSERT_FALSE(client->messageViewer->lines.empty());
        EXPECT_EQ(client->messageViewer->lines.back(), name + ": " + c.chat);
    }
    expectPlayingAndReleased();
}

// The server's message lines carry texts it wrote itself (a player's name in
// a tip): the same markup in them is shown as text too.
TEST_F(HostileSessionTest, AServerMessageWithBrokenMarkupStopsNoProgram)
{
    for (const BrokenMarkup& c : BROKEN_MARKUP) {
        SCOPED_TRACE(c.what);
        asServer([&] { serverRoot()->gameController->rpc_local_setMessage(MESSAGE_LINE, 0, c.text, 2.0f); });
        frames(8);
        ASSERT_TRUE(clientAlive());
    }
    expectPlayingAndReleased();
}

// Once a message has made the client leave, nothing more of it runs: an
// enemy built after the controller is gone, or a root copied without one,
// never meets the missing controller.
TEST_F(HostileSessionTest, AClientWithoutItsControllerLeavesBeforeAnythingElseRuns)
{
    struct Case {
        const char* what;
        std::function<ForgedMessage(HostileSessionTest&)> message;
    };
    const Case cases[] = {
        {"controller deleted, then an enemy built",
         [](HostileSessionTest& t) {
             ForgedMessage m;
             m.call(NET_DELETE, ROOT).object(t.controllerId());
             int e = t.nextId();
             m.spawn(Enemy::classRecord, e).call(gameclassid::ENEMY_CONSTRUCT, e);
             m.call(ADD_CHILD, ROOT).object(e);
             return m;
         }},
        {"controller moved under a spawn that is deleted, then an enemy built",
         [](HostileSessionTest& t) {
             int spawned = t.nextId();
             ForgedMessage m;
             m.spawn(QelBase::classRecord, spawned).call(ADD_CHILD, spawned).object(t.controllerId());
             m.call(NET_DELETE, ROOT).object(spawned);
             m.spawn(Enemy::classRecord, spawned + 1).call(gameclassid::ENEMY_CONSTRUCT, spawned + 1);
             return m;
         }},
        {"root copied without a controller",
         [](HostileSessionTest& t) {
             MyRootObject* root = t.serverRoot();
             ForgedMessage m;
             m.copy(ROOT);
             GameController* kept = root->gameController;
             root->gameController = nullptr;
             m.stateOf(*t.server, root);
             root->gameController = kept;
             int e = t.nextId();
             m.spawn(Enemy::classRecord, e).call(gameclassid::ENEMY_CONSTRUCT, e);
             return m;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!manager)
            startSession();
        send(c.message(*this));
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
    }
}

// The plain beam classes have no picture: told to set up their looks, the
// client refuses and leaves instead of stopping.
TEST_F(HostileSessionTest, BeamsWithoutAPictureAreRefused)
{
    for (const RuntimeClassRecord* kind :
         {&BulletElectricityArc::classRecord, &BulletElectricityArcSweep::classRecord, &BulletTaper::classRecord}) {
        SCOPED_TRACE(kind->name);
        if (!manager)
            startSession();
        int b = nextId();
        ForgedMessage m;
        m.spawn(*kind, b).call(NET_POST_REPLICATE, b);
        m.call(ADD_CHILD, layerId(&GameController::playerBulletLayer)).object(b);
        size_t before = logText().size();
        send(m);
        expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        EXPECT_NE(logText().find("has no picture", before), std::string::npos);
    }
}

// A weapon that no player owns fires from where the call says, without a ship.
TEST_F(HostileSessionTest, AWeaponWithoutAnOwnerFires)
{
    for (int type = 0; type < Weapon::TYPES; ++type) {
        if (!Weapon::isKnownType(type))
            continue;
        std::unique_ptr<Weapon> model(Weapon::createByType(type));
        SCOPED_TRACE(model->getClass()->name);
        int w = nextId();
        ForgedMessage m;
        m.spawn(*model->getClass(), w).call(ADD_CHILD, layerId(&GameController::playerBulletLayer)).object(w);
        m.call(gameclassid::WEAPON_FIRE, w).xy16(0.0f, 0.0f).f16(0.0f);
        send(m);
        frames(2);
        ASSERT_TRUE(clientAlive());
    }
    expectPlayingAndReleased();
}

// A page of the game placed in a layer of the game, or shown from there,
// draws the game it covers once, not itself without end.
TEST_F(HostileSessionTest, APagePlacedInsideTheGameDrawsOnce)
{
    for (const RuntimeClassRecord* kind : {&OverlayPause::classRecord, &OverlayBetaComment::classRecord}) {
        for (bool bShown : {false, true}) {
            SCOPED_TRACE(std::string(kind->name) + (bShown ? " shown" : " placed"));
            if (!manager)
                startSession();
            int page = nextId();
            ForgedMessage m;
            m.spawn(*kind, page).call(ADD_CHILD, layerId(&GameController::frontEffectLayer)).object(page);
            if (bShown)
                m.call(gameclassid::MYROOTOBJECT_SETCONTEXTOVERLAY, ROOT).object(page);
            send(m);
            frames(8);
            if (clientAlive())
                expectPlayingAndReleased();
            else
                expectLeftAndReleased(NetRole::QUIT_DISCONNECTED);
        }
    }
}

// Values far out of range: a zoom far beyond the game's (refused) and a
// hen's chip with hit points far above its maximum. The client draws on.
TEST_F(HostileSessionTest, ValuesFarOutOfRangeAreDrawnWithoutHarm)
{
    ForgedMessage zoom;
    zoom.call(gameclassid::GAMECONTROLLER_SETZOOM, controllerId()).rawFloat(1.0e30f).f16(1.0f);
    send(zoom);
    frames(8);
    ASSERT_TRUE(clientAlive());

    int chip = nextId();
    ForgedMessage m;
    m.spawn(MotherZuv4Chip::classRecord, chip).call(gameclassid::MOTHERZUV4CHIP_CONSTRUCT, chip);
    m.integer(0).integer(1);
    m.call(gameclassid::ENEMY_SETHITPOINTS, chip).integer(INT_MAX).integer(0);
    m.call(ADD_CHILD, layerId(&GameController::enemyLayer)).object(chip);
    send(m);
    frames(8);
    ASSERT_TRUE(clientAlive());
    auto* taken = dynamic_cast<MotherZuv4Chip*>(client->findObject(chip));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->hitPoints, INT_MAX);
    expectPlayingAndReleased();
}

// A drop container whose loot refuses to move (a part its owner keeps) does
// not hold the server in the drop for ever: the loot stays and ends with the
// enemy.
TEST_F(HostileSessionTest, LootThatRefusesToMoveEndsTheDrop)
{
    asServer([&] {
        auto* enemy = new Enemy;
        server->registerObject(enemy, 0);
        enemy->rpc_local_construct();
        serverRoot()->gameController->enemyLayer->rpc_local_addChild(enemy);
        auto* holder = new PartHolder;
        server->registerObject(holder, 0);
        auto* part = new QelBase;
        server->registerObject(part, 0);
        holder->addChild(part);
        QelBase* container = enemy->dropContainer;
        enemy->dropContainer = holder;
        enemy->dropLoot();
        EXPECT_EQ(part->parent, holder);
        enemy->dropContainer = container;
        holder->destroy();
        enemy->remove();
    });
    frames(4);
    expectPlayingAndReleased();
}

// A recording whose next message is due far in the future (a damaged time)
// ends its playback at once instead of waiting for ever.
TEST_F(HostileSessionTest, ARecordedTimeFarAheadEndsThePlayback)
{
    endAndExpectReleased();
    recordSessions(true);
    startSession();
    frames(16);
    endAndExpectReleased();
    recordSessions(false);

    // The time after the first record: the header, the first time, then the
    // first record's length and bytes.
    std::string path = ContextNetManager::getNetRecordingPath();
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    constexpr size_t FIRST_RECORD = 2572;
    ASSERT_GT(bytes.size(), FIRST_RECORD + 4);
    int32_t length = 0;
    std::memcpy(&length, bytes.data() + FIRST_RECORD, 4);
    size_t timeAt = FIRST_RECORD + 4 + static_cast<size_t>(length);
    ASSERT_GE(bytes.size(), timeAt + 8) << "the recording holds a second record";
    double farAhead = 1.0e300;
    std::memcpy(bytes.data() + timeAt, &farAhead, 8);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string log = playBackRecording(64);
    EXPECT_NE(log.find("a record time out of range"), std::string::npos) << log.substr(0, 3000);
    endAndExpectReleased();
}
