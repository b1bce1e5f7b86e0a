#pragma once
#include "engine/Renderable.h"
#include <string>

// The plate that slides in from the side of the screen when the local player
// earns a bonus: its name at the screen-edge end, its points at the inner end,
// tinted in the bonus's colour. The HUD places, ticks, draws and deletes it.
class BonusLabel : public Renderable {
public:
    static constexpr double SLIDE_TIME = 0.5;
    static constexpr uint32_t TEXT_COLOR = 0x80FFFFFF;
    static constexpr float CAPTION_INSET = 2.0f;
    static constexpr float VALUE_INSET = 20.0f;

    // side -1: the left HUD, the plate extending to the right; +1 mirrored.
    BonusLabel(const std::string& caption, const std::string& valueText, uint32_t colour, int side);

    void tick(double time, double dt) override;
    void render() override;

    float baseX = 0.0f;
    float baseY = 0.0f;
    float baseZ = 0.0f;
    int side;
    std::string caption;
    std::string valueText;
};
