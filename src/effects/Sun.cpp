/*
 * Draws a sun sprite with an animated corona sprite held as a member. The corona gets its own
 * colour, scale and position, it ticks with the sun, and it is rendered before the sun so the disc
 * sits on top.
 */
#include "effects/Sun.h"
#include "render/ParticleSprites.h"

Sun::Sun(float x, float y, float z, float sunScale, UColor colour, const std::string& coronaSprites,
         float coronaScale, UColor coronaColour)
    : corona(coronaSprites, 0.0f, 1.0)
{
    pSkin = ParticleSprites::subImage("sun", 0);
    scale.x = scale.y = sunScale;
    position = {x, y, z};
    color = colour;
    // The sun's scale, position and colour are set first, so this single refresh picks them all
    // up.
    updateVisual();
    corona.color = coronaColour;
    corona.scale.x = corona.scale.y = coronaScale;
    corona.setPosition(x, y, z);
}

Sun::~Sun() = default;

// Only the member corona is advanced; the sun's own base tick is not called.
void Sun::tick(double time, double dt) { corona.tick(time, dt); }

void Sun::render()
{
    corona.render();
    Renderable::render();
}
