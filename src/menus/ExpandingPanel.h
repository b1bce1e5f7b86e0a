#pragma once
#include "engine/Renderable.h"
#include <string>

// A collapsed 50-unit bar with a caption and an expand mark that opens once, on
// a click, to its full height and from then on ticks and draws its children.
// Its top edge stays where it was.
class ExpandingPanel : public Renderable {
public:
    static constexpr float BAR_HEIGHT = 50.0f;

    ExpandingPanel(float x, float y, float z, const std::string& caption, float width, float fullHeight,
                   bool bHighlighted);
    ~ExpandingPanel() override;
    void tick(double time, double dt) override;
    void render() override;

    std::string caption;
    // 0 .. 1: the expand mark brightens while the pointer rests on the bar.
    double expandFade = 0.0;
    bool bHovered = false;
    bool bExpanded = false;
    float fullHeight;
};
