#include "platform/PlatformWindow.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            previous = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> previous;
};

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
