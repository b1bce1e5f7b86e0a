#pragma once
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "support/GeneratedArchive.h"
#include "support/StartupFixture.h"
#include <memory>

// An engine on null devices with the test global over the generated archive
// (every sprite of the catalogue registered, English texts), the Detail setting
// High, a fixed random seed, and a current context whose default camera sees
// the 800 x 600 screen round the origin. Effects under test hang in scene.
class EffectFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        startEngine();
        GeneratedArchive::startGlobal();
        global->settings.detailLevel = 1;
        qelSrand(2024);
        view = std::make_unique<Context>();
        qel->currentContext = view.get();
    }
    void TearDown() override
    {
        view->deleteChildren();
        qel->currentContext = nullptr;
        view.reset();
        StartupFixture::TearDown();
    }
    // Ticks an effect in steps of dt until it flags itself removed; the time
    // it took, or limit when it is still there.
    static double lifetime(QelBase& effect, double dt = 0.01, double limit = 20.0)
    {
        double t = 0.0;
        while (!effect.bRemoved && t < limit) {
            t += dt;
            effect.tick(t, dt);
        }
        return t;
    }
    // Ticks an effect up to time end in steps of dt, starting after time start.
    static void run(QelBase& effect, double start, double end, double dt = 0.01)
    {
        for (double t = start + dt; t <= end + 1e-9; t += dt)
            effect.tick(t, dt);
    }
    static int alphaOf(UColor c) { return int(c >> 24); }

    std::unique_ptr<Context> view;
};
