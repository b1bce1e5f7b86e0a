#pragma once
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/Vector3.h"
#include "platform/Matrix.h"
#include <functional>

class GameObject;
class MotionSequencer;

// One step of scripted motion (hold a point, fly a path, move at a velocity,
// ride a track, spin, shoot ...), played by a MotionSequencer. The kind puts
// the segment's local pose each frame; the pose lives in the frame of an
// optional parent object, whose last frame is kept when it dies. Every
// machine configures and plays the same segments through local_ calls, so
// only the sequencer's transitions travel.
class MotionSegment : public QelBase {
public:
    // Blend easings are the curves of Vector3::interpolate.
    static constexpr int MAX_BLEND_EASING = 9;
    // The engine's debug flag that asks game objects for their debug drawings.
    static constexpr int DEBUG_DRAWINGS = 0x100;

    MotionSegment();
    ~MotionSegment() override;
    const RuntimeClassRecord* getClass() const override;

    // The kind's update, the parent's frame, the fade-in and the duration.
    void tick(double time, double dt) override;
    // After the QelBase part: localPosition (x, y as 16-bit floats), localAngle
    // (16-bit float), the parent and the sequencer (object references),
    // blendEasing (compact int), blendRate, blendWeight, duration and elapsed
    // (16-bit floats). A blend easing outside 0..9 fails the packet.
    void netCopy(Packet* packet) override;
    // The kind's motion of one frame.
    virtual void update(double time, double dt) {}
    // The pose the segment starts from, sent by the sequencer's server.
    virtual void local_start(Vector3 position, float angle, GameObject* startParent) {}

    void local_setSequencer(MotionSequencer* sequencer);
    void local_setParent(GameObject* newParent);
    // A negative time is endless.
    void local_setDuration(float seconds);
    void local_restart();
    void local_setBlendIn(int easing, float rate);

    void rpc_local_start(const Vector3& position, float angle, GameObject* startParent);
    void rpc_local_setSequencer(MotionSequencer* sequencer);
    void rpc_local_setParent(GameObject* newParent);
    void rpc_local_setDuration(float seconds);
    void rpc_local_restart();
    void rpc_local_setBlendIn(int easing, float rate);

    // The pose in world space: through the live parent, else through its last
    // frame, else the local pose itself.
    Vector3 getWorldPosition() const;
    float getWorldAngle() const;
    GameObject* getFrameParent() const;
    MotionSequencer* getSequencer() const;
    // The object the sequencer drives, or null.
    GameObject* getDrivenObject() const;
    // The heading a segment framed by the object turns with: its sequencer's
    // heading, or its own without a sequencer.
    static float headingOf(GameObject* object);
    // A value of a set-up call that is out of range: the server's own code is
    // wrong (fatal); a client, which only runs what it received, logs it and
    // the call is ignored. False when the call must not go on.
    static bool acceptSetting(bool bValid, const char* function, const char* what);

    static const RuntimeClassRecord classRecord;

    Vector3 localPosition;
    float localAngle = 0.0f;
    ObjectPointer parentObject{this};
    bool bDone = false;
    bool bStartPending = false;
    int blendEasing = 0;
    float blendRate = 0.0f;
    float blendWeight = 1.0f;
    ObjectPointer pSequencer{this};
    double duration = -1.0;
    double elapsed = 0.0;
    bool bHasParentFrame = false;
    Matrix parentMatrix;
    float parentAngle = 0.0f;

protected:
    // Debug drawing of a curve given by pointAt(0..1): 32 points taken through
    // the parent's frame, grey to white, as one line strip.
    void drawCurve(const std::function<Vector3(float)>& pointAt);
    // The point through the parent's frame, as getWorldPosition places it.
    Vector3 toWorld(const Vector3& local) const;

private:
    void copyParentFrame(GameObject* from);
};
