/*
 * Drives the network setup screens with the menu fixture's simulated clicks and keys, and checks
 * what they write into the global settings. The connection chooser ties the player limit to the
 * connection type. The country chooser steps through countries in code order and jumps by letter.
 * The world map turns a clicked point or a chosen country into a stored location and a pushpin.
 * Each screen is pushed onto the context stack and given one frame before use. The map picture is
 * a plain 360 by 180 skin, so screen units equal degrees.
 */
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "menus/ContextNetworkConfig.h"
#include "menus/ContextWorldMap.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemChooser.h"
#include "menus/MenuItemCountryChooser.h"
#include "menus/WorldMap.h"
#include "render/Skin.h"
#include "support/MenuFixture.h"
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {
constexpr float PI = 3.14159265358979f;
using Chooser = MenuItemCountryChooser;

// Maps a position in the chooser's order to the code of the table entry at that position, so tests
// can name codes while the settings hold positions.
std::string codeAt(int position) { return Chooser::COUNTRY_TABLE[Chooser::countryOrder[position]].code; }

// Linear search over every position; returns -1 when no entry has the code.
int positionOf(const std::string& code)
{
    for (int p = 0; p < Chooser::COUNTRIES; ++p)
        if (codeAt(p) == code)
            return p;
    return -1;
}
}

class NetworkConfigTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // A map of one unit per degree and a crosshair, as plain pictures.
        addPicture("worldmap:0", 360.0f, 180.0f);
        addPicture("crosshair:0", 16.0f, 16.0f);
    }
    // Registers a bare Skin of the given size both as a child of the resource root and under the
    // given name in the resource manager.
    void addPicture(const std::string& name, float width, float height)
    {
        auto* picture = new Skin;
        picture->width = width;
        picture->height = height;
        global->resourceRoot->addChild(picture);
        qel->pResourceManager->addResource(name, picture);
    }
    // Pushes a new screen and runs one frame so it is set up before the test clicks on it.
    template <class Screen> Screen* open()
    {
        auto* screen = new Screen;
        stack->addContext(screen);
        frame();
        return screen;
    }
    Vector3 location() const
    {
        const float* p = global->settings.worldMapPosition;
        return Vector3{p[0], p[1], p[2]};
    }
    // The stored code is two chars with no terminator, so exactly two are copied.
    std::string countryCode() const { return std::string(global->settings.countryCode, 2); }
};

TEST_F(NetworkConfigTest, ConnectionTypeCapsTheMaximumPlayers)
{
    Settings& s = global->settings;
    s.connectionType = 3;
    s.maxPlayers = 2;
    auto* config = open<ContextNetworkConfig>();
    EXPECT_EQ(s.maxPlayers, 4) << "opening applies the stored type";
    // The connection chooser's arrows at x = -104 and 104; the bar's middle at 0.
    struct Step {
        float x;
        int type, maxPlayers;
    };
    // Each left click lowers the type by one and each right click raises it. The limits seen are 2
    // for types 0 and 1, 3 for type 2 and 4 for type 3. The chooser's own maximum follows the
    // setting.
    const Step steps[] = {{-104, 2, 3}, {-104, 1, 2}, {-104, 0, 2}, {104, 1, 2}, {104, 2, 3}, {104, 3, 4}};
    for (const Step& step : steps) {
        clickAt(step.x, 100.0f);
        frame();
        EXPECT_EQ(s.connectionType, step.type);
        EXPECT_EQ(s.maxPlayers, step.maxPlayers);
        EXPECT_EQ(config->pMaxPlayersChooser->maximum, step.maxPlayers);
    }
    // Lowering the setting by hand shows that a click on the bar's middle, which leaves the type
    // at 3, still rewrites the limit. The click takes effect before the next frame.
    s.maxPlayers = 2;
    clickAt(0.0f, 100.0f);
    EXPECT_EQ(s.connectionType, 3);
    EXPECT_EQ(s.maxPlayers, 4) << "a click that keeps the type resets too";
    frame();

    // The Next button at the bottom right pushes the world map and finishes this screen.
    clickAt(300.0f, -250.0f);
    frame();
    EXPECT_NE(dynamic_cast<ContextWorldMap*>(stack->getTop()), nullptr) << "Next";
    EXPECT_TRUE(config->bDone);
}

TEST_F(NetworkConfigTest, CountryChooserRunsInCodeOrderAndJumpsByLetter)
{
    Settings& s = global->settings;
    open<ContextNetworkConfig>();
    // Position 0 holds "--", and every later code is strictly greater than the one before it, so
    // from position 1 on the order is alphabetical.
    EXPECT_EQ(codeAt(0), "--");
    for (int p = 2; p < Chooser::COUNTRIES; ++p)
        EXPECT_LT(codeAt(p - 1), codeAt(p));
    EXPECT_EQ(s.countryIndex, 0);
    // The chooser: 512 wide at (128, -50), its arrows 24 inside the ends.
    clickAt(128.0f + 232.0f, -50.0f);
    EXPECT_EQ(codeAt(s.countryIndex), "AD") << "the first code, not the table's first country";
    EXPECT_EQ(countryCode(), "AD");

    pointAt(128.0f, -50.0f);
    frame();
    struct Step {
        const char* what;
        int from;
        int key;
        bool bShift;
        const char* to;
    };
    const Step steps[] = {
        {"to the first G after AD", positionOf("AD"), DIK_G, false, "GA"},
        {"on to the next", -1, DIK_G, false, "GB"},
        {"wrapping from the end", positionOf("ZW"), DIK_A, false, "AD"},
        {"wrapping past the last G", positionOf("GY"), DIK_G, false, "GA"},
        {"no code begins with x", positionOf("JP"), DIK_X, false, "JP"},
        {"upper case never matches", positionOf("JP"), DIK_G, true, "JP"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.from >= 0)
            s.countryIndex = step.from;
        std::memcpy(s.countryCode, "??", 2);
        if (step.bShift)
            input->setKeyState(DIK_LSHIFT, true);
        tapKey(step.key);
        input->setKeyState(DIK_LSHIFT, false);
        frame();
        EXPECT_EQ(codeAt(s.countryIndex), step.to);
        EXPECT_EQ(countryCode(), step.to) << "stored again in any case";
    }
    // Antarctica's point, 80 degrees south.
    s.countryIndex = positionOf("AQ") - 1;
    clickAt(128.0f + 232.0f, -50.0f);
    EXPECT_EQ(countryCode(), "AQ");
    EXPECT_NEAR(location().y, std::sin(-80.0f * PI / 180.0f), 1e-5f);
}

TEST_F(NetworkConfigTest, MapClicksAndCountriesPlaceThePushpin)
{
    Settings& s = global->settings;
    auto* map = open<ContextWorldMap>();
    // The unset location has no x or y and a depth of -1.
    const Vector3 unset{0.0f, 0.0f, -1.0f};
    EXPECT_EQ(location(), unset);
    EXPECT_TRUE(map->pFinishButton->bDisabled);
    const Vector3& pin = map->pWorldMap->pPushpin->position;
    EXPECT_EQ(pin, (Vector3{0.0f, 0.0f, 0.0f})) << "the unset location is at the centre";

    // At x = 300 the click is beyond the map's half-width of 180, so nothing is stored and the
    // normal pointer stays in place of the crosshair.
    clickAt(300.0f, 100.0f);
    frame();
    EXPECT_EQ(location(), unset) << "outside the picture";
    EXPECT_TRUE(map->bShowMousePointer);
    EXPECT_TRUE(map->pCrosshair->bDontDraw);

    // One unit is one degree, so this is 90 east and 45 north. y is sin 45° ≈ 0.70711, x comes out
    // the same, and the pin sits on the clicked point.
    clickAt(90.0f, 45.0f);
    frame();
    EXPECT_FALSE(map->bShowMousePointer) << "the crosshair over the map";
    EXPECT_FALSE(map->pCrosshair->bDontDraw);
    EXPECT_NEAR(location().x, 0.70711f, 1e-4f) << "east and north";
    EXPECT_NEAR(location().y, 0.70711f, 1e-4f);
    EXPECT_NEAR(pin.x, 90.0f, 1e-3f);
    EXPECT_NEAR(pin.y, 45.0f, 1e-3f);
    EXPECT_FALSE(map->pFinishButton->bDisabled);

    // A country from the chooser's right arrow (at the top, 512 wide).
    clickAt(232.0f, 220.0f);
    frame();
    EXPECT_EQ(countryCode(), "AD");
    EXPECT_NEAR(pin.x, 1.52f, 1e-2f);
    EXPECT_NEAR(pin.y, 42.51f, 1e-2f);
    // Holding the middle button while the pointer moves drags the pin without changing the chosen
    // country.
    input->setMouseButtonState(2, true);
    pointAt(-100.0f, -30.0f);
    frame();
    input->setMouseButtonState(2, false);
    frame();
    EXPECT_NEAR(pin.x, -100.0f, 1e-3f) << "any mouse button";
    EXPECT_EQ(codeAt(s.countryIndex), "AD");

    // Back to "not specified", then the centre of the map: unset either way.
    clickAt(-232.0f, 220.0f);
    frame();
    EXPECT_TRUE(map->pFinishButton->bDisabled);
    clickAt(0.0f, 0.0f);
    frame();
    EXPECT_TRUE(map->pFinishButton->bDisabled);
    EXPECT_NEAR(location().z, -1.0f, 1e-6f);

    // A valid point alone leaves the set flag at zero; only Finish raises it.
    clickAt(-150.0f, -60.0f);
    frame();
    EXPECT_EQ(s.bWorldMapPositionSet, 0);
    clickAt(300.0f, -250.0f);
    frame();
    EXPECT_EQ(s.bWorldMapPositionSet, 1) << "Finish";
    EXPECT_TRUE(map->bDone);
}
