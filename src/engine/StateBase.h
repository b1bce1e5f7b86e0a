#pragma once

class Packet;
class PropertyContainer;

// The small state machine of every engine object: a state number, the time
// spent in it, and an optional change to another state after a delay.
class StateBase {
public:
    // A client waits this long for the server's state change instead of counting
    // the delay down itself.
    static constexpr double CLIENT_STATE_WAIT = 999999.0;

    virtual ~StateBase() = default;
    // Counts timeInState up and a pending delay down; the change happens in the
    // tick in which the delay reaches zero or less.
    virtual void tickState(double time, double dt);
    virtual void onStateChange() {}
    // Appends the container "StateBase" with the four fields; only "state" and
    // "timeInState" travel in packets.
    virtual void addPropertiesTo(PropertyContainer* container);

    // Schedules newState after delay seconds; at once when delay is 0 or less.
    // Nothing happens when newState is already the scheduled state, unless forced.
    void setState(int newState, double delay = 0.0, bool bForce = false);
    // The delayed change as every machine runs it: a client waits for the
    // server's state number instead of its own count; a delay of exactly 0, and a
    // negative one on the server, change at once.
    void applyGotoState(int newState, double delay, bool bClient);
    // state as a compact signed integer and timeInState as a 16-bit float.
    void serializeState(Packet* packet);

    int state = 0;
    double timeInState = 0.0;
    double stateLeft = 0.0;
    int stateGoto = 0;

private:
    void changeNow(int newState);
};
