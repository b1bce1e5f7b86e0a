#include "engine/StateBase.h"
#include "engine/Packet.h"
#include "engine/PropertyContainer.h"
#include "engine/PropertyDouble.h"
#include "engine/PropertyInt.h"

void StateBase::tickState(double time, double dt)
{
    timeInState += dt;
    if (stateLeft > 0.0) {
        stateLeft -= dt;
        if (stateLeft <= 0.0) {
            state = stateGoto;
            timeInState = 0.0;
            onStateChange();
        }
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
    if (delay <= 0.0) {
        timeInState = 0.0;
        state = newState;
        onStateChange();
    }
}

void StateBase::changeNow(int newState)
{
    stateGoto = state = newState;
    stateLeft = 0.0;
    timeInState = 0.0;
    onStateChange();
}

void StateBase::applyGotoState(int newState, double delay, bool bClient)
{
    if (stateGoto == newState)
        return;
    if (delay == 0.0) {
        changeNow(newState);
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
