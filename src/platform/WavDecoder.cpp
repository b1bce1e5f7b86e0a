#include "platform/WavDecoder.h"
#include "platform/AudioBackend.h"
#include <cstring>

namespace {
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t le32(const uint8_t* p) { return le16(p) | static_cast<uint32_t>(le16(p + 2)) << 16; }
}

// RIFF WAVE, little endian:
//   0  "RIFF", 4 size, 8 "WAVE", then chunks: 4 id, 4 size, size bytes, one pad
//   byte when size is odd.
//   "fmt " (16 bytes at least): 0 format tag (1 = PCM), 2 channels, 4 rate,
//   8 bytes per second, 12 block align, 14 bits per sample; with the tag
//   0xFFFE (extensible, 40 bytes) the format is the first two bytes of the
//   sub-format at 24.
//   "data": the frames; a file cut short keeps the whole frames it has.
std::unique_ptr<WavDecoder> WavDecoder::open(const uint8_t* data, size_t size, int& error)
{
    error = AudioError::FILEFORM;
    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* pcm = nullptr;
    size_t pcmSize = 0;
    for (size_t at = 12; at + 8 <= size && !(fmt && pcm);) {
        size_t chunkSize = le32(data + at + 4);
        size_t available = size - (at + 8);
        if (std::memcmp(data + at, "fmt ", 4) == 0 && chunkSize >= 16 && chunkSize <= available) {
            fmt = data + at + 8;
            fmtSize = chunkSize;
        }
        if (std::memcmp(data + at, "data", 4) == 0) {
            pcm = data + at + 8;
            pcmSize = chunkSize < available ? chunkSize : available;
        }
        if (chunkSize > available)
            break;
        at += 8 + chunkSize + (chunkSize & 1);
    }
    if (!fmt || !pcm)
        return nullptr;
    int format = le16(fmt);
    if (format == 0xFFFE)
        format = fmtSize >= 40 ? le16(fmt + 24) : 0;
    int channels = le16(fmt + 2);
    uint32_t rate = le32(fmt + 4);
    int blockAlign = le16(fmt + 12);
    int bits = le16(fmt + 14);
    error = AudioError::FORMAT;
    if (format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate < 1000 || rate > 384000 ||
        blockAlign != channels * bits / 8)
        return nullptr;
    auto decoder = std::unique_ptr<WavDecoder>(new WavDecoder);
    decoder->rate = static_cast<int>(rate);
    decoder->channels = channels;
    decoder->bits = bits;
    decoder->pcm = pcm;
    decoder->totalFrames = pcmSize / blockAlign;
    error = AudioError::OK;
    return decoder;
}

int WavDecoder::read(int16_t* out, int frames)
{
    size_t n = totalFrames - position;
    if (frames < 0)
        return -1;
    if (n > static_cast<size_t>(frames))
        n = static_cast<size_t>(frames);
    size_t values = n * channels;
    size_t first = position * channels;
    for (size_t i = 0; i < values; ++i) {
        size_t v = first + i;
        // 8-bit WAVE data is unsigned, 16-bit signed.
        out[i] = bits == 8 ? static_cast<int16_t>((pcm[v] - 128) * 256) : static_cast<int16_t>(le16(pcm + 2 * v));
    }
    position += n;
    return static_cast<int>(n);
}

bool WavDecoder::rewind()
{
    position = 0;
    return true;
}
