#pragma once
#include "support/ScriptedPilot.h"
#include "support/TempFolder.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class ClientRole;
class Context;
class ContextNetManager;
class GameController;
class MenuItem;
class MyRootObject;
class PlayerInfo;
class QelBase;
class RuntimeClassRecord;
class ServerRole;

// The name the game's code knows a class by, else its registered name.
std::string className(const RuntimeClassRecord& kind);

// The flight of a stretch of the campaign by the scripted player, as the
// frames saw it.
struct CampaignFlight {
    // The server's waves in the order they were fought.
    std::vector<int> flown;
    // The code names of the story pages the client showed, in order.
    std::vector<std::string> pages;
    // Those of them that the player watched until they ended by themselves.
    std::vector<std::string> watched;
    // The flow's wave and state when the flight ended.
    int wave = -1;
    int state = -1;
    int frames = 0;
    // Why the flight stopped short of its goal; empty when it arrived.
    std::string failure;
};

// The whole program as a new player meets it, headless on the null devices
// with a fixed frame time: a fresh user folder holding the generated data and
// the shipped static configuration, the first start, the menus and one-player
// missions. Every frame is the program's own main-loop frame; the player's
// keys and mouse go through the input service's scripted device state, the
// way a device's state arrives there.
class CampaignRunFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 64.0;
    static constexpr int FRAMES_PER_SECOND = 64;
    static constexpr const char* PILOT_NAME = "ace";
    // What the test gives the player: lives that never run out and heavy hits
    // on every enemy in play through the server every few frames.
    static constexpr int SPARE_LIVES = 99;
    static constexpr int BLAST = 2000;
    static constexpr int HIT = 100;
    static constexpr int HIT_EVERY = 8;
    // A flight with no change of the flow's wave, state or story page for
    // this long has hung.
    static constexpr int STALL_SECONDS = 150;
    // How long the player looks at a story page before the fire button
    // turns it.
    static constexpr double PAGE_SECONDS = 1.5;
    // How long a page that the player watches to its end lasts; 0 for the
    // pages it turns.
    static double watchedSeconds(const Context& page);

    void SetUp() override;
    void TearDown() override;

    // One frame of the main loop.
    void frame();
    // Frames until the condition holds, at most that many; whether it holds.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);
    Context* top() const;
    template <class T> T* topAs() const { return dynamic_cast<T*>(top()); }

    // The pointer over the item, mouse button 0 down for a frame, then up.
    void click(MenuItem& item);
    void tapKey(int slot);
    void typeText(const std::string& text);

    // Loading, the first screens (a key moves on), the name entry, up to the
    // main menu.
    void passFirstStart();
    // From the main menu's "Save the World" through the mission menu (a new
    // mission, or the saved one continued) into a running one-player session.
    void startMission(bool bContinue);
    // Escape closes the story pages, Escape opens the pause page, Quit ends
    // the session: back at the main menu.
    void quitToMainMenu();
    // The saved game that the end of a planet leaves (the campaign at the next
    // planet's first wave), written by the game's own saving code in the
    // running session.
    void saveAsAtTheEndOfPlanet(int clearedPlanet);

    // The scripted player flies: it turns every story page with the fire
    // button (but for the closing titles, which it watches), and in play holds fire and steers under the nearest enemy; the
    // test keeps the lives topped up and hits every enemy in play. Ends when
    // arrived() holds, or with a failure naming the wave where the campaign
    // ended early, hung or ran out of frames.
    CampaignFlight fly(const std::function<bool()>& arrived, int maxFrames);

    // Runs the body as the server, the way the server's own calls run.
    void onServer(const std::function<void()>& body);
    // The running session's manager while it plays, else null; the role
    // pointers below are cleared once the session has ended.
    ContextNetManager* playingSession();
    MyRootObject* serverRoot() const;
    MyRootObject* clientRoot() const;
    // What stands in the play field on the server, for failure messages.
    std::string describeField() const;
    // The last lines of the program's log.
    std::string logTail() const;

    ServerRole* server = nullptr;
    ClientRole* client = nullptr;
    GameController* gc = nullptr;
    PlayerInfo* player = nullptr;
    TempFolder temp;
    int frameCount = 0;

private:
    void takeSession(ContextNetManager& manager);
    void forgetSession();
    void playerFrame(CampaignFlight& flight);
    void hitEveryEnemy(QelBase* layer);
    QelBase* nearestEnemy(const QelBase* layer, float x, QelBase* best, float& bestDistance) const;

    ScriptedPilot pilot;
    const void* shownPage = nullptr;
    int pageFrames = 0;
    bool bWatching = false;
};
