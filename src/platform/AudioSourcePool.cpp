/*
 * Recycles OpenAL sources: acquire reuses an idle one or generates a new one, release stops and
 * empties one for reuse, and clear deletes every source the pool has made.
 */
#include "platform/AudioSourcePool.h"
#include <AL/al.h>
#include <AL/alext.h>

AudioSourcePool::~AudioSourcePool() { clear(); }

unsigned AudioSourcePool::acquire()
{
    ALuint source = 0;
    if (!idle.empty()) {
        source = idle.back();
        idle.pop_back();
    } else {
        // Clears any earlier error, so the check after generation sees only this call; a failure
        // returns 0 and records nothing.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR)
            return 0;
        all.push_back(source);
    }
    // Screen-relative and without distance attenuation: the position only pans.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_FALSE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, -1.0f);
    return source;
}

void AudioSourcePool::release(unsigned source)
{
    if (!source)
        return;
    alSourceStop(source);
    // Unbinding the buffer also drops any stream queue, so the next owner starts with an empty
    // source.
    alSourcei(source, AL_BUFFER, 0);
    idle.push_back(source);
}

void AudioSourcePool::clear()
{
    for (ALuint source : all) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
    }
    if (!all.empty())
        alDeleteSources(static_cast<ALsizei>(all.size()), all.data());
    all.clear();
    idle.clear();
}
