#pragma once
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/TypedPointer.h"
#include "engine/Vector3.h"
#include "render/InterpolatedAngle.h"

class GameObject;
class MotionSegment;

// Plays a queue of motion segments for the object it drives: the queued
// segments are its children, the first of them is the next segment (started
// from where the current one stands and faded in over it), and a finished next
// segment becomes the current one. Each frame it yields the driven object's
// position, direction of travel and heading. Only the server decides the
// transitions and sends them as the sequencer's and the segments' own calls;
// every machine computes the motion itself.
//
// The owner keeps the sequencer outside the object tree, registers it with the
// role and ticks it from its own tick.
class MotionSequencer : public QelBase {
public:
    // How heading follows the direction of travel.
    enum HeadingMode {
        HEADING_UPRIGHT = 0,
        HEADING_BANK_HALF = 1,
        HEADING_BANK_QUARTER = 2,
        HEADING_BANK_EIGHTH = 3,
        HEADING_BANK_SIXTEENTH = 4,
        HEADING_TRAVEL_SPRITE_UP = 5,
        HEADING_TRAVEL = 6,
    };
    // What becomes of a replaced segment: 0 deleted, 1 queued again at the end;
    // n > 1 deletes the next n - 1 and then loops.
    enum RepeatMode { REPEAT_NONE = 0, REPEAT_LOOP = 1 };

    MotionSequencer();
    // The current segment is destroyed here, the queued ones go with the
    // children.
    ~MotionSequencer() override;
    const RuntimeClassRecord* getClass() const override;

    // Called by the owner once per frame on every machine; queued segments do
    // not tick.
    void tick(double time, double dt) override;
    // Debug drawing of the next segment.
    void render() override;
    // After the QelBase part: the target (object reference), the angle blend's
    // start and end (16-bit floats), current and next (object references),
    // repeatMode and headingMode (compact ints).
    void netCopy(Packet* packet) override;

    virtual void local_setTarget(GameObject* target);
    void local_clear();
    // Holds the driven object at the pose until queued segments take over.
    void local_placeAt(Vector3 position, float angle, GameObject* parentObject);
    void local_setRepeat(int mode);
    void local_setHeadingMode(int mode);
    void local_append(MotionSegment* segment);
    void local_setCurrent(MotionSegment* segment);
    void local_setNext(MotionSegment* segment);

    void rpc_local_setTarget(GameObject* target);
    void rpc_local_clear();
    void rpc_local_placeAt(const Vector3& position, float angle, GameObject* parentObject);
    void rpc_local_setRepeat(int mode);
    void rpc_local_setHeadingMode(int mode);
    void rpc_local_append(MotionSegment* segment);
    void rpc_local_setCurrent(MotionSegment* segment);
    void rpc_local_setNext(MotionSegment* segment);

    // The heading to show; in mode 5 a quarter turn less, for sprites drawn
    // facing up.
    float getHeading() const;
    GameObject* getTarget() const;
    MotionSegment* getNext() const;

    static const RuntimeClassRecord classRecord;

    Vector3 position;
    float heading = 0.0f;
    float motionAngle = 0.0f;
    // The segment being played out: not queued, but kept and ended by the
    // sequencer (treelimits::keep), so that no message moves it elsewhere.
    TypedPointer<MotionSegment> pCurrent{this};
    ObjectPointer pNext{this};
    int headingMode = HEADING_TRAVEL_SPRITE_UP;
    ObjectPointer pTarget{this};
    int repeatMode = REPEAT_NONE;
    InterpolatedAngle angleBlend{0, true};
    bool bCurrentChanged = true;

private:
    // The server's transitions: promotion of a finished next segment, the
    // choice of the next one and its start.
    void server_advance();
    void blendNext(MotionSegment* next);
    void updateHeading();
    // Makes the segment the current one, destroying the one held before.
    void holdCurrent(MotionSegment* segment);
    // The segment, free or queued here, becomes the current one; false when
    // it is another owner's or among the sequencer's own owners.
    bool keepCurrent(MotionSegment* segment);
    // The current segment leaves its place and is returned; the caller ends
    // it or queues it again.
    MotionSegment* releaseCurrent();
    MotionSegment* firstQueued() const;
};
