#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The sound output as the engine sees it: devices, samples played on channels,
// music streams decoded while they play, global volumes, pause and resume, and
// the per-frame update. Calls report failure by their result and leave the
// reason in errorCode(); audioErrorName gives the reason's name for the log.

// Error codes of the layer. The numbers and names follow the audio library the
// engine was first written for, so logs read the same on every back end.
namespace AudioError {
constexpr int OK = 0;
constexpr int MEM = 1;       // out of memory
constexpr int DRIVER = 3;    // the output device could not be opened
constexpr int HANDLE = 5;    // no such sample, channel or stream (any more)
constexpr int FORMAT = 6;    // a sound format the output cannot play
constexpr int INIT = 8;      // no output device has been initialised
constexpr int START = 9;     // the output is paused or stopped
constexpr int ALREADY = 14;  // the output is initialised already
constexpr int NOCHAN = 18;   // no free voice to play on
constexpr int ILLPARAM = 20; // a parameter out of its range
constexpr int DEVICE = 23;   // no device with that number
constexpr int FILEFORM = 41; // the data is no sound file the layer reads
constexpr int UNKNOWN = -1;
}

// The name of an error code, or nullptr for a code the layer never returns.
const char* audioErrorName(int code);

// Sample load and stream creation flags.
namespace AudioFlags {
constexpr uint32_t LOOP = 0x4;
}

// Device numbers: -1 the system's default output, 0 the no-sound device, 1 and
// up the outputs the system lists.
struct AudioDeviceInfo {
    enum { ENABLED = 1, DEFAULT = 2, INIT = 4 };
    std::string name;
    std::string driver; // empty when there is none
    uint32_t flags = 0;
};

// What the open output offers. The capability flags use the numbering of the
// engine's original sound interface (see QelAudio::dumpInfo).
struct AudioOutputInfo {
    enum : uint32_t {
        CAPS_CONTINUOUSRATE = 0x10,
        CAPS_EMULDRIVER = 0x20,
        CAPS_CERTIFIED = 0x40,
        CAPS_SECONDARYMONO = 0x100,
        CAPS_SECONDARYSTEREO = 0x200,
        CAPS_SECONDARY8BIT = 0x400,
        CAPS_SECONDARY16BIT = 0x800,
    };
    uint32_t flags = 0;
    uint32_t hwsize = 0;
    uint32_t hwfree = 0;
    uint32_t freesam = 0;
    uint32_t free3d = 0;
    uint32_t minrate = 0;
    uint32_t maxrate = 0;
    bool bEax = false;
    uint32_t minbuf = 0;
    uint32_t dsver = 0;
    uint32_t latency = 0;
    uint32_t initflags = 0;
    uint32_t speakers = 0;
};

// A loaded sample as the output holds it.
struct AudioSampleInfo {
    int rate = 0;           // default playback rate in Hz
    float volume = 1.0f;    // default volume
    float pan = 0.0f;       // default pan
    uint32_t flags = 0;     // AudioFlags
    uint32_t length = 0;    // length of the decoded data in bytes
    int maxPlaybacks = 0;   // simultaneous playbacks
    int bits = 0;           // resolution of the source data
    int channels = 0;       // 1 mono, 2 stereo
};

using AudioHandle = uint32_t;

// Attributes of a playing channel or stream.
enum class AudioAttribute {
    FREQUENCY, // Hz; 0 stands the playback still
    VOLUME,    // 0..1; a slide to a value below 0 ends with the channel stopped
    PAN,       // -1 left .. 1 right
};

enum class AudioChannelState { STOPPED, PLAYING, STALLED, PAUSED };

// The global volumes, each 0..10000.
enum class AudioVolume { SAMPLE, STREAM, MUSIC };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* backendName() const = 0;
    virtual uint32_t version() const = 0;
    virtual int errorCode() const = 0;

    virtual bool getDeviceInfo(int device, AudioDeviceInfo& info) = 0;
    virtual bool init(int device, int frequency) = 0;
    // Releases the output and everything loaded on it.
    virtual void free() = 0;
    virtual bool getInfo(AudioOutputInfo& info) = 0;

    // Output control: stop ends every channel; pause holds them; start resumes.
    virtual bool start() = 0;
    virtual bool stop() = 0;
    virtual bool pause() = 0;
    // Steps slides and refills streams; called once per ticked frame. Streams
    // keep a few buffers of updateLengthMs each queued ahead.
    virtual void update(int updateLengthMs) = 0;
    // Share of one core spent mixing, in percent.
    virtual double cpuLoad() const = 0;
    virtual bool setGlobalVolume(AudioVolume which, int volume) = 0;
    virtual int getGlobalVolume(AudioVolume which) const = 0;

    // A whole sound file (WAV or Ogg Vorbis) from memory; the layer keeps its
    // own decoded copy. At most maxPlaybacks channels play it at once.
    virtual AudioHandle sampleLoad(const void* data, size_t size, int maxPlaybacks, uint32_t flags) = 0;
    virtual bool sampleGetInfo(AudioHandle sample, AudioSampleInfo& info) = 0;
    virtual bool sampleFree(AudioHandle sample) = 0;
    // A channel of the sample: a free playback slot, or when all are busy the
    // one that has played longest, whose old handle then stops working.
    virtual AudioHandle sampleGetChannel(AudioHandle sample) = 0;

    // A stream decoded from the caller's memory as it plays; the memory must
    // outlive the stream.
    virtual AudioHandle streamCreate(const void* data, size_t size, uint32_t flags) = 0;
    virtual bool streamFree(AudioHandle stream) = 0;

    // Channels of samples and streams alike.
    virtual bool channelPlay(AudioHandle channel, bool bRestart) = 0;
    virtual bool channelStop(AudioHandle channel) = 0;
    virtual AudioChannelState channelIsActive(AudioHandle channel) = 0;
    virtual bool channelSetAttribute(AudioHandle channel, AudioAttribute attribute, float value) = 0;
    virtual bool channelGetAttribute(AudioHandle channel, AudioAttribute attribute, float& value) = 0;
    virtual bool channelSlideAttribute(AudioHandle channel, AudioAttribute attribute, float value,
                                       int milliseconds) = 0;
};
