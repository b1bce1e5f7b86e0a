/*
 * Exercises QelBase and its StateBase part without packets. Covered: timed and forced state
 * changes on server and client, nesting of immediate changes, event routing through a parent
 * chain, handler forwarding and hit search. Also covered: deferred deletion by tick and render,
 * the local_ tree operations, the property tree an object builds, and the engine's list of all
 * objects. Small subclasses record what the engine calls on them (state changes, events, ticks,
 * renders, destruction), and each test compares those records with the expected outcome. Table
 * cases run on a fresh object, with SCOPED_TRACE naming the case and step.
 */
#include "engine/Context.h"
#include "engine/PropertyContainer.h"
#include "engine/Qel.h"
#include "engine/QelBase.h"
#include "support/EngineFixture.h"
#include "support/Trace.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// An object that counts its state changes.
class StateObject : public QelBase {
public:
    void onStateChange() override { ++changes; }
    int changes = 0;
};

// One step of a state-machine scenario and what holds after it.
struct StateStep {
    // kind picks the call, and value and seconds are its arguments (a tick uses seconds as dt).
    // state, timeInState and changes are what must hold afterwards.
    enum Kind { SET, SET_FORCED, GOTO_SERVER, GOTO_CLIENT, TICK } kind;
    int value;
    double seconds;
    int state;
    double timeInState;
    int changes;
};

struct StateCase {
    const char* label;
    std::vector<StateStep> steps;
};

using S = StateStep;
// Worked case: set 3 with a 1.5 s delay, and a tick of 1.0 leaves state 0 at 1.0 s. A second tick
// of 1.0 passes the 1.5 s mark, so the change happens, with timeInState reset to 0 rather than the
// 0.5 s overshoot. A client given a delay never counts it down and keeps adding time (3, then
// 103).
const std::vector<StateCase> STATE_CASES = {
    {"immediate change", {{S::SET, 3, 0.0, 3, 0.0, 1}, {S::TICK, 0, 0.25, 3, 0.25, 1}}},
    {"delayed change happens when the delay runs out",
     {{S::SET, 3, 1.5, 0, 0.0, 0}, {S::TICK, 0, 1.0, 0, 1.0, 0}, {S::TICK, 0, 0.5, 3, 0.0, 1}}},
    {"the tick that overshoots leaves timeInState at 0",
     {{S::SET, 3, 1.5, 0, 0.0, 0}, {S::TICK, 0, 1.0, 0, 1.0, 0}, {S::TICK, 0, 1.0, 3, 0.0, 1},
      {S::TICK, 0, 1.0, 3, 1.0, 1}}},
    {"the scheduled state is not scheduled again",
     {{S::SET, 4, 10.0, 0, 0.0, 0}, {S::SET, 4, 0.0, 0, 0.0, 0}, {S::SET_FORCED, 4, 0.0, 4, 0.0, 1}}},
    {"forcing the current state reruns the change", {{S::SET, 2, 0.0, 2, 0.0, 1}, {S::SET_FORCED, 2, 0.0, 2, 0.0, 2}}},
    {"server counts its delay down",
     {{S::GOTO_SERVER, 5, 2.0, 0, 0.0, 0}, {S::TICK, 0, 1.0, 0, 1.0, 0}, {S::TICK, 0, 1.0, 5, 0.0, 1}}},
    {"client waits for the server",
     {{S::GOTO_CLIENT, 5, 2.0, 0, 0.0, 0}, {S::TICK, 0, 3.0, 0, 3.0, 0}, {S::TICK, 0, 100.0, 0, 103.0, 0}}},
    {"negative delay: at once on the server", {{S::GOTO_SERVER, 5, -1.0, 5, 0.0, 1}}},
    {"negative delay: a client waits", {{S::GOTO_CLIENT, 5, -1.0, 0, 0.0, 0}, {S::TICK, 0, 5.0, 0, 5.0, 0}}},
    {"zero delay: at once everywhere", {{S::GOTO_CLIENT, 5, 0.0, 5, 0.0, 1}}},
    {"going to the scheduled state does nothing",
     {{S::GOTO_SERVER, 5, 0.0, 5, 0.0, 1}, {S::GOTO_SERVER, 5, 0.0, 5, 0.0, 1}}},
};
}

TEST(StateBase, StateChangesWithDelays)
{
    for (const StateCase& c : STATE_CASES) {
        SCOPED_TRACE(c.label);
        StateObject o;
        int stepNumber = 0;
        for (const StateStep& s : c.steps) {
            // Expectations are checked right after each step, so a failure names both the case and
            // the step.
            SCOPED_TRACE(++stepNumber);
            switch (s.kind) {
            case S::SET: o.setState(s.value, s.seconds); break;
            case S::SET_FORCED: o.setState(s.value, s.seconds, true); break;
            case S::GOTO_SERVER: o.applyGotoState(s.value, s.seconds, false); break;
            case S::GOTO_CLIENT: o.applyGotoState(s.value, s.seconds, true); break;
            // tick gets 0 as the time and the step's seconds as dt.
            case S::TICK: o.tick(0.0, s.seconds); break;
            }
            EXPECT_EQ(o.state, s.state);
            EXPECT_DOUBLE_EQ(o.timeInState, s.timeInState);
            EXPECT_EQ(o.changes, s.changes);
        }
    }
    StateObject client;
    client.applyGotoState(7, 2.0, true);
    EXPECT_EQ(client.stateGoto, 7);
    // A client-side goto is stored as pending, with CLIENT_STATE_WAIT as stateLeft instead of the
    // given delay.
    EXPECT_DOUBLE_EQ(client.stateLeft, StateBase::CLIENT_STATE_WAIT);
}

namespace {
// An object whose every change asks for the next state at once, up to a
// last state (none: without end), as a cycle of zero times does.
class ChainObject : public QelBase {
public:
    explicit ChainObject(int last) : last(last) {}
    void onStateChange() override
    {
        ++changes;
        // With last below 0 the next state is 1 - state, flipping between 1 and 0 without end;
        // otherwise it steps up by one until last.
        if (last < 0 || state < last)
            applyGotoState(last < 0 ? 1 - state : state + 1, 0.0, bClient);
    }
    int last;
    bool bClient = false;
    int changes = 0;
};
}

// Changes asked for at once inside a change nest up to the bound, so that a
// chain of the game's few steps still happens within the one call; a cycle
// goes on by one bounded run in each tick on the server, while a client
// waits for the server's change.
TEST(StateBase, ImmediateChangesInsideAChangeNestOnlyToTheBound)
{
    ChainObject chain(8);
    // Starting at 1, each change asks for the next at once: eight changes reach state 8 within
    // this one call.
    chain.applyGotoState(1, 0.0, false);
    EXPECT_EQ(chain.state, 8);
    EXPECT_EQ(chain.changes, 8);
    for (bool bClient : {false, true}) {
        SCOPED_TRACE(bClient ? "client" : "server");
        ChainObject cycle(-1);
        cycle.bClient = bClient;
        cycle.applyGotoState(1, 0.0, bClient);
        // The number of changes one call allows; the test pins it only between 8 and 100.
        int bound = cycle.changes;
        EXPECT_GE(bound, 8);
        EXPECT_LE(bound, 100);
        EXPECT_EQ(cycle.stateGoto, 1 - cycle.state) << "the next change waits";
        if (bClient)
            EXPECT_EQ(cycle.stateLeft, StateBase::CLIENT_STATE_WAIT);
        // A zero dt runs no pending change. A 1/64 s tick lets the server run one more bounded
        // run, while the waiting client runs none.
        cycle.tick(0.0, 0.0);
        EXPECT_EQ(cycle.changes, bound) << "no time passed";
        cycle.tick(0.0, 1.0 / 64.0);
        EXPECT_EQ(cycle.changes, bClient ? bound : 2 * bound);
        // Another object's change is no longer inside one.
        ChainObject after(3);
        after.applyGotoState(1, 0.0, bClient);
        EXPECT_EQ(after.changes, 3);
    }
}

namespace {
// Writes every event operation into a shared trace and handles those it is told to.
class TraceObject : public QelBase {
public:
    TraceObject(std::string name, std::vector<std::string>* trace) : name(std::move(name)), trace(trace) {}
    bool onPreviewEvent(Event* e) override { return note("preview", handlePreview); }
    bool onEvent(Event* e) override { return note("event", handleEvent); }
    bool onBubbleEvent(Event* e) override { return note("bubble", handleBubble); }
    // Records the handler kind and this object's name, then returns the configured handled flag.
    bool note(const char* what, bool bHandle)
    {
        trace->push_back(std::string(what) + ":" + name);
        return bHandle;
    }
    std::string name;
    std::vector<std::string>* trace;
    bool handlePreview = false;
    bool handleEvent = false;
    bool handleBubble = false;
};
}

TEST(QelBase, EventRoutingTraces)
{
    struct Case {
        const char* label;
        void (*setUp)(TraceObject& root, TraceObject& mid, TraceObject& leaf);
        const char* trace;
        bool bHandled;
    };
    // Preview runs from the root down to the target's parent, then the event on the target, then
    // bubble back up; the first true return stops it. A disabled target gets no event, but
    // bubbling goes on. A disabled ancestor stops delivery before any handler and counts as
    // handled.
    const Case cases[] = {
        {"nobody handles", [](auto&, auto&, auto&) {},
         "preview:root preview:mid event:leaf bubble:mid bubble:root", false},
        {"the root previews it", [](auto& r, auto&, auto&) { r.handlePreview = true; }, "preview:root", true},
        {"the parent previews it", [](auto&, auto& m, auto&) { m.handlePreview = true; },
         "preview:root preview:mid", true},
        {"the target handles it", [](auto&, auto&, auto& l) { l.handleEvent = true; },
         "preview:root preview:mid event:leaf", true},
        {"the parent bubbles it", [](auto&, auto& m, auto&) { m.handleBubble = true; },
         "preview:root preview:mid event:leaf bubble:mid", true},
        {"a disabled target is passed over", [](auto&, auto&, auto& l) { l.bDisabled = true; },
         "preview:root preview:mid bubble:mid bubble:root", false},
        {"a disabled parent swallows it", [](auto&, auto& m, auto&) { m.bDisabled = true; }, "", true},
        {"a disabled root swallows it", [](auto& r, auto&, auto&) { r.bDisabled = true; }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<std::string> trace;
        TraceObject root("root", &trace);
        auto* mid = static_cast<TraceObject*>(root.addChild(new TraceObject("mid", &trace)));
        auto* leaf = static_cast<TraceObject*>(mid->addChild(new TraceObject("leaf", &trace)));
        c.setUp(root, *mid, *leaf);
        Event e;
        e.type = Event::EVENT_MOUSE_CLICK;
        e.target = leaf;
        // deliverEvent is called on the target itself and reports whether anyone handled the
        // event.
        EXPECT_EQ(leaf->deliverEvent(&e), c.bHandled);
        EXPECT_EQ(joinTrace(trace), c.trace);
    }
}

TEST(QelBase, HandlersForwardToTheEventHandler)
{
    std::vector<std::string> trace;
    TraceObject handler("handler", &trace);
    handler.handleEvent = true;
    QelBase plain;
    // The plain object forwards each of the three calls to pEventHandler and returns its answer.
    plain.pEventHandler = &handler;
    Event e;
    EXPECT_FALSE(plain.onPreviewEvent(&e));
    EXPECT_TRUE(plain.onEvent(&e));
    EXPECT_FALSE(plain.onBubbleEvent(&e));
    EXPECT_EQ(joinTrace(trace), "preview:handler event:handler bubble:handler");
    plain.pEventHandler = &plain;
    EXPECT_FALSE(plain.onEvent(&e)) << "an object that handles its own events does not loop";
}

namespace {
class HitObject : public QelBase {
public:
    explicit HitObject(bool bHit) : bHit(bHit) {}
    bool isHit() override { return bHit; }
    bool bHit;
};
}

TEST(QelBase, FindHitCountsFromTheTopMost)
{
    QelBase root;
    auto* bottom = static_cast<HitObject*>(root.addChild(new HitObject(true)));
    auto* missed = static_cast<HitObject*>(root.addChild(new HitObject(false)));
    auto* top = static_cast<HitObject*>(root.addChild(new HitObject(true)));
    // count is how many hits to pass over, counted from the last child, which is treated as
    // top-most.
    int count = 0;
    EXPECT_EQ(root.findHit(&count), top);
    count = 1;
    EXPECT_EQ(root.findHit(&count), bottom) << "the object beneath the top one";
    count = 5;
    EXPECT_EQ(root.findHit(&count), nullptr) << "fewer hits than asked for";
    top->bHidden = true;
    count = 0;
    EXPECT_EQ(root.findHit(&count), bottom) << "hidden objects are skipped";
    root.bDisabled = true;
    count = 0;
    EXPECT_EQ(root.findHit(&count), nullptr);
    root.bDisabled = false;
    // missed does not hit itself but its child does. With top disabled, the search reaches
    // missed's child before bottom.
    auto* child = missed->addChild(new HitObject(true));
    top->bHidden = false;
    top->bDisabled = true;
    count = 0;
    EXPECT_EQ(root.findHit(&count), child) << "children count before their parent";
}

namespace {
class Counter : public QelBase {
public:
    explicit Counter(int* deaths) : deaths(deaths) {}
    // Counts destruction so the deferred deletion can be observed.
    ~Counter() override { ++*deaths; }
    void tick(double time, double dt) override { ++ticks; }
    void render() override { ++renders; }
    int* deaths;
    int ticks = 0;
    int renders = 0;
};
}

TEST(QelBase, TickAndRenderEachDestroyRemovedChildren)
{
    int deaths = 0;
    QelBase parent;
    auto* a = static_cast<Counter*>(parent.addChild(new Counter(&deaths)));
    auto* b = static_cast<Counter*>(parent.addChild(new Counter(&deaths)));
    parent.tick(0.0, 0.1);
    parent.render();
    EXPECT_EQ(a->ticks, 1);
    EXPECT_EQ(b->renders, 1);
    // remove() only marks the child; the next tick or render, whichever comes first, deletes it.
    a->remove();
    parent.tick(0.0, 0.1);
    EXPECT_EQ(deaths, 1) << "destroyed by the tick, without a render";
    b->remove();
    parent.render();
    EXPECT_EQ(deaths, 2) << "destroyed by the render, without a tick";
    EXPECT_EQ(parent.firstChild, nullptr);
}

TEST(QelBase, RemoteTreeOperationsAreSafeWithOutsideObjects)
{
    int deaths = 0;
    QelBase a;
    QelBase b;
    auto* child = new Counter(&deaths);
    // a and b live on the stack; child is heap-allocated and is deleted by b's
    // local_deleteChildren at the end.
    a.local_addChild(child);
    b.local_addChild(child);
    EXPECT_EQ(a.countChildren(), 0) << "moved, not linked twice";
    EXPECT_EQ(b.countChildren(), 1);
    child->local_addChild(&b);
    EXPECT_EQ(b.parent, nullptr) << "a loop is refused";
    a.local_removeChild(child);
    EXPECT_EQ(child->parent, &b) << "only a child of the object is unlinked";
    b.local_removeChild(child);
    EXPECT_EQ(child->parent, nullptr);
    b.local_addChild(child);
    b.local_addChild(new Counter(&deaths));
    // Deletes both of b's children, the moved one and the new one, so two destructors run.
    b.local_deleteChildren();
    EXPECT_EQ(deaths, 2);
}

TEST(QelBase, PropertiesDescribeTheObject)
{
    QelBase o;
    o.objectUID = 12;
    // setState(3) with no delay sets stateGoto to 3 as well, as the description shows.
    o.setState(3);
    o.timeInState = 1.5;
    PropertyContainer* p = o.createProperties();
    EXPECT_EQ(p->name.rfind("QelBase (", 0), 0u);
    EXPECT_EQ(p->name.back(), ')');
    EXPECT_EQ(p->describe(),
              p->name + "(objectUID:12,StateBase(state:3,timeInState:1.5,stateLeft:0.0,stateGoto:3))");
    auto* uid = static_cast<Property*>(p->firstChild);
    // The uid property is flagged 3, and the four StateBase fields 0, 4, 1, 1, in the order state,
    // timeInState, stateLeft, stateGoto.
    EXPECT_EQ(uid->flags, 3);
    auto* stateBase = static_cast<PropertyContainer*>(uid->nextSibling);
    std::vector<int> flags;
    for (BasicLink* c = stateBase->firstChild; c; c = c->nextSibling)
        flags.push_back(static_cast<Property*>(c)->flags);
    EXPECT_EQ(flags, (std::vector<int>{0, 4, 1, 1}));
    // The caller owns the container that createProperties returns.
    delete p;
}

class QelBaseEngineTest : public EngineFixture {};

TEST_F(QelBaseEngineTest, ObjectsJoinAndLeaveTheListOfAllObjects)
{
    startEngine();
    // Each QelBase constructed while the engine runs appends a node to qel->objectList.
    int before = qel->objectList.countChildren();
    auto* a = new QelBase;
    auto* b = new QelBase;
    EXPECT_EQ(qel->objectList.countChildren(), before + 2);
    EXPECT_EQ(static_cast<ObjectListNode*>(qel->objectList.lastChild)->target, b);
    a->addChild(b);
    // Deleting a, with b as its child, brings the count back to before, so both nodes leave the
    // list.
    delete a;
    EXPECT_EQ(qel->objectList.countChildren(), before);
}

TEST_F(QelBaseEngineTest, ObjectsOutlivingTheEngineForgetItsList)
{
    startEngine();
    QelBase survivor;
    // Stopping the engine while survivor still exists detaches survivor's list node.
    stopEngine();
    EXPECT_EQ(survivor.objectListNode.parent, nullptr);
}

TEST(QelBase, FindContextWalksUpAndIsFatalWithoutOne)
{
    Context context;
    QelBase* mid = static_cast<QelBase*>(context.addChild(new QelBase));
    QelBase* leaf = static_cast<QelBase*>(mid->addChild(new QelBase));
    // findContext climbs the parents to the first Context, and a Context returns itself.
    EXPECT_EQ(leaf->findContext(), &context);
    EXPECT_EQ(context.findContext(), &context);
    QelBase orphan;
    // With no Context anywhere above, the process exits with code 255 and this message.
    EXPECT_EXIT(orphan.findContext(), ::testing::ExitedWithCode(255), "Could not find any Context object.");
}
