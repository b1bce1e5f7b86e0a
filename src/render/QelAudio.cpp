/*
 * Drives the audio backend for the engine. The constructor reads its settings from the user
 * config, adding defaults, and logs every device. It then tries real outputs in order; when muted
 * by config, or when every output fails, it opens device 0 instead, and a failure there ends the
 * program. Afterwards the mode hook pauses and restarts output, update runs the backend once per
 * call, and playMusic, fadeMusic and stopAll keep pCurrentMusic on the one stream counted as
 * current music. The destructor writes the frequency back and frees the backend.
 */
#include "render/QelAudio.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "platform/AudioBackend.h"
#include "render/SoundStream.h"

const RuntimeClassRecord QelAudio::classRecord = {"QelAudio", nullptr, nullptr};

namespace {
// The config section of every key read or written here.
const char* const SECTION = "QelAudio";
}

QelAudio::QelAudio(AudioBackend& b) : backend(b)
{
    const char* F = "QelAudio::QelAudio";
    qelLog(F, "Starting...");
    readConfiguration();
    qelLog(F, "Using BASS version %08x", backend.version());
    // Set by listDevices to the number of devices the backend reported, which bounds the tries in
    // openOutput.
    int deviceCount = 0;
    listDevices(deviceCount);
    if (bMute)
        qelLog(F, "Sound has been muted.");
    else
        openOutput(deviceCount);
    // Reached with bMute set either by the config or because openOutput found no device that
    // opens; device 0 then keeps the backend initialised, and failedCall does not return.
    if (bMute) {
        qelLog(F, "Attempting to initialize device 0 (mute)...");
        if (!backend.init(0, frequency))
            failedCall("BASS_Init(0,frequency,BASS_DEVICE_3D,qel->hWindowHandle,NULL)", F);
    }
    dumpInfo();
    qelLog(F, "Started.");
}

const RuntimeClassRecord* QelAudio::getClass() const { return &classRecord; }

QelAudio::~QelAudio()
{
    // Written only when the engine object and its config exist; the value kept is the frequency
    // read at start-up.
    if (qel && qel->pUserConfig)
        qel->pUserConfig->setInt(SECTION, "frequency", frequency);
    backend.free();
}

// Each key is written with its default when absent and then read back, so a stored value always
// wins and the config ends up holding every key.
void QelAudio::readConfiguration()
{
    MemoryIniFile& cfg = *qel->pUserConfig;
    if (!cfg.hasKey(SECTION, "bMute"))
        cfg.setBool(SECTION, "bMute", false);
    bMute = cfg.getBool(SECTION, "bMute");
    if (!cfg.hasKey(SECTION, "frequency"))
        cfg.setInt(SECTION, "frequency", 22050);
    frequency = cfg.getInt(SECTION, "frequency");
    // Read for its default only; the output decides its own number of channels.
    if (!cfg.hasKey(SECTION, "channels"))
        cfg.setInt(SECTION, "channels", 32);
    cfg.getInt(SECTION, "channels");
}

void QelAudio::listDevices(int& count)
{
    const char* F = "QelAudio::QelAudio";
    qelLog(F, "Available audio devices: ");
    qelLog(F, "-1.  (default device)");
    AudioDeviceInfo info;
    // Counts upward from 0 until getDeviceInfo fails, so count ends as the number of listed
    // devices; with three devices it ends at 3.
    for (count = 0; backend.getDeviceInfo(count, info); ++count)
        qelLog(F, "%d.  %s (driver=%s) flags=%s %s %s", count, info.name.c_str(),
               info.driver.empty() ? "none" : info.driver.c_str(),
               (info.flags & AudioDeviceInfo::ENABLED) ? "ENABLED" : "",
               (info.flags & AudioDeviceInfo::DEFAULT) ? "DEFAULT" : "",
               (info.flags & AudioDeviceInfo::INIT) ? "INIT" : "");
}

// The default output first, then every listed one; the no-sound device 0 is
// left for the fallback.
void QelAudio::openOutput(int deviceCount)
{
    const char* F = "QelAudio::QelAudio";
    qelLog(F, "Creating audio: %d Hz.", frequency);
    // Assumed muted until a device opens, so a run of failures leaves bMute true for the
    // constructor's fallback to device 0.
    bMute = true;
    // Device -1 is the default output; with deviceCount 3 the tries are -1, 1 and 2.
    for (int device = -1; device < deviceCount; ++device) {
        if (device == 0)
            continue;
        qelLog(F, "Attempting to initialize device %d...", device);
        if (backend.init(device, frequency)) {
            qelLog(F, "...success!");
            bMute = false;
            return;
        }
        qelLog(F, "... failed with '%s'", getBASSErrorString(backend.errorCode()).c_str());
    }
}

void QelAudio::onQELmodeChange(int oldMode, int newMode)
{
    // Only the OK to PAUSED and PAUSED to OK transitions act; any other pair of modes leaves the
    // output as it is.
    if (oldMode == Qel::MODE_OK && newMode == Qel::MODE_PAUSED)
        backend.pause();
    else if (oldMode == Qel::MODE_PAUSED && newMode == Qel::MODE_OK)
        backend.start();
}

void QelAudio::update() { backend.update(UPDATE_LENGTH_MS); }

double QelAudio::getCPU() const { return backend.cpuLoad(); }

void QelAudio::setMusicVolume(float volume)
{
    // Scaled to the backend's integer volume and truncated: 0.5 becomes 5000. Music and stream
    // volumes get the same value.
    int value = static_cast<int>(volume * 10000);
    backend.setGlobalVolume(AudioVolume::MUSIC, value);
    backend.setGlobalVolume(AudioVolume::STREAM, value);
}

void QelAudio::stopAll()
{
    // Stopped and started again, so sounds played later still go out; clearing pCurrentMusic lets
    // playMusic start the same stream anew.
    backend.stop();
    backend.start();
    pCurrentMusic = nullptr;
}

void QelAudio::playMusic(SoundStream* stream)
{
    // Asking for the current stream again does nothing; a null stream stops the current one and
    // leaves none.
    if (stream == pCurrentMusic)
        return;
    if (pCurrentMusic)
        backend.channelStop(pCurrentMusic->pStream);
    pCurrentMusic = stream;
    if (stream)
        stream->playIfInactive();
}

void QelAudio::fadeMusic(float volume, double seconds)
{
    if (!pCurrentMusic)
        return;
    pCurrentMusic->setVolume(volume, seconds);
    // Forgotten at once, so that playing the same music again starts it anew.
    if (volume == 0.0f)
        pCurrentMusic = nullptr;
}

std::string QelAudio::getBASSErrorString(int code) const
{
    const char* name = audioErrorName(code);
    // A code the lookup does not know ends the program, with the code in hex.
    if (!name)
        fatalError("QelAudio::getBASSErrorString", formatString("Unknown BASS error: %08x", code));
    return name;
}

void QelAudio::failedCall(const char* statement, const char* function, std::source_location where) const
{
    // where defaults in the header to the caller's position, so the file and line name the failing
    // check; the file name is stripped of its path.
    ErrorManager::error("Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d",
                        getBASSErrorString(backend.errorCode()).c_str(), statement, function,
                        ErrorManager::stripPath(where.file_name()).c_str(), static_cast<int>(where.line()));
}

void QelAudio::dumpInfo()
{
    const char* F = "QelAudio::dumpInfo";
    AudioOutputInfo info;
    if (!backend.getInfo(info))
        return;
    struct Capability {
        uint32_t flag;
        const char* name;
    };
    static const Capability CAPABILITIES[] = {
        {AudioOutputInfo::CAPS_CONTINUOUSRATE,  " DSCAPS_CONTINUOUSRATE"},
        {AudioOutputInfo::CAPS_EMULDRIVER,      " DSCAPS_EMULDRIVER"},
        {AudioOutputInfo::CAPS_CERTIFIED,       " DSCAPS_CERTIFIED"},
        {AudioOutputInfo::CAPS_SECONDARYMONO,   " DSCAPS_SECONDARYMONO"},
        {AudioOutputInfo::CAPS_SECONDARYSTEREO, " DSCAPS_SECONDARYSTEREO"},
        {AudioOutputInfo::CAPS_SECONDARY8BIT,   " DSCAPS_SECONDARY8BIT"},
        {AudioOutputInfo::CAPS_SECONDARY16BIT,  " DSCAPS_SECONDARY16BIT"},
    };
    std::string names;
    // others starts as all flags and loses each named bit, so what remains is logged in hex as
    // unsupported; with one named and one unnamed bit set, names gets one entry and others keeps
    // only the unnamed bit.
    uint32_t others = info.flags;
    for (const Capability& c : CAPABILITIES) {
        if (info.flags & c.flag)
            names += c.name;
        others &= ~c.flag;
    }
    qelLog(F, "\t%s:%s", "info.flags", names.c_str());
    if (others)
        qelLog(F, "\t%s %s", "(unsupported)", formatString("%08x", others).c_str());
    // Split around the eax line only to keep that line in its place in the log order.
    const std::pair<const char*, uint32_t> before[] = {
        {"info.hwsize", info.hwsize},   {"info.hwfree", info.hwfree},   {"info.freesam", info.freesam},
        {"info.free3d", info.free3d},   {"info.minrate", info.minrate}, {"info.maxrate", info.maxrate},
    };
    for (const auto& [name, value] : before)
        qelLog(F, "\t%s: %u", name, value);
    qelLog(F, "\tinfo.eax: %s", info.bEax ? "true" : "false");
    const std::pair<const char*, uint32_t> after[] = {
        {"info.minbuf", info.minbuf},       {"info.dsver", info.dsver},       {"info.latency", info.latency},
        {"info.initflags", info.initflags}, {"info.speakers", info.speakers},
    };
    for (const auto& [name, value] : after)
        qelLog(F, "\t%s: %u", name, value);
}
