/*
 * Checks ContextManager, the stack that runs only its top Context each tick. Pushes and pops take
 * effect at the next tick with enter and exit calls, finished contexts are popped from the top
 * down, and emptying the stack sets bQuit. StackContext writes each call into a shared trace that
 * the tests compare as joined text. FakeServices stands in for the menus' pointer, ring effect,
 * message box and frame-rate printing, so the stack's calls through ContextStackServices can be
 * recorded. The fixture's tick polls input, moves the engine clock 0.02 s and ticks the stack, so
 * a key set before a tick is seen going down in it.
 */
#include "engine/ContextManager.h"
#include "engine/ContextStackServices.h"
#include "engine/MouseDispatcher.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"
#include "support/EngineFixture.h"
#include "support/Trace.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Notes enter, exit, tick, render and death into a shared trace.
class StackContext : public Context {
public:
    StackContext(std::string name, std::vector<std::string>* trace) : name(std::move(name)), trace(trace) {}
    ~StackContext() override { note("delete"); }
    void onEnter(bool bFirstTime) override { note(bFirstTime ? "enter(first)" : "enter"); }
    void onExit(bool bFinished) override { note(bFinished ? "exit(finished)" : "exit"); }
    void tickContents(double, double) override
    {
        note("tick");
        // closeAfterTicks counts down on each tick and marks the context done when it reaches
        // zero; a value of 0 leaves the context running.
        if (closeAfterTicks > 0 && --closeAfterTicks == 0)
            bDone = true;
    }
    void renderContents() override { note("render"); }
    void note(const std::string& what) { trace->push_back(name + ":" + what); }
    std::string name;
    std::vector<std::string>* trace;
    int closeAfterTicks = 0;
};

// The message box of the menus, as far as the stack sees it: answers what the
// test tells it to on its first tick.
class FakeMessageBox : public Context {
public:
    FakeMessageBox(int* pAnswer, int answerToGive) : pAnswer(pAnswer), answerToGive(answerToGive)
    {
        // The stack deletes the box once it is done; the answer reads -1 until the box answers.
        bDeleteWhenDone = true;
        *pAnswer = -1;
    }
    void tickContents(double, double) override
    {
        // A negative answer leaves the box open; otherwise the box answers and finishes on its
        // first tick.
        if (answerToGive >= 0) {
            *pAnswer = answerToGive;
            bDone = true;
        }
    }
    int* pAnswer;
    int answerToGive;
};

class FakeServices : public ContextStackServices {
public:
    QelBase* createMousePointer() override { return pointer = new QelBase; }
    QelBase* createRingEffect() override { return ring = new QelBase; }
    // -99 marks a level set on some object other than the ring this fake made.
    void setRingTargetLevel(QelBase* r, float level) override { ringLevels.push_back(r == ring ? level : -99.0f); }
    Context* createMessageBox(int textId, int first, int second, int* pAnswer) override
    {
        boxTexts = {textId, first, second};
        return box = new FakeMessageBox(pAnswer, answer);
    }
    int getFireKey(int player) override { return fireKeys[player]; }
    bool isFrameRateShown() override { return bShowFps; }
    int getFrameRateSetting() override { return 60; }
    void printFrameRate(const std::string& text, const Vector3& p, UColor colour) override
    {
        printed.push_back(text);
        printedAt = p;
    }
    void drawLine(const Vector3&, UColor, const Vector3&, UColor) override { ++lines; }

    QelBase* pointer = nullptr;
    QelBase* ring = nullptr;
    std::vector<float> ringLevels;
    std::vector<int> boxTexts;
    Context* box = nullptr;
    int answer = -1;
    // The test cases label 57 as space and 42 as left shift.
    int fireKeys[2] = {57, 42};
    bool bShowFps = false;
    std::vector<std::string> printed;
    Vector3 printedAt;
    int lines = 0;
};
}

class ContextManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        input = qel->pQelInput.get();
    }
    void tick()
    {
        input->poll();
        // The stack takes its frame step from the engine clock, so both times move.
        qel->timer.previousTime = qel->timer.lastTime;
        qel->timer.lastTime += 0.02;
        stack.tickAsLayer(0.0, 0.0);
    }
    void tapKey(int slot)
    {
        input->setKeyState(slot, true);
        tick();
        // The release is seen only at the next poll, so the key counts as down for exactly one
        // tick.
        input->setKeyState(slot, false);
    }
    StackContext* push(const char* name)
    {
        auto* c = new StackContext(name, &trace);
        stack.addContext(c);
        return c;
    }
    std::string takeTrace()
    {
        std::string text = joinTrace(trace);
        trace.clear();
        return text;
    }

    QelInput* input = nullptr;
    std::vector<std::string> trace;
    ContextManager stack;
};

TEST_F(ContextManagerTest, OnlyTheTopRunsAndPushedContextsTakeOverAtTheNextTick)
{
    StackContext* a = push("a");
    tick();
    EXPECT_EQ(takeTrace(), "a:enter(first) a:tick");
    StackContext* b = push("b");
    // getTop returns the pushed context at once, though that context runs only from the next tick.
    EXPECT_EQ(stack.getTop(), b);
    tick();
    EXPECT_EQ(takeTrace(), "a:exit b:enter(first) b:tick");
    stack.renderAsLayer();
    EXPECT_EQ(takeTrace(), "b:render") << "contexts below the top are not drawn";
    b->bDone = true;
    tick();
    EXPECT_EQ(takeTrace(), "b:exit(finished) a:enter a:tick") << "kept: its owner deletes it";
    // b had bDeleteWhenDone unset, so the stack only popped it and the test deletes it.
    delete b;
    trace.clear();
    a->bDeleteWhenDone = true;
    a->bDone = true;
    tick();
    EXPECT_EQ(takeTrace(), "a:exit(finished) a:delete");
    EXPECT_TRUE(stack.bQuit) << "the last context closed: quit in the same tick";
}

TEST_F(ContextManagerTest, FinishedContextsArePoppedFromTheTopDown)
{
    StackContext* a = push("a");
    StackContext* b = push("b");
    StackContext* c = push("c");
    for (Context* x : {static_cast<Context*>(a), static_cast<Context*>(b), static_cast<Context*>(c)})
        x->bDeleteWhenDone = true;
    tick();
    takeTrace();
    b->bDone = true;
    tick();
    EXPECT_EQ(takeTrace(), "c:tick") << "a finished context under the top waits";
    c->bDone = true;
    tick();
    // When the top finishes, every finished context under it is popped in the same tick, each
    // exited and deleted. a, never entered while it sat under them, then gets its first enter.
    EXPECT_EQ(takeTrace(), "c:exit(finished) c:delete b:exit(finished) b:delete a:enter(first) a:tick");
    EXPECT_FALSE(stack.bQuit);
}

TEST_F(ContextManagerTest, AReopenedContextStartsAgainAndKeepsItsClock)
{
    StackContext* a = push("a");
    tick();
    tick();
    double clock = a->totalTime;
    a->bDone = true;
    tick();
    // Popping clears the parent link, and pushing again clears bDone. The context is not entered
    // as new, and its totalTime continues from before.
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_TRUE(stack.bQuit);
    stack.bQuit = false;
    stack.addContext(a);
    EXPECT_FALSE(a->bDone);
    takeTrace();
    tick();
    EXPECT_EQ(takeTrace(), "a:enter a:tick");
    EXPECT_GT(a->totalTime, clock);
    stack.addContext(a);
    EXPECT_EQ(stack.countChildren(), 1) << "pushing a context on the stack again does not link it twice";
}

TEST_F(ContextManagerTest, EscapeClosesTheTopUnlessItSaysOtherwise)
{
    StackContext* a = push("a");
    StackContext* b = push("b");
    a->bDeleteWhenDone = b->bDeleteWhenDone = true;
    tick();
    b->bEscapeCloses = false;
    tapKey(ContextManager::KEY_ESCAPE);
    tick();
    EXPECT_EQ(stack.getTop(), b);
    b->bEscapeCloses = true;
    tapKey(ContextManager::KEY_ESCAPE);
    EXPECT_TRUE(b->bDone);
    // The key is set down again before any poll saw it released, so the next poll sees it still
    // held rather than newly pressed.
    input->setKeyState(ContextManager::KEY_ESCAPE, true);
    tick(); // b popped; Escape still held does not close a
    tick();
    EXPECT_EQ(stack.getTop(), a);
    EXPECT_FALSE(a->bDone) << "only a key that went down closes";
    input->setKeyState(ContextManager::KEY_ESCAPE, false);
}

TEST_F(ContextManagerTest, ConfirmedEscapeAsksFirst)
{
    FakeServices services;
    stack.setServices(&services);
    StackContext* game = push("game");
    game->bConfirmClose = true;
    tick();

    services.answer = 1; // "No"
    tapKey(ContextManager::KEY_ESCAPE);
    EXPECT_FALSE(game->bDone);
    ASSERT_NE(services.box, nullptr);
    // The message box is made from text ids 440, 441 and 442 and becomes the top at once.
    EXPECT_EQ(services.boxTexts, (std::vector<int>{440, 441, 442}));
    EXPECT_EQ(stack.getTop(), services.box);
    tick(); // the box answers and closes
    tick(); // the box is popped
    EXPECT_EQ(stack.getTop(), game);
    EXPECT_FALSE(game->bDone);
    // quitAnswer keeps the "No" answer; after "Yes" it is back to -1.
    EXPECT_EQ(stack.quitAnswer, 1);

    services.answer = 0; // "Yes"
    tapKey(ContextManager::KEY_ESCAPE);
    tick(); // the box answers: the context under it is marked done
    EXPECT_TRUE(game->bDone);
    EXPECT_EQ(stack.quitAnswer, -1);
    game->bDeleteWhenDone = true;
    tick(); // the box and the game are popped together
    EXPECT_TRUE(stack.bQuit);
}

TEST_F(ContextManagerTest, ConfirmationWithoutTheMenusClosesAtOnce)
{
    StackContext* game = push("game");
    game->bConfirmClose = true;
    tick();
    // Without services there is no box, so the escape marks the context done at once; the test
    // deletes it itself since bDeleteWhenDone is unset.
    tapKey(ContextManager::KEY_ESCAPE);
    EXPECT_TRUE(game->bDone);
    delete game;
}

TEST_F(ContextManagerTest, AnyKeyScreensCloseOnFireKeysOrMouseButtons)
{
    struct Case {
        const char* label;
        int key;
        int button;
        bool bCloses;
    };
    const Case cases[] = {
        {"player 1 fire (space)", 57, -1, true}, {"player 2 fire (left shift)", 42, -1, true},
        {"another key", 30, -1, false},          {"left mouse button", 0, 0, true},
        {"right mouse button", 0, 1, true},      {"fourth mouse button", 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        StackContext* screen = push("screen");
        screen->bAnyKeyCloses = true;
        // A tick before the press makes the screen the running top.
        tick();
        if (c.button >= 0)
            input->setMouseButtonState(c.button, true);
        else
            input->setKeyState(c.key, true);
        tick();
        EXPECT_EQ(screen->bDone, c.bCloses);
        // Both inputs are released, then the screen is marked done and the stack deletes it in the
        // next tick, so each case starts with an empty stack.
        input->setMouseButtonState(c.button >= 0 ? c.button : 0, false);
        input->setKeyState(c.key, false);
        screen->bDone = true;
        screen->bDeleteWhenDone = true;
        tick();
    }
    FakeServices services;
    // With services set, the bound fire keys replace the defaults, so 57 no longer closes the
    // screen.
    services.fireKeys[0] = 28;
    stack.setServices(&services);
    StackContext* screen = push("screen");
    screen->bAnyKeyCloses = true;
    tick();
    tapKey(57);
    EXPECT_FALSE(screen->bDone) << "the bound keys count, not the defaults";
    tapKey(28);
    EXPECT_TRUE(screen->bDone);
}

TEST_F(ContextManagerTest, TopChangesResetTheRingAndDropTheMouseChoice)
{
    FakeServices services;
    stack.setServices(&services);
    // setServices makes the pointer and the ring at once and puts them in the stack's pointerLayer
    // and effectLayer.
    EXPECT_EQ(services.pointer->parent, stack.pointerLayer);
    EXPECT_EQ(services.ring->parent, stack.effectLayer);
    push("a");
    QelBase target;
    qel->pMouseDispatcher->setHovered(&target);
    tick();
    // A change of top sets the ring level to 0 and drops the hovered mouse target; a tick with the
    // same top makes no further ring call.
    EXPECT_EQ(services.ringLevels, (std::vector<float>{0.0f}));
    EXPECT_EQ(qel->pMouseDispatcher->pHovered.get(), nullptr);
    tick();
    EXPECT_EQ(services.ringLevels.size(), 1u);
}

TEST_F(ContextManagerTest, PointerAndMouseReleaseFollowTheTop)
{
    struct Pointer : QelBase {
        void tick(double, double) override { ++ticks; }
        void render() override { ++renders; }
        int ticks = 0;
        int renders = 0;
    };
    FakeServices services;
    stack.setServices(&services);
    StackContext* a = push("a");
    Pointer own;
    // The context's own pointer replaces the one from the services; it is ticked and drawn while
    // the top shows the pointer.
    a->pMousePointer = &own;
    tick();
    EXPECT_EQ(own.ticks, 1);
    EXPECT_TRUE(input->bReleaseMouseAtEdge);
    stack.renderAsLayer();
    EXPECT_EQ(own.renders, 1);
    // Hiding the pointer also turns off bReleaseMouseAtEdge on the input.
    a->bShowMousePointer = false;
    tick();
    EXPECT_FALSE(input->bReleaseMouseAtEdge);
    stack.renderAsLayer();
    EXPECT_EQ(own.renders, 1) << "no pointer while the top hides it";
}

TEST_F(ContextManagerTest, FrameRateDisplay)
{
    FakeServices services;
    stack.setServices(&services);
    StackContext* a = push("a");
    tick();
    stack.renderAsLayer();
    EXPECT_TRUE(services.printed.empty()) << "off in the settings";
    services.bShowFps = true;
    qel->frameRate = 59.94;
    stack.renderAsLayer();
    ASSERT_EQ(services.printed.size(), 1u);
    // The rate is printed with one decimal at (398, 298). It is refreshed only after 0.125 s on
    // the clock, so 30.0 appears only once the clock has moved 0.2 s.
    EXPECT_EQ(services.printed[0], "59.9");
    EXPECT_EQ(services.printedAt, (Vector3{398.0f, 298.0f, 0.0f}));
    qel->frameRate = 30.0;
    stack.renderAsLayer();
    EXPECT_EQ(services.printed.back(), "59.9") << "the value changes every 0.125 s only";
    clock->advance(0.2);
    stack.renderAsLayer();
    EXPECT_EQ(services.printed.back(), "30.0");
    a->bHideFps = true;
    stack.renderAsLayer();
    // bHideFps on the top stops printing, so the count stays at three.
    EXPECT_EQ(services.printed.size(), 3u);
    qel->debugLevel = 4;
    stack.renderAsLayer();
    EXPECT_EQ(services.lines, 512) << "511 segments and the reference line";
}

TEST_F(ContextManagerTest, HitsAreSearchedInTheTopOnly)
{
    struct Target : QelBase {
        bool isHit() override { return true; }
    };
    StackContext* below = push("below");
    below->addChild(new Target);
    int count = 0;
    // findHit looks only in the top context. Once another context is pushed, the target in the one
    // below is no longer found, even before a tick.
    EXPECT_NE(stack.findHit(&count), nullptr);
    StackContext* top = push("top");
    count = 0;
    EXPECT_EQ(stack.findHit(&count), nullptr);
    top->bDone = true;
    tick();
    delete top;
    stack.removeChild(below);
    delete below;
    count = 0;
    EXPECT_EQ(stack.findHit(&count), nullptr);
}

class ContextStackFrameLoopTest : public EngineFixture {};

// The frame loop ticks and draws a stack of timed contexts until it is empty.
TEST_F(ContextStackFrameLoopTest, TheFrameLoopRunsTheStackUntilItEmpties)
{
    startEngine();
    qel->timer.fixedFrameTime = 0.02;
    std::vector<std::string> trace;
    ContextManager stack;
    for (const char* name : {"menu", "splash"}) {
        auto* c = new StackContext(name, &trace);
        c->duration = 0.1;
        c->bDeleteWhenDone = true;
        stack.addContext(c);
    }
    int frames = 0;
    while (!stack.bQuit && frames < 100) {
        qel->frame(&stack);
        ++frames;
    }
    EXPECT_TRUE(stack.bQuit);
    EXPECT_LT(frames, 100);
    int splashTicks = 0;
    int menuRenders = 0;
    for (const std::string& t : trace) {
        splashTicks += t == "splash:tick";
        menuRenders += t == "menu:render";
    }
    EXPECT_GE(splashTicks, 5);
    EXPECT_GE(menuRenders, 5);
    EXPECT_EQ(trace.back(), "menu:delete");
    // The device counts one scene for each frame.
    EXPECT_EQ(device->scenes, frames);
}

TEST_F(ContextManagerTest, AContextDeletedWhileOnTheStackIsForgotten)
{
    StackContext* a = push("a");
    StackContext* b = push("b");
    tick();
    delete b;
    // Deleting b while it is the current top clears that top, so the stack calls no exit on it.
    EXPECT_EQ(stack.getCurrentTop(), nullptr);
    takeTrace();
    tick();
    EXPECT_EQ(takeTrace(), "a:enter(first) a:tick") << "no exit for the deleted context";
    a->bDeleteWhenDone = true;
}
