/*
 * Builds the shared props of the foreign galaxy pages: the suns, the rings of Vorlen puppets, the
 * cannon's two layers and a pluck sound. Every builder creates fresh objects and adds them as
 * children of the layer or parent it is given. Repeating a call therefore adds a second set rather
 * than reusing the first.
 */
#include "cutscenes/ForeignGalaxyProps.h"
#include "cutscenes/VorlenPuppet.h"
#include "effects/EffectTools.h"
#include "effects/Sun.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "render/SoundChannel.h"
#include "render/SoundGroup.h"
#include "render/ParticleSprites.h"
#include <cmath>
#include <numbers>

namespace {
constexpr float PI = std::numbers::pi_v<float>;
}

// Centred 250 left of x0 at y 200: 75 puppets, with radius shrinking from 200 to about 22 and
// scale growing from 0.4 to nearly 0.8.
ForeignGalaxyProps::Cloud ForeignGalaxyProps::upperCloud(float x0) { return {x0 - 250.0f, 200.0f, 75, 200.0f, 180.0f, 0.4f, 0.4f}; }

// Centred 150 right of x0 at y 100: 100 puppets, with radius shrinking from 250 to about 27 and
// scale growing from 0.7 to nearly 1.0.
ForeignGalaxyProps::Cloud ForeignGalaxyProps::lowerCloud(float x0) { return {x0 + 150.0f, 100.0f, 100, 250.0f, 225.0f, 0.7f, 0.3f}; }

void ForeignGalaxyProps::addSuns(QelBase* layer, float halfHeight)
{
    // Truncates half of halfHeight toward zero; with halfHeight 300, top is 150, so the small sun
    // sits at (110, 200) and the large one at (0, 150).
    float top = std::trunc(halfHeight / 2.0f);
    layer->addChild(new Sun(110.0f, top + 50.0f, 0.0f, 0.35f, 0xFFCC60CC, "godcorona1:0", 0.5f, 0x80CC0000));
    layer->addChild(new Sun(0.0f, top, 0.0f, 1.5f, 0xFFFFFFFF, "godcorona2:0", 2.0f, 0x80FF4000));
}

void ForeignGalaxyProps::addCloud(QelBase* parent, const Cloud& cloud, bool bRandomSpeed)
{
    for (int i = 0; i < cloud.count; ++i) {
        // f runs from 0 up to (count-1)/count and never reaches 1; a count of 0 or less adds no
        // puppets.
        float f = static_cast<float>(i) / static_cast<float>(cloud.count);
        float angle = 2.0f * PI * EffectTools::r();
        float radius = cloud.rimRadius - cloud.radiusShrink * f;
        auto* puppet =
            new VorlenPuppet(cloud.x + radius * std::cos(angle), cloud.y + radius * std::sin(angle), 0.0f);
        if (bRandomSpeed)
            puppet->speed = 0.75 + 0.5 * static_cast<double>(EffectTools::r());
        puppet->setScale(cloud.scale + cloud.scaleGrowth * f);
        // For a draw r from 0 to 1 the tilt is between -pi/8 and +pi/8.
        puppet->rotation.z = PI / 4.0f * EffectTools::r() - PI / 8.0f;
        puppet->updateVisual();
        parent->addChild(puppet);
    }
}

Renderable* ForeignGalaxyProps::addCannon(QelBase* layer, const char* sheet, float x, Renderable** pFront)
{
    Renderable* layers[2] = {};
    for (int i = 0; i < 2; ++i) {
        layers[i] = new Renderable;
        layers[i]->setSkin(ParticleSprites::subImage(sheet, i));
        layers[i]->position = {x, 0.0f, 0.0f};
        layers[i]->updateVisual();
        layer->addChild(layers[i]);
    }
    *pFront = layers[1];
    return layers[0];
}

void ForeignGalaxyProps::playPluck(float volume)
{
    auto* plucks = static_cast<SoundGroup*>(qel->pResourceManager->find("vorlenPlucks", true));
    SoundChannel pluck(plucks->pick());
    pluck.setPan(EffectTools::r(), 0.0);
    pluck.setVolume(volume, 0.0);
    pluck.setFrequency(0.5f + 0.3f * EffectTools::r(), 0.0);
    pluck.play();
}
