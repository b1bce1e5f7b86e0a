#pragma once
#include "menus/MenuItem.h"
#include <string>

// Steps an int of its owner between limits with two arrows at the ends of its
// bar. A press anywhere on the bar clicks; a press near an arrow also moves the
// value, which is then clamped to the limits.
class MenuItemChooser : public MenuItem {
public:
    // Arrow zones: centred this far inside the bar's ends, this wide around.
    static constexpr float ARROW_ZONE_INSET = 24.0f;
    static constexpr float ARROW_ZONE_RADIUS = 26.0f;
    static constexpr float ARROW_INSET = 15.0f;

    MenuItemChooser(float x, float y, float z, const std::string& caption, const std::string& hint, int* value,
                    int minimum, int maximum, int step);
    ~MenuItemChooser() override;
    void tick(double time, double dt) override;
    void render() override;
    void renderValue(float x, float y, float z) override;

    int* pValue;
    int minimum;
    int maximum;
    int step;

protected:
    // A value text as the bar shows it.
    void printValue(float x, float y, float z, const std::string& text);

private:
    bool isNearLocalPoint(float localX, const Vector3& mouse);
};
