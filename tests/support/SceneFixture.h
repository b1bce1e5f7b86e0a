#pragma once
#include "engine/QelBase.h"
#include "support/StartupFixture.h"
#include <string>
#include <vector>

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

// The children of a node that are of type T and not flagged removed, in order.
template <class T>
std::vector<T*> liveChildren(const QelBase& node)
{
    std::vector<T*> found;
    for (BasicLink* c = node.firstChild; c; c = c->nextSibling)
        if (auto* t = dynamic_cast<T*>(c); t && !c->bRemoved)
            found.push_back(t);
    return found;
}
