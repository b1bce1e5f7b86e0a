#pragma once
#include "platform/AudioBackend.h"
#include "support/TempFolder.h"
#include <memory>

class NullAudioBackend;
class NullGraphicsDevice;
class VirtualClock;

// The standard static configuration written beside the "executable".
extern const char* STANDARD_STATIC_CONFIG;

// The devices of an engine built by startNullEngine; audio is null when a real
// output replaced the null one.
struct NullEngine {
    VirtualClock* clock = nullptr;
    NullGraphicsDevice* device = nullptr;
    NullAudioBackend* audio = nullptr;
};

// Builds the engine (qel) on null devices and a virtual clock in the folder,
// writing the standard static configuration first unless the folder has one
// (or bWriteStaticConfig is false). An audio back end given here replaces the
// null output.
NullEngine startNullEngine(const TempFolder& folder, std::unique_ptr<AudioBackend> audioBackend = nullptr,
                           bool bWriteStaticConfig = true);
