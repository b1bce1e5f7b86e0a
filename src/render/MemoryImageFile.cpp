/*
 * Decodes TGA, 24-bit BMP and JPEG bytes into a top-down array of 32-bit pixels, alpha in the top
 * byte and blue in the lowest, and writes such an array out again as BMP, TGA or JPEG. The
 * name-based constructor picks one loader. That loader checks the header, sizes the picture
 * through allocate and converts every row, and any malformed or oversized input ends in a fatal
 * error naming the file. halveSize and the dither calls rewrite the pixels in place. All readers
 * and writers reach pixels through row, so width, height and pImageData must always change
 * together.
 */
#include "render/MemoryImageFile.h"
#include "engine/DiskFile.h"
#include "engine/ErrorManager.h"
#include "engine/Utilities.h"
#include <algorithm>
#include <array>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {
// Both sizes are also where the pixels start in written files; a BMP shorter than 54 bytes is
// refused before its fields at 10 to 29 are read.
constexpr int TGA_HEADER_SIZE = 18;
constexpr int BMP_HEADER_SIZE = 54;
// Larger pictures are refused: the data files and screens are far below it, and a
// JPEG header alone could otherwise ask for gigabytes.
constexpr int64_t MAX_IMAGE_PIXELS = int64_t(1) << 26;

// Signed, so a TGA side above 32767 reads as negative and is then refused by requireImageSize.
int16_t getLE16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

int32_t getLE32(const uint8_t* p)
{
    // Each byte is widened before shifting so the top byte can reach bit 31; bytes 36 00 00 00
    // give 54.
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// Only the low 16 bits of value are kept; saveTGA checks its sizes before calling this.
void putLE16(uint8_t* p, int value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void putLE32(uint8_t* p, int32_t value)
{
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Packs as alpha, red, green, blue from the top byte down: alpha 255, red 1, green 2, blue 3 give
// 0xFF010203, the layout every loader and writer here assumes.
UColor makeColor(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue)
{
    return UColor(alpha) << 24 | UColor(red) << 16 | UColor(green) << 8 | UColor(blue);
}

// Shift 0 reads blue, 8 green, 16 red and 24 alpha.
uint8_t channel(UColor c, int shift) { return static_cast<uint8_t>(c >> shift); }

// Every refusal names the picture.
[[noreturn]] void imageError(const char* function, const std::string& fileName, const std::string& what)
{
    fatalError(function, "Image '" + fileName + "': " + what);
}

void requireImageSize(const char* function, const std::string& fileName, const char* format, int64_t width,
                      int64_t height)
{
    // The product is taken in 64 bits so large sides cannot overflow, and zero or negative sides
    // are refused, including a BMP's negative height. The limit is 67,108,864 pixels: 8192 x 8192
    // passes, 8193 x 8192 does not.
    if (width <= 0 || height <= 0 || width * height > MAX_IMAGE_PIXELS)
        imageError(function, fileName,
                   formatString("%s size %lldx%lld is not supported.", format, static_cast<long long>(width),
                                static_cast<long long>(height)));
}

void requirePixelData(const char* function, const std::string& fileName, const char* format, int64_t end,
                      int64_t fileSize)
{
    // end is one past the last byte the loader will read, so a file exactly that long passes.
    if (end > fileSize)
        imageError(function, fileName,
                   formatString("%s pixel data is truncated (%lld bytes needed, %lld present).", format,
                                static_cast<long long>(end), static_cast<long long>(fileSize)));
}

// Recovers the picture name that loadJPG stores in client_data.
const std::string& jpegName(j_common_ptr cinfo) { return *static_cast<const std::string*>(cinfo->client_data); }

// libjpeg's fatal errors end the program with libjpeg's own message.
[[noreturn]] void my_error_exit(j_common_ptr cinfo)
{
    // JMSG_LENGTH_MAX is libjpeg's upper bound for a formatted message; since imageError does not
    // return, libjpeg never resumes after the error.
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    imageError("my_error_exit", jpegName(cinfo), message);
}

// Nothing to prepare or release, because loadJPG hands over the whole buffer before reading
// starts.
void init_source(j_decompress_ptr) {}

void term_source(j_decompress_ptr) {}

// The whole file is handed over as one buffer, so libjpeg only asks for more
// when the data ends early.
boolean kb_fill_input_buffer(j_decompress_ptr cinfo)
{
    imageError("kb_fill_input_buffer", jpegName(reinterpret_cast<j_common_ptr>(cinfo)), "JPEG data ends early.");
}

void skip_input_data(j_decompress_ptr cinfo, long count)
{
    // A zero or negative count means there is nothing to skip.
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    // A skip past the end only empties the buffer; the next read then reaches kb_fill_input_buffer
    // and fails.
    size_t skipped = std::min(static_cast<size_t>(count), source->bytes_in_buffer);
    source->next_input_byte += skipped;
    source->bytes_in_buffer -= skipped;
}
}

MemoryImageFile::MemoryImageFile(const std::string& fileName) : LoadedFile(fileName), sourceName(fileName)
{
    // The match is made on a lower-cased copy, anywhere in the name, in the order TGA, BMP, JPG,
    // so "a.bmp.jpg" is loaded as a BMP.
    std::string lower = fileName;
    toLowerCase(lower);
    if (lower.find(".tga") != std::string::npos)
        loadTGA();
    else if (lower.find(".bmp") != std::string::npos)
        loadBMP();
    else if (lower.find(".jpg") != std::string::npos)
        loadJPG();
    else
        imageError("MemoryImageFile::MemoryImageFile", sourceName, "Unknown image format.");
    // The loaders read bytes() and size, so the encoded file is released only after them; only the
    // decoded pixels remain.
    data = {};
    size = 0;
}

MemoryImageFile::MemoryImageFile(int newWidth, int newHeight) : LoadedFile("")
{
    qelAssert(newWidth >= 0 && newHeight >= 0, "width>=0 && height>=0", "MemoryImageFile::MemoryImageFile");
    allocate(newWidth, newHeight);
}

MemoryImageFile::~MemoryImageFile() = default;

void MemoryImageFile::allocate(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    // Any previous pixel array is freed here, and the new one is value-initialised to 0.
    pImageData = std::make_unique<UColor[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
}

// TGA: type at byte 2 (2 = uncompressed true colour), width and height as signed
// 16-bit values at 12 and 14, depth at 16, descriptor at 17 (bit 5: top-left
// origin); pixels from byte 18, rows from the bottom up, bytes blue, green, red,
// alpha.
void MemoryImageFile::loadTGA()
{
    const char* F = "MemoryImageFile::loadTGA";
    const uint8_t* file = bytes();
    // The whole 18-byte header must be present before bytes 2 to 17 are read.
    if (size < TGA_HEADER_SIZE)
        imageError(F, sourceName, "TGA header is truncated.");
    // Any image type other than 2 is refused.
    if (file[2] != 2)
        imageError(F, sourceName, "TGA is compressed.");
    int fileWidth = getLE16(file + 12);
    int fileHeight = getLE16(file + 14);
    if (file[16] != 32)
        imageError(F, sourceName, "TGA depth is not 32 bits");
    // Only bottom-up files are accepted, so the row order below can be fixed.
    if (file[17] & 0x20)
        imageError(F, sourceName, "TGA is flipped vertically.");
    requireImageSize(F, sourceName, "TGA", fileWidth, fileHeight);
    // For example, 64 x 32 needs 18 + 64 x 32 x 4 = 8210 bytes.
    requirePixelData(F, sourceName, "TGA", TGA_HEADER_SIZE + int64_t(fileWidth) * fileHeight * 4, size);
    allocate(fileWidth, fileHeight);
    const uint8_t* p = file + TGA_HEADER_SIZE;
    for (int i = 0; i < height; ++i) {
        // File row i is the i-th from the bottom: with height 32, file row 0 fills row 31.
        UColor* line = row(height - 1 - i);
        // Bytes arrive as blue, green, red, alpha and are packed as alpha, red, green, blue.
        for (int x = 0; x < width; ++x, p += 4)
            line[x] = makeColor(p[3], p[2], p[1], p[0]);
    }
    bHasAlpha = true;
}

// BMP: pixel data offset at byte 10, width and height as signed 32-bit values at
// 18 and 22, bits per pixel at 28; rows from the bottom up, each blue, green, red
// per pixel, padded to a multiple of 4 bytes.
void MemoryImageFile::loadBMP()
{
    const char* F = "MemoryImageFile::loadBMP";
    const uint8_t* file = bytes();
    if (size < BMP_HEADER_SIZE)
        imageError(F, sourceName, "BMP header is truncated.");
    int32_t pixelOffset = getLE32(file + 10);
    int32_t fileWidth = getLE32(file + 18);
    int32_t fileHeight = getLE32(file + 22);
    // Palette and 32-bit files are refused, which leaves three bytes per pixel.
    if (getLE16(file + 28) != 24)
        imageError(F, sourceName, "Only 24-bit BMPs are supported.");
    requireImageSize(F, sourceName, "BMP", fileWidth, fileHeight);
    // Rows are padded to four bytes: width 5 gives 15 bytes, rounded up to 16. The size is
    // computed in 64 bits after requireImageSize has bounded the width.
    int64_t rowSize = (int64_t(fileWidth) * 3 + 3) & ~int64_t(3);
    // Checked before the end of the pixel data is computed, so a negative offset cannot make the
    // range look small enough.
    if (pixelOffset < 0 || pixelOffset > size)
        imageError(F, sourceName, formatString("BMP pixel data offset %d is outside the file.", pixelOffset));
    requirePixelData(F, sourceName, "BMP", int64_t(pixelOffset) + rowSize * fileHeight, size);
    allocate(fileWidth, fileHeight);
    for (int i = 0; i < height; ++i) {
        // Each row starts at its own padded offset, so padding bytes are never read as pixels.
        const uint8_t* p = file + pixelOffset + rowSize * i;
        UColor* line = row(height - 1 - i);
        // BMP carries no alpha, so every pixel is made opaque.
        for (int x = 0; x < width; ++x, p += 3)
            line[x] = makeColor(255, p[2], p[1], p[0]);
    }
    bHasAlpha = false;
}

void MemoryImageFile::loadJPG()
{
    const char* F = "MemoryImageFile::loadJPG";
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errorManager;
    // The standard error manager with error_exit replaced, so a libjpeg failure ends in
    // imageError; client_data must point at sourceName before any call that can fail.
    cinfo.err = jpeg_std_error(&errorManager);
    errorManager.error_exit = my_error_exit;
    cinfo.client_data = &sourceName;
    jpeg_create_decompress(&cinfo);
    // A memory source over the still-loaded file bytes; value-initialising it leaves no member
    // unset.
    jpeg_source_mgr source{};
    source.init_source = init_source;
    source.fill_input_buffer = kb_fill_input_buffer;
    source.skip_input_data = skip_input_data;
    // libjpeg's own routine handles damaged restart markers.
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = term_source;
    source.next_input_byte = bytes();
    source.bytes_in_buffer = static_cast<size_t>(size);
    cinfo.src = &source;
    // TRUE requires an image, so a stream holding only tables is an error.
    jpeg_read_header(&cinfo, TRUE);
    // The size from the header is checked before any pixel memory is allocated.
    requireImageSize(F, sourceName, "JPEG", cinfo.image_width, cinfo.image_height);
    allocate(static_cast<int>(cinfo.image_width), static_cast<int>(cinfo.image_height));
    jpeg_start_decompress(&cinfo);
    int components = cinfo.output_components;
    // Greyscale output, with one component, is refused.
    if (components == 1)
        imageError(F, sourceName, "Not implemented.");
    // The array was sized from image_width and image_height, so the output must match it exactly
    // and carry three components.
    if (components != 3 || static_cast<int>(cinfo.output_width) != width ||
        static_cast<int>(cinfo.output_height) != height)
        imageError(F, sourceName, formatString("JPEG with %d colour components is not supported.", components));
    // Holds one scanline of interleaved samples, three per pixel.
    std::vector<JSAMPLE> rowBuffer(static_cast<size_t>(width) * 3);
    JSAMPROW rows[1] = {rowBuffer.data()};
    while (cinfo.output_scanline < cinfo.output_height) {
        // output_scanline indexes the next row and jpeg_read_scanlines advances it, so the
        // destination row is taken first. JPEG rows run top down, like the pixel array.
        UColor* line = row(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, rows, 1);
        const JSAMPLE* p = rowBuffer.data();
        // Samples arrive as red, green, blue; alpha is set opaque.
        for (int x = 0; x < width; ++x, p += 3)
            line[x] = makeColor(255, p[0], p[1], p[2]);
    }
    // Finishing lets libjpeg read to the end of the stream before destroy frees its memory.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    bHasAlpha = false;
}

void MemoryImageFile::halveSize()
{
    qelLog("MemoryImageFile::halveSize", "Halving texture size (original size: %dx%d)", width, height);
    // Integer division drops an odd last row or column: 5 x 3 becomes 2 x 1, and a side of 1
    // becomes 0.
    int newWidth = width / 2;
    int newHeight = height / 2;
    auto halved = std::make_unique<UColor[]>(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
    for (int y = 0; y < newHeight; ++y) {
        const UColor* upper = row(2 * y);
        const UColor* lower = row(2 * y + 1);
        UColor* out = halved.get() + static_cast<size_t>(y) * newWidth;
        for (int x = 0; x < newWidth; ++x) {
            const UColor block[4] = {upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]};
            UColor average = 0;
            // Each of the four 8-bit channels, from blue at shift 0 to alpha at 24, is averaged
            // separately so no channel carries into the next.
            for (int shift = 0; shift < 32; shift += 8) {
                UColor sum = 0;
                // Each value is quartered before adding, so the sum never exceeds 255 but rounds
                // down: four 255s give 4 x 63 = 252, and four 1s give 0.
                for (UColor c : block)
                    sum += channel(c, shift) / 4;
                average |= sum << shift;
            }
            out[x] = average;
        }
    }
    // The old array is freed here; width and height change only afterwards, so the row calls above
    // used the old width.
    pImageData = std::move(halved);
    width = newWidth;
    height = newHeight;
}

// Keeps the top 4 bits of each colour channel and drops 4.
void MemoryImageFile::dither4() { ditherToBits(4); }

// Drops 3 bits, which keeps the top 5 of each colour channel.
void MemoryImageFile::dither5() { ditherToBits(3); }

// Floyd-Steinberg with unscaled weights: each accumulator holds sixteenths and
// wraps modulo 256. Entry x + 1 of an error row belongs to pixel x; entries 0
// and width + 1 catch what falls off the edges and are folded into the next
// row's first pixel.
void MemoryImageFile::ditherToBits(int droppedBits)
{
    if (width <= 0 || height <= 0)
        return;
    using Accumulators = std::array<uint8_t, 3>;
    // Error rows have width + 2 entries, so pixel x can reach x - 1 and x + 1 without a bounds
    // test. Only the three colour channels are dithered, and alpha is left as it is.
    std::vector<Accumulators> current(static_cast<size_t>(width) + 2);
    std::vector<Accumulators> next(current.size());
    // The mask of the dropped bits: 4 dropped bits give 15.
    const int lowBits = (1 << droppedBits) - 1;
    for (int y = 0; y < height; ++y) {
        // next is cleared for each row, while current holds what the row above and this row's left
        // neighbours passed on.
        std::fill(next.begin(), next.end(), Accumulators{});
        UColor* line = row(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int shift = 8 * c;
                // Carried error is held in sixteenths, so it is divided by 16 and the sum is
                // capped at 255. With 4 dropped bits and no carry, a channel of 200 keeps 192 and
                // leaves residual 8. The right neighbour then gets 56 sixteenths (3 added), and
                // the pixels below left, below and below right get 24, 40 and 8.
                int value = std::min(channel(line[x], shift) + current[x + 1][c] / 16, 255);
                int residual = value & lowBits;
                // Only this channel's byte is replaced, by the value cut to its kept bits.
                line[x] = (line[x] & ~(UColor(0xFF) << shift)) | UColor(value & ~lowBits) << shift;
                current[x + 2][c] += static_cast<uint8_t>(7 * residual);
                next[x][c] += static_cast<uint8_t>(3 * residual);
                next[x + 1][c] += static_cast<uint8_t>(5 * residual);
                next[x + 2][c] += static_cast<uint8_t>(residual);
            }
        }
        for (int c = 0; c < 3; ++c)
            next[1][c] += static_cast<uint8_t>(current[width + 1][c] + next[0][c]);
        // The swap makes the collected row current and reuses the old one as next, which is
        // cleared when the next row starts.
        std::swap(current, next);
    }
}

// BMP as written: a 14-byte file header ("BM", file size, two reserved zeros,
// pixel offset 54) and a 40-byte information header (size 40, width, height, one
// plane, 24 bits, the rest 0), then the rows from the bottom up, blue, green,
// red, padded with zeros to a multiple of 4 bytes.
void MemoryImageFile::saveBMP(const std::string& fileName)
{
    DiskFile f(fileName, DiskFile::MODE_WRITE);
    if (!f.bOk)
        return;
    // Same padding rule as the reader: width 5 gives 16 bytes per row.
    int rowSize = (width * 3 + 3) & ~3;
    // Aggregate initialisation zeroes every byte after "B" and "M", which covers the reserved
    // fields, compression and the other info fields.
    uint8_t header[BMP_HEADER_SIZE] = {'B', 'M'};
    // The file size field: width 5 and height 2 give 54 + 2 x 16 = 86.
    putLE32(header + 2, BMP_HEADER_SIZE + height * rowSize);
    putLE32(header + 10, BMP_HEADER_SIZE);
    putLE32(header + 14, 40);
    putLE32(header + 18, width);
    putLE32(header + 22, height);
    putLE16(header + 26, 1);
    putLE16(header + 28, 24);
    f.write(header, BMP_HEADER_SIZE);
    // Bytes past 3 x width are never written, so the padding stays zero in every row.
    std::vector<uint8_t> rowBuffer(static_cast<size_t>(rowSize), 0);
    // Rows are written bottom first, as BMP expects, and alpha is dropped.
    for (int y = height - 1; y >= 0; --y) {
        const UColor* line = row(y);
        for (int x = 0; x < width; ++x) {
            rowBuffer[3 * x] = channel(line[x], 0);
            rowBuffer[3 * x + 1] = channel(line[x], 8);
            rowBuffer[3 * x + 2] = channel(line[x], 16);
        }
        f.write(rowBuffer.data(), rowSize);
    }
}

// TGA as written: an 18-byte header (type 2 at byte 2, width and height at 12 and
// 14, depth 32, descriptor 8: eight alpha bits, bottom-left origin), then the rows
// from the bottom up, blue, green, red, alpha.
void MemoryImageFile::saveTGA(const std::string& fileName)
{
    // The header cannot hold larger sizes.
    if (width > 0xFFFF || height > 0xFFFF)
        return;
    DiskFile f(fileName, DiskFile::MODE_WRITE);
    if (!f.bOk)
        return;
    // A zeroed header means no ID field, no colour map and an origin of 0, 0.
    uint8_t header[TGA_HEADER_SIZE] = {};
    header[2] = 2;
    putLE16(header + 12, width);
    putLE16(header + 14, height);
    header[16] = 32;
    header[17] = 8;
    f.write(header, TGA_HEADER_SIZE);
    std::vector<uint8_t> rowBuffer(static_cast<size_t>(width) * 4);
    // Bottom row first, since descriptor 8 leaves the origin at the bottom left.
    for (int y = height - 1; y >= 0; --y) {
        const UColor* line = row(y);
        for (int x = 0; x < width; ++x)
            putLE32(rowBuffer.data() + 4 * x, static_cast<int32_t>(line[x]));
        f.write(rowBuffer.data(), static_cast<int>(rowBuffer.size()));
    }
}

void MemoryImageFile::saveJPG(const std::string& fileName, int quality)
{
    // Opened with stdio because jpeg_stdio_dest writes to a FILE.
    FILE* out = std::fopen(fileName.c_str(), "wb");
    if (!out)
        return;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errorManager;
    cinfo.err = jpeg_std_error(&errorManager);
    errorManager.error_exit = my_error_exit;
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    // Three RGB components per pixel, so alpha is not stored.
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must follow the colour space settings, and
    // jpeg_set_quality must follow the defaults.
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> rowBuffer(static_cast<size_t>(width) * 3);
    JSAMPROW rows[1] = {rowBuffer.data()};
    for (int y = 0; y < height; ++y) {
        const UColor* line = row(y);
        for (int x = 0; x < width; ++x) {
            // Red, green and blue come from bits 16, 8 and 0, the order JCS_RGB expects.
            rowBuffer[3 * x] = channel(line[x], 16);
            rowBuffer[3 * x + 1] = channel(line[x], 8);
            rowBuffer[3 * x + 2] = channel(line[x], 0);
        }
        // One row per call, top down, in the order of the pixel array.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Flushes the remaining compressed data before the file is closed.
    jpeg_finish_compress(&cinfo);
    std::fclose(out);
    jpeg_destroy_compress(&cinfo);
}
