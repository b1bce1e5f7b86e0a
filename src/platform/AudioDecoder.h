#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

// Decodes a sound file held in memory into interleaved signed 16-bit frames.
// The memory stays the caller's and must outlive the decoder.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    // Up to `frames` frames into out; 0 at the end of the data, -1 when the data
    // is damaged beyond reading.
    virtual int read(int16_t* out, int frames) = 0;
    virtual bool rewind() = 0;

    // The decoder for the data's signature (RIFF WAVE or Ogg Vorbis), or nullptr
    // with error set to an AudioError code.
    static std::unique_ptr<AudioDecoder> open(const void* data, size_t size, int& error);

    int rate = 0;
    int channels = 0;
    int bits = 16; // resolution of the source data
};
