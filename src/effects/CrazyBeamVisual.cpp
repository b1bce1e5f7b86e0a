#include "effects/CrazyBeamVisual.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "menus/Interpolation.h"
#include "player/PathRibbon.h"
#include "render/QelGraphics.h"
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

CrazyBeamVisual::CrazyBeamVisual() : ribbon(new PathRibbon(EffectTools::isHighDetail() ? 32 : 16))
{
    ribbon->setRefQuad(EffectTools::sprite("crazyBeam:0"));
    ribbon->taper = 0.5f;
    ribbon->bTile = true;
    ribbon->setPath(&path);
    bOwnsSkin = true;
    pSkin = ribbon;
}

CrazyBeamVisual::~CrazyBeamVisual() = default;

void CrazyBeamVisual::setWidth(float w) { ribbon->widthFactor = w; }

// Each angle that has arrived sets out for a new random one at its own speed,
// the short way round. The pattern scrolls only where the beam is drawn.
void CrazyBeamVisual::tick(double time, double dt)
{
    if (bHidden)
        return;
    for (InterpolatedValue* angle : {&midAngle, &endAngle}) {
        angle->tick(time, dt);
        if (angle->progress >= 1.0f)
            angle->setTarget(2 * PI * EffectTools::r(), 0.0f);
    }
    NetRole* role = theRole();
    if (!role || !role->bExecutesOnServer)
        ribbon->uScroll = -static_cast<float>(std::fmod(4.0 * time, 1.0));
}

float CrazyBeamVisual::tangentLength(float length)
{
    return remapClamped(length * 0.5f, length * 0.125f, 0.0f, static_cast<float>(qel->pQelGraphics->logicalHeight),
                        length);
}

// The end heading stays within a quarter turn of straight ahead.
void CrazyBeamVisual::setBeam(float length, float, bool)
{
    path.reset();
    float b = tangentLength(length);
    float m = midAngle.value;
    float e = ((std::cos(endAngle.value) + 1.0f) / 2.0f) * PI / 2 - PI / 4;
    path.addPoint({0.0f, 0.0f, 0.0f}, {b, 0.0f, 0.0f});
    path.addPoint({length / 2, 0.0f, 0.0f}, Vector3{std::cos(m), std::sin(m), 0.0f} * b);
    path.addPoint({length, 0.0f, 0.0f}, Vector3{std::cos(e), std::sin(e), 0.0f} * b);
    ribbon->build(0.0f, path.totalLength, 0.0f, path.totalLength);
    updateVisual();
}
