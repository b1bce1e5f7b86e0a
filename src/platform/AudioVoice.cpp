/*
 * Drives one OpenAL source for a channel: a sample voice binds a ready buffer, while a stream
 * voice decodes chunks into five rotating buffers and queues them. The source is borrowed from the
 * pool in attach and handed back in detach. All per-channel state (attribute values, slides,
 * resume offset, end flag) therefore lives in the voice, and apply pushes it to each new source.
 * play, state and update pass through noticeEnd, which spots a playback that finished on its own
 * and gives its source back. update must run every frame to step slides and keep a stream's queue
 * fed.
 */
#include "platform/AudioVoice.h"
#include "platform/AudioSourcePool.h"
#include <AL/al.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>

namespace {
constexpr float HALF_PI = 1.57079632679f;
constexpr float STEREO_HALF_ANGLE = 0.52359877560f; // each side of a stereo pair sits 30 degrees out

// Decoders hand out 16-bit frames, so only the channel count picks the format; any count other
// than 2 is sent as mono.
ALenum formatOf(int channels) { return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }
}

AudioVoice::AudioVoice(AudioSourcePool& p, unsigned buffer, int r, int c, bool loop)
    : pool(p), sampleBuffer(buffer), rate(r), channels(c), bLoop(loop)
{
    // The default frequency is the source rate, so pitch starts at 1; a 22050 Hz sample gets
    // 22050.
    values[index(AudioAttribute::FREQUENCY)] = static_cast<float>(rate);
}

AudioVoice::AudioVoice(AudioSourcePool& p, std::unique_ptr<AudioDecoder> d, bool loop)
    : pool(p), rate(d->rate), channels(d->channels), bLoop(loop), decoder(std::move(d))
{
    values[index(AudioAttribute::FREQUENCY)] = static_cast<float>(rate);
    streamBuffers.resize(STREAM_BUFFERS);
    alGetError();
    alGenBuffers(STREAM_BUFFERS, streamBuffers.data());
    // On failure the stream keeps no buffers and bOk reports it; freeBuffers then copies the empty
    // list.
    if (alGetError() != AL_NO_ERROR) {
        streamBuffers.clear();
        bOk = false;
    }
    // Every buffer starts free; refill moves buffers into the queue as it fills them.
    freeBuffers = streamBuffers;
}

AudioVoice::~AudioVoice()
{
    detach();
    // Buffers are deleted only after detach has stopped and unbound the source, because OpenAL
    // cannot delete a buffer still queued on a source.
    if (!streamBuffers.empty())
        alDeleteBuffers(static_cast<ALsizei>(streamBuffers.size()), streamBuffers.data());
}

bool AudioVoice::attach()
{
    // A voice that already holds a source keeps it and its settings.
    if (source)
        return true;
    source = pool.acquire();
    if (!source)
        return false;
    // A stream gets no buffer here; play queues its chunks right after attach.
    if (!isStream()) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(sampleBuffer));
        alSourcei(source, AL_LOOPING, bLoop ? AL_TRUE : AL_FALSE);
    }
    // A source from the pool comes with plain defaults, so every stored attribute is pushed to it.
    for (int i = 0; i < ATTRIBUTES; ++i)
        apply(static_cast<AudioAttribute>(i));
    return true;
}

void AudioVoice::detach()
{
    if (!source)
        return;
    alSourceStop(source);
    if (isStream())
        unqueueAll();
    // After this the voice plays nothing until attach gets another source; its values and slides
    // are kept.
    pool.release(source);
    source = 0;
}

int AudioVoice::play(bool bRestart, uint64_t serial)
{
    // A playback that ended on its own is noticed first, so that bEnded and a cleared bPlaying
    // steer the rewind below.
    noticeEnd();
    // A restart, or a play after the end, goes back to the start; a plain play after stop resumes
    // at sampleOffset.
    if (bRestart || bEnded) {
        if (isStream())
            rewindStream();
        sampleOffset = 0;
        if (source && !isStream())
            alSourceRewind(source);
    }
    // Without restart, a voice that is already playing is left as it is.
    if (bPlaying && !bRestart && source)
        return AudioError::OK;
    // NOCHAN when the pool cannot provide another source.
    if (!attach())
        return AudioError::NOCHAN;
    if (isStream()) {
        refill();
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (queued == 0) { // nothing to play at all
            detach();
            bPlaying = false;
            return AudioError::OK;
        }
    } else if (sampleOffset > 0) {
        // Resumes a sample where stop left it.
        alSourcei(source, AL_SAMPLE_OFFSET, sampleOffset);
    }
    alSourcePlay(source);
    bPlaying = true;
    startSerial = serial;
    return AudioError::OK;
}

void AudioVoice::stop()
{
    // Pending slides are dropped, so a fade does not carry on after a later play.
    for (Slide& s : slides)
        s.bActive = false;
    if (source && !isStream() && bPlaying) {
        ALint offset = 0;
        alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
        ALint st = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &st);
        // A sample that had already finished reads as stopped and resumes from 0 rather than from
        // its last offset.
        sampleOffset = st == AL_STOPPED ? 0 : offset;
    }
    detach();
    bPlaying = false;
}

AudioChannelState AudioVoice::state(bool bOutputPaused)
{
    noticeEnd();
    if (!bPlaying)
        return AudioChannelState::STOPPED;
    // While the output is paused, every playing voice reports PAUSED without asking its source.
    if (bOutputPaused)
        return AudioChannelState::PAUSED;
    ALint st = AL_STOPPED;
    if (source)
        alGetSourcei(source, AL_SOURCE_STATE, &st);
    // A playing voice whose source is missing or not in AL_PLAYING counts as STALLED, such as a
    // stream waiting for its queue to refill.
    return st == AL_PLAYING ? AudioChannelState::PLAYING : AudioChannelState::STALLED;
}

void AudioVoice::set(AudioAttribute attribute, float value)
{
    // Setting a value directly cancels any slide on that attribute.
    slides[index(attribute)].bActive = false;
    values[index(attribute)] = value;
    apply(attribute);
}

void AudioVoice::slide(AudioAttribute attribute, float target, double seconds, double now)
{
    Slide& s = slides[index(attribute)];
    s.bActive = true;
    // The slide starts from the current value, which may itself be partway through a slide because
    // stepSlides writes values.
    s.from = values[index(attribute)];
    s.to = target;
    s.start = now;
    s.duration = seconds;
}

void AudioVoice::setGlobalGain(float gain)
{
    // globalGain scales the volume only when applied, so the stored volume stays unchanged.
    globalGain = gain;
    apply(AudioAttribute::VOLUME);
}

void AudioVoice::apply(AudioAttribute attribute)
{
    if (!source)
        return;
    float v = values[index(attribute)];
    switch (attribute) {
    case AudioAttribute::FREQUENCY:
        // Pitch is the wanted frequency over the source rate: 44100 Hz on a 22050 Hz sample gives
        // pitch 2.
        alSourcef(source, AL_PITCH, v / static_cast<float>(rate));
        // Volume is re-applied because a frequency of 0 forces silence and leaving 0 has to lift
        // it.
        apply(AudioAttribute::VOLUME);
        break;
    case AudioAttribute::VOLUME:
        // At 0 Hz the playback stands still; it is held silent rather than
        // left sounding as a constant offset.
        if (values[index(AudioAttribute::FREQUENCY)] <= 0.0f)
            v = 0.0f;
        alSourcef(source, AL_GAIN, v * globalGain);
        break;
    case AudioAttribute::PAN:
        if (channels == 1) {
            // Mono pans by direction: -1 hard left, 0 ahead, 1 hard right.
            float angle = v * HALF_PI;
            // For example, pan 0.5 gives angle pi/4 and position (0.71, 0, -0.71), ahead and to
            // the right.
            alSource3f(source, AL_POSITION, std::sin(angle), 0.0f, -std::cos(angle));
        } else if (v == 0.0f) {
            // At centre the stereo channels go straight to their speakers, with no spatial
            // placement.
            alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        } else {
            // Stereo pans as a balance: both sides move together towards one edge.
            float edge = v < 0.0f ? HALF_PI : -HALF_PI;
            float t = std::fabs(v);
            // Both angles move linearly from their defaults towards the edge: pan 1 puts both at
            // -pi/2, and pan 0.5 gives -pi/6 and -pi/3.
            float angles[2] = {STEREO_HALF_ANGLE + (edge - STEREO_HALF_ANGLE) * t,
                               -STEREO_HALF_ANGLE + (edge + STEREO_HALF_ANGLE) * t};
            // Direct channels are turned off again, since pan 0 turns them on.
            alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_FALSE);
            alSourcefv(source, AL_STEREO_ANGLES, angles);
        }
        break;
    }
}

void AudioVoice::stepSlides(double now)
{
    for (int i = 0; i < ATTRIBUTES; ++i) {
        AudioAttribute a = static_cast<AudioAttribute>(i);
        Slide& s = slides[i];
        if (!s.bActive)
            continue;
        // A zero duration finishes at once; a 2 s slide that is 0.5 s in has progress 0.25.
        double progress = s.duration > 0.0 ? (now - s.start) / s.duration : 1.0;
        bool bDone = progress >= 1.0;
        // Volume targets are clamped at 0, so a slide towards a value below 0 fades to silence and
        // then stops the voice below.
        float end = a == AudioAttribute::VOLUME ? std::max(s.to, 0.0f) : s.to;
        values[i] = bDone ? end : s.from + (end - s.from) * static_cast<float>(progress);
        apply(a);
        if (!bDone)
            continue;
        s.bActive = false;
        // stop clears every slide, so the attributes after VOLUME in this loop are skipped.
        if (a == AudioAttribute::VOLUME && s.to < 0.0f)
            stop();
    }
}

void AudioVoice::update(double now, int ms)
{
    // Chunks last at least 10 ms; this length sets how much each buffer filled by queueChunk
    // holds.
    chunkMs = std::max(ms, 10);
    stepSlides(now);
    if (isStream() && bPlaying && source) {
        refill();
        // A stream that ran dry before its end stalled; it goes on with the
        // buffers just queued (the played ones were all taken back).
        ALint st = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &st);
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        if (st == AL_STOPPED && queued > 0)
            alSourcePlay(source);
    }
    noticeEnd();
}

void AudioVoice::pauseOutput()
{
    // Only the source is paused; bPlaying stays set, so state reports PAUSED and resumeOutput can
    // restart it.
    if (source && bPlaying)
        alSourcePause(source);
}

void AudioVoice::resumeOutput()
{
    if (source && bPlaying)
        alSourcePlay(source);
}

void AudioVoice::noticeEnd()
{
    if (!bPlaying || !source)
        return;
    ALint st = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &st);
    // A source that is still playing or paused has not ended.
    if (st != AL_STOPPED)
        return;
    if (isStream()) {
        // A stream that ran dry before its end only stalled; update goes on
        // with it. (A stopped voice counts every queued buffer as played.)
        if (!bEnded)
            return;
    }
    // A finished sample, or a stream whose data has all played, gives its source back and starts
    // from the beginning on its next play.
    detach();
    bPlaying = false;
    sampleOffset = 0;
}

void AudioVoice::rewindStream()
{
    if (source) {
        alSourceStop(source);
        unqueueAll();
    }
    decoder->rewind();
    // Clearing bEnded lets refill queue data again.
    bEnded = false;
}

// The voice must be stopped: that marks every queued buffer as played.
void AudioVoice::unqueueAll()
{
    // Setting the buffer to 0 drops the whole queue at once, so every buffer is free again.
    alSourcei(source, AL_BUFFER, 0);
    freeBuffers = streamBuffers;
}

// Takes back the buffers the output has played, fills them with the next
// stretch of the stream and queues them.
void AudioVoice::refill()
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // Played buffers come back first so they can be refilled in the same call.
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        freeBuffers.push_back(buffer);
    }
    // Stops once the data has run out or no buffer is left free.
    while (!bEnded && !freeBuffers.empty()) {
        // A false result means no frames were read, so the buffer stays in the free list.
        if (!queueChunk(freeBuffers.back()))
            break;
        freeBuffers.pop_back();
    }
}

bool AudioVoice::queueChunk(unsigned buffer)
{
    // Frames per chunk come from the rate and chunkMs, with a floor of 256: 44100 Hz at 100 ms
    // gives 4410 frames.
    int frames = std::max(rate * chunkMs / 1000, 256);
    pcm.resize(static_cast<size_t>(frames) * channels);
    int done = 0;
    // Set by a rewind and cleared by any read that yields frames, so two empty reads around one
    // rewind end the stream.
    bool bJustRewound = false;
    while (done < frames) {
        int got = decoder->read(pcm.data() + done * channels, frames - done);
        if (got > 0) {
            done += got;
            bJustRewound = false;
            continue;
        }
        // At the end (or damaged data): a looping stream goes round again,
        // unless it has nothing to give even from its beginning.
        if (!bLoop || bJustRewound || !decoder->rewind()) {
            bEnded = true;
            break;
        }
        bJustRewound = true;
    }
    // A chunk can be short at the end of the data; an empty one queues nothing.
    if (done == 0)
        return false;
    // The byte size is frames times channels times 2 bytes per 16-bit sample.
    alBufferData(buffer, formatOf(channels), pcm.data(), done * channels * 2, rate);
    ALuint b = buffer;
    alSourceQueueBuffers(source, 1, &b);
    return true;
}
