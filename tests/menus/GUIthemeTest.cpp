/*
 * Checks the two GUI themes: the first seven entries of their settings tables, how setStyle
 * dresses a GUIstyledElement with frames taken from named frame textures, and which calls end the
 * process. Each test registers only the textures it uses, so a style that needs any other image
 * fails with the resource message.
 */
#include "menus/GUIstyledElement.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/GUIthemeStandard.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/StartupFixture.h"
#include <gtest/gtest.h>

namespace {
// Death tests expect the process to exit with status 255, and the message is matched as a regular
// expression against what it writes to stderr.
const ::testing::ExitedWithCode FATAL(255);
}

class GUIthemeTest : public StartupFixture {
protected:
    void SetUp() override
    {
        startGlobal();
        makeResourceRoot();
    }
};

TEST_F(GUIthemeTest, SettingsOfBothTables)
{
    GUIthemeStandard standard(nullptr);
    GUIthemeMinimal minimal(nullptr);
    EXPECT_EQ(std::vector<int>(standard.settings, standard.settings + 7), (std::vector<int>{20, 3, 1, 5, 5, 5, 5}));
    EXPECT_EQ(std::vector<int>(minimal.settings, minimal.settings + 7), (std::vector<int>{10, 1, 0, 3, 3, 3, 3}));
}

TEST_F(GUIthemeTest, StandardStylesDressTheElement)
{
    Texture* thick = addFrameTexture("gui-standard-thickframe");
    Texture* tab = addFrameTexture("gui-standard-tab-selected");
    GUIthemeStandard theme(nullptr);
    GUIstyledElement element;
    element.borders[0] = 4, element.borders[1] = 3, element.borders[2] = 2, element.borders[3] = 1;
    theme.setStyle(element, 0);
    EXPECT_EQ(element.frameA, nullptr) << "style 0 leaves the element alone";

    // Style 3 takes all three frames from the thick frame's skins, in the order 1, 2, 0, and
    // copies the element's left and right borders, 4 and 1, into frame B.
    theme.setStyle(element, 3);
    ASSERT_NE(element.frameA, nullptr);
    EXPECT_EQ(element.frameA->source, static_cast<Quad*>(thick->skins[1].get()));
    EXPECT_EQ(element.frameB->source, static_cast<Quad*>(thick->skins[2].get()));
    EXPECT_EQ(element.frameC->source, static_cast<Quad*>(thick->skins[0].get()));
    EXPECT_EQ(element.frameB->borderLeft, 4);
    EXPECT_EQ(element.frameB->borderRight, 1);
    EXPECT_EQ(theme.settings[2], 2) << "the thick frame changes the third setting";

    // Style 11 moves frame C to the selected tab's first skin and overwrites the element's borders
    // with 10, 5, 5, 10, so frame C's top border becomes 5.
    theme.setStyle(element, 11);
    EXPECT_EQ(element.frameC->source, static_cast<Quad*>(tab->skins[0].get()));
    EXPECT_EQ(std::vector<int>(element.borders, element.borders + 4), (std::vector<int>{10, 5, 5, 10}));
    EXPECT_EQ(element.frameC->borderTop, 5);
}

TEST_F(GUIthemeTest, MinimalStylesShareOneTexture)
{
    Texture* generic = addFrameTexture("gui-minimal-generic");
    GUIthemeMinimal theme(nullptr);
    GUIstyledElement element;
    element.borders[0] = 7;
    // The minimal theme takes frame A from skin 1 of its one generic texture and never writes the
    // borders, so the 7 set above survives.
    theme.setStyle(element, 11);
    EXPECT_EQ(element.frameA->source, static_cast<Quad*>(generic->skins[1].get()));
    EXPECT_EQ(element.borders[0], 7) << "the minimal theme keeps the borders";
}

TEST_F(GUIthemeTest, UnknownStylesAndMissingImagesAreFatal)
{
    GUIstyledElement element;
    GUIthemeStandard standard(nullptr);
    GUIthemeMinimal minimal(nullptr);
    // Style 12 is outside both themes' cases; style 2 on the standard theme needs the generic
    // texture, which this test never registers.
    EXPECT_EXIT(standard.setStyle(element, 12), FATAL, "Unhandled style");
    EXPECT_EXIT(minimal.setStyle(element, 12), FATAL, "Unhandled style");
    EXPECT_EXIT(standard.setStyle(element, 2), FATAL, "Could not find resource 'gui-standard-generic'\\.");
}
