/*
 * Runs the real loader on the generated data archive and checks what the catalogue registers.
 * SetUp skips when the archive is missing and links it into the temporary folder as KRT.dat. It
 * then starts the program with a loopback OpenAL backend and keeps the Loader from the top of the
 * context stack. frame ticks the context manager once, and find looks a resource up by name. The
 * tests check step and frame counts, every catalogue table, group order, repeat intervals and
 * hotspots.
 */
#include "support/TestPaths.h"
#include "app/Catalogue.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "menus/ProgressBar.h"
#include "platform/OpenALAudioBackend.h"
#include "render/FontQuad.h"
#include "render/QelAudio.h"
#include "render/Skin.h"
#include "render/Sound.h"
#include "render/SoundGroup.h"
#include "render/SoundStream.h"
#include "render/Texture.h"
#include "support/StartupFixture.h"
#include <filesystem>
#include <gtest/gtest.h>

// The whole catalogue on the generated data archive, as the program starts:
// the loader on the stack, three steps a frame, the menu music on the
// loopback output.
class CatalogueRunTest : public StartupFixture {
protected:
    void SetUp() override
    {
        std::string archive = std::string(krtRuntimeDir()) + "/KRT.dat";
        if (!std::filesystem::exists(archive))
            GTEST_SKIP() << "no generated data archive at " << archive;
        std::filesystem::create_symlink(archive, temp.file("KRT.dat"));
        bLooseFiles = false;
        audioBackend = std::make_unique<OpenALAudioBackend>(OpenALAudioBackend::Output::LOOPBACK);
        startGlobal();
        global->initPreLoader();
        // The cast relies on initPreLoader leaving the Loader as the top context.
        loader = static_cast<Loader*>(global->contextManager->getTop());
    }
    // Both time arguments are zero, so loading is measured in frames, not seconds.
    void frame() { global->contextManager->tick(0.0, 0.0); }
    QelBase* find(const std::string& name) { return qel->pResourceManager->find(name, false); }

    Loader* loader = nullptr;
};

TEST_F(CatalogueRunTest, EveryResourceIsRegisteredThreeStepsAFrame)
{
    // Before any frame, initPreLoader has already registered the progress bar and mouse pointer
    // skins.
    ASSERT_NE(find("gui-game-progressBar:1"), nullptr);
    ASSERT_NE(find("mousePointer:0"), nullptr);
    int frames = 0;
    while (Loader::loadStep < CATALOGUE_STEPS) {
        int before = Loader::loadStep;
        frame();
        ++frames;
        // Each frame must take one to three steps; the loop ends once loadStep reaches
        // CATALOGUE_STEPS.
        ASSERT_LE(Loader::loadStep - before, 3);
        ASSERT_GE(Loader::loadStep - before, 1);
        if (frames == 1) {
            // After the first frame three steps are done, the bar shows 3/350, and the menu music
            // is already current and playing on the backend.
            EXPECT_EQ(Loader::loadStep, 3);
            EXPECT_FLOAT_EQ(loader->progressBar->value, 3.0f / 350.0f) << "one step is 1/350 of the bar";
            auto* menu = dynamic_cast<SoundStream*>(find("musicMenu"));
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(qel->pQelAudio->pCurrentMusic, menu);
            EXPECT_EQ(qel->pQelAudio->backend.channelIsActive(menu->pStream), AudioChannelState::PLAYING);
        }
    }
    // 350 steps at three a frame take 116 full frames (348 steps) plus one frame for the last 2,
    // so 117.
    EXPECT_EQ(frames, 117) << "350 steps, three a frame";
    EXPECT_TRUE(loader->bDone);

    // Sidekick textures are checked with the main ones. Each must sit under the resource root and
    // have every skin i registered as name:i, e.g. medals:0.
    std::vector<CatalogueTexture> textures = Catalogue::textures();
    for (const CatalogueTexture& t : Catalogue::sidekickTextures())
        textures.push_back(t);
    for (const CatalogueTexture& t : textures) {
        auto* texture = dynamic_cast<Texture*>(find(t.name));
        ASSERT_NE(texture, nullptr) << t.name;
        EXPECT_EQ(texture->getParentObject(), global->resourceRoot);
        ASSERT_FALSE(texture->skins.empty()) << t.name;
        for (size_t i = 0; i < texture->skins.size(); ++i)
            EXPECT_EQ(find(std::string(t.name) + ":" + std::to_string(i)), static_cast<QelBase*>(texture->skins[i].get()))
                << t.name;
    }
    for (const CatalogueMusic& m : Catalogue::music())
        EXPECT_NE(dynamic_cast<SoundStream*>(find(m.name)), nullptr) << m.name;
    for (const CatalogueSound& s : Catalogue::sounds())
        EXPECT_NE(dynamic_cast<Sound*>(find(s.name)), nullptr) << s.name;
    for (const CatalogueSoundGroup& g : Catalogue::soundGroups()) {
        auto* group = dynamic_cast<SoundGroup*>(find(g.name));
        ASSERT_NE(group, nullptr) << g.name;
        // A group's member count must equal the count its catalogue entry declares.
        EXPECT_EQ(group->sounds.countChildren(), g.members) << g.name;
    }
    for (const CatalogueGlyphPages& p : Catalogue::glyphPages())
        EXPECT_NE(dynamic_cast<Texture*>(find(std::string(p.prefix) + "1")), nullptr) << p.prefix;
    // Catalogue font i must be the i-th of these global fonts, so the table's order has to match
    // this list.
    FontQuad* fonts[] = {global->fontTiny, global->fontSmall, global->fontSmallOutline, global->fontMedium,
                         global->fontLarge};
    for (size_t i = 0; i < Catalogue::fonts().size(); ++i) {
        const CatalogueFont& f = Catalogue::fonts()[i];
        EXPECT_EQ(find(f.name), fonts[i]) << f.name;
        ASSERT_NE(fonts[i], nullptr);
        EXPECT_EQ(fonts[i]->letterSpacing, f.letterSpacing);
        EXPECT_EQ(fonts[i]->bUseCache, f.bUseCache);
        EXPECT_NE(fonts[i]->symbol('A')->pQuad, nullptr) << f.name;
    }
    EXPECT_FALSE(global->fontLarge->bUseCache);
    EXPECT_EQ(global->fontSmallOutline->letterSpacing, -1);
}

TEST_F(CatalogueRunTest, GroupsAlignmentsAndIntervals)
{
    while (Loader::loadStep < CATALOGUE_STEPS)
        frame();
    auto* group = static_cast<SoundGroup*>(find("impactMetal2s"));
    std::vector<QelBase*> members;
    for (auto* m = static_cast<SoundGroup::Member*>(group->sounds.firstChild); m;
         m = static_cast<SoundGroup::Member*>(m->nextSibling))
        members.push_back(m->pObject);
    // Members are kept in order of their number suffix, impactMetal21 to impactMetal24.
    EXPECT_EQ(members, (std::vector<QelBase*>{find("impactMetal21"), find("impactMetal22"), find("impactMetal23"),
                                              find("impactMetal24")}));
    for (int n = 1; n <= 4; ++n)
        EXPECT_DOUBLE_EQ(static_cast<Sound*>(find("rock" + std::to_string(n)))->minInterval, 0.25);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(find("pop"))->minInterval, 0.025);
    EXPECT_DOUBLE_EQ(static_cast<Sound*>(find("vanish"))->minInterval, 0.5);
    for (const char* name : {"starfieldHyperspace:0", "starfield:0", "starfieldRed:0", "starfieldGreen:0",
                             "starfieldCyan:0", "gui-game-scoreboard:0"}) {
        auto* skin = static_cast<Skin*>(find(name));
        // The hotspot is minus half the size on both axes, e.g. (-128, -128, 0) for a 256 by 256
        // skin.
        EXPECT_EQ(skin->hotspot, (Vector3{-skin->width / 2, -skin->height / 2, 0.0f})) << name << ": bottom left";
    }
    auto* medals = static_cast<Texture*>(find("medals"));
    for (auto& skin : medals->skins)
        EXPECT_EQ(skin->hotspot, Vector3{}) << "every medal centred";
}
