#include "engine/StateBase.h"
#include "engine/Packet.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyDouble.h"
#include "engine/PropertyInt.h"
#include <limits>

namespace {

// How many changes may run inside one another: a change whose handler asks
// for an immediate change, and so on. The game's own chains are a few deep; a
// cycle whose times are all 0 (times that come from outside) would recurse
// without end. A change asked for beyond the bound happens in the object's
// next tick instead.
constexpr int MAX_NESTED_CHANGES = 32;

// The state changes running now, one inside another (the game runs on one
// thread). A change that ends by an exception is no longer running.
int runningChanges = 0;

struct RunningChange {
    RunningChange() { ++runningChanges; }
    ~RunningChange() { --runningChanges; }
    RunningChange(const RunningChange&) = delete;
    RunningChange& operator=(const RunningChange&) = delete;
};

// A pending time that the next tick in which time passes uses up.
constexpr double NEXT_TICK = std::numeric_limits<double>::min();

// Enters stateGoto now and runs onStateChange, unless that would nest deeper
// than MAX_NESTED_CHANGES: the change then waits as long as given (the next
// tick; a client, which may not send the change's calls by itself, waits for
// the server's change as it does for every delayed one).
void enterScheduledState(StateBase& machine, double wait = NEXT_TICK)
{
    if (runningChanges >= MAX_NESTED_CHANGES) {
        machine.stateLeft = wait;
        return;
    }
    machine.state = machine.stateGoto;
    machine.timeInState = 0.0;
    // The handler may end the object: nothing here touches it afterwards.
    RunningChange running;
    machine.onStateChange();
}

}

void StateBase::tickState(double time, double dt)
{
    timeInState += dt;
    if (stateLeft > 0.0) {
        stateLeft -= dt;
        if (stateLeft <= 0.0)
            enterScheduledState(*this);
    }
}

void StateBase::addPropertiesTo(PropertyContainer* container)
{
    auto* c = new PropertyContainer("StateBase", 0);
    c->addChild(new PropertyInt("state", 0, &state));
    c->addChild(new PropertyDouble("timeInState", Property::PROPERTY_COMPRESSED, &timeInState));
    c->addChild(new PropertyDouble("stateLeft", Property::PROPERTY_NOT_NETWORK, &stateLeft));
    c->addChild(new PropertyInt("stateGoto", Property::PROPERTY_NOT_NETWORK, &stateGoto));
    container->addChild(c);
}

void StateBase::setState(int newState, double delay, bool bForce)
{
    if (newState == stateGoto && !bForce)
        return;
    stateGoto = newState;
    stateLeft = delay;
    if (delay <= 0.0)
        enterScheduledState(*this);
}

void StateBase::changeNow(int newState)
{
    stateGoto = newState;
    stateLeft = 0.0;
    enterScheduledState(*this);
}

void StateBase::applyGotoState(int newState, double delay, bool bClient)
{
    if (stateGoto == newState)
        return;
    if (delay == 0.0) {
        stateGoto = newState;
        stateLeft = 0.0;
        enterScheduledState(*this, bClient ? CLIENT_STATE_WAIT : NEXT_TICK);
        return;
    }
    stateGoto = newState;
    if (bClient) {
        stateLeft = CLIENT_STATE_WAIT;
        return;
    }
    stateLeft = delay;
    if (delay < 0.0)
        changeNow(newState);
}

void StateBase::serializeState(Packet* packet)
{
    packet->doInt(state);
    packet->doDouble16(timeInState);
}
