#include "app/Global.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/GameGlobal.h"
#include "menus/ContextEnterName.h"
#include "menus/ContextIntro.h"
#include "menus/ContextLanguageSelection.h"
#include "menus/ContextMainMenu.h"
#include "menus/ContextMessageBox.h"
#include "menus/ContextSplash.h"
#include "render/QelGraphics.h"
#include "support/GeneratedArchive.h"
#include "support/DataHomeSetting.h"
#include "support/GlEngineFixture.h"
#include "support/PortableFolder.h"
#include <filesystem>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

// The whole program's first start, as a new user meets it, on the OpenGL
// device of the offscreen driver: no user folder yet, so every setting is the
// default a first start writes. The edition offers a choice of languages, so
// the start asks for one; the name entry follows, then the main menu. On each
// screen the texts drawn through the glyph cache must look as they do drawn
// glyph by glyph.
class FirstStartGlTest : public GlEngineFixture {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        std::filesystem::create_symlink(GeneratedArchive::path(), temp.file("KRT.dat"));
        startFreshEngine("[Language]\r\nbMultilanguage=Yes\r\nsingleLanguage=0\r\n[Edition]\r\nbHoliday=No\r\n"
                         "[Graphics]\r\nditherDepth=0\r\n[Input]\r\nhardwareMouseScaling=1.0\r\n"
                         "[Qel]\r\ndebugAccessCode=73806\r\n");
        input = qel->pQelInput.get();
        // Loading starts from its first step, whatever an earlier test left.
        Loader::loadStep = 0;
        global = new GameGlobal;
        global->initPreLoader();
    }
    void TearDown() override
    {
        delete global;
        global = nullptr;
        GlEngineFixture::TearDown();
    }

    Context* top() const { return global->contextManager->getTop(); }
    void frame() { qel->frame(global->contextManager); }
    // Runs frames until the condition holds, at most the given number.
    bool runUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            frame();
        return condition();
    }
    // The pointer at a point of the logical screen (origin at its centre).
    void pointAt(float x, float y)
    {
        input->pointerPosition = {x + ContextManager::LOGICAL_WIDTH / 2, y + ContextManager::LOGICAL_HEIGHT / 2,
                                  0.0f};
    }
    void tapKey(int slot)
    {
        input->setKeyState(slot, true);
        frame();
        input->setKeyState(slot, false);
        frame();
    }
    void typeText(const std::string& text)
    {
        for (char c : text)
            for (int slot = 1; slot < 256; ++slot)
                if (input->keyToAscii(slot) == c) {
                    tapKey(slot);
                    break;
                }
    }

    // The stack as the frame draws it, with the glyph cache on or off.
    std::vector<uint32_t> picture(bool bFontCache)
    {
        QelGraphics& g = *qel->pQelGraphics;
        g.bEnableFontCache = bFontCache;
        g.beginScene();
        global->contextManager->renderAsLayer();
        g.endScene();
        g.bEnableFontCache = true;
        return readBack();
    }
    // The screen drawn with the cache and without: the same picture. The
    // screen is larger than the logical 800 x 600, so text is resampled on the
    // way; a cached glyph, already enlarged from its halved page, may differ at
    // its edges by a fraction of its contrast, where a wrong glyph differs by
    // all of it.
    void expectCachedTextLooksDirect(const std::string& screen)
    {
        auto cached = picture(true);
        auto direct = picture(false);
        keepScreenshot("first-start-" + screen + ".tga", global->contextManager);
        int differing = 0;
        for (size_t i = 0; i < cached.size(); ++i)
            differing += colorNear(cached[i], direct[i], 96) ? 0 : 1;
        EXPECT_EQ(differing, 0) << screen << ": pixels where cached text differs from text drawn glyph by glyph";
    }

    QelInput* input = nullptr;
};

TEST_F(FirstStartGlTest, LanguageChoiceNameEntryAndMainMenuShowLegibleText)
{
    MemoryIniFile& cfg = *qel->pUserConfig;
    EXPECT_EQ(cfg.getString("QelGraphics", "bSimulate256x256TextureHW"), "Yes");
    EXPECT_EQ(cfg.getString("QelGraphics", "bEnableFontCache"), "Yes");

    ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextLanguageSelection*>(top()) != nullptr; }, 400))
        << "the loader asks for a language";
    pointAt(0.0f, 0.0f); // over the flag: its language's name shows
    frame();
    expectCachedTextLooksDirect("language");
    input->setMouseButtonState(0, true);
    frame();
    input->setMouseButtonState(0, false);

    // The display self-test, the splash and the intro: any key moves on.
    ASSERT_TRUE(runUntil(
        [&] {
            if (dynamic_cast<ContextSplash*>(top()) || dynamic_cast<ContextIntro*>(top()))
                tapKey(DIK_ESCAPE);
            return dynamic_cast<ContextEnterName*>(top()) != nullptr;
        },
        2000))
        << "the main menu asks for the new player's name";
    typeText("ann");
    expectCachedTextLooksDirect("name");
    tapKey(DIK_RETURN);

    ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextMainMenu*>(top()) != nullptr; }, 50));
    runUntil([] { return false; }, 100);
    EXPECT_STREQ(global->profileManager.current().profileName, "ann");
    expectCachedTextLooksDirect("main-menu");
}

// The same first start with a user folder that the settings name but that is
// not used: once the language is chosen and the display tested, the first
// screen is the notice that says so, readable over the black of the splash
// beneath.
class FirstStartNoticeGlTest : public FirstStartGlTest {
protected:
    void SetUp() override
    {
        setting = makeSetting();
        FirstStartGlTest::SetUp();
    }
    void TearDown() override
    {
        FirstStartGlTest::TearDown();
        setting.reset();
    }
    // The folder setting that the start meets, kept for the whole test.
    virtual std::shared_ptr<void> makeSetting() = 0;
    void expectNoticeOverTheSplash(const std::string& screen)
    {
        ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextLanguageSelection*>(top()) != nullptr; }, 400));
        pointAt(0.0f, 0.0f);
        frame();
        input->setMouseButtonState(0, true);
        frame();
        input->setMouseButtonState(0, false);
        ASSERT_TRUE(runUntil([&] { return dynamic_cast<ContextMessageBox*>(top()) != nullptr; }, 400));
        pointAt(380.0f, -280.0f); // the pointer out of the way
        frame();
        EXPECT_NE(dynamic_cast<ContextSplash*>(top()->prevSibling), nullptr) << "the splash waits beneath";
        expectCachedTextLooksDirect(screen);
        auto shown = picture(true);
        keepScreenshot("first-start-" + screen + ".bmp");
        int lit = 0;
        for (int y = height / 3; y < 2 * height / 3; ++y)
            lit += (pixelAt(shown, width / 2, y) & 0xFFFFFF) != 0 ? 1 : 0;
        EXPECT_GT(lit, 0) << "the box stands in the middle of the black screen";
        tapKey(DIK_ESCAPE);
        EXPECT_NE(dynamic_cast<ContextSplash*>(top()), nullptr) << "the start goes on as usual";
    }
    std::shared_ptr<void> setting;
};

// A user folder that cannot be made: nothing will be saved.
class UnsavedFirstStartGlTest : public FirstStartNoticeGlTest {
protected:
    std::shared_ptr<void> makeSetting() override
    {
        temp.write("blocked", "a file, not a folder");
        return std::make_shared<PortableFolder>(temp.file("blocked/drive"));
    }
};

TEST_F(UnsavedFirstStartGlTest, TheFirstScreenSaysNothingWillBeSaved) { expectNoticeOverTheSplash("unsaved"); }

// A relative XDG_DATA_HOME: the files are kept under $HOME/.local/share.
class DisplacedFirstStartGlTest : public FirstStartNoticeGlTest {
protected:
    std::shared_ptr<void> makeSetting() override
    {
        return std::make_shared<DataHomeSetting>(temp.file("home"), "data");
    }
};

TEST_F(DisplacedFirstStartGlTest, TheFirstScreenSaysWhereTheFilesAreKept) { expectNoticeOverTheSplash("displaced"); }
