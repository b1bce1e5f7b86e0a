/*
 * Exercises the textures that NullGraphicsDevice creates: their size on creation, locking,
 * loading, copying and filling by rectangle, enlarged copies with point and bilinear sampling, and
 * whether a texture outlives its device. Texels are 32-bit values read back with pixel(x, y).
 * Rectangles are left, top, right, bottom, with right and bottom excluded.
 */
#include "platform/NullGraphicsDevice.h"
#include <gtest/gtest.h>

TEST(DeviceTexture, SizesRoundUpToPowersOfTwoWithinTheMaximum)
{
    NullGraphicsDevice d;
    const struct {
        int w, h, wantW, wantH;
    } cases[] = {{1, 1, 1, 1}, {300, 100, 512, 128}, {256, 256, 256, 256}, {600, 9000, 1024, 4096}};
    for (const auto& c : cases) {
        int32_t r = 0;
        auto t = d.createTexture(c.w, c.h, r);
        ASSERT_EQ(r, DeviceResult::OK);
        EXPECT_EQ(t->width(), c.wantW);
        EXPECT_EQ(t->height(), c.wantH);
        EXPECT_EQ(t->format(), DeviceFormat::A8R8G8B8);
    }
    int32_t r = 0;
    // A zero side creates nothing and reports INVALIDCALL through r.
    EXPECT_EQ(d.createTexture(0, 5, r), nullptr);
    EXPECT_EQ(r, DeviceResult::INVALIDCALL);
}

TEST(DeviceTexture, LockWriteLoadCopyAndFillByRectangle)
{
    NullGraphicsDevice d;
    int32_t r = 0;
    auto t = d.createTexture(8, 8, r);
    DeviceRect rect{2, 3, 4, 5};
    DeviceTexture::LockedRect locked;
    ASSERT_EQ(t->lockRect(&rect, locked), DeviceResult::OK);
    // The pitch is the byte length of a whole 8-texel row, not of the 2-texel locked rectangle, so
    // pitch / 4 + 1 steps one row down and one texel right, to (3, 4).
    EXPECT_EQ(locked.pitch, 32);
    EXPECT_EQ(t->lockRect(nullptr, locked), DeviceResult::INVALIDCALL) << "already locked";
    locked.bits[0] = 0x11111111;
    locked.bits[locked.pitch / 4 + 1] = 0x22222222;
    ASSERT_EQ(t->unlockRect(), DeviceResult::OK);
    EXPECT_EQ(t->pixel(2, 3), 0x11111111u);
    EXPECT_EQ(t->pixel(3, 4), 0x22222222u);
    EXPECT_TRUE(t->isDirty());
    t->clearDirty();

    const uint32_t image[2 * 3] = {1, 2, 3, 4, 5, 6}; // 3 wide, 2 high
    // The source pitch 12 is three 4-byte texels; rectangle {1, 0, 3, 2} takes columns 1 and 2 of
    // both rows, so 2, 3 / 5, 6 land at (5, 6) to (6, 7).
    ASSERT_EQ(t->loadFromMemory(5, 6, image, 12, {1, 0, 3, 2}), DeviceResult::OK);
    EXPECT_EQ(t->pixel(5, 6), 2u);
    EXPECT_EQ(t->pixel(6, 7), 6u);
    EXPECT_EQ(t->dirtyRect().left, 5);
    // bottom 8 is one past row 7, the last row written.
    EXPECT_EQ(t->dirtyRect().bottom, 8);
    // From (7, 7), a 3 by 2 block would reach past the 8-texel edge.
    EXPECT_EQ(t->loadFromMemory(7, 7, image, 12, {0, 0, 3, 2}), DeviceResult::INVALIDCALL) << "outside";

    auto other = d.createTexture(4, 4, r);
    ASSERT_EQ(other->copyRect(*t, {5, 6, 7, 8}, 0, 0), DeviceResult::OK);
    EXPECT_EQ(other->pixel(0, 0), 2u);
    EXPECT_EQ(other->pixel(1, 1), 6u);
    // The expected texels are the source's as they were before the copy, although the destination
    // (6, 5) to (7, 6) overlaps the source at (6, 6).
    EXPECT_EQ(t->copyRect(*t, {5, 6, 7, 8}, 6, 5), DeviceResult::OK) << "overlapping copy within one texture";
    EXPECT_EQ(t->pixel(6, 5), 2u);
    EXPECT_EQ(t->pixel(7, 6), 6u);

    DeviceRect band{0, 1, 8, 2};
    ASSERT_EQ(t->fill(&band, 0x00FFFFFF), DeviceResult::OK);
    EXPECT_EQ(t->pixel(7, 1), 0x00FFFFFFu);
    EXPECT_EQ(t->pixel(7, 0), 0u);
    DeviceRect outside{0, 0, 9, 1};
    EXPECT_EQ(t->fill(&outside, 1), DeviceResult::INVALIDCALL);
}

TEST(DeviceTexture, TexturesKeepTheirTexelsWhenTheDeviceGoes)
{
    auto d = std::make_unique<NullGraphicsDevice>();
    int32_t r = 0;
    auto t = d->createTexture(2, 2, r);
    // The device has this texture set when it goes; destroying the device clears the texture's
    // owner but leaves its texels.
    t->fill(nullptr, 0xFFABCDEF);
    EXPECT_EQ(d->liveTextureCount(), 1);
    d->setTexture(t.get());
    d.reset();
    EXPECT_EQ(t->owner(), nullptr);
    EXPECT_EQ(t->pixel(1, 1), 0xFFABCDEFu);
}

// A picture kept at half size (each texel 2 x 2 of its pixels) comes back at
// full size as drawing would show it: point sampling repeats each texel, the
// bilinear filter blends neighbours a quarter and three quarters, wrapping at
// the edges; at scale 1 the texels are copied as they are.
TEST(DeviceTexture, EnlargedCopiesSampleAShrunkPictureAsDrawingDoes)
{
    NullGraphicsDevice d;
    int32_t r = 0;
    auto half = d.createTexture(4, 4, r);
    const uint32_t ROW[4] = {0xFF000000, 0xFF0000FF, 0x00FF0000, 0xFF00FF00};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint32_t texel = ROW[x];
            DeviceRect one{x, y, x + 1, y + 1};
            ASSERT_EQ(half->fill(&one, texel), DeviceResult::OK);
        }
    auto full = d.createTexture(8, 8, r);
    // Picture pixels 2..6 of row 2: texels 1 and 2 of the half picture.
    DeviceRect picture{2, 2, 6, 3};
    // Point sampling at scale 2 maps picture pixels 2, 3, 4 and 5 to texels 1, 1, 2 and 2, and
    // only the four pixels of the rectangle are written.
    ASSERT_EQ(full->copyRectEnlarged(*half, picture, 2, 0, 0, TextureFilter::POINT), DeviceResult::OK);
    EXPECT_EQ(full->pixel(0, 0), ROW[1]);
    EXPECT_EQ(full->pixel(1, 0), ROW[1]);
    EXPECT_EQ(full->pixel(2, 0), ROW[2]);
    EXPECT_EQ(full->pixel(3, 0), ROW[2]);
    EXPECT_EQ(full->pixel(4, 0), 0u) << "nothing beyond the rectangle";

    ASSERT_EQ(full->copyRectEnlarged(*half, picture, 2, 0, 1, TextureFilter::LINEAR), DeviceResult::OK);
    // Pixel 2 lies three quarters of the way from texel 0 to texel 1, and so on.
    EXPECT_EQ(full->pixel(0, 1), 0xFF0000BFu);
    EXPECT_EQ(full->pixel(1, 1), 0xBF4000BFu);
    EXPECT_EQ(full->pixel(2, 1), 0x40BF0040u);
    EXPECT_EQ(full->pixel(3, 1), 0x40BF4000u);
    // Pixel 0 of the picture reaches back across the left edge to texel 3.
    DeviceRect edge{0, 0, 1, 1};
    ASSERT_EQ(full->copyRectEnlarged(*half, edge, 2, 0, 2, TextureFilter::LINEAR), DeviceResult::OK);
    // Texel 3, with green 0xFF, weighs a quarter and texel 0 three quarters, so green is 0x40 and
    // alpha stays 0xFF.
    EXPECT_EQ(full->pixel(0, 2), 0xFF004000u);

    DeviceRect whole{0, 0, 4, 1};
    for (TextureFilter f : {TextureFilter::POINT, TextureFilter::LINEAR}) {
        ASSERT_EQ(full->copyRectEnlarged(*half, whole, 1, 0, 3, f), DeviceResult::OK);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(full->pixel(x, 3), half->pixel(x, 0)) << x;
    }
    EXPECT_EQ(full->copyRectEnlarged(*half, DeviceRect{0, 0, 9, 1}, 2, 0, 0, TextureFilter::POINT),
              DeviceResult::INVALIDCALL)
        << "the copy must fit the destination";
    // A texture cannot be the source of its own enlarged copy.
    EXPECT_EQ(full->copyRectEnlarged(*full, whole, 2, 0, 0, TextureFilter::POINT), DeviceResult::INVALIDCALL);
}
