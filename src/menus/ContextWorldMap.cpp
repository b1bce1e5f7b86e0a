/*
 * Runs the world map page, where the player picks a country and clicks a point on the map. The
 * location is stored in the settings as a vector, and (0, 0, -1) means unset. Each tick enables
 * Finish once a location is set and shows a crosshair over the map instead of the pointer. A fresh
 * mouse press over the map pins that point, and a country choice re-places the pushpin from the
 * stored location. Finish ends the page and marks the position as set.
 */
#include "menus/ContextWorldMap.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCountryChooser.h"
#include "menus/MessageViewer.h"
#include "menus/SettingsScreenLayout.h"
#include "menus/WorldMap.h"
#include "render/FontQuad.h"
#include "render/Skin.h"

namespace {
using Layout = SettingsScreenLayout;
constexpr float PI = 3.14159265358979f;
// Mouse buttons 0 to 3 are checked for a fresh press.
constexpr int MOUSE_BUTTONS = 4;
// The unset location, (0, 0, -1), and how near to it still counts as unset.
constexpr float UNSET_DOT = 0.9999f;

// The dot product with (0, 0, -1).
bool isUnset(const Vector3& location) { return -location.z > UNSET_DOT; }
}

ContextWorldMap::ContextWorldMap()
{
    Layout::prepareScreen(*this);
    float h = Layout::halfHeight();
    pCountryChooser = new MenuItemCountryChooser(0.0f, h - 80.0f, 0.0f, Layout::text(textid::SELECTYOURCOUNTRY),
                                                 Layout::text(textid::SELECTYOURCOUNTRY + 1),
                                                 &global->settings.countryIndex);
    addChild(pCountryChooser);
    pWorldMap = new WorldMap(0.0f, 0.0f, 0.0f, 1.0f, 0);
    // The pushpin starts at whatever location the settings hold.
    Vector3 location = storedLocation();
    pWorldMap->placePushpin(location.x, location.y, location.z);
    addChild(pWorldMap);
    pCrosshair = new Renderable;
    // The dynamic_cast yields null if the found resource is not a Skin.
    pCrosshair->setSkin(dynamic_cast<Skin*>(qel->pResourceManager->find("crosshair:0", false)));
    addChild(pCrosshair);
    auto* hints = new MessageViewer;
    hints->setFont(global->fontSmall);
    // The hints sit 155 above the bottom edge of the screen.
    hints->position = Vector3{0.0f, 155.0f - h, 0.0f};
    hints->addMessage(Layout::text(textid::WORLDMAPHINT1));
    hints->addMessage(Layout::text(textid::WORLDMAPHINT2));
    addChild(hints);
    Layout::addCloseButton(*this, Layout::TEXT_CANCEL);
    pFinishButton = Layout::addNextButton(*this, Layout::TEXT_FINISH);
}

ContextWorldMap::~ContextWorldMap() = default;

Vector3 ContextWorldMap::storedLocation() const
{
    const float* p = global->settings.worldMapPosition;
    return Vector3{p[0], p[1], p[2]};
}

void ContextWorldMap::storeLocation(const Vector3& location)
{
    float* p = global->settings.worldMapPosition;
    p[0] = location.x;
    p[1] = location.y;
    p[2] = location.z;
}

void ContextWorldMap::tickContents(double time, double dt)
{
    // For a stored (0, 0, -1), -z = 1 > 0.9999, so Finish stays disabled.
    pFinishButton->bDisabled = isUnset(storedLocation());
    ContextPlain::tickContents(time, dt);
    bool bOver = pWorldMap->isPointInside(mousePosition.x, mousePosition.y, mousePosition.z);
    pCrosshair->setPosition(mousePosition.x, mousePosition.y, mousePosition.z);
    pCrosshair->bDontDraw = !bOver;
    bShowMousePointer = !bOver;
    const QelInput& input = *qel->pQelInput;
    // Only a press that began this tick counts. The first such button ends the loop whether or not
    // the pointer is over the map, so at most one pin is placed per tick.
    for (int button = 0; button < MOUSE_BUTTONS; ++button)
        if (input.isMouseButtonDown(button) && !input.wasMouseButtonDown(button)) {
            if (bOver)
                pinMousePoint();
            break;
        }
    if (pCountryChooser->takeClicked()) {
        Vector3 location = storedLocation();
        pWorldMap->placePushpin(location.x, location.y, location.z);
    }
    if (pFinishButton->takeClicked()) {
        bDone = true;
        // With this flag set, a later network wizard no longer preselects running in a window.
        global->settings.bWorldMapPositionSet = 1;
    }
}

void ContextWorldMap::pinMousePoint()
{
    Vector3 local;
    pWorldMap->world2local(local, mousePosition);
    // Local x from -w/2 to w/2 maps to longitude -π to π, and y maps to latitude -π/2 to π/2. For
    // example, x = w/4 gives π/2.
    float longitude = local.x / (pWorldMap->mapWidth() / 2.0f) * PI;
    float latitude = local.y / (pWorldMap->mapHeight() / 2.0f) * PI / 2.0f;
    Vector3 location = vectorFromYawPitch(longitude, latitude);
    storeLocation(location);
    pWorldMap->placePushpin(location.x, location.y, location.z);
}
