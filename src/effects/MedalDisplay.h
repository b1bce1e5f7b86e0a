#pragma once
#include "engine/Renderable.h"
#include <string>

class Skin;

// One medal of the career medals screen: one picture for a medal never
// earned, which darkens into a silhouette, or up to three stacked pictures for
// one earned several times. Under the pointer it grows to full size and, once
// fully grown, shows its name and the condition that earns it at the bottom of
// the screen. Only its children, copies of its own picture, are drawn.
class MedalDisplay : public Renderable {
public:
    // Copies drawn for a medal earned this many times or more.
    static constexpr int MAX_COPIES = 3;
    // Hover growth per second: a full grow takes a quarter of a second.
    static constexpr double HOVER_RATE = 4.0;
    static constexpr double DARKEN_TIME = 0.5;
    static constexpr UColor SILHOUETTE = 0x80000000u;

    MedalDisplay(int medalIndex, float x, float y, float z, int medalCount);
    ~MedalDisplay() override;

    void tick(double time, double dt) override;
    void render() override;
    void updateVisual() override;

    // Copy k of a stack of medal pictures: its place in quarters of the
    // picture's bounding radius, its scale and its shade.
    static Vector3 copyOffset(int k);
    static float copyScale(int k);
    static UColor copyColor(int k);
    // The copies shown for a count: one for an unearned medal, at most three.
    static int copiesFor(int medalCount);
    // Sub-image medalIndex of the medal sheet.
    static Skin* picture(int medalIndex);
    // The picture of a medal as a plain sprite with copy k's scale and shade,
    // at the origin.
    static Renderable* makeCopy(int medalIndex, int k);

    std::string medalName;
    std::string medalHint;
    int medalIndex = 0;
    double hoverLevel = 1.0;
    int medalCount = 0;
};
