/*
 * Checks that LaunchOptions::parse takes its two headless flags from the KRT_HEADLESS and
 * KRT_HEADLESS_GL variables and from the --headless-gl switch. Each case sets or clears both
 * variables, parses an argv of one or two entries and compares both flags. Both variables are
 * cleared at the end so that later tests start without them.
 */
#include "platform/LaunchOptions.h"
#include <cstdlib>
#include <gtest/gtest.h>

// The variables say what the switches say: KRT_HEADLESS_GL alone is a
// headless run on the OpenGL device, as --headless-gl is.
TEST(LaunchOptions, HeadlessGlByVariableOrSwitchIsAlsoHeadless)
{
    // A null pointer means that variable or argument is absent for the case.
    struct Case {
        const char* headless;
        const char* headlessGl;
        const char* argument;
        bool bHeadless;
        bool bHeadlessGL;
    };
    // The "0","1" case shows that KRT_HEADLESS_GL=1 makes the run headless even when KRT_HEADLESS
    // says 0.
    const Case cases[] = {
        {nullptr, "1", nullptr, true, true},
        {nullptr, nullptr, "--headless-gl", true, true},
        {nullptr, "0", nullptr, false, false},
        {"1", nullptr, nullptr, true, false},
        {"0", "1", nullptr, true, true},
        {nullptr, nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.headless ? c.headless : "-") + " " + (c.headlessGl ? c.headlessGl : "-") + " " +
                     (c.argument ? c.argument : "-"));
        // Each case either overwrites or removes both variables, so no value carries over from the
        // case before.
        c.headless ? setenv("KRT_HEADLESS", c.headless, 1) : unsetenv("KRT_HEADLESS");
        c.headlessGl ? setenv("KRT_HEADLESS_GL", c.headlessGl, 1) : unsetenv("KRT_HEADLESS_GL");
        const char* argv[] = {"krt", c.argument};
        // The count is 2 only when an argument is given, so a null second entry is never inside
        // the counted range.
        LaunchOptions options = LaunchOptions::parse(c.argument ? 2 : 1, argv);
        EXPECT_EQ(options.bHeadless, c.bHeadless);
        EXPECT_EQ(options.bHeadlessGL, c.bHeadlessGL);
    }
    unsetenv("KRT_HEADLESS");
    unsetenv("KRT_HEADLESS_GL");
}
