/*
 * Plays sound through OpenAL Soft, either on a real output (DEVICES) or on a loopback device that
 * the program renders into float buffers. Output 0 is the no-sound choice, outputs 1 to n come
 * from listOutputs, and -1 opens the default. init opens a Device holding the ALC device and
 * context, which hasOutput makes current before AL calls. Samples are decoded whole into AL
 * buffers with a fixed set of playback slots, streams get their own voice, and every channel is an
 * AudioVoice in voices, advanced by update with the time from outputTime. Every call records its
 * result through done for errorCode.
 */
#include "platform/OpenALAudioBackend.h"
#include "platform/AudioDecoder.h"
#include "platform/AudioVoice.h"
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {
// OpenAL Soft's own silent output; it is no sound card, so it is not listed.
const char* const SILENT_OUTPUT = "No Output";
// Longest sample decoded whole, in frames (about six minutes at 44.1 kHz).
constexpr size_t MAX_SAMPLE_FRAMES = size_t(1) << 24;
// Upper bound for maxPlaybacks, the number of slots one sample keeps.
constexpr int MAX_PLAYBACKS = 65535;
// Highest playback frequency a channel may be given.
constexpr float MAX_CHANNEL_FREQUENCY = 1.0e8f;

// CPU time of the calling thread only; render uses it to time the loopback mix.
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Monotonic wall time, used to measure the length of a load window.
double wallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// CPU seconds used so far by this process's mixing threads: OpenAL Soft's own
// mixer, or the sound server client's thread that it mixes on.
double mixerCpuSeconds()
{
    double total = 0.0;
    // Without a task list, mixer time counts as zero.
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return 0.0;
    long ticks = sysconf(_SC_CLK_TCK);
    while (dirent* e = readdir(tasks)) {
        if (e->d_name[0] == '.')
            continue;
        std::string folder = std::string("/proc/self/task/") + e->d_name;
        std::string name;
        std::getline(std::ifstream(folder + "/comm"), name);
        // Only threads with these names are counted; every other thread of the process is skipped.
        if (name != "alsoft-mixer" && name != "threaded-ml")
            continue;
        std::string stat;
        std::getline(std::ifstream(folder + "/stat"), stat);
        // The thread name in stat sits in parentheses and may contain spaces, so the fields are
        // counted from the last ')'.
        size_t close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        // After the name: state, then fields 4 to 13, then utime and stime.
        std::istringstream fields(stat.substr(close + 2));
        std::string skip;
        // Eleven skips: the state plus fields 4 to 13, so utime and stime come next.
        for (int i = 0; i < 11; ++i)
            fields >> skip;
        unsigned long long utime = 0, stime = 0;
        fields >> utime >> stime;
        if (ticks > 0)
            total += static_cast<double>(utime + stime) / ticks;
    }
    closedir(tasks);
    return total;
}
}

struct OpenALAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

    // A current context is detached before it is destroyed, and the device is closed last, after
    // the context that uses it.
    ~Device()
    {
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        if (context)
            alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }
};

OpenALAudioBackend::OpenALAudioBackend(Output o) : output(o) {}

OpenALAudioBackend::~OpenALAudioBackend() { free(); }

const char* OpenALAudioBackend::backendName() const
{
    return output == Output::LOOPBACK ? "OpenAL Soft loopback" : "OpenAL Soft";
}

uint32_t OpenALAudioBackend::version() const
{
    ALCint major = 0, minor = 0;
    alcGetIntegerv(nullptr, ALC_MAJOR_VERSION, 1, &major);
    alcGetIntegerv(nullptr, ALC_MINOR_VERSION, 1, &minor);
    // E.g. OpenAL 1.1 gives 0x01010000; the low 16 bits stay zero.
    return static_cast<uint32_t>(major) << 24 | static_cast<uint32_t>(minor) << 16;
}

bool OpenALAudioBackend::done(int error)
{
    lastError = error;
    return error == AudioError::OK;
}

// An output is open and its context is the current one.
bool OpenALAudioBackend::hasOutput() const
{
    if (!device)
        return false;
    // This side effect, even from const methods, makes every AL call after a true return act on
    // this backend's context.
    if (alcGetCurrentContext() != device->context)
        alcMakeContextCurrent(device->context);
    return true;
}

std::vector<std::string> OpenALAudioBackend::listOutputs() const
{
    // The loopback backend lists one output, so its numbers are 0 (no sound) and 1.
    if (output == Output::LOOPBACK)
        return {"Loopback"};
    std::vector<std::string> names;
    // With the extension the full output names are listed, otherwise the basic ones.
    bool bAll = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
    const ALCchar* list = alcGetString(nullptr, bAll ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    // A list of names, each ended by a zero byte, the whole ended by another.
    for (; list && *list; list += std::strlen(list) + 1)
        if (std::strcmp(list, SILENT_OUTPUT) != 0)
            names.push_back(list);
    return names;
}

bool OpenALAudioBackend::getDeviceInfo(int number, AudioDeviceInfo& info)
{
    std::vector<std::string> outputs = listOutputs();
    if (number < 0 || number > static_cast<int>(outputs.size()))
        return done(AudioError::DEVICE);
    info = AudioDeviceInfo();
    info.flags = AudioDeviceInfo::ENABLED;
    bool bOpen = bInitialised && initialisedDevice == number;
    if (number == 0) {
        info.name = "No sound";
    } else {
        info.name = outputs[number - 1];
        info.driver = "OpenAL Soft";
        // On loopback the single output is the default; on real outputs the library's default name
        // decides.
        std::string defaultName = output == Output::LOOPBACK ? outputs[0] : "";
        if (output == Output::DEVICES) {
            bool bAll = alcIsExtensionPresent(nullptr, "ALC_ENUMERATE_ALL_EXT");
            const ALCchar* d = alcGetString(nullptr, bAll ? ALC_DEFAULT_ALL_DEVICES_SPECIFIER : ALC_DEFAULT_DEVICE_SPECIFIER);
            defaultName = d ? d : "";
        }
        if (info.name == defaultName) {
            info.flags |= AudioDeviceInfo::DEFAULT;
            // An init with -1 opened the default, so the entry matching the default name is marked
            // INIT too.
            bOpen = bOpen || (bInitialised && initialisedDevice == -1);
        }
    }
    if (bOpen)
        info.flags |= AudioDeviceInfo::INIT;
    return done(AudioError::OK);
}

bool OpenALAudioBackend::init(int number, int outputFrequency)
{
    if (bInitialised)
        return done(AudioError::ALREADY);
    std::vector<std::string> outputs = listOutputs();
    if (number < -1 || number > static_cast<int>(outputs.size()))
        return done(AudioError::DEVICE);
    // Number 0 opens nothing: the backend counts as initialised, but hasOutput stays false, so
    // loads and plays fail.
    if (number != 0) {
        if (outputFrequency < MIN_FREQUENCY || outputFrequency > MAX_FREQUENCY)
            return done(AudioError::ILLPARAM);
        auto d = std::make_unique<Device>();
        if (output == Output::LOOPBACK) {
            auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
                alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
            auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
                alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
            d->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
                alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
            // All three loopback entry points must exist and the device must open; any failure is
            // a DRIVER error.
            if (!openLoopback || !supported || !d->renderSamples || !(d->device = openLoopback(nullptr)))
                return done(AudioError::DRIVER);
            // The loopback always renders stereo float at the requested rate, matching the two
            // floats per frame that render writes.
            if (!supported(d->device, outputFrequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT))
                return done(AudioError::FORMAT);
            // HRTF is requested off for the loopback mix.
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT, ALC_FREQUENCY, outputFrequency, ALC_HRTF_SOFT,
                                         ALC_FALSE, 0};
            d->context = alcCreateContext(d->device, attributes);
        } else {
            d->device = alcOpenDevice(number == -1 ? nullptr : outputs[number - 1].c_str());
            if (!d->device)
                return done(AudioError::DRIVER);
            // Without a sound card OpenAL Soft may fall back to its silent output.
            const ALCchar* opened = alcGetString(d->device, ALC_ALL_DEVICES_SPECIFIER);
            // Treated as failure so the caller moves on instead of playing into the silent output.
            if (opened && std::strcmp(opened, SILENT_OUTPUT) == 0)
                return done(AudioError::DRIVER);
            const ALCint attributes[] = {ALC_FREQUENCY, outputFrequency, 0};
            d->context = alcCreateContext(d->device, attributes);
        }
        if (!d->context || !alcMakeContextCurrent(d->context))
            return done(AudioError::DRIVER);
        // No distance attenuation is applied to any source.
        alDistanceModel(AL_NONE);
        // device is set only after every step succeeded; on an early return d is destroyed and its
        // device closed.
        device = std::move(d);
    }
    bInitialised = true;
    initialisedDevice = number;
    frequency = outputFrequency;
    // Timing restarts with each init: the clock, the rendered frames and the first load window,
    // whose CPU start is read from the mixer threads only for real outputs.
    bOutputPaused = false;
    clockSeconds = 0.0;
    renderedFrames = 0;
    lastClockRead = std::chrono::steady_clock::now();
    loadWindowStart = wallSeconds();
    loadCpuStart = output == Output::DEVICES ? mixerCpuSeconds() : 0.0;
    return done(AudioError::OK);
}

void OpenALAudioBackend::free()
{
    // Voices and the pool are cleared, and the sample buffers deleted, while this context is
    // current; without an output the containers are only emptied.
    if (hasOutput()) {
        voices.clear();
        pool.clear();
        for (auto& [handle, sample] : samples) {
            ALuint buffer = sample.buffer;
            alDeleteBuffers(1, &buffer);
        }
    }
    voices.clear();
    samples.clear();
    device.reset();
    bInitialised = false;
    lastError = AudioError::OK;
}

bool OpenALAudioBackend::getInfo(AudioOutputInfo& info)
{
    if (!bInitialised)
        return done(AudioError::INIT);
    info = AudioOutputInfo();
    // With device 0 the call succeeds but reports an empty info.
    if (!hasOutput())
        return done(AudioError::OK);
    using I = AudioOutputInfo;
    info.flags = I::CAPS_CONTINUOUSRATE | I::CAPS_EMULDRIVER | I::CAPS_SECONDARYMONO | I::CAPS_SECONDARYSTEREO |
                 I::CAPS_SECONDARY8BIT | I::CAPS_SECONDARY16BIT;
    ALCint mono = 0, stereo = 0, refresh = 0;
    alcGetIntegerv(device->device, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(device->device, ALC_STEREO_SOURCES, 1, &stereo);
    alcGetIntegerv(device->device, ALC_REFRESH, 1, &refresh);
    // freesam counts all sources the device allows, free3d only the mono ones.
    info.freesam = static_cast<uint32_t>(mono + stereo);
    info.free3d = static_cast<uint32_t>(mono);
    info.minrate = MIN_FREQUENCY;
    info.maxrate = MAX_FREQUENCY;
    // Update period in ms from the mixing refresh rate, e.g. 50 per second gives 20 ms; a rate of
    // zero gives 0.
    info.minbuf = refresh > 0 ? static_cast<uint32_t>(1000 / refresh) : 0;
    info.latency = info.minbuf;
    info.speakers = 2;
    return done(AudioError::OK);
}

double OpenALAudioBackend::outputTime()
{
    // Loopback time is the audio rendered while not paused, e.g. 88200 frames at 44100 Hz is 2.0
    // s.
    if (output == Output::LOOPBACK)
        return frequency > 0 ? static_cast<double>(renderedFrames) / frequency : 0.0;
    auto now = std::chrono::steady_clock::now();
    // Paused time is skipped: lastClockRead still moves on, so the gap is never added later.
    if (!bOutputPaused)
        clockSeconds += std::chrono::duration<double>(now - lastClockRead).count();
    lastClockRead = now;
    return clockSeconds;
}

bool OpenALAudioBackend::start()
{
    if (!bInitialised)
        return done(AudioError::INIT);
    if (bOutputPaused && hasOutput()) {
        // The clock is read while still paused, so the paused interval is dropped before it runs
        // again.
        outputTime();
        bOutputPaused = false;
        for (auto& [handle, voice] : voices)
            voice->resumeOutput();
    }
    bOutputPaused = false;
    return done(AudioError::OK);
}

bool OpenALAudioBackend::stop()
{
    if (!bInitialised)
        return done(AudioError::INIT);
    if (hasOutput())
        for (auto& [handle, voice] : voices)
            voice->stop();
    // Time up to the stop is counted before the clock halts.
    outputTime();
    // Output stays paused until start, and channelPlay refuses to play until then.
    bOutputPaused = true;
    return done(AudioError::OK);
}

bool OpenALAudioBackend::pause()
{
    if (!bInitialised)
        return done(AudioError::INIT);
    if (!bOutputPaused && hasOutput()) {
        // Time up to the pause is counted before the clock halts.
        outputTime();
        for (auto& [handle, voice] : voices)
            voice->pauseOutput();
    }
    bOutputPaused = true;
    return done(AudioError::OK);
}

void OpenALAudioBackend::update(int updateLengthMs)
{
    if (!hasOutput())
        return;
    double now = outputTime();
    // While paused, voices are not advanced, but load is still measured.
    if (!bOutputPaused)
        for (auto& [handle, voice] : voices)
            voice->update(now, updateLengthMs);
    measureLoad();
}

void OpenALAudioBackend::measureLoad()
{
    double wall = wallSeconds();
    // Load is recomputed at most once a second; in between cpuLoad returns the last value.
    if (wall - loadWindowStart < 1.0)
        return;
    if (output == Output::LOOPBACK) {
        // Loopback load is render CPU time over rendered audio time, e.g. 0.02 s of CPU for 1.0 s
        // of audio is 2%.
        load = renderAudioSeconds > 0.0 ? renderCpuSeconds / renderAudioSeconds * 100.0 : 0.0;
        renderCpuSeconds = renderAudioSeconds = 0.0;
    } else {
        double cpu = mixerCpuSeconds();
        // Real outputs: mixer CPU seconds over wall seconds, e.g. 0.05 s over 1.0 s is 5%.
        load = (cpu - loadCpuStart) / (wall - loadWindowStart) * 100.0;
        loadCpuStart = cpu;
    }
    loadWindowStart = wall;
}

double OpenALAudioBackend::cpuLoad() const { return load; }

bool OpenALAudioBackend::render(float* out, int frames)
{
    if (output != Output::LOOPBACK || !hasOutput() || frames < 0) {
        // On failure the caller still gets silence, two zero floats per frame; a negative count
        // writes nothing.
        if (frames > 0)
            std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
        return done(AudioError::INIT);
    }
    double cpu = threadCpuSeconds();
    device->renderSamples(device->device, out, frames);
    renderCpuSeconds += threadCpuSeconds() - cpu;
    renderAudioSeconds += static_cast<double>(frames) / frequency;
    // Rendering while paused does not advance outputTime.
    if (!bOutputPaused)
        renderedFrames += frames;
    return done(AudioError::OK);
}

float OpenALAudioBackend::globalGain(const AudioVoice& voice) const
{
    AudioVolume kind = voice.isStream() ? AudioVolume::STREAM : AudioVolume::SAMPLE;
    // Streams use the stream volume and samples the sample volume, e.g. 5000 gives a gain of 0.5.
    return volumes[static_cast<int>(kind)] / 10000.0f;
}

bool OpenALAudioBackend::setGlobalVolume(AudioVolume which, int volume)
{
    if (volume < 0 || volume > 10000)
        return done(AudioError::ILLPARAM);
    volumes[static_cast<int>(which)] = volume;
    // Each existing voice gets its gain again, so the change reaches channels already playing.
    if (hasOutput())
        for (auto& [handle, voice] : voices)
            voice->setGlobalGain(globalGain(*voice));
    return done(AudioError::OK);
}

int OpenALAudioBackend::getGlobalVolume(AudioVolume which) const { return volumes[static_cast<int>(which)]; }

OpenALAudioBackend::Sample* OpenALAudioBackend::findSample(AudioHandle handle)
{
    auto it = samples.find(handle);
    return it == samples.end() ? nullptr : &it->second;
}

AudioVoice* OpenALAudioBackend::findVoice(AudioHandle handle)
{
    auto it = voices.find(handle);
    return it == voices.end() ? nullptr : it->second.get();
}

void OpenALAudioBackend::deleteVoice(AudioHandle handle) { voices.erase(handle); }

// Samples are decoded whole into one output buffer. Nothing is loaded on the
// no-sound device.
AudioHandle OpenALAudioBackend::sampleLoad(const void* data, size_t size, int maxPlaybacks, uint32_t flags)
{
    if (!hasOutput())
        return done(AudioError::INIT), 0;
    if (!data || maxPlaybacks < 1 || maxPlaybacks > MAX_PLAYBACKS)
        return done(AudioError::ILLPARAM), 0;
    int error = AudioError::OK;
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(data, size, error);
    if (!decoder)
        return done(error), 0;
    std::vector<int16_t> pcm;
    const int CHUNK = 16384;
    for (;;) {
        // Frames held so far; the limit is checked before each chunk, so decoding ends with MEM
        // once more than MAX_SAMPLE_FRAMES are held.
        size_t have = pcm.size() / decoder->channels;
        if (have > MAX_SAMPLE_FRAMES)
            return done(AudioError::MEM), 0;
        // Room for one more chunk, trimmed back on the next line to the frames actually read.
        pcm.resize((have + CHUNK) * decoder->channels);
        int got = decoder->read(pcm.data() + have * decoder->channels, CHUNK);
        pcm.resize((have + std::max(got, 0)) * decoder->channels);
        // A decode error before any frame rejects the file; a later error keeps the frames decoded
        // so far.
        if (got < 0 && have == 0)
            return done(AudioError::FILEFORM), 0;
        if (got <= 0)
            break;
    }
    // Data that decodes to no frames at all is refused too.
    if (pcm.empty())
        return done(AudioError::FILEFORM), 0;
    ALuint buffer = 0;
    // Clears any older AL error so the checks below see only these calls.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return done(AudioError::MEM), 0;
    ALsizei bytes = static_cast<ALsizei>(pcm.size() * sizeof(int16_t));
    alBufferData(buffer, decoder->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(), bytes,
                 decoder->rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return done(AudioError::MEM), 0;
    }
    AudioHandle handle = nextHandle++;
    Sample& sample = samples[handle];
    sample.buffer = buffer;
    sample.info.rate = decoder->rate;
    // Only the LOOP flag is kept from the caller's flags.
    sample.info.flags = flags & AudioFlags::LOOP;
    // Length is in bytes of 16-bit PCM, e.g. 1000 stereo frames give 4000.
    sample.info.length = static_cast<uint32_t>(bytes);
    sample.info.maxPlaybacks = maxPlaybacks;
    sample.info.bits = decoder->bits;
    sample.info.channels = decoder->channels;
    // Each slot holds the handle of the channel using it; 0 until a channel is assigned.
    sample.slots.assign(static_cast<size_t>(maxPlaybacks), 0);
    done(AudioError::OK);
    return handle;
}

bool OpenALAudioBackend::sampleGetInfo(AudioHandle handle, AudioSampleInfo& info)
{
    Sample* sample = findSample(handle);
    if (!sample)
        return done(AudioError::HANDLE);
    info = sample->info;
    return done(AudioError::OK);
}

bool OpenALAudioBackend::sampleFree(AudioHandle handle)
{
    Sample* sample = findSample(handle);
    if (!sample || !hasOutput())
        return done(AudioError::HANDLE);
    // The sample's channels are deleted with it.
    for (AudioHandle channel : sample->slots)
        deleteVoice(channel);
    ALuint buffer = sample->buffer;
    alDeleteBuffers(1, &buffer);
    samples.erase(handle);
    return done(AudioError::OK);
}

// A free playback slot of the sample, else the one whose playback started
// longest ago; the channel that held the slot is gone with its handle.
AudioHandle OpenALAudioBackend::sampleGetChannel(AudioHandle handle)
{
    Sample* sample = findSample(handle);
    if (!sample || !hasOutput())
        return done(AudioError::HANDLE), 0;
    size_t chosen = sample->slots.size();
    // Takes the first slot with no voice or with an idle one.
    for (size_t i = 0; i < sample->slots.size() && chosen == sample->slots.size(); ++i) {
        AudioVoice* v = findVoice(sample->slots[i]);
        if (!v || !v->isBusy(bOutputPaused))
            chosen = i;
    }
    // Every slot is busy and so holds a live voice; the one with the lowest startSerial, the
    // earliest play, is taken.
    if (chosen == sample->slots.size()) {
        chosen = 0;
        for (size_t i = 1; i < sample->slots.size(); ++i)
            if (findVoice(sample->slots[i])->startSerial < findVoice(sample->slots[chosen])->startSerial)
                chosen = i;
    }
    // The slot's old channel is deleted, so its handle stops working.
    deleteVoice(sample->slots[chosen]);
    const AudioSampleInfo& info = sample->info;
    auto voice = std::make_unique<AudioVoice>(pool, sample->buffer, info.rate, info.channels,
                                              (info.flags & AudioFlags::LOOP) != 0);
    voice->setGlobalGain(globalGain(*voice));
    AudioHandle channel = nextHandle++;
    voices[channel] = std::move(voice);
    sample->slots[chosen] = channel;
    done(AudioError::OK);
    return channel;
}

AudioHandle OpenALAudioBackend::streamCreate(const void* data, size_t size, uint32_t flags)
{
    if (!hasOutput())
        return done(AudioError::INIT), 0;
    if (!data)
        return done(AudioError::ILLPARAM), 0;
    int error = AudioError::OK;
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(data, size, error);
    if (!decoder)
        return done(error), 0;
    auto voice = std::make_unique<AudioVoice>(pool, std::move(decoder), (flags & AudioFlags::LOOP) != 0);
    // A voice that could not set itself up is dropped with MEM.
    if (!voice->bOk)
        return done(AudioError::MEM), 0;
    voice->setGlobalGain(globalGain(*voice));
    AudioHandle handle = nextHandle++;
    voices[handle] = std::move(voice);
    done(AudioError::OK);
    return handle;
}

bool OpenALAudioBackend::streamFree(AudioHandle handle)
{
    AudioVoice* voice = findVoice(handle);
    // Only stream handles are freed here; a sample channel returns HANDLE.
    if (!voice || !voice->isStream() || !hasOutput())
        return done(AudioError::HANDLE);
    deleteVoice(handle);
    return done(AudioError::OK);
}

bool OpenALAudioBackend::channelPlay(AudioHandle handle, bool bRestart)
{
    AudioVoice* voice = findVoice(handle);
    if (!voice || !hasOutput())
        return done(AudioError::HANDLE);
    // No channel starts while output is stopped or paused.
    if (bOutputPaused)
        return done(AudioError::START);
    // Each play takes a new serial, which sampleGetChannel compares to find the earliest playback.
    return done(voice->play(bRestart, nextSerial++));
}

bool OpenALAudioBackend::channelStop(AudioHandle handle)
{
    AudioVoice* voice = findVoice(handle);
    if (!voice || !hasOutput())
        return done(AudioError::HANDLE);
    voice->stop();
    return done(AudioError::OK);
}

AudioChannelState OpenALAudioBackend::channelIsActive(AudioHandle handle)
{
    AudioVoice* voice = findVoice(handle);
    if (!voice || !hasOutput()) {
        done(AudioError::HANDLE);
        return AudioChannelState::STOPPED;
    }
    done(AudioError::OK);
    return voice->state(bOutputPaused);
}

namespace {
// The value an attribute takes, or NaN when it is out of range. A volume slide
// may aim below 0 to stop the channel at its end.
float checkedValue(AudioAttribute attribute, float value, bool bSlide)
{
    // NaN passes through, and the caller rejects it.
    if (std::isnan(value))
        return value;
    switch (attribute) {
    case AudioAttribute::FREQUENCY:
        // Frequencies from 0 to MAX_CHANNEL_FREQUENCY are accepted; anything else is rejected.
        return value >= 0.0f && value <= MAX_CHANNEL_FREQUENCY ? value : NAN;
    case AudioAttribute::VOLUME:
        // E.g. a slide to -0.5 becomes -1, a set to -0.5 becomes 0, and 1.5 becomes 1 either way.
        return bSlide && value < 0.0f ? -1.0f : std::clamp(value, 0.0f, 1.0f);
    case AudioAttribute::PAN:
        return std::clamp(value, -1.0f, 1.0f);
    }
    // An attribute outside the three cases is rejected.
    return NAN;
}
}

bool OpenALAudioBackend::channelSetAttribute(AudioHandle handle, AudioAttribute attribute, float value)
{
    AudioVoice* voice = findVoice(handle);
    if (!voice || !hasOutput())
        return done(AudioError::HANDLE);
    value = checkedValue(attribute, value, false);
    if (std::isnan(value))
        return done(AudioError::ILLPARAM);
    voice->set(attribute, value);
    return done(AudioError::OK);
}

bool OpenALAudioBackend::channelGetAttribute(AudioHandle handle, AudioAttribute attribute, float& value)
{
    AudioVoice* voice = findVoice(handle);
    // Reading needs only the handle, not an open output.
    if (!voice)
        return done(AudioError::HANDLE);
    value = voice->get(attribute);
    return done(AudioError::OK);
}

bool OpenALAudioBackend::channelSlideAttribute(AudioHandle handle, AudioAttribute attribute, float value,
                                               int milliseconds)
{
    AudioVoice* voice = findVoice(handle);
    if (!voice || !hasOutput())
        return done(AudioError::HANDLE);
    value = checkedValue(attribute, value, true);
    // Out-of-range values and negative durations fail without touching the voice.
    if (std::isnan(value) || milliseconds < 0)
        return done(AudioError::ILLPARAM);
    // The slide is timed on the output clock in seconds, e.g. 250 ms becomes 0.25 s from the
    // current outputTime.
    voice->slide(attribute, value, milliseconds / 1000.0, outputTime());
    return done(AudioError::OK);
}
