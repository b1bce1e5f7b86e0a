#include "platform/PlatformWindow.h"
#include "support/ScopedEnv.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// A player who starts the game where no display exists hears why no window
// appears, instead of a game running unseen.
TEST(PlatformWindowTest, WithoutADisplayAWindowIsRefusedWithTheReason)
{
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
        GTEST_SKIP() << "this machine has a display";
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    PlatformWindow window;
    std::string error;
    EXPECT_FALSE(window.create("test", 64, 64, false, error));
    EXPECT_FALSE(error.empty());
}

TEST(PlatformWindowTest, HeadlessRunsOpenTheirHiddenWindowWithoutADisplay)
{
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    PlatformWindow window;
    std::string error;
    EXPECT_TRUE(window.create("test", 64, 64, true, error)) << error;
}

}
