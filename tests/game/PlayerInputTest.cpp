/*
 * Tests how a player's keyboard movement and fire key go from the owning client's record to the
 * server's record of the same player. `addPlayer` returns the pair used here: `first` is the
 * server's record, fed directly through `server_setInput`, and `second` is the client's record,
 * ticked over faked key states. `clientFrame` switches to the client, sets the keys and ticks so
 * that a message is sent, then switches back; `deliver` carries the message to the server. The
 * tests check three things: the pure acceleration step `integrateAxis`, the whole path end to end,
 * and the held, pressed and released flags when frames carry no message.
 */
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/GameController.h"
#include "game/GameGlobal.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "support/GameRoles.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

// Every tick and every integration step uses this length; at acceleration 2048 a full step is 32
// and half of it 16.
constexpr double FRAME = 1.0 / 64.0;

class PlayerInputTest : public GameRoles {
protected:
    void SetUp() override
    {
        GameRoles::SetUp();
        global = new GameGlobal;
        // The host uid matches the uid that `addPlayer` is given next.
        client->hostUID = 7;
        player = addPlayer(7, 0);
    }
    void TearDown() override
    {
        delete global;
        global = nullptr;
        GameRoles::TearDown();
    }

    // Bindings are stored two per action, and this reads the first of the pair.
    int binding(int action) const { return global->settings.keyBindings[action * 2]; }

    // One frame of the owning client: the keys given are held, the record reads
    // them and, on this network tick, sends its message.
    void clientFrame(const std::vector<int>& heldKeys)
    {
        nextFrame();
        use(*client);
        QelInput& input = *qel->pQelInput;
        // The old states are saved before clearing so the record can tell a press or release from
        // a held key.
        std::copy(std::begin(input.keyStates), std::end(input.keyStates), std::begin(input.prevKeyStates));
        std::fill(std::begin(input.keyStates), std::end(input.keyStates), 0);
        for (int key : heldKeys)
            input.keyStates[key] = 0x80;
        // Without this flag the tick would read the keys but send nothing for `deliver` to carry.
        client->bNetTick = true;
        player.second->tick(0.0, FRAME);
        // The tests go on in the server's context, as `serverHears` and the assertions expect.
        use(*server);
    }

    // The server's record hears one message in the current frame.
    void serverHears(bool bFire, float dx = 0.0f)
    {
        use(*server);
        // The last argument is true exactly when `dx` is zero.
        player.first->server_setInput(Vector3{}, Vector3{dx, 0.0f, 0.0f}, bFire, false, false, 0, 0, dx == 0.0f);
    }

    std::pair<PlayerInfo*, PlayerInfo*> player;
};

}

TEST_F(PlayerInputTest, HeldKeysAccelerateToTheLimitAndFrictionBringsThemToRest)
{
    struct Case {
        int sensitivity;
        float acceleration;
    };
    // In these cases each step of sensitivity adds 2048 to the acceleration.
    for (Case c : {Case{0, 2048.0f}, Case{2, 6144.0f}, Case{4, 10240.0f}}) {
        float a = PlayerInfo::keyboardAcceleration(c.sensitivity);
        EXPECT_FLOAT_EQ(a, c.acceleration);
        float v = 0.0f;
        int frames = 0;
        // The 1000-frame bound stops the loop if the speed limit were never reached.
        for (; v < PlayerInfo::MAX_KEYBOARD_SPEED && frames < 1000; ++frames) {
            float before = v;
            v = PlayerInfo::integrateAxis(v, false, true, a, FRAME);
            // At 2048 this is 2048 / 64 / 2 = 16 per frame, so reaching 512 takes at least 32
            // frames.
            EXPECT_LE(v - before, a * FRAME * 0.5f + 0.001f) << "held keys gain half the acceleration net";
        }
        EXPECT_FLOAT_EQ(v, 512.0f) << c.sensitivity;
        EXPECT_FLOAT_EQ(PlayerInfo::integrateAxis(v, false, true, a, FRAME), 512.0f) << "the limit holds";
        for (int i = 0; i < 1000 && v > 0.0f; ++i)
            v = PlayerInfo::integrateAxis(v, false, false, a, FRAME);
        EXPECT_EQ(v, 0.0f) << "released keys stop without reversing";
        EXPECT_FLOAT_EQ(PlayerInfo::integrateAxis(0.0f, true, false, a, FRAME), -a * FRAME * 0.5f);
    }
}

TEST_F(PlayerInputTest, TheOwningClientSendsItsKeyboardMovementAndTheServerAddsIt)
{
    // Sensitivity 0 gives acceleration 2048, the value hard-coded in the model below.
    global->settings.sensitivity = 0;
    const int right = binding(PlayerInfo::BINDING_RIGHT);
    float expected = 0.0f;
    float v = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        clientFrame({right, binding(PlayerInfo::BINDING_FIRE)});
        v = PlayerInfo::integrateAxis(v, false, true, 2048.0f, FRAME);
        // The model sums `v` × FRAME after each step; the client's `localMovement` must hold the
        // same sum.
        expected += v * static_cast<float>(FRAME);
        ASSERT_EQ(deliver(*client, *server), 1);
    }
    EXPECT_NEAR(player.second->keyboardVelocity.x, v, 0.01f);
    EXPECT_NEAR(player.second->localMovement.x, expected, 0.01f);
    EXPECT_TRUE(player.first->controls[PlayerInfo::CONTROL_FIRE].bHeld);
    // The server keeps only the share of the latest message, not the total.
    EXPECT_NEAR(player.first->inputMovement.x, v * FRAME, 0.05f) << "the last frame's share, as 16-bit floats";
    EXPECT_EQ(player.second->inputHistory.size(), 40u);
    EXPECT_FALSE(player.first->bInputUnchanged);

    for (int frame = 0; frame < 100; ++frame)
        clientFrame({});
    EXPECT_EQ(player.second->keyboardVelocity.x, 0.0f);
    // The messages from the 100 key-less frames are dropped, so the next `deliver` carries a
    // single message.
    client->outgoingPacket.clear();
    clientFrame({});
    deliver(*client, *server);
    EXPECT_TRUE(player.first->bInputUnchanged);
    EXPECT_FALSE(player.first->controls[PlayerInfo::CONTROL_FIRE].bHeld);
}

TEST_F(PlayerInputTest, PressAndReleaseEdgesSurviveFramesWithoutMessages)
{
    auto& fire = player.first->controls[PlayerInfo::CONTROL_FIRE];
    struct Step {
        bool bMessage;
        bool bFire;
        bool bHeld, bPressed, bReleased;
    };
    const Step steps[] = {
        {true, true, true, true, false},    // goes down
        {true, true, true, false, false},   // still down
        {false, false, true, false, false}, // a dropped frame keeps it held
        {true, true, true, false, false},   // no second press after the gap
        {false, false, true, false, false},
        {true, false, false, false, true},  // let go
        {false, false, false, false, false},
    };
    int n = 0;
    for (const Step& step : steps) {
        nextFrame();
        if (step.bMessage)
            serverHears(step.bFire);
        player.first->tick(0.0, FRAME);
        EXPECT_EQ(fire.bHeld, step.bHeld) << "step " << n;
        EXPECT_EQ(fire.bPressed, step.bPressed) << "step " << n;
        EXPECT_EQ(fire.bReleased, step.bReleased) << "step " << n;
        ++n;
    }

    // Both messages land in one frame, so their `dx` values add: 3 + 4 = 7.
    nextFrame();
    serverHears(false, 3.0f);
    serverHears(false, 4.0f);
    EXPECT_FLOAT_EQ(player.first->inputMovement.x, 7.0f) << "two messages in one frame add up";
    player.first->tick(0.0, FRAME);
    nextFrame();
    player.first->tick(0.0, FRAME);
    EXPECT_FLOAT_EQ(player.first->inputMovement.x, 0.0f) << "a frame without a message moves nothing";
}
