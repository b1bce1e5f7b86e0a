#pragma once
#include "support/StartupFixture.h"
#include <string>

class Context;
class QelBase;

// The global object with the whole resource catalogue of the generated data
// archive loaded, audio on OpenAL Soft's loopback output, for story scenes and
// their props. Scenes are driven directly, frame by frame, on the engine's
// clock (skipped when the archive has not been generated).
class SceneFixture : public StartupFixture {
protected:
    void SetUp() override;
    // The engine's frame step becomes dt.
    void stepClock(double dt);
    // One frame of dt for the scene, as its page holder ticks it.
    void tickScene(Context& scene, double dt);
    // Frames of dt until the scene's clock has reached t.
    void runSceneTo(Context& scene, double t, double dt);
    QelBase* find(const std::string& name);
};
