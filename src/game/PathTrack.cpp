/*
 * Runs a track that moves by itself. The local_ methods set the style, rate, angle offset, looping
 * and points, and each rpc_ twin sends its arguments through the RemoteCall type bound to that
 * method. tick moves param by rate times dt through limit, and evaluate reads the BezierPath at
 * param plus an offset. netCopy replicates the fields, netPostReplicate hands the style to the
 * path, and render draws the path for debugging.
 */
#include "game/PathTrack.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include <algorithm>
#include <cmath>

const RuntimeClassRecord PathTrack::classRecord = registeredClassById<PathTrack, QelBase, gameclassid::PATHTRACK>("PathTrack");

// Each type binds one call id to one local_ method; the rpc_ methods below pass their arguments to
// these types.
struct RpcPathTrackSetup : RemoteCall<gameclassid::PATHTRACK_SETUP, &PathTrack::local_setup, RPC::RPC_LOCAL> {};
struct RpcPathTrackSetLooping : RemoteCall<gameclassid::PATHTRACK_SETLOOPING, &PathTrack::local_setLooping, RPC::RPC_LOCAL> {};
struct RpcPathTrackAddPoint : RemoteCall<gameclassid::PATHTRACK_ADDPOINT, &PathTrack::local_addPoint, RPC::RPC_LOCAL> {};
struct RpcPathTrackClose : RemoteCall<gameclassid::PATHTRACK_CLOSE, &PathTrack::local_close, RPC::RPC_LOCAL> {};

namespace {
// The engine's debug flag that asks game objects for their debug drawings.
constexpr int DEBUG_DRAWINGS = 0x100;
constexpr int LINE_STRIP = 2;
// Vertices of the straight-line debug path.
constexpr int LINE_VERTICES = 128;
constexpr uint32_t LINE_START_COLOUR = 0xFF808080;
constexpr uint32_t LINE_END_COLOUR = 0xFFFFFFFF;
constexpr uint32_t MARK_COLOUR = 0xC0FFFFFF;
// Centred on both axes.
constexpr int MARK_ALIGNMENT = 0x14;

void printMark(const Vector3& at)
{
    auto* font = static_cast<FontQuad*>(qel->pResourceManager->find("fontTiny", true));
    font->print(at.x, at.y, at.z, MARK_COLOUR, "+", MARK_ALIGNMENT);
}
}

PathTrack::PathTrack() = default;

PathTrack::~PathTrack() = default;

const RuntimeClassRecord* PathTrack::getClass() const { return &classRecord; }

// Looping, 1.25 gives 0.25 and -0.25 gives 0.75 (floor is -1); not looping, they give 1 and 0.
float PathTrack::limit(float p) const
{
    if (!bLooping)
        return std::clamp(p, 0.0f, 1.0f);
    p -= std::floor(p);
    // A tiny negative value comes up to exactly 1.
    return p >= 1.0f ? p - 1.0f : p;
}

void PathTrack::tick(double time, double dt)
{
    QelBase::tick(time, dt);
    // With rate 0.1 and dt 0.5, param moves by 0.05; a track that does not loop stops at 1, or at
    // 0 for a negative rate.
    param = limit(param + rate * static_cast<float>(dt));
}

Vector3 PathTrack::evaluate(float offset, float* angle) const
{
    // A track whose points have not come yet holds its riders at the origin.
    if (!path.segments.firstChild) {
        if (angle)
            *angle = angleOffset;
        return {};
    }
    // The offset is added before limit, so on a looping track param 0.9 with offset 0.2 reads the
    // path at 0.1; without looping, every rider past the end sits at 1.
    Vector3 point = path.evaluateStyleFraction(limit(param + offset), angle);
    if (angle)
        *angle += angleOffset;
    return point;
}

void PathTrack::netCopy(Packet* packet)
{
    QelBase::netCopy(packet);
    path.netCopy(packet);
    packet->doInt(style);
    packet->doFloat16(angleOffset);
    packet->doFloat16(rate);
    packet->doFloat16(param);
    packet->doBool(bLooping);
    // Only on reading: a style outside the range fails the packet and falls back to STYLE_CURVE,
    // so netPostReplicate never hands the path an unknown style.
    if (!packet->bWriting && !isStyle(style)) {
        packet->fail("track style out of range");
        style = BezierPath::STYLE_CURVE;
    }
}

void PathTrack::netPostReplicate() { path.style = style; }

bool PathTrack::isStyle(int value) { return value >= BezierPath::STYLE_CURVE && value <= BezierPath::STYLE_MIXED; }

void PathTrack::local_setup(int newStyle, float newRate, float newAngleOffset)
{
    // An unknown style is logged and replaced by STYLE_CURVE, not refused; rate and angleOffset
    // are taken as given.
    if (!isStyle(newStyle))
        qelLog("PathTrack::local_setup", "WARNING: track style %d refused.", newStyle);
    style = isStyle(newStyle) ? newStyle : BezierPath::STYLE_CURVE;
    rate = newRate;
    angleOffset = newAngleOffset;
}

void PathTrack::local_setLooping(bool looping) { bLooping = looping; }

void PathTrack::local_addPoint(Vector3 point, Vector3 tangent) { path.addPoint(point, tangent); }

// A later local_setLooping(false) can still stop the wrapping after this.
void PathTrack::local_close()
{
    path.close();
    bLooping = true;
}

void PathTrack::rpc_local_setup(int newStyle, float newRate, float newAngleOffset)
{
    RpcPathTrackSetup::send(this, newStyle, newRate, newAngleOffset);
}

void PathTrack::rpc_local_setLooping(bool looping) { RpcPathTrackSetLooping::send(this, looping); }

void PathTrack::rpc_local_addPoint(const Vector3& point, const Vector3& tangent)
{
    RpcPathTrackAddPoint::send(this, point, tangent);
}

void PathTrack::rpc_local_close() { RpcPathTrackClose::send(this); }

void PathTrack::render()
{
    // Nothing is drawn until the path has a segment, the same empty case evaluate guards.
    if (!(qel->debugLevel & DEBUG_DRAWINGS) || !path.segments.firstChild)
        return;
    drawPath();
}

// The linear styles show the straight lines between the segment ends, the
// curved ones the path's own drawing; the mixed style shows both.
void PathTrack::drawPath()
{
    if (style == BezierPath::STYLE_LINEAR || style == BezierPath::STYLE_MIXED) {
        qel->pQelGraphics->resetWorldTransform();
        VertexBuffer line(LINE_VERTICES);
        for (int i = 0; i < LINE_VERTICES; ++i) {
            // f runs 0, 1/127, ... 1 over the 128 vertices, giving both the path fraction and the
            // colour blend.
            float f = static_cast<float>(i) / static_cast<float>(LINE_VERTICES - 1);
            Vector3 p = path.evaluateLinearFraction(f);
            line.vertexData[size_t(i)] = {p.x, p.y, p.z, lerpColor(LINE_START_COLOUR, LINE_END_COLOUR, f), 0.0f, 0.0f};
        }
        line.upload();
        line.draw(nullptr, true, LINE_STRIP, 0, -1);
        printMark(path.evaluateLinearFraction(param));
    }
    // The mixed style enters both sections, so it shows two marks at param.
    if (style == BezierPath::STYLE_CURVE || style == BezierPath::STYLE_MIXED) {
        path.render();
        printMark(path.evaluateFraction(param));
    }
}
