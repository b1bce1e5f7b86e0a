#pragma once
#include "platform/AudioBackend.h"
#include "platform/AudioDecoder.h"
#include <cstdint>
#include <memory>
#include <vector>

class AudioSourcePool;

// One channel of the output: a playback of a loaded sample, or a stream decoded
// while it plays through a queue of buffers. It holds its frequency, volume and
// pan with their slides, and borrows an output voice only while it plays.
// Times are the output's clock in seconds, which stands still while paused.
class AudioVoice {
public:
    // A playback of a sample held in an output buffer.
    AudioVoice(AudioSourcePool& pool, unsigned buffer, int rate, int channels, bool bLoop);
    // A stream; its buffers are made here, and bOk tells whether that worked.
    AudioVoice(AudioSourcePool& pool, std::unique_ptr<AudioDecoder> decoder, bool bLoop);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool isStream() const { return decoder != nullptr; }
    // An AudioError code; starts from the beginning with bRestart or after the end.
    int play(bool bRestart, uint64_t serial);
    void stop();
    AudioChannelState state(bool bOutputPaused);
    bool isBusy(bool bOutputPaused) { return state(bOutputPaused) != AudioChannelState::STOPPED; }

    float get(AudioAttribute attribute) const { return values[index(attribute)]; }
    void set(AudioAttribute attribute, float value);
    void slide(AudioAttribute attribute, float target, double seconds, double now);
    void setGlobalGain(float gain);

    // Steps the slides and keeps a stream's queue filled with buffers of
    // chunkMs each; notices channels that have played to their end.
    void update(double now, int chunkMs);
    void pauseOutput();
    void resumeOutput();

    uint64_t startSerial = 0; // order of the latest start, for taking over the oldest
    bool bOk = true;

private:
    struct Slide {
        bool bActive = false;
        float from = 0.0f;
        float to = 0.0f;
        double start = 0.0;
        double duration = 0.0;
    };
    static constexpr int STREAM_BUFFERS = 5;
    static constexpr int ATTRIBUTES = 3;

    static int index(AudioAttribute a) { return static_cast<int>(a); }
    bool attach();
    void detach();
    void apply(AudioAttribute attribute);
    void stepSlides(double now);
    void rewindStream();
    void unqueueAll();
    void refill();
    bool queueChunk(unsigned buffer);
    void noticeEnd();

    AudioSourcePool& pool;
    unsigned source = 0;
    unsigned sampleBuffer = 0;
    int rate = 0;
    int channels = 0;
    bool bLoop = false;
    bool bPlaying = false;
    bool bEnded = false;   // a stream whose data has all been queued (not looping)
    int sampleOffset = 0;  // where a stopped sample resumes, in frames
    float values[ATTRIBUTES] = {0.0f, 1.0f, 0.0f};
    float globalGain = 1.0f;
    Slide slides[ATTRIBUTES];

    std::unique_ptr<AudioDecoder> decoder;
    std::vector<unsigned> streamBuffers;
    std::vector<unsigned> freeBuffers;
    std::vector<int16_t> pcm;
    int chunkMs = 100;
};
