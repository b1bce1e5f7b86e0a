#pragma once
#include "AudioClip.h"
#include <cstdint>
#include <vector>

// Encodes a clip as an Ogg Vorbis stream with libvorbisenc. The stream
// serial number is given, so the same clip always gives the same bytes.
class OggVorbisWriter {
public:
    static std::vector<uint8_t> encode(const AudioClip& clip, uint32_t serial, float quality);
};
