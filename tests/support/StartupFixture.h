#pragma once
#include "app/Global.h"
#include "support/EngineFixture.h"
#include <memory>

// The application-wide object of the tests: pushes nothing of its own after
// loading unless a test asks for a first screen.
class TestGlobal : public Global {
public:
    void onPostLoad() override;
    Context* pFirstScreen = nullptr;
};

// An engine on null devices with the global object built over it (settings and
// profiles in the temporary folder).
class StartupFixture : public EngineFixture {
protected:
    void TearDown() override;
    // The engine, then the global object.
    void startGlobal();
    void stopGlobal();
    TestGlobal* testGlobal() { return static_cast<TestGlobal*>(global); }
};
