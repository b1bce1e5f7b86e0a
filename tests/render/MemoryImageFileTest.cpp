/*
 * Exercises MemoryImageFile on files in the fixture's temporary folder. Writers are checked byte
 * for byte or by reading the file back. Readers are checked against hand-built TGA and BMP bytes
 * and against JPEGs from libjpeg, and each malformed input against the exact fatal message the
 * process must exit with. SetUp starts the engine and installs a FileManager with WAD use off, and
 * the names given to the constructor and save methods are the names the fixture's temp helper
 * writes and reads. The last tests check halving and the two dithering routines against
 * hand-worked pixel values.
 */
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "render/MemoryImageFile.h"
#include "support/EngineFixture.h"
#include "support/RegexText.h"
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {
// Writes the low width bytes of value, least significant first; going through uint64_t turns a
// negative value such as −5 into its two's-complement bytes.
void putLE(std::string& bytes, size_t at, int64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + size_t(i)] = static_cast<char>(uint64_t(value) >> (8 * i));
}

// Rebuilds the value from the highest byte down with each byte taken as unsigned and no sign
// extension, so a 4-byte read is never negative.
int64_t getLE(const std::string& bytes, size_t at, int width)
{
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | uint8_t(bytes[at + size_t(i)]);
    return static_cast<int64_t>(v);
}

// A TGA header with the given fields and the pixel bytes after it.
std::string tga(int type, int width, int height, int depth, int descriptor, const std::string& pixels)
{
    // An 18-byte header of zeros. Only the image type (byte 2), width and height (16-bit at 12 and
    // 14), bit depth (16) and descriptor (17) are set; a negative width is stored as its 16-bit
    // pattern.
    std::string out(18, 0);
    out[2] = static_cast<char>(type);
    putLE(out, 12, width, 2);
    putLE(out, 14, height, 2);
    out[16] = static_cast<char>(depth);
    out[17] = static_cast<char>(descriptor);
    return out + pixels;
}

// A BMP with a 40-byte information header; rows as given (bottom row first).
std::string bmp(int32_t width, int32_t height, int bits, const std::string& rows)
{
    // 54 bytes: the 14-byte file header with "BM", the total size at 2 and the pixel offset at 10,
    // then the 40-byte information header with its size, width, height, one plane and the bit
    // depth; everything else stays zero.
    std::string out(54, 0);
    out[0] = 'B';
    out[1] = 'M';
    putLE(out, 2, 54 + int64_t(rows.size()), 4);
    putLE(out, 10, 54, 4);
    putLE(out, 14, 40, 4);
    putLE(out, 18, width, 4);
    putLE(out, 22, height, 4);
    putLE(out, 26, 1, 2);
    putLE(out, 28, bits, 2);
    return out + rows;
}

// A greyscale JPEG written straight through libjpeg.
void writeGreyJpeg(const std::string& path)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    // jpeg_set_defaults reads in_color_space, so the colour space and component count must be set
    // before it.
    jpeg_set_defaults(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    JSAMPLE row[8] = {0, 32, 64, 96, 128, 160, 192, 224};
    JSAMPROW rows[1] = {row};
    // The same row is written for all eight scanlines, one per call, until next_scanline reaches
    // the height.
    while (cinfo.next_scanline < 8)
        jpeg_write_scanlines(&cinfo, rows, 1);
    jpeg_finish_compress(&cinfo);
    std::fclose(out);
    jpeg_destroy_compress(&cinfo);
}

std::vector<UColor> pixelsOf(const MemoryImageFile& image)
{
    // Copies width × height pixels into a vector so whole images compare with EXPECT_EQ; the
    // size_t cast keeps the product out of int.
    return std::vector<UColor>(image.pImageData.get(), image.pImageData.get() + size_t(image.width) * image.height);
}
}

class MemoryImageFileTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        // Runs before each test so file names resolve through a FileManager with WAD use switched
        // off.
        qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
    }

    // Pixels that count up from a base, row by row.
    static void fillPattern(MemoryImageFile& image, UColor base)
    {
        // Pixel i is base + i times a fixed constant, wrapping modulo 2^32, so neighbouring pixels
        // differ and a swapped or shifted pixel shows.
        for (int i = 0; i < image.width * image.height; ++i)
            image.pImageData[size_t(i)] = base + UColor(i) * 0x01030507u;
    }
};

TEST_F(MemoryImageFileTest, BlankImagesAreZeroWithAlpha)
{
    // The width-and-height constructor gives zeroed pixels, alpha on and an encoded size of 0.
    MemoryImageFile blank(3, 2);
    EXPECT_TRUE(blank.bHasAlpha);
    EXPECT_EQ(pixelsOf(blank), std::vector<UColor>(6, 0));
    EXPECT_EQ(blank.size, 0);
}

TEST_F(MemoryImageFileTest, SavedTgaIsHeaderThenBottomRowFirst)
{
    MemoryImageFile image(2, 2);
    image.pImageData[0] = 0x11223344;
    image.pImageData[1] = 0x55667788;
    image.pImageData[2] = 0x99AABBCC;
    image.pImageData[3] = 0xDDEEFF00;
    image.saveTGA("two.tga");
    // 34 bytes are an 18-byte header and four 4-byte pixels; the length is given explicitly
    // because the literal holds NUL bytes.
    const std::string expected("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x20\x08"
                               "\xCC\xBB\xAA\x99\x00\xFF\xEE\xDD"
                               "\x44\x33\x22\x11\x88\x77\x66\x55",
                               34);
    EXPECT_EQ(temp.read("two.tga"), expected);

    MemoryImageFile back("two.tga");
    EXPECT_EQ(back.width, 2);
    EXPECT_EQ(back.height, 2);
    EXPECT_TRUE(back.bHasAlpha);
    EXPECT_EQ(pixelsOf(back), pixelsOf(image));
    // Once decoded, only the pixels are kept, not the encoded bytes.
    EXPECT_TRUE(back.data.empty()) << "the encoded bytes are released";
}

TEST_F(MemoryImageFileTest, FormatComesFromTheLowerCasedName)
{
    MemoryImageFile image(3, 2);
    fillPattern(image, 0x80102030);
    // The name ends in ".bak", yet it loads as TGA, so the format is not chosen from the final
    // extension alone.
    image.saveTGA("Ship.TGA.bak");
    MemoryImageFile back("Ship.TGA.bak");
    EXPECT_EQ(pixelsOf(back), pixelsOf(image));
    temp.write("Picture.PNG", "whatever");
    // A name matching no known format is fatal even though the file exists.
    EXPECT_EXIT(MemoryImageFile("Picture.PNG"), ::testing::ExitedWithCode(255),
                literalRegex("Image 'Picture.PNG': Unknown image format.\n Function: MemoryImageFile::MemoryImageFile()"));
}

TEST_F(MemoryImageFileTest, BmpRowsArePaddedToFourBytes)
{
    // 3 x 2: each row 9 bytes of blue, green, red and 3 of padding, bottom row first.
    std::string rows = std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09\0\0\0", 12) +
                       std::string("\x11\x12\x13\x14\x15\x16\x17\x18\x19\0\0\0", 12);
    // 24 bits per pixel gives rows of 3 × 3 = 9 bytes, padded to 12.
    temp.write("three.bmp", bmp(3, 2, 24, rows));
    MemoryImageFile image("three.bmp");
    EXPECT_FALSE(image.bHasAlpha);
    // The last file row is the top image row, and each blue, green, red triple gains alpha 0xFF:
    // bytes 11, 12, 13 become 0xFF131211.
    EXPECT_EQ(pixelsOf(image),
              (std::vector<UColor>{0xFF131211, 0xFF161514, 0xFF191817, 0xFF030201, 0xFF060504, 0xFF090807}));

    image.saveBMP("again.bmp");
    std::string saved = temp.read("again.bmp");
    // Saving the loaded image reproduces the input file exactly, padding included.
    EXPECT_EQ(saved, bmp(3, 2, 24, rows));
    // The size field is 54 header bytes plus 2 rows of 12, that is 78.
    EXPECT_EQ(getLE(saved, 2, 4), 54 + 2 * 12);
}

TEST_F(MemoryImageFileTest, BmpRoundTripDropsAlphaAtAnyWidth)
{
    for (int width : {1, 2, 4, 3000}) {
        SCOPED_TRACE(width);
        MemoryImageFile image(width, 3);
        fillPattern(image, 0x40000000);
        image.saveBMP("wide.bmp");
        // Each row is 3 bytes per pixel rounded up to a multiple of four: width 1 needs 3 → 4,
        // width 2 needs 6 → 8, widths 4 and 3000 need no padding.
        EXPECT_EQ(temp.read("wide.bmp").size(), 54 + 3 * size_t((width * 3 + 3) & ~3));
        MemoryImageFile back("wide.bmp");
        std::vector<UColor> expected = pixelsOf(image);
        for (UColor& c : expected)
            c |= 0xFF000000;
        EXPECT_EQ(pixelsOf(back), expected);
    }
}

TEST_F(MemoryImageFileTest, JpegRoundTripKeepsTheColoursClose)
{
    MemoryImageFile image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.row(y)[x] = 0x80000000 | UColor(x * 16) << 16 | UColor(y * 16) << 8 | 0x60;
    image.saveJPG("shot.jpg", 95);
    MemoryImageFile back("shot.jpg");
    ASSERT_EQ(back.width, 16);
    ASSERT_EQ(back.height, 16);
    EXPECT_FALSE(back.bHasAlpha);
    for (int i = 0; i < 256; ++i) {
        UColor a = image.pImageData[size_t(i)], b = back.pImageData[size_t(i)];
        // The loaded image is opaque whatever alpha was saved.
        EXPECT_EQ(b >> 24, 0xFFu);
        for (int shift = 0; shift < 24; shift += 8)
            // Chroma is subsampled, so corners stray a little.
            EXPECT_NEAR(int(a >> shift & 0xFF), int(b >> shift & 0xFF), 14) << "pixel " << i << " shift " << shift;
    }
}

TEST_F(MemoryImageFileTest, WritersIgnoreFilesThatCannotBeOpened)
{
    MemoryImageFile image(2, 2);
    image.saveBMP("no/such/folder/a.bmp");
    image.saveTGA("no/such/folder/a.tga");
    image.saveJPG("no/such/folder/a.jpg", 60);
    // None of the three writers ends the process, and no file appears.
    EXPECT_FALSE(std::ifstream(temp.file("no/such/folder/a.bmp")));
}

TEST_F(MemoryImageFileTest, MalformedFilesEndWithTheirMessage)
{
    // 16 bytes are exactly four 32-bit pixels, the data of a 2 × 2 TGA.
    const std::string fourPixels(16, '\x7F');
    writeGreyJpeg(temp.file("grey.jpg"));
    // A valid colour JPEG whose first half serves as a truncated stream.
    MemoryImageFile colour(8, 8);
    colour.saveJPG("colour.jpg", 80);
    std::string jpeg = temp.read("colour.jpg");

    struct Case {
        const char* file;
        std::string content;
        std::string message;
    };
    // cut.tga needs 18 + 16 = 34 bytes and has 33. cut.bmp is 2 × 2 at 24 bits with rows of 6
    // bytes padded to 8, so it needs 54 + 16 = 70 and has 54 + 15 = 69. The TGA width −2 is read
    // back as signed, and grey.jpg is a valid greyscale JPEG that the reader refuses.
    const Case cases[] = {
        {"rle.tga", tga(10, 2, 2, 32, 0, fourPixels), "TGA is compressed.\n Function: MemoryImageFile::loadTGA()"},
        {"deep.tga", tga(2, 2, 2, 24, 0, fourPixels), "TGA depth is not 32 bits"},
        {"flip.tga", tga(2, 2, 2, 32, 0x28, fourPixels), "TGA is flipped vertically."},
        {"short.tga", std::string(17, '\0'), "TGA header is truncated."},
        {"cut.tga", tga(2, 2, 2, 32, 0, fourPixels.substr(1)), "TGA pixel data is truncated (34 bytes needed, 33 present)."},
        {"neg.tga", tga(2, -2, 2, 32, 0, fourPixels), "TGA size -2x2 is not supported."},
        {"zero.tga", tga(2, 2, 0, 32, 0, ""), "TGA size 2x0 is not supported."},
        {"deep.bmp", bmp(1, 1, 32, "abcd"), "Only 24-bit BMPs are supported.\n Function: MemoryImageFile::loadBMP()"},
        {"topdown.bmp", bmp(1, -1, 24, "abcd"), "BMP size 1x-1 is not supported."},
        {"cut.bmp", bmp(2, 2, 24, std::string(15, 'x')), "BMP pixel data is truncated (70 bytes needed, 69 present)."},
        {"huge.bmp", bmp(0x7FFFFFFF, 0x7FFFFFFF, 24, ""), "BMP size 2147483647x2147483647 is not supported."},
        {"short.bmp", std::string(53, 'B'), "BMP header is truncated."},
        {"grey.jpg", temp.read("grey.jpg"), "Not implemented.\n Function: MemoryImageFile::loadJPG()"},
        {"cut.jpg", jpeg.substr(0, jpeg.size() / 2), "JPEG data ends early.\n Function: kb_fill_input_buffer()"},
        {"text.jpg", "plain text, not a picture", "Not a JPEG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        temp.write(c.file, c.content);
        // literalRegex matches the expected text literally, so the dots and parentheses in the
        // messages need no escaping.
        EXPECT_EXIT(MemoryImageFile{c.file}, ::testing::ExitedWithCode(255),
                    literalRegex("Image '" + std::string(c.file) + "': " + c.message));
    }
    std::string bad = bmp(1, 1, 24, "abcd");
    // Overwrites the pixel-data offset with −5, which the reader reports as a signed value.
    putLE(bad, 10, -5, 4);
    temp.write("offset.bmp", bad);
    EXPECT_EXIT(MemoryImageFile("offset.bmp"), ::testing::ExitedWithCode(255),
                literalRegex("Image 'offset.bmp': BMP pixel data offset -5 is outside the file."));
}

TEST_F(MemoryImageFileTest, HalvingAveragesQuartersOfEachChannel)
{
    MemoryImageFile image(5, 3);
    for (int i = 0; i < 15; ++i)
        image.pImageData[size_t(i)] = 0xDEADBEEF; // the dropped column and row must not count
    const UColor block[4] = {0xFFFF0004, 0xFFFF0008, 0xFFFF000C, 0xFFFF0010};
    image.row(0)[0] = block[0];
    image.row(0)[1] = block[1];
    image.row(1)[0] = block[2];
    image.row(1)[1] = block[3];
    image.row(0)[2] = image.row(0)[3] = image.row(1)[2] = image.row(1)[3] = 0x04030201;
    // 5 × 3 halves to 2 × 1; the last column and row are dropped, so their 0xDEADBEEF must not
    // reach the result.
    image.halveSize();
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 1);
    // 255 / 4 four times is 252; 4/4 + 8/4 + 12/4 + 16/4 = 10; 1/4 four times is 0.
    EXPECT_EQ(image.pImageData[0], 0xFCFC000Au);
    // Four copies of 0x04030201 give 4/4 × 4 = 4 in the top byte and 0 in the others, because each
    // quarter is truncated before adding.
    EXPECT_EQ(image.pImageData[1], 0x04000000u);
    // Halving logs the original size.
    EXPECT_NE(logText().find("MemoryImageFile::halveSize(): Halving texture size (original size: 5x3)"),
              std::string::npos);
}

TEST_F(MemoryImageFileTest, DitheringGoldenValues)
{
    // 2 x 2 pixels of red 0x37 (green 0x00, blue 0x10, alpha 0x80). With 4 bits,
    // 0x37 keeps 0x30 and spreads 7 x 7, 3, 5 and 1 sixteenths; the second pixel
    // gets 49/16 = 3 more, and the next row's first pixel collects what fell off
    // both ends, enough to round it up to 0x40.
    struct Case {
        // The dithering method under test, called through .* below.
        void (MemoryImageFile::*dither)();
        UColor red[4];
        // Blue 0x10 is a multiple of both quantising steps, so neither dither changes it; green 0
        // and alpha 0x80 also pass through.
        UColor blue[4];
    } const cases[] = {
        {&MemoryImageFile::dither4, {0x30, 0x30, 0x40, 0x30}, {0x10, 0x10, 0x10, 0x10}},
        {&MemoryImageFile::dither5, {0x30, 0x38, 0x38, 0x38}, {0x10, 0x10, 0x10, 0x10}},
    };
    // With 5 bits the step is 8: 0x37 keeps 0x30, and the error carried forward lifts the other
    // three pixels to 0x38.
    for (const Case& c : cases) {
        MemoryImageFile image(2, 2);
        for (int i = 0; i < 4; ++i)
            image.pImageData[size_t(i)] = 0x80370010;
        (image.*c.dither)();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.pImageData[size_t(i)], 0x80000000 | c.red[i] << 16 | c.blue[i]) << "pixel " << i;
    }
}

TEST_F(MemoryImageFileTest, DitheringCapsAtWhite)
{
    MemoryImageFile image(3, 3);
    for (int i = 0; i < 9; ++i)
        image.pImageData[size_t(i)] = 0xFFFFFFFF;
    // White reduces to 0xF0 in each colour channel at 4 bits, and the carried error pushes no
    // pixel past it; alpha stays 0xFF.
    image.dither4();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(image.pImageData[size_t(i)], 0xFFF0F0F0u);
}
