/*
 * Decodes Ogg Vorbis held in memory. open hands libvorbisfile three callbacks that read, seek and
 * tell within the caller's buffer, then accepts only a first link that is mono or stereo at 1000
 * to 384000 Hz. read fills 16-bit interleaved frames until the request is met, the data ends, or a
 * link with another format begins. The buffer is not copied, so it must outlive the decoder.
 */
#include "platform/OggDecoder.h"
#include "platform/AudioBackend.h"
#include <cstdio>
#include <cstring>

std::unique_ptr<OggDecoder> OggDecoder::open(const uint8_t* data, size_t size, int& error)
{
    auto decoder = std::unique_ptr<OggDecoder>(new OggDecoder);
    decoder->bytes = data;
    decoder->size = size;
    // The close callback is null because the buffer belongs to the caller.
    ov_callbacks callbacks = {&OggDecoder::readBytes, &OggDecoder::seekBytes, nullptr, &OggDecoder::tellBytes};
    // error is set before each step, so each early return carries the code of the step that
    // failed.
    error = AudioError::FILEFORM;
    if (ov_open_callbacks(decoder.get(), &decoder->file, nullptr, 0, callbacks) != 0)
        return nullptr;
    // From here on the destructor must call ov_clear, even when the format check below rejects the
    // file.
    decoder->bOpen = true;
    vorbis_info* info = ov_info(&decoder->file, -1);
    error = AudioError::FORMAT;
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate < 1000 || info->rate > 384000)
        return nullptr;
    decoder->rate = static_cast<int>(info->rate);
    decoder->channels = info->channels;
    error = AudioError::OK;
    return decoder;
}

OggDecoder::~OggDecoder()
{
    if (bOpen)
        ov_clear(&file);
}

int OggDecoder::read(int16_t* out, int frames)
{
    int done = 0;
    while (done < frames) {
        int link = 0;
        // Bytes for the frames still missing, two per sample per channel; ov_read is asked for
        // little-endian, 16-bit, signed samples.
        int wanted = (frames - done) * channels * 2;
        long got = ov_read(&file, reinterpret_cast<char*>(out + done * channels), wanted, 0, 2, 1, &link);
        // A hole is a gap in the data; decoding goes on after it.
        if (got == OV_HOLE)
            continue;
        // An error after some frames ends the read with what was decoded; only an error before any
        // frame returns -1.
        if (got < 0)
            return done > 0 ? done : -1;
        if (got == 0)
            break;
        vorbis_info* info = ov_info(&file, link);
        if (!info || info->channels != channels || info->rate != rate)
            break;
        // E.g. 4096 bytes of stereo are 4096 / (2 * 2) = 1024 frames.
        done += static_cast<int>(got / (channels * 2));
    }
    return done;
}

bool OggDecoder::rewind() { return ov_raw_seek(&file, 0) == 0; }

size_t OggDecoder::readBytes(void* out, size_t size, size_t count, void* source)
{
    auto* self = static_cast<OggDecoder*>(source);
    if (size == 0)
        return 0;
    // Only whole items are handed over: with size 4 and 10 bytes left, 2 items (8 bytes) are
    // copied.
    size_t n = (self->size - self->position) / size;
    if (n > count)
        n = count;
    std::memcpy(out, self->bytes + self->position, n * size);
    self->position += n * size;
    return n;
}

int OggDecoder::seekBytes(void* source, ogg_int64_t offset, int whence)
{
    auto* self = static_cast<OggDecoder*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(self->position)
                                                                   : static_cast<ogg_int64_t>(self->size);
    ogg_int64_t target = base + offset;
    // Seeks before the start or past the end fail and leave position as it was; the end itself is
    // allowed.
    if (target < 0 || target > static_cast<ogg_int64_t>(self->size))
        return -1;
    self->position = static_cast<size_t>(target);
    return 0;
}

long OggDecoder::tellBytes(void* source) { return static_cast<long>(static_cast<OggDecoder*>(source)->position); }
