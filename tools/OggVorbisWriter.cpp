/*
 * Encodes interleaved float samples into an in-memory Ogg Vorbis byte stream using libvorbis and
 * libogg. encode sets up the encoder and writes the three header packets. It then feeds audio in
 * 1024-frame chunks and, after each chunk, drains encoded blocks into Ogg pages, stopping once the
 * end-of-stream page appears. Each object set up is cleared at the end, in reverse order of setup.
 */
#include "OggVorbisWriter.h"
#include <vorbis/vorbisenc.h>
#include <algorithm>
#include <stdexcept>

namespace {
void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
}

std::vector<uint8_t> OggVorbisWriter::encode(const AudioClip& clip, uint32_t serial, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    // On refusal only info has been initialised, so it is the only object cleared before throwing.
    if (vorbis_encode_init_vbr(&info, clip.channels, clip.rate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder refused the format");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "KRT data generator");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, static_cast<int>(serial));

    std::vector<uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing forces the headers out onto their own pages, so audio data starts on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    const int CHUNK = 1024;
    int frames = clip.frames(), done = 0;
    bool bEnd = false, bEndSignalled = false;
    while (!bEnd) {
        int n = std::min(CHUNK, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            // Splits the interleaved frames into the per-channel buffers libvorbis expects.
            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < clip.channels; ++ch)
                    buffer[ch][i] = clip.samples[static_cast<size_t>(done + i) * clip.channels + ch];
            vorbis_analysis_wrote(&dsp, n);
            done += n;
        } else {
            // A zero-length write marks the end of input; an empty clip reaches this on the first
            // pass.
            vorbis_analysis_wrote(&dsp, 0);
            bEndSignalled = true;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        bEnd = true;
                }
            }
        }
        // If no end-of-stream page has come out after the end was signalled, flushing emits what
        // remains and the loop ends.
        if (bEndSignalled && !bEnd) {
            while (ogg_stream_flush(&stream, &page) != 0)
                appendPage(out, page);
            bEnd = true;
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
