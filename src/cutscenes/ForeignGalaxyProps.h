#pragma once

class QelBase;
class Renderable;

// The props that the pages in the foreign galaxy share: its two suns, the
// clouds of Vorlen puppets round the egg cannon, the cannon's two layers and
// the Vorlens' plucking.
class ForeignGalaxyProps {
public:
    // A ring-shaped cloud: the first puppet at the rim, later ones nearer the
    // centre, larger and drawn over the earlier ones.
    struct Cloud {
        float x, y;
        int count;
        float rimRadius;
        float radiusShrink;
        float scale;
        float scaleGrowth;
    };
    // The cloud left above the cannon at x0 and the one right of it.
    static Cloud upperCloud(float x0);
    static Cloud lowerCloud(float x0);

    static void addSuns(QelBase* layer, float halfHeight);
    // The draws of a puppet: its angle, its own phase, with bRandomSpeed a speed
    // of 0.75 to 1.25, then its tilt.
    static void addCloud(QelBase* parent, const Cloud& cloud, bool bRandomSpeed);
    // The back layer; the front layer is added after it as *pFront.
    static Renderable* addCannon(QelBase* layer, const char* sheet, float x, Renderable** pFront);
    // One plucking sound of the Vorlens on a channel of its own that plays
    // out: panned at random into the right half, at the volume, a little low.
    static void playPluck(float volume);
};
