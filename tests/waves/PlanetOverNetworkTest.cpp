#include "game/GameObject.h"
#include "effects/ContextOverlay.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RuntimeClassManager.h"
#include "engine/Utilities.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlanetData.h"
#include "game/PlayerInfo.h"
#include "net/ContextNetManager.h"
#include "net/Node.h"
#include "support/RelayedRoles.h"
#include "support/UdpRelay.h"
#include "support/WaveSessionFixture.h"
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr int PLANETS = GameController::NUMPLANETS;
constexpr int WAVES_PER_PLANET = PlanetData::WAVES_PER_PLANET;
constexpr int BLAST = 2000;
// Hits every eighth frame, the blast four frames after them.
constexpr int HIT_EVERY = 8;
constexpr int BLAST_AFTER_HIT = 4;
// The escape key is held two frames in eight while a page is shown.
constexpr int ESCAPE_EVERY = 8;
// Ten waves with their titles, the boss's entrance, the story pages and the
// planet's end, with room to spare (the longest planet takes some 20 minutes).
constexpr int FLIGHT_FRAMES = 64 * 60 * 30;
// Frames whose messages the client may still lack at the end of a frame
// before a comparison is missed; most frames are compared at once.
constexpr int MOST_FRAMES_PERCENT = 90;
// After a planet over the lossy line: the longest wait for a frame that the
// client has taken in whole.
constexpr int CATCH_UP_FRAMES = 64 * 20;

// What one machine holds at the end of a frame: the census of the wave's
// objects and every player's score.
struct MachineView {
    WaveCensus census;
    std::vector<int> scores;
    bool operator==(const MachineView&) const = default;

    static MachineView of(const NetRole& role)
    {
        MachineView view;
        view.census = WaveCensus::of(role);
        auto* root = dynamic_cast<MyRootObject*>(role.root);
        for (BasicLink* node = root && root->playerInfoList ? root->playerInfoList->firstChild : nullptr; node;
             node = node->nextSibling)
            if (auto* player = dynamic_cast<PlayerInfo*>(node))
                view.scores.push_back(player->score.get());
        return view;
    }
    std::string describe() const
    {
        std::string text = census.describe() + "; scores";
        for (int score : scores)
            text += " " + std::to_string(score);
        return text;
    }
};

// The server's views by the last sequence sent after each frame, matched
// with the client's once it has taken in every message of that frame.
class FrameMatcher {
public:
    FrameMatcher(Node& toClient, Node& fromServer) : toClient(toClient), fromServer(fromServer) {}

    // Notes the server's view after a frame; true when the client holds all
    // of an earlier or this frame, with `matched` the server's view of it.
    bool afterFrame(int frame, const NetRole& server, const MachineView*& matched)
    {
        unseen.push_back({toClient.sequenceOut, frame, MachineView::of(server)});
        // The latest frame whose messages the client has all taken in.
        while (unseen.size() > 1 && Node::sequenceDistance(unseen[1].sequence, fromServer.sequenceIn) <= 0)
            unseen.pop_front();
        if (unseen.front().sequence != fromServer.sequenceIn || fromServer.countArrived() != 0)
            return false;
        last = unseen.front();
        unseen.pop_front();
        matched = &last.view;
        return true;
    }
    int matchedFrame() const { return last.frame; }

private:
    struct Sent {
        int sequence;
        int frame;
        MachineView view;
    };
    Node& toClient;
    Node& fromServer;
    std::deque<Sent> unseen;
    Sent last{0, 0, {}};
};

std::string missingClasses(int planet)
{
    std::string missing;
    for (int wave = planet * WAVES_PER_PLANET; wave < (planet + 1) * WAVES_PER_PLANET; ++wave) {
        const char* name = GameController::waveClassName(wave);
        if (!name || !RuntimeClassManager::getInstance().findByCodeName(name))
            missing += std::string(missing.empty() ? "" : ", ") + (name ? name : "?");
    }
    return missing;
}

std::string planetName(const ::testing::TestParamInfo<int>& info)
{
    return (info.param < 10 ? "Planet0" : "Planet") + std::to_string(info.param);
}

// A planet (1 to 12, as the chapters count them) flown over real UDP sockets
// on 127.0.0.1 by a player who never dies: the first from a new campaign,
// every later one from the saved game that the end of the planet before it
// leaves. Every enemy in play is hit every eighth frame, as a shot of the
// player's ship hits it, and blasted four frames later, as a missile's blast
// hits them all, so that the kills score for the player;
// every story page is closed with the escape key as it opens.
class PlanetNetworkTest : public WaveSessionFixture {
protected:
    void startPlanet(int chapter)
    {
        std::string missing = missingClasses(chapter - 1);
        if (!missing.empty())
            GTEST_SKIP() << "not in this build yet: " << missing;
        planet = chapter;
        firstPlanet = chapter - 1;
        bLoopbackSockets = true;
        WaveSessionFixture::SetUp();
    }
    bool stillPlaying() const { return manager->client && manager->state == ContextNetManager::STATE_PLAY; }
    // The next planet's story, or the campaign won after the last one.
    bool atThePlanetsEnd() const
    {
        if (planet == PLANETS)
            return gc->state == GameController::STATE_CAMPAIGN_WON;
        return gc->planet == planet && gc->state == GameController::STATE_PLANET_INTRO;
    }
    std::string where() const
    {
        std::string text = "wave " + std::to_string(gc->wave + 1) + ", flow state " + std::to_string(gc->state) +
                           formatString(" for %.1f s (next %d in %.1f s)", gc->timeInState, gc->stateGoto, gc->stateLeft);
        if (QelBase* page = static_cast<MyRootObject*>(server->root)->contextOverlay) {
            const RuntimeClassRecord* kind = page->getClass();
            text += std::string(", page ") + (kind->codeName ? kind->codeName : kind->name);
        }
        return text;
    }
    // Where the flight stopped; once the session has ended (and its roles
    // with it), the end of the log.
    std::string stop() const
    {
        if (stillPlaying())
            return where();
        std::string log = logText();
        constexpr size_t TAIL = 2000;
        return "the session's end; the log ends with:\n" + (log.size() > TAIL ? log.substr(log.size() - TAIL) : log);
    }
    // Flies the planet to its end, calling afterFrame after every frame; whether it arrived.
    bool flyThePlanet(const std::function<void()>& afterFrame)
    {
        int frames = 0;
        int pageFrames = 0;
        return runUntil(
            [&] {
                if (!stillPlaying())
                    return true;
                if (frames > 0)
                    afterFrame();
                if (atThePlanetsEnd())
                    return true;
                if (gc->state == GameController::STATE_WAVE && (flown.empty() || flown.back() != gc->wave))
                    flown.push_back(gc->wave);
                bool bPage = static_cast<MyRootObject*>(server->root)->contextOverlay != nullptr;
                pageFrames = bPage ? pageFrames + 1 : 0;
                qel->pQelInput->setKeyState(DIK_ESCAPE, bPage && pageFrames % ESCAPE_EVERY < 2);
                ++frames;
                auto* ship = static_cast<GameObject*>(player->ship.get());
                if (frames % HIT_EVERY == 0 && gc->state == GameController::STATE_WAVE)
                    onServer([&] { shootAll(gc->enemyLayer, ship); });
                if (frames % HIT_EVERY == BLAST_AFTER_HIT && gc->state == GameController::STATE_WAVE)
                    damageAllEnemies(BLAST, ship);
                EXPECT_NE(gc->state, GameController::STATE_GAME_OVER) << where();
                return false;
            },
            FLIGHT_FRAMES);
    }
    std::vector<int> planetsWaves() const
    {
        std::vector<int> waves;
        for (int wave = (planet - 1) * WAVES_PER_PLANET; wave < planet * WAVES_PER_PLANET; ++wave)
            waves.push_back(wave);
        return waves;
    }
    // The one node on each side.
    bool findNodes()
    {
        toClient = server->countNodes() == 1 ? server->getNode(0) : nullptr;
        fromServer = client->countNodes() == 1 ? client->getNode(0) : nullptr;
        return toClient && fromServer;
    }

    int planet = 1;
    std::vector<int> flown;
    Node* toClient = nullptr;
    Node* fromServer = nullptr;
};

class PlanetOverLoopbackTest : public PlanetNetworkTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { startPlanet(GetParam()); }
};

}

// After every frame whose messages the client has all taken in (its last
// sequence in order is the server's last sent), both machines hold the same
// objects by kind and the same scores, from the planet's first wave to its end.
TEST_P(PlanetOverLoopbackTest, BothMachinesAgreeOnEveryFrame)
{
    ASSERT_TRUE(findNodes()) << "one node on each side";
    FrameMatcher matcher(*toClient, *fromServer);
    int frameNumber = 0, compared = 0, differing = 0;
    bool bArrived = flyThePlanet([&] {
        const MachineView* sent = nullptr;
        if (!matcher.afterFrame(++frameNumber, *server, sent))
            return;
        MachineView seenThere = MachineView::of(*client);
        ++compared;
        if (!(seenThere == *sent) && ++differing <= 3)
            ADD_FAILURE() << "frame " << matcher.matchedFrame() << " (" << where() << "): server " << sent->describe()
                          << "\nclient " << seenThere.describe();
    });
    ASSERT_TRUE(bArrived && stillPlaying()) << "stopped in " << stop();
    ASSERT_TRUE(atThePlanetsEnd()) << "stuck in " << where();
    std::printf("Planet %d: %d frames\n", planet, frameNumber);
    EXPECT_EQ(differing, 0) << "frames on which the machines differed";
    EXPECT_GE(compared * 100, frameNumber * MOST_FRAMES_PERCENT) << compared << " of " << frameNumber << " frames compared";
    EXPECT_EQ(flown, planetsWaves()) << "every wave of the planet in order";
}

INSTANTIATE_TEST_SUITE_P(Campaign, PlanetOverLoopbackTest, ::testing::Range(1, PLANETS + 1), planetName);

namespace {

// A quarter of the datagrams lost, a tenth sent twice, a fifth held back 5 to 45 ms.
constexpr RelayLine LOSSY_LINE{0.25, 0.10, 0.20, 0.005, 0.045, 0};

struct LossyFlight {
    const char* name;
    int planet;
    uint32_t seed;
    // The server's answer to the client's first connect is lost.
    bool bAcceptLost = false;
};

RelayLine lineOf(const LossyFlight& flight)
{
    RelayLine line = LOSSY_LINE;
    line.loseFirstFromServer = flight.bAcceptLost ? 1 : 0;
    return line;
}

std::ostream& operator<<(std::ostream& out, const LossyFlight& flight) { return out << flight.name; }

// The client talks to the server through a relay on a lossy line.
class PlanetOverLossyLinkTest : public PlanetNetworkTest, public ::testing::WithParamInterface<LossyFlight> {
protected:
    PlanetOverLossyLinkTest() : relay(GetParam().seed, lineOf(GetParam())), relayed(roles, relay) {}
    void SetUp() override
    {
        ASSERT_NE(relay.port(), 0) << "the relay's socket";
        startPlanet(GetParam().planet);
    }
    SessionRoleFactory& sessionRoles() override { return relayed; }
    void beforeFrame() override { relay.pump(); }

    UdpRelay relay;
    RelayedRoles relayed;
};

}

// The client joins and flies the planet through the relay; at the planet's
// end, once it has taken in a whole frame, it holds the same objects by kind
// and the same scores as the server did after that frame.
TEST_P(PlanetOverLossyLinkTest, BothMachinesAgreeAtThePlanetsEnd)
{
    ASSERT_TRUE(findNodes()) << "one node on each side";
    bool bArrived = flyThePlanet([] {});
    ASSERT_TRUE(bArrived && stillPlaying()) << "stopped in " << stop();
    ASSERT_TRUE(atThePlanetsEnd()) << "stuck in " << where();
    EXPECT_EQ(flown, planetsWaves()) << "every wave of the planet in order";
    ASSERT_TRUE(findNodes()) << "still one node on each side";
    FrameMatcher matcher(*toClient, *fromServer);
    const MachineView* sent = nullptr;
    int frameNumber = 0;
    while (frameNumber < CATCH_UP_FRAMES && stillPlaying() && !matcher.afterFrame(frameNumber, *server, sent)) {
        frame();
        ++frameNumber;
    }
    ASSERT_NE(sent, nullptr) << "the client took in a whole frame within " << CATCH_UP_FRAMES << " frames";
    MachineView seenThere = MachineView::of(*client);
    EXPECT_EQ(seenThere, *sent) << "server " << sent->describe() << "\nclient " << seenThere.describe();
    EXPECT_GT(relay.lost, 0);
    EXPECT_GT(relay.duplicated, 0);
    EXPECT_GT(relay.heldBack, 0);
}

INSTANTIATE_TEST_SUITE_P(Line, PlanetOverLossyLinkTest,
                         ::testing::Values(LossyFlight{"Planet01", 1, 1}, LossyFlight{"Planet01AcceptLost", 1, 2, true},
                                           LossyFlight{"Planet02", 2, 3}),
                         [](const ::testing::TestParamInfo<LossyFlight>& info) { return std::string(info.param.name); });
