#include "engine/Qel.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "support/SessionFixture.h"
#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A server in a second process and a client here, over UDP on loopback. The
// server process ends with 0 once a client has joined, steered its ship and
// left; any other code says what was missing.
class TwoProcessTest : public SessionFixture {
protected:
    enum Outcome { OK = 0, NO_JOIN = 1, NO_STEER = 2, NO_LEAVE = 3, NOT_OPEN = 4 };
    static constexpr double FRAME = 0.016;

    // Both sides pace their virtual clocks on the real one, loosely; a node
    // waits far longer than the usual 5 s before it gives up on a busy machine.
    void pacedFrame()
    {
        frame(FRAME);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    [[noreturn]] void runServer(int portPipe)
    {
        startServer(NetHost::GAME_LAN);
        server->nodeTimeout = 60.0;
        uint16_t port = server->connection->address.getPort();
        bool bOpen = server->connection->isOpen();
        if (write(portPipe, &port, sizeof port) != sizeof port || !bOpen)
            _exit(NOT_OPEN);
        close(portPipe);
        bool bSteered = false;
        auto end = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < end) {
            pacedFrame();
            TestRoot* root = rootOf(*server);
            for (BasicLink* c = root->firstChild; c; c = c->nextSibling)
                if (auto* ship = dynamic_cast<TestShip*>(c); ship && ship->ownerUID && ship->vx == -25.0f)
                    bSteered = true;
            if (root->leaves > 0)
                _exit(bSteered ? OK : NO_STEER);
        }
        _exit(rootOf(*server)->joins == 0 ? NO_JOIN : NO_LEAVE);
    }
};

TEST_F(TwoProcessTest, AServerAndAClientInTwoProcessesOverLoopback)
{
    setEmulation(false);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        runServer(fds[1]);
    }
    close(fds[1]);
    uint16_t port = 0;
    ASSERT_EQ(read(fds[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
    close(fds[0]);

    auto* client = new TestClient("Pilot", NetHost::GAME_LAN);
    clients.emplace_back(client);
    client->connection = new NetConnection(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, 0));
    client->bOwnsConnection = true;
    client->nodeTimeout = 60.0;
    client->start(NetAddress::fromIpAndPort(NetAddress::LOCALHOST, port));
    auto end = Clock::now() + std::chrono::seconds(20);
    while (client->bFirstMessage && Clock::now() < end)
        pacedFrame();
    ASSERT_FALSE(client->bFirstMessage) << "never joined";
    TestShip* mine = nullptr;
    while (!(mine = rootOf(*client)->findShip(client->hostUID)) && Clock::now() < end)
        pacedFrame();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->name, "Pilot");
    EXPECT_EQ(rootOf(*client)->findShip(0)->name, "asteroid");

    as(*client, [&] { mine->rpc_server_steer(-25.0f); });
    while (mine->vx != -25.0f && Clock::now() < end)
        pacedFrame();
    EXPECT_EQ(mine->vx, -25.0f) << "the server's answer to the steering came back";
    EXPECT_EQ(client->quitReason, 0);
    clients.clear();

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), OK);
}

}
