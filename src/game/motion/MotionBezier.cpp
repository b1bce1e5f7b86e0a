/*
 * Drives an object once along a BezierPath of its own. Set-up calls, sent to every machine as
 * remote calls, add points, close the path and choose its style. local_start turns the path's
 * total length into the MotionTimed rate, and each update places the object at the eased fraction
 * of the path with the path's heading. The style is stored both in pathStyle and in the path;
 * netCopy, netPostReplicate and local_setPathStyle keep the two equal.
 */
#include "game/motion/MotionBezier.h"
#include "engine/Packet.h"
#include "engine/RegisteredClass.h"
#include "engine/RemoteCall.h"
#include "game/GameClassIds.h"
#include "game/GameObject.h"

const RuntimeClassRecord MotionBezier::classRecord =
    registeredClassById<MotionBezier, MotionTimed, gameclassid::MOTIONBEZIER>("MotionBezier");

// Each remote call is bound to the local_ method of the same name; the rpc_ wrappers at the end of
// the file send through these.
struct RpcMotionBezierAddPoint : RemoteCall<gameclassid::MOTIONBEZIER_ADDPOINT, &MotionBezier::local_addPoint, RPC::RPC_LOCAL> {};
struct RpcMotionBezierClosePath : RemoteCall<gameclassid::MOTIONBEZIER_CLOSEPATH, &MotionBezier::local_closePath, RPC::RPC_LOCAL> {};
struct RpcMotionBezierSetPathStyle : RemoteCall<gameclassid::MOTIONBEZIER_SETPATHSTYLE, &MotionBezier::local_setPathStyle, RPC::RPC_LOCAL> {};
struct RpcMotionBezierStart : RemoteCall<gameclassid::MOTIONBEZIER_START, &MotionBezier::local_start, RPC::RPC_LOCAL> {};

namespace {
// Accepts only values from STYLE_CURVE to STYLE_MIXED inclusive; netCopy and local_setPathStyle
// both reject anything else.
bool isPathStyle(int style) { return style >= BezierPath::STYLE_CURVE && style <= BezierPath::STYLE_MIXED; }
}

MotionBezier::MotionBezier() = default;

MotionBezier::~MotionBezier() = default;

const RuntimeClassRecord* MotionBezier::getClass() const { return &classRecord; }

void MotionBezier::local_start(Vector3 position, float angle, GameObject* startParent)
{
    MotionTimed::local_start(position, angle, startParent);
    // A path with no segments passes a length of 0, so the segment finishes at once instead of
    // dividing by a missing length.
    startRate(hasPath() ? path.totalLength : 0.0f);
}

void MotionBezier::update(double time, double dt)
{
    MotionTimed::update(time, dt);
    // The path writes the heading through &localAngle, so the object faces along the curve.
    if (hasPath())
        localPosition = path.evaluateStyleFraction(easedProgress(), &localAngle);
}

void MotionBezier::render()
{
    if (!hasPath())
        return;
    // In mixed style the path draws itself as well as the sampled curve drawn next.
    if (pathStyle == BezierPath::STYLE_MIXED)
        path.render();
    drawCurve([this](float f) { return path.evaluateStyleFraction(f); });
}

void MotionBezier::netCopy(Packet* packet)
{
    MotionTimed::netCopy(packet);
    path.netCopy(packet);
    packet->doInt(pathStyle);
    // A bad style read from the network fails the packet and falls back to STYLE_CURVE, so the
    // path never gets an unknown style.
    if (!packet->bWriting && !isPathStyle(pathStyle)) {
        packet->fail("motion path style out of range");
        pathStyle = BezierPath::STYLE_CURVE;
    }
    // Only the reader needs the copy; on the writer local_setPathStyle has already set both.
    if (!packet->bWriting)
        path.style = pathStyle;
}

void MotionBezier::netPostReplicate() { path.style = pathStyle; }

void MotionBezier::local_addPoint(Vector3 point, Vector3 tangent) { path.addPoint(point, tangent); }

void MotionBezier::local_closePath() { path.close(); }

void MotionBezier::local_setPathStyle(int style)
{
    // On a client a bad style is logged and ignored; otherwise acceptSetting raises a fatal error.
    if (!acceptSetting(isPathStyle(style), "MotionBezier::local_setPathStyle", "Unknown path style"))
        return;
    pathStyle = style;
    path.style = style;
}

void MotionBezier::rpc_local_addPoint(const Vector3& point, const Vector3& tangent)
{
    RpcMotionBezierAddPoint::send(this, point, tangent);
}

void MotionBezier::rpc_local_closePath() { RpcMotionBezierClosePath::send(this); }
void MotionBezier::rpc_local_setPathStyle(int style) { RpcMotionBezierSetPathStyle::send(this, style); }
