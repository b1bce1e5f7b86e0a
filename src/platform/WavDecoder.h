#pragma once
#include "platform/AudioDecoder.h"

// Uncompressed PCM in a RIFF WAVE file: 8 or 16 bits, mono or stereo.
class WavDecoder : public AudioDecoder {
public:
    static std::unique_ptr<WavDecoder> open(const uint8_t* data, size_t size, int& error);
    int read(int16_t* out, int frames) override;
    bool rewind() override;

private:
    const uint8_t* pcm = nullptr;
    size_t totalFrames = 0;
    size_t position = 0;
};
