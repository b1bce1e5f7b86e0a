/*
 * Builds test sound files in memory from one sine helper. sineWav writes the RIFF WAVE header by
 * hand through little-endian put helpers and then appends integer PCM samples. sineOgg encodes the
 * same samples with libvorbis and packs the resulting packets into Ogg pages. Because both files
 * take every channel's sample from sineAt, frame f carries the same tone value in either file
 * before encoding.
 */
#include "support/SoundFiles.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vorbis/vorbisenc.h>

namespace {
void put16(std::vector<uint8_t>& out, unsigned v)
{
    // The low byte goes first, as WAVE fields are little-endian: 0x1234 is written as 0x34 then
    // 0x12.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    // A 32-bit value is written as two 16-bit halves, low half first.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag)
{
    // Exactly four characters are copied, with no terminator.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

double sineAt(double hz, int rate, size_t frame, double amplitude)
{
    // The phase comes from frame/rate seconds. At 440 Hz and rate 8000, frame 2000 is 0.25 s,
    // which is 110 whole cycles, so the value is 0.
    return amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(frame) / rate);
}

void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}

std::vector<uint8_t> SoundFiles::sineWav(double hz, double seconds, int rate, int channels, double amplitude,
                                         int bits)
{
    // The frame count is truncated. For 1 s at 8000 Hz mono 16-bit, bytesPerFrame is 2 and
    // dataSize is 16000.
    size_t frames = static_cast<size_t>(seconds * rate);
    uint32_t bytesPerFrame = static_cast<uint32_t>(channels * bits / 8);
    uint32_t dataSize = static_cast<uint32_t>(frames * bytesPerFrame);
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    // The 36 counts the "WAVE" tag, the 24-byte fmt chunk and the 8-byte data header, so 16000
    // data bytes give 16036.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // The fmt body is 16 bytes, and format tag 1 marks integer PCM.
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<unsigned>(channels));
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * bytesPerFrame);
    put16(out, bytesPerFrame);
    put16(out, static_cast<unsigned>(bits));
    putTag(out, "data");
    put32(out, dataSize);
    for (size_t f = 0; f < frames; ++f) {
        double v = sineAt(hz, rate, f, amplitude);
        for (int c = 0; c < channels; ++c) {
            // 8-bit samples are unsigned around 128, and 16-bit samples are signed. At amplitude
            // 0.5 the peaks are lround(63.5)+128 = 192 and lround(16383.5) = 16384.
            if (bits == 8)
                out.push_back(static_cast<uint8_t>(std::lround(v * 127.0) + 128));
            else
                put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
        }
    }
    return out;
}

std::vector<uint8_t> SoundFiles::sineOgg(double hz, double seconds, int rate, int channels, double amplitude)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // Variable-bitrate encoding is used, at quality 0.5.
    vorbis_encode_init_vbr(&info, channels, rate, 0.5f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The stream's serial number is 1.
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing puts the three header packets on pages of their own, ahead of any audio packet.
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);

    size_t frames = static_cast<size_t>(seconds * rate);
    const size_t CHUNK = 1024;
    // With 2500 frames, the chunks are 1024, 1024 and 452. Then n is 0, which signals the end, and
    // done becomes 2501, ending the loop.
    for (size_t done = 0; done <= frames;) {
        size_t n = std::min(CHUNK, frames - done);
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // the end of the data
            ++done;
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    buffer[c][f] = static_cast<float>(sineAt(hz, rate, done + f, amplitude));
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        }
        // Blocks are drained into packets, and pageout emits only full pages, leaving the
        // remainder for the final flush.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page))
                    appendPage(out, page);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page))
        appendPage(out, page);
    // The state is cleared in reverse order of its setup.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
