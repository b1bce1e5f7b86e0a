#pragma once
#include "menus/ContextPlain.h"

class MenuItemButton;
class MenuItemChooser;
class MenuItemTextChooser;

// The network set-up's connection page: the kind of internet connection, the
// most players a network game may have over it, and the player's country.
// Next goes on to the world map.
class ContextNetworkConfig : public ContextPlain {
public:
    ContextNetworkConfig();
    ~ContextNetworkConfig() override;
    void tickContents(double time, double dt) override;
    // The maximum players become the connection type's highest allowed number,
    // which also caps the chooser.
    void applyConnectionType();

    MenuItemButton* pNextButton = nullptr;
    MenuItemTextChooser* pConnectionChooser = nullptr;
    MenuItemChooser* pMaxPlayersChooser = nullptr;
};
