#pragma once
#include "platform/AudioBackend.h"
#include "support/NullEngine.h"
#include "support/TempFolder.h"
#include <gtest/gtest.h>
#include <memory>

class NullGraphicsDevice;
class NullAudioBackend;
class VirtualClock;
class Qel;

// An engine on null devices and a virtual clock, in a temporary folder.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Builds the engine (the static configuration is written first unless a test
    // wrote its own).
    void startEngine();
    void stopEngine();
    std::string logText() const;
    // An 800 x 600 window, whatever the display the device reports.
    void useWindowedScreen();

    TempFolder temp;
    NullGraphicsDevice* device = nullptr;
    NullAudioBackend* audio = nullptr;
    VirtualClock* clock = nullptr;
    bool bStaticWritten = false;
    // When set before startEngine, the engine runs on this audio back end
    // instead of the null one (and `audio` stays null).
    std::unique_ptr<AudioBackend> audioBackend;
};
