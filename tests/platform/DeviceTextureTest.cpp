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
    ASSERT_EQ(t->loadFromMemory(5, 6, image, 12, {1, 0, 3, 2}), DeviceResult::OK);
    EXPECT_EQ(t->pixel(5, 6), 2u);
    EXPECT_EQ(t->pixel(6, 7), 6u);
    EXPECT_EQ(t->dirtyRect().left, 5);
    EXPECT_EQ(t->dirtyRect().bottom, 8);
    EXPECT_EQ(t->loadFromMemory(7, 7, image, 12, {0, 0, 3, 2}), DeviceResult::INVALIDCALL) << "outside";

    auto other = d.createTexture(4, 4, r);
    ASSERT_EQ(other->copyRect(*t, {5, 6, 7, 8}, 0, 0), DeviceResult::OK);
    EXPECT_EQ(other->pixel(0, 0), 2u);
    EXPECT_EQ(other->pixel(1, 1), 6u);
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
    t->fill(nullptr, 0xFFABCDEF);
    EXPECT_EQ(d->liveTextureCount(), 1);
    d->setTexture(t.get());
    d.reset();
    EXPECT_EQ(t->owner(), nullptr);
    EXPECT_EQ(t->pixel(1, 1), 0xFFABCDEFu);
}
