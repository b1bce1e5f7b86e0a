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
    // Bright pixels within 25 degrees of the hue in the rectangle (screen
    // pixels, rows from the top).
    int pixelsOfHue(const std::vector<uint32_t>& pixels, float hue, int left, int right, int top, int bottom) const;
    // Through the menus into the first mission and past its story pages.
    void startFirstMission();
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
};
