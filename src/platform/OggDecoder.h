#pragma once
#include "platform/AudioDecoder.h"
#include <vorbis/vorbisfile.h>

// Ogg Vorbis through libvorbisfile, read from memory. A chained file whose
// later links change the rate or channel count ends where they change.
class OggDecoder : public AudioDecoder {
public:
    static std::unique_ptr<OggDecoder> open(const uint8_t* data, size_t size, int& error);
    ~OggDecoder() override;
    int read(int16_t* out, int frames) override;
    bool rewind() override;

private:
    OggDecoder() = default;
    static size_t readBytes(void* out, size_t size, size_t count, void* source);
    static int seekBytes(void* source, ogg_int64_t offset, int whence);
    static long tellBytes(void* source);

    OggVorbis_File file{};
    bool bOpen = false;
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t position = 0;
};
