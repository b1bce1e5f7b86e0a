/*
 * Creates a backend stream that reads the bytes held in the file member. Both constructors fill
 * file before calling create, and the destructor frees the stream before that data goes away. When
 * audio is muted nothing is created and pStream stays 0. Destruction clears the audio service's
 * current-music pointer if it is this stream, then stops and frees the stream.
 */
#include "render/SoundStream.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "render/QelAudio.h"
#include "render/SoundChannel.h"

SoundStream::SoundStream(const std::string& fileName, bool bLoop) : file(fileName) { create(fileName, bLoop); }

SoundStream::SoundStream(const std::string& name, std::vector<uint8_t> data, bool bLoop) : file("")
{
    // The size is read before the move on the next line takes the vector's contents.
    file.size = static_cast<int32_t>(data.size());
    file.data = std::move(data);
    create(name, bLoop);
}

void SoundStream::create(const std::string& name, bool bLoop)
{
    QelAudio& audio = *qel->pQelAudio;
    if (audio.bMute)
        return;
    qelLog("SoundStream::SoundStream", "Creating stream for '%s'.", name.c_str());
    // The LOOP flag is passed only when bLoop is set; otherwise the flags are 0.
    pStream = audio.backend.streamCreate(file.bytes(), file.data.size(), bLoop ? AudioFlags::LOOP : 0);
    // On failure pStream stays 0 and the failure is reported through the audio service.
    if (!pStream)
        audio.failedCall("pStream=BASS_StreamCreateFile( true, f.pData, 0, f.size, bassFlags)",
                         "SoundStream::SoundStream");
}

SoundStream::~SoundStream()
{
    // The destructor can run after the audio service is gone; it then touches neither the service
    // nor the backend.
    if (!qel || !qel->pQelAudio)
        return;
    QelAudio& audio = *qel->pQelAudio;
    // The audio service must not go on pointing at a stream that is gone.
    if (audio.pCurrentMusic == this)
        audio.pCurrentMusic = nullptr;
    if (pStream) {
        audio.backend.channelStop(pStream);
        audio.backend.streamFree(pStream);
    }
}

void SoundStream::setVolume(float volume, double seconds) { SoundChannel::applyVolume(pStream, volume, seconds); }

void SoundStream::playIfInactive()
{
    AudioBackend& output = qel->pQelAudio->backend;
    if (output.channelIsActive(pStream) == AudioChannelState::PLAYING)
        return;
    // Volume is reset before playing because an earlier slide toward 0 would leave a restarted
    // stream silent.
    output.channelSetAttribute(pStream, AudioAttribute::VOLUME, 1.0f);
    output.channelPlay(pStream, true);
}
