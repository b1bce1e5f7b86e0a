/*
 * Builds LaunchOptions from environment variables first and command-line arguments second, so a
 * switch overrides its variable. Negative numbers are then clamped to zero.
 */
#include "platform/LaunchOptions.h"
#include <cstdlib>
#include <cstring>

namespace {
const char* env(const char* name)
{
    const char* v = std::getenv(name);
    // An unset or empty variable counts as absent.
    return (v && *v) ? v : nullptr;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }
}

LaunchOptions LaunchOptions::parse(int argc, const char* const* argv)
{
    LaunchOptions o;
    if (const char* v = env("KRT_HEADLESS"))
        o.bHeadless = std::strcmp(v, "0") != 0;
    if (const char* v = env("KRT_FIXED_FRAME_TIME"))
        o.fixedFrameTime = std::atof(v);
    if (const char* v = env("KRT_FRAME_LIMIT"))
        o.frameLimit = std::atoi(v);
    // As the switch: headless, but drawing on the OpenGL device.
    if (const char* v = env("KRT_HEADLESS_GL"); v && std::strcmp(v, "0") != 0)
        o.bHeadless = o.bHeadlessGL = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (!o.commandLine.empty())
            o.commandLine += ' ';
        // The joined line skips argv[0] and separates the arguments with single spaces; hasSwitch
        // searches this line.
        o.commandLine += a;
        if (a == "--headless")
            o.bHeadless = true;
        else if (startsWith(a, "--fixed-frame-time="))
            o.fixedFrameTime = std::atof(a.c_str() + 19);
        else if (startsWith(a, "--frames="))
            o.frameLimit = std::atoi(a.c_str() + 9);
        else if (a == "--headless-gl")
            o.bHeadless = o.bHeadlessGL = true;
    }
    if (o.fixedFrameTime < 0.0)
        o.fixedFrameTime = 0.0;
    if (o.frameLimit < 0)
        o.frameLimit = 0;
    return o;
}

LaunchOptions& LaunchOptions::current()
{
    // A default-built value; parse does not store into it.
    static LaunchOptions options;
    return options;
}

bool LaunchOptions::hasSwitch(const std::string& text) const
{
    // A plain substring search, so "-x" also matches inside a longer argument such as "-xyz".
    return commandLine.find(text) != std::string::npos;
}
