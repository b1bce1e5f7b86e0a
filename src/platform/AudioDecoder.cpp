/*
 * Picks a decoder from the data's leading signature bytes and reports the outcome as an AudioError
 * code through error.
 */
#include "platform/AudioDecoder.h"
#include "platform/AudioBackend.h"
#include "platform/OggDecoder.h"
#include "platform/WavDecoder.h"
#include <cstring>

std::unique_ptr<AudioDecoder> AudioDecoder::open(const void* data, size_t size, int& error)
{
    auto* bytes = static_cast<const uint8_t*>(data);
    std::unique_ptr<AudioDecoder> decoder;
    error = AudioError::FILEFORM;
    // The 12-byte minimum covers "RIFF" at offset 0 and "WAVE" at offset 8; shorter or unmatched
    // data keeps FILEFORM.
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
        decoder = WavDecoder::open(bytes, size, error);
    else if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0)
        decoder = OggDecoder::open(bytes, size, error);
    if (decoder)
        error = AudioError::OK;
    return decoder;
}
