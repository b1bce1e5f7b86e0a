/*
 * Runs the connection page of the network set-up. Its choosers write straight into the global
 * settings. The constructor calls applyConnectionType once, so the stored maximum players matches
 * the stored connection type from the start. Each tick re-applies that cap when the connection
 * chooser is clicked, and Next ends the page and opens the world map.
 */
#include "menus/ContextNetworkConfig.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "menus/ContextWorldMap.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCountryChooser.h"
#include "menus/MenuItemTextChooser.h"
#include "menus/SettingsScreenLayout.h"
#include <algorithm>

namespace {
using Layout = SettingsScreenLayout;
// Dial-up, ISDN, Cable/ADSL, T1/LAN.
constexpr int MAX_PLAYERS_OF_CONNECTION[] = {2, 2, 3, 4};
// This is the number of entries in MAX_PLAYERS_OF_CONNECTION. It is both the chooser's upper bound
// and the clamp range.
constexpr int CONNECTION_TYPES = 4;
}

ContextNetworkConfig::ContextNetworkConfig()
{
    Layout::prepareScreen(*this);
    Settings& s = global->settings;
    Layout::addTitle(*this, textid::NETCONFIGTITLE);
    // The chooser stores 0 to 3 in connectionType. Its labels are the consecutive text ids that
    // start at ENUMNETCONNECTIONTYPE0.
    pConnectionChooser = new MenuItemTextChooser(0.0f, 100.0f, 0.0f, Layout::text(textid::NETCONFIGCONNECTION),
                                                 Layout::text(textid::NETCONFIGCONNECTION + 1), &s.connectionType, 0,
                                                 CONNECTION_TYPES - 1, textid::ENUMNETCONNECTIONTYPE0);
    addChild(pConnectionChooser);
    pMaxPlayersChooser = new MenuItemChooser(0.0f, 50.0f, 0.0f, Layout::text(textid::NETCONFIGMAXPLAYERS),
                                             Layout::text(textid::NETCONFIGMAXPLAYERS + 1), &s.maxPlayers, 2, 4, 1);
    addChild(pMaxPlayersChooser);
    // This must come after pMaxPlayersChooser is created, because applyConnectionType writes to
    // it.
    applyConnectionType();
    addChild(new MenuItemCountryChooser(128.0f, -50.0f, 0.0f, Layout::text(textid::SELECTYOURCOUNTRY),
                                        Layout::text(textid::SELECTYOURCOUNTRY + 1), &s.countryIndex));
    Layout::addCloseButton(*this, Layout::TEXT_CANCEL);
    pNextButton = Layout::addNextButton(*this, Layout::TEXT_NEXT);
}

ContextNetworkConfig::~ContextNetworkConfig() = default;

// A type out of range (a damaged settings file) counts as the nearest one.
void ContextNetworkConfig::applyConnectionType()
{
    // A stored 7 clamps to 3 and gives 4 players, and a stored -1 clamps to 0 and gives 2.
    int type = std::clamp(global->settings.connectionType, 0, CONNECTION_TYPES - 1);
    int most = MAX_PLAYERS_OF_CONNECTION[type];
    // The maximum is overwritten, not just capped, so any lower number picked earlier is lost on
    // each change of type.
    global->settings.maxPlayers = most;
    pMaxPlayersChooser->maximum = most;
}

void ContextNetworkConfig::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    if (pConnectionChooser->takeClicked())
        applyConnectionType();
    if (pNextButton->takeClicked()) {
        bDone = true;
        Layout::openScreen(new ContextWorldMap);
    }
}
