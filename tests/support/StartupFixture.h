#pragma once
#include "app/Global.h"
#include "support/EngineFixture.h"
#include "support/TestGlobal.h"
#include <memory>
#include <string>

class Texture;

// An engine on null devices with the global object built over it (settings and
// profiles in the temporary folder).
class StartupFixture : public EngineFixture {
protected:
    void TearDown() override;
    // The global object that startGlobal builds; the test's own unless a test
    // asks for the game's.
    virtual Global* makeGlobal();
    // The engine (reading loose files from the temporary folder), then the
    // global object.
    void startGlobal();
    // The two pictures start-up loads before the catalogue: a progress bar (frame
    // 64x16, bar 60x8) and a mouse pointer of four 16x16 press frames.
    void writeStartupImages();
    void stopGlobal();
    // The global object as the start-up leaves it for loading: its resource root.
    void makeResourceRoot();
    // A registered texture of three 64x64 sub-images side by side (frames), made
    // from a picture written into the temporary folder.
    Texture* addFrameTexture(const std::string& name);
    TestGlobal* testGlobal() { return static_cast<TestGlobal*>(global); }

    // Files are read loose from the temporary folder unless a test clears this
    // to read the data archive.
    bool bLooseFiles = true;
};
