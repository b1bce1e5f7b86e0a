#include "support/TestPaths.h"
#include "support/TempFolder.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

// The real program, headless but on the OpenGL device of the offscreen driver:
// the graphics service comes up on it, frames are drawn and presented, and it
// shuts down cleanly, leaving the window mode it chose in the configuration.
TEST(GlHeadlessRun, ProgramRunsOnTheOpenGLDevice)
{
    TempFolder temp;
    std::string command = std::string("cd '") + krtRuntimeDir() +
                          "' && SDL_VIDEODRIVER=offscreen ./krt --headless-gl --fixed-frame-time=0.02 --frames=5";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::string log = temp.read(temp.userDataFolder() + "KRT.log");
    for (const char* line : {"\tQelGraphics::dumpAdapterInfo(): Driver: offscreen OpenGL ",
                             "\tQelGraphics::QelGraphics(): Started.\r\n",
                             "\tQelGraphics::restorePresentation(): dxDevice->Reset() returned S_OK.\r\n",
                             "\tQel::~Qel(): Done. Clean exit.\r\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("Present failed"), std::string::npos);
    std::string cfg = temp.read(temp.userDataFolder() + "KRT.cfg");
    EXPECT_NE(cfg.find("bFullScreen=Yes\r\n"), std::string::npos);
}
