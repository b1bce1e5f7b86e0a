#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;
class MenuItemCountryChooser;
class Renderable;
class WorldMap;

// The network set-up's last page: the player's location, from the country or
// from a click on the world map. Finish marks the set-up as done; it stays
// disabled while the location is unset.
class ContextWorldMap : public ContextPlain {
public:
    ContextWorldMap();
    ~ContextWorldMap() override;
    void tickContents(double time, double dt) override;

    WorldMap* pWorldMap = nullptr;
    // Follows the mouse over the map in place of the pointer.
    Renderable* pCrosshair = nullptr;
    MenuItemCountryChooser* pCountryChooser = nullptr;
    MenuItemButton* pFinishButton = nullptr;

private:
    Vector3 storedLocation() const;
    void storeLocation(const Vector3& location);
    // The location of the map point under the mouse, stored and pinned.
    void pinMousePoint();
};
