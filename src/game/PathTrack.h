#pragma once
#include "engine/QelBase.h"
#include "game/BezierPath.h"

// A replicated rail that moves by itself: a BezierPath with a running
// parameter, a fraction of the path's length that grows at `rate` per second.
// Many riders follow one track at different offsets, so a whole formation
// moves along the curve, or round it when the track loops. Every machine builds
// the path from the same calls and advances the parameter itself.
class PathTrack : public QelBase {
public:
    PathTrack();
    ~PathTrack() override;
    const RuntimeClassRecord* getClass() const override;

    void tick(double time, double dt) override;
    // Debug drawing, while the engine's debug drawings are on.
    void render() override;
    // After the QelBase part: the path, style (compact int), angleOffset, rate
    // and param (16-bit floats), bLooping (bit).
    void netCopy(Packet* packet) override;
    // The path takes the track's style.
    void netPostReplicate() override;
    virtual void local_setup(int newStyle, float newRate, float newAngleOffset);

    void local_setLooping(bool looping);
    void local_addPoint(Vector3 point, Vector3 tangent);
    // Closing the path makes the track loop.
    void local_close();

    void rpc_local_setup(int newStyle, float newRate, float newAngleOffset);
    void rpc_local_setLooping(bool looping);
    void rpc_local_addPoint(const Vector3& point, const Vector3& tangent);
    void rpc_local_close();

    // The point at offset (a fraction of the path) ahead of the running
    // parameter, and its heading turned by angleOffset.
    Vector3 evaluate(float offset, float* angle = nullptr) const;
    // One of the path's drawing styles.
    static bool isStyle(int value);

    static const RuntimeClassRecord classRecord;

    BezierPath path;
    int style = BezierPath::STYLE_CURVE;
    float angleOffset = 0.0f;
    float rate = 0.0f;
    float param = 0.0f;
    bool bLooping = false;

private:
    // Wrapped into [0, 1) on a looping track, else held to 0..1.
    float limit(float p) const;
    void drawPath();
};
