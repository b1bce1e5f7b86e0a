/*
 * Builds a headless engine on a virtual clock and null graphics and audio devices, and keeps raw
 * pointers to those devices so that tests can still drive them once the platform holds them.
 */
#include "support/NullEngine.h"
#include "engine/Qel.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/VirtualClock.h"
#include <fstream>

const char* STANDARD_STATIC_CONFIG =
    "[Language]\r\nbMultilanguage=No\r\nsingleLanguage=0\r\n[Edition]\r\nbHoliday=No\r\n"
    "[Graphics]\r\nditherDepth=0\r\n[Input]\r\nhardwareMouseScaling=1.0\r\n";

NullEngine startNullEngine(const TempFolder& folder, std::unique_ptr<AudioBackend> audioBackend,
                           bool bWriteStaticConfig)
{
    // A static configuration already in the folder is left alone; the standard one is written only
    // when the file cannot be opened.
    if (bWriteStaticConfig && !std::ifstream(folder.file("KRT.cfg.static")))
        folder.write("KRT.cfg.static", STANDARD_STATIC_CONFIG);
    NullEngine engine;
    QelPlatform p;
    auto clock = std::make_unique<VirtualClock>();
    auto device = std::make_unique<NullGraphicsDevice>();
    // The raw pointers are taken before the moves, since the unique pointers are empty afterwards.
    engine.clock = clock.get();
    engine.device = device.get();
    p.clock = std::move(clock);
    p.graphicsDevice = std::move(device);
    if (audioBackend) {
        p.audioBackend = std::move(audioBackend);
    } else {
        auto audio = std::make_unique<NullAudioBackend>();
        // engine.audio is set only on this branch, so it stays null when the caller supplied a
        // back end.
        engine.audio = audio.get();
        p.audioBackend = std::move(audio);
    }
    p.bHeadless = true;
    new Qel(std::move(p));
    return engine;
}
