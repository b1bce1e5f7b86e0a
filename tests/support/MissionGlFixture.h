#pragma once
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/ServerScope.h"
#include "game/RoleSession.h"
#include "game/ServerRole.h"
#include "net/QelNetwork.h"
#include "support/GlEngineFixture.h"
#include <cstdint>
#include <functional>
#include <vector>

class Context;
class GameObject;
class MyRootObject;

// A new user's first mission on the OpenGL device of the offscreen driver,
// every setting as a first start writes it, with the generated data. Set
// KRT_KEEP_SCREENSHOTS to a folder to keep the pictures.
class MissionGlFixture : public GlEngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    Context* top() const;
    void frame();
    bool runUntil(const std::function<bool()>& condition, int frames);
    // The whole screen drawn and read back.
    std::vector<uint32_t> picture();
    // Bright pixels within the tolerance (degrees) of the hue in the
    // rectangle (screen pixels, rows from the top).
    int pixelsOfHue(const std::vector<uint32_t>& pixels, float hue, int left, int right, int top, int bottom,
                    float tolerance = 25.0f) const;
    // Pixels in the rectangle whose red, green and blue pass the test.
    int pixelsWhere(const std::vector<uint32_t>& pixels, const std::function<bool(int, int, int)>& test, int left,
                    int right, int top, int bottom) const;
    // Pixels of the rectangle whose colour differs between the pictures by
    // more than the tolerance in a channel.
    int changedPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int left, int right, int top,
                      int bottom, int tolerance = 0) const;
    // Through the menus into the first mission and past its story pages.
    void startFirstMission();
    // The campaign sent straight to the wave of that index, the wave in play
    // finished first.
    void goToWave(int index);
    // The same, run until the wave is built.
    void startWave(int index);
    // The campaign held between chapters for good, so that no wave comes.
    void holdWaves();
    // Runs the frames of that many seconds at 64 frames a second.
    void play(double seconds);
    // A new boss of the class brought into the enemy layer on the server, the
    // way its wave brings it in.
    template <class Boss> Boss* addBoss()
    {
        Boss* boss = nullptr;
        onServer([&] {
            boss = new Boss;
            server->get().registerObject(boss, 0);
            boss->rpc_local_construct();
            enterEnemyLayer(boss);
        });
        return boss;
    }
    // Runs the body as the server, the way the server's own calls run.
    template <class Body> void onServer(Body body)
    {
        NetRole* previous = qel->pQelNetwork->THEROLE;
        qel->pQelNetwork->THEROLE = &server->get();
        {
            ServerScope scope;
            body();
        }
        qel->pQelNetwork->THEROLE = previous;
    }

    RoleSession<ServerRole>* server = nullptr;
    MyRootObject* root = nullptr;

private:
    // Announces the constructed enemy and adds it to the enemy layer.
    void enterEnemyLayer(GameObject* enemy);
};
