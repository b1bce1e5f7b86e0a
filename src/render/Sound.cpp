/*
 * Loads a sample through the audio backend, from a file or from memory, and plays it on a new
 * channel each time with a frequency factor drawn from the pitch range. Both constructors return
 * at once when audio is muted, leaving pSample at 0, which the destructor checks before it frees
 * the sample.
 */
#include "render/Sound.h"
#include "engine/ErrorManager.h"
#include "engine/LoadedFile.h"
#include "engine/Qel.h"
#include "engine/QelRandom.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "render/QelAudio.h"
#include "render/SoundChannel.h"

const RuntimeClassRecord Sound::classRecord = {"Sound", &QelBase::classRecord, nullptr};

const RuntimeClassRecord* Sound::getClass() const { return &classRecord; }

Sound* Sound::find(const std::string& name)
{
    // A missing engine or resource manager, an unknown name, or a resource of another class all
    // give null rather than a cast to the wrong type.
    QelBase* resource = qel && qel->pResourceManager ? qel->pResourceManager->find(name, false) : nullptr;
    return resource && resource->getClass()->isKindOf(&classRecord) ? static_cast<Sound*>(resource) : nullptr;
}

Sound::Sound(const std::string& fileName, bool bLoop, int maxPlaybacks)
{
    if (qel->pQelAudio->bMute)
        return;
    qelLog("Sound::Sound", "Loading sound file '%s'.", fileName.c_str());
    LoadedFile f(fileName);
    load(fileName, f.bytes(), static_cast<size_t>(f.size), bLoop, maxPlaybacks);
}

Sound::Sound(const std::string& name, const std::vector<uint8_t>& data, bool bLoop, int maxPlaybacks)
{
    if (qel->pQelAudio->bMute)
        return;
    qelLog("Sound::Sound", "Loading sound file '%s'.", name.c_str());
    load(name, data.data(), data.size(), bLoop, maxPlaybacks);
}

// The output keeps its own decoded copy, so the file's bytes may go afterwards.
void Sound::load(const std::string& name, const uint8_t* data, size_t size, bool bLoop, int maxPlaybacks)
{
    QelAudio& audio = *qel->pQelAudio;
    // bLoop becomes the backend's LOOP flag; without it no flags are passed.
    pSample = audio.backend.sampleLoad(data, size, maxPlaybacks, bLoop ? AudioFlags::LOOP : 0);
    if (!pSample)
        audio.failedCall("pSample=BASS_SampleLoad( true, f.pData, 0, f.size, maxPlaybacks, bassFlags| "
                         "BASS_SAMPLE_OVER_POS | BASS_SAMPLE_VAM )",
                         "Sound::Sound");
    if (!audio.backend.sampleGetInfo(pSample, info))
        audio.failedCall("BASS_SampleGetInfo(pSample,&info)", "Sound::Sound");
    // Any channel count other than 1 is logged as stereo.
    qelLog("Sound::Sound", "\t%d Hz, %s.", info.rate, info.channels == 1 ? "mono" : "stereo");
}

Sound::~Sound()
{
    if (pSample && qel && qel->pQelAudio)
        qel->pQelAudio->backend.sampleFree(pSample);
}

double Sound::now() { return qel->pTimeKeeper->getTime(); }

void Sound::play()
{
    float r = static_cast<float>(qelRand()) / 32768.0f;
    // With r 0.5, pitchLow -0.1 and pitchHigh 0.1, the factor is 1 - 0.1 + 0.2 x 0.5 = 1.0; with
    // both left at 0 it is always 1.
    playAtFrequency(1.0f + pitchLow + (pitchHigh - pitchLow) * r);
}

void Sound::playAtFrequency(float frequency)
{
    // Each play gets its own channel on this sample, with the frequency set before playback
    // starts.
    SoundChannel channel(this);
    channel.setFrequency(frequency, 0.0);
    channel.play();
}
