/*
 * Checks a Context's own clock and frame. Each tick takes its step from the engine clock, caps it
 * by maxFrameDuration, scales it by timeScale and the debug keys, and adds it to totalTime until
 * the duration is passed; the arguments passed to tick are not used for this. Under and over
 * layers run around the context, with qel->currentContext set to each in turn. A background colour
 * clears the device before drawing, and children receive the context's time and step.
 * advanceEngineClock stands in for the engine's frame timer.
 */
#include "render/MovingCamera.h"
#include "engine/ContextBlender.h"
#include "engine/Context.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "platform/NullGraphicsDevice.h"
#include "support/EngineFixture.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The engine clock moves by step: the frame step that contexts see.
void advanceEngineClock(double step)
{
    // Contexts measure their step as lastTime minus previousTime, so both must move.
    qel->timer.previousTime = qel->timer.lastTime;
    qel->timer.lastTime += step;
}

// Notes its own ticks and renders, and the current context it saw.
class TraceContext : public Context {
public:
    TraceContext(std::string name, std::vector<std::string>* trace) : name(std::move(name)), trace(trace) {}
    void tickContents(double time, double dt) override
    {
        trace->push_back("tick:" + name);
        bSawItself = qel->currentContext == this;
        Context::tickContents(time, dt);
    }
    void renderContents() override
    {
        trace->push_back("render:" + name);
        // The render check is ANDed with the one from tick, so bSawItself stays true only if both
        // saw the context as current.
        bSawItself = bSawItself && qel->currentContext == this;
    }
    std::string name;
    std::vector<std::string>* trace;
    bool bSawItself = false;
};
}

class ContextTest : public EngineFixture {};

TEST_F(ContextTest, Clocks)
{
    startEngine();
    struct Case {
        const char* label;
        double duration;
        double timeScale;
        double maxFrameDuration;
        double step;
        int frames;
        double totalTime;
        double frameTime;
        bool bDone;
    };
    // Step = min(step, maxFrameDuration) × timeScale. At half speed, 0.25 × 0.5 = 0.125, and 24
    // frames reach exactly 3.0, which is not yet done; the 25th frame gives 3.125 and ends it.
    // Limited then scaled gives min(2.0, 0.5) × 2 = 1.0 per frame, 2.0 after two. A duration of 0
    // never ends: 100 × 0.5 = 50.
    const Case cases[] = {
        {"half speed, 3 s: not done at 6 s", 3.0, 0.5, 0.5, 0.25, 24, 3.0, 0.125, false},
        {"half speed, 3 s: done after 6 s", 3.0, 0.5, 0.5, 0.25, 25, 3.125, 0.125, true},
        {"frozen never ends", 3.0, 0.0, 0.5, 0.25, 1000, 0.0, 0.0, false},
        {"a long frame is limited", 0.0, 1.0, 0.5, 2.0, 1, 0.5, 0.5, false},
        {"limited, then scaled", 0.0, 2.0, 0.5, 2.0, 2, 2.0, 1.0, false},
        {"no duration never ends", 0.0, 1.0, 0.5, 0.5, 100, 50.0, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Context context;
        context.duration = c.duration;
        context.timeScale = c.timeScale;
        qel->maxFrameDuration = c.maxFrameDuration;
        for (int i = 0; i < c.frames; ++i) {
            advanceEngineClock(c.step);
            // The 123 and 456 passed in are ignored; the clock comes from the engine.
            context.tick(123.0, 456.0);
        }
        EXPECT_DOUBLE_EQ(context.totalTime, c.totalTime);
        EXPECT_DOUBLE_EQ(context.frameTime, c.frameTime);
        EXPECT_EQ(context.bDone, c.bDone);
    }
}

TEST_F(ContextTest, DebugKeysScaleTheStepWhenUnlocked)
{
    startEngine();
    Context context;
    qel->bDebugLocked = false;
    // With the lock open, holding F10 makes the step a tenth, 0.1 → 0.01. Holding F11 makes it
    // five times as long, 0.05 → 0.25, and F11 wins when both are down. Closing the lock restores
    // the plain step even with both keys still held.
    qel->pQelInput->setKeyState(QelInput::KEY_F10, true);
    qel->pQelInput->poll();
    advanceEngineClock(0.1);
    context.tick(0.0, 0.0);
    EXPECT_DOUBLE_EQ(context.frameTime, 0.01);
    qel->pQelInput->setKeyState(QelInput::KEY_F11, true);
    qel->pQelInput->poll();
    advanceEngineClock(0.05);
    context.tick(0.0, 0.0);
    EXPECT_DOUBLE_EQ(context.frameTime, 0.25) << "F11 wins over F10";
    qel->bDebugLocked = true;
    advanceEngineClock(0.05);
    context.tick(0.0, 0.0);
    EXPECT_DOUBLE_EQ(context.frameTime, 0.05);
}

TEST_F(ContextTest, LayersRunAroundTheContextWhichSeesItselfAsCurrent)
{
    startEngine();
    std::vector<std::string> trace;
    TraceContext under("under", &trace);
    TraceContext over("over", &trace);
    TraceContext main("main", &trace);
    main.pUnderLayer = &under;
    main.pOverLayer = &over;
    advanceEngineClock(0.1);
    // currentContext is cleared first, so the check afterwards shows it was restored.
    qel->currentContext = nullptr;
    main.tick(0.0, 0.0);
    main.render();
    EXPECT_EQ(trace, (std::vector<std::string>{"tick:under", "tick:main", "tick:over", "render:under", "render:main",
                                               "render:over"}));
    EXPECT_TRUE(under.bSawItself);
    EXPECT_TRUE(main.bSawItself);
    EXPECT_TRUE(over.bSawItself);
    EXPECT_EQ(qel->currentContext, nullptr) << "restored afterwards";
    EXPECT_DOUBLE_EQ(under.totalTime, 0.1) << "a layer runs its own clock";
}

TEST_F(ContextTest, BackgroundColourClearsBeforeDrawing)
{
    startEngine();
    Context context;
    // With the default background nothing is cleared, so the marker value set here stays.
    device->lastClear = 0x12345678;
    context.render();
    EXPECT_EQ(device->lastClear, 0x12345678u) << "no background: no clear";
    context.backgroundColor = 0xFF000040;
    context.render();
    EXPECT_EQ(device->lastClear, 0xFF000040u);
}

TEST_F(ContextTest, ContentsTickTheStateMachineAndChildrenWithTheContextClock)
{
    startEngine();
    struct Child : QelBase {
        void tick(double time, double dt) override
        {
            seenTime = time;
            seenStep = dt;
        }
        double seenTime = -1.0;
        double seenStep = -1.0;
    };
    Context context;
    context.timeScale = 0.5;
    // timeScale 0.5 halves each 0.2 step to 0.1. After two ticks the child sees time 0.2 and step
    // 0.1, the context's clock rather than the 99 passed in, and timeInState is 0.2 as well.
    auto* child = static_cast<Child*>(context.addChild(new Child));
    advanceEngineClock(0.2);
    context.tick(99.0, 99.0);
    advanceEngineClock(0.2);
    context.tick(99.0, 99.0);
    EXPECT_DOUBLE_EQ(child->seenTime, 0.2);
    EXPECT_DOUBLE_EQ(child->seenStep, 0.1);
    EXPECT_DOUBLE_EQ(context.timeInState, 0.2);
}

TEST(ContextBlenderCamera, GlidesWithAMovingCamera)
{
    ContextBlender blender;
    // A ContextBlender's camera is a MovingCamera, while a plain Context's is not.
    EXPECT_NE(dynamic_cast<MovingCamera*>(blender.pCamera), nullptr);
    Context plain;
    EXPECT_EQ(dynamic_cast<MovingCamera*>(plain.pCamera), nullptr);
}
