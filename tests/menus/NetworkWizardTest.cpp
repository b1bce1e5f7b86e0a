/*
 * Runs the network wizard against a local HTTP server. It checks how the wizard posts its
 * connection test, turns the reply into the stored master server address and message lines, and
 * moves on to the frame-rate test and then the network settings. The request runs on the network
 * service's own thread, so tests keep running frames until the wizard enables Next again. The
 * full-screen setting decides whether the wizard first drops to a window. The last test drives the
 * frame-rate screen with a fixed rate to check its pass mark.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "menus/ContextFpsTest.h"
#include "menus/ContextNetworkConfig.h"
#include "menus/ContextNetworkWizard.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemToggle.h"
#include "menus/MessageViewer.h"
#include "menus/ProgressBar.h"
#include "net/HttpRequest.h"
#include "net/QelNetwork.h"
#include "support/MenuFixture.h"
#include "support/TinyHttpServer.h"
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cstring>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {
// Builds a full HTTP/1.1 reply whose Content-Length is the body's byte count.
std::string canned(const std::string& status, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// True when any one of the viewer's lines equals the whole string.
bool hasLine(const MessageViewer& viewer, const std::string& line)
{
    return std::find(viewer.lines.begin(), viewer.lines.end(), line) != viewer.lines.end();
}

// Screen points of the corner buttons on the 800 x 600 screen.
constexpr float NEXT_X = 300.0f, BOTTOM_Y = -250.0f;
}

class NetworkWizardTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        addFrameTexture("percentageBar");
        addFrameTexture("explosion");
    }
    // Points the wizard's host at the loopback server's port, then pushes the wizard and runs one
    // frame.
    ContextNetworkWizard* openWizard(const TinyHttpServer& server)
    {
        auto* wizard = new ContextNetworkWizard;
        wizard->webHost = "127.0.0.1:" + std::to_string(server.port());
        stack->addContext(wizard);
        frame();
        return wizard;
    }
    void clickNext()
    {
        clickAt(NEXT_X, BOTTOM_Y);
        frame();
    }
    // Frames until the request has been answered and handled.
    void waitForResult(ContextNetworkWizard& wizard)
    {
        for (int i = 0; i < 500 && wizard.pNextButton->bDisabled; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frame();
        }
    }
    // The first eight bytes of the stored address, widened to ints so they compare with the
    // expected lists.
    std::vector<int> masterServerBytes() const
    {
        const uint8_t* a = global->settings.masterServerAddress;
        return std::vector<int>(a, a + 8);
    }
};

TEST_F(NetworkWizardTest, TheRepliedAddressBecomesTheMasterServer)
{
    global->settings.bFullScreen = 0;
    // A cleared address keeps only the first byte, 2, with the rest zero.
    const std::vector<int> cleared = {2, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* what;
        std::string reply;
        std::vector<int> address;
        std::vector<std::string> lines;
    };
    // The bytes follow the sockaddr_in layout: family 2, then port 27015 big-endian as 0x69 0x87
    // (105 x 256 + 135), then the four parts of 192.0.2.7. Text after the address is ignored. A
    // reply that is not an address is shown line by line instead. A non-200 status also leaves the
    // address cleared.
    const Case cases[] = {
        {"an address", canned("200 OK", "192.0.2.7:27015 and more"), {2, 0, 0x69, 0x87, 192, 0, 2, 7},
         {"Connection test was successful.", "Done."}},
        {"another text", canned("200 OK", "Down for repairs\r\nBack soon"), cleared,
         {"Connection test was successful.", "Down for repairs", "Back soon", "Done."}},
        {"an HTTP error", canned("404 Not Found", "none"), cleared,
         {"Failed with HTTP status code 404", "Please check your internet connection and try again.",
          "You can continue, but some network features will be unavailable."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filling with 0x55 first shows that every case writes the address, even the cleared ones.
        std::memset(global->settings.masterServerAddress, 0x55, 16);
        TinyHttpServer server(c.reply);
        ContextNetworkWizard* wizard = openWizard(server);
        // With full screen already off there is no window to switch to, so the desktop toggle is
        // hidden.
        EXPECT_TRUE(wizard->pDesktopToggle->bHidden) << "already in a window";
        clickAt(NEXT_X, BOTTOM_Y);
        ASSERT_NE(wizard->pRequest, nullptr) << "the first Next starts the test in a window";
        EXPECT_TRUE(hasLine(*wizard->pMessages, "Starting..."));
        EXPECT_TRUE(wizard->pNextButton->bDisabled);
        std::string request = server.lastRequest();
        // The request is a multipart form post that carries the game name and version as fields.
        EXPECT_NE(request.find("POST /krt/nettest.php"), std::string::npos);
        EXPECT_NE(request.find("name=\"gameName\"\r\n\r\nKRT\r\n"), std::string::npos);
        EXPECT_NE(request.find("name=\"gameVersion\"\r\n\r\n4.00at\r\n"), std::string::npos);
        waitForResult(*wizard);
        ASSERT_FALSE(wizard->pNextButton->bDisabled);
        EXPECT_EQ(masterServerBytes(), c.address);
        const auto& lines = wizard->pMessages->lines;
        // Only the last lines are compared, because earlier ones such as "Starting..." come before
        // them.
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.lines.size(), lines.end()), c.lines);
        frame();
        // After one more frame the request is back to new, so each reply is handled only once.
        EXPECT_EQ(wizard->pRequest->getState(), HttpRequest::STATE_NEW) << "handled once";
        clickNext();
        EXPECT_TRUE(wizard->bDone);
        EXPECT_NE(dynamic_cast<ContextFpsTest*>(stack->getTop()), nullptr);
        stack->getTop()->bDone = true;
        frame();
        EXPECT_EQ(stack->getTop(), nullptr);
    }
}

// Cancel while the test runs closes the wizard at once: the request, whose
// server never answers, stays with the network service on its own thread,
// still running, and is not waited for.
TEST_F(NetworkWizardTest, ClosingTheWizardLeavesARunningRequestToItsThread)
{
    global->settings.bFullScreen = 0;
    // This socket listens but never accepts, so no reply comes and the request stays running.
    // Binding to port 0 lets the system pick a free port, which getsockname reads back.
    int silent = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);

    auto* wizard = new ContextNetworkWizard;
    wizard->webHost = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    stack->addContext(wizard);
    frame();
    clickNext();
    ASSERT_NE(wizard->pRequest, nullptr);
    HttpRequest* request = wizard->pRequest;
    // Taken before closing, so the check below sees exactly one more kept request.
    int kept = qel->pQelNetwork->countKeptRequests();
    wizard->bDone = true;
    frame();
    EXPECT_EQ(stack->getTop(), nullptr);
    ASSERT_EQ(qel->pQelNetwork->countKeptRequests(), kept + 1) << "the running request is kept, not deleted";
    EXPECT_EQ(request->getState(), HttpRequest::STATE_RUNNING);
    // The socket is closed only after the checks, so the request is still running when they are
    // made.
    close(silent);
}

TEST_F(NetworkWizardTest, ADesktopTestRunsInAWindowAndFullScreenComesBack)
{
    Settings& s = global->settings;
    TinyHttpServer server(canned("200 OK", "10.0.0.1:1"));
    struct Case {
        uint8_t bSetUpDone;
        bool bToggleOn;
    };
    // A finished setup, with the world map position set, turns the desktop toggle off by default;
    // an unfinished one turns it on.
    for (Case c : {Case{0, true}, Case{1, false}}) {
        s.bFullScreen = 1;
        s.bWorldMapPositionSet = c.bSetUpDone;
        ContextNetworkWizard* wizard = openWizard(server);
        EXPECT_FALSE(wizard->pDesktopToggle->bHidden);
        EXPECT_EQ(wizard->bRunOnDesktop, c.bToggleOn);
        clickNext();
        EXPECT_TRUE(wizard->pDesktopToggle->bHidden);
        // With the toggle on, the first Next only switches to a window and starts nothing.
        EXPECT_EQ(wizard->pRequest != nullptr, !c.bToggleOn);
        if (c.bToggleOn) {
            EXPECT_EQ(s.bFullScreen, 0) << "into a window first";
            clickNext();
            EXPECT_NE(wizard->pRequest, nullptr) << "the second Next starts the test";
        }
        waitForResult(*wizard);
        // Escape closes the wizard once the result is in, and full screen is turned back on.
        tapKey(DIK_ESCAPE);
        frame();
        EXPECT_EQ(stack->getTop(), nullptr);
        EXPECT_EQ(s.bFullScreen, 1) << "back to full screen";
    }
}

TEST_F(NetworkWizardTest, SpeedTestNeedsAMeanOfTwentyFramesPerSecond)
{
    struct Case {
        double fps;
        bool bPass;
        const char* result;
    };
    // The mark is inclusive: exactly 20.0 passes and 19.9 fails. The mean is printed with one
    // decimal.
    const Case cases[] = {
        {20.0, true, "Average frames per second: 20.0"},
        {19.9, false, "Average frames per second: 19.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        auto* test = new ContextFpsTest;
        stack->addContext(test);
        qel->frameRate = c.fps;
        // At most 40 frames of 0.1 s, four seconds of simulated time, for the measurement to end.
        // Next stays disabled while it runs.
        for (int i = 0; i < 40 && test->state == ContextFpsTest::STATE_MEASURING; ++i) {
            EXPECT_TRUE(test->pNextButton->bDisabled);
            frame(0.1);
        }
        EXPECT_EQ(test->state, ContextFpsTest::STATE_RESULT);
        EXPECT_TRUE(test->pProgressBar->bHidden);
        EXPECT_TRUE(hasLine(*test->pMessages, c.result));
        EXPECT_EQ(hasLine(*test->pMessages, "Success."), c.bPass);
        EXPECT_EQ(hasLine(*test->pMessages, "You need at least 20 frames per second."), !c.bPass);
        EXPECT_EQ(test->pNextButton->bDisabled, !c.bPass);
        clickNext();
        // On a pass, Next opens the network settings and finishes the test. On a fail, Next is
        // disabled, so the click does nothing.
        EXPECT_EQ(dynamic_cast<ContextNetworkConfig*>(stack->getTop()) != nullptr, c.bPass);
        EXPECT_EQ(test->bDone, c.bPass);
        // Closes every screen still on the stack, one per frame, so the next case starts with none
        // left over.
        while (Context* top = stack->getTop()) {
            top->bDone = true;
            frame();
        }
    }
}
