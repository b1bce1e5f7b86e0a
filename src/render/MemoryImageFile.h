#pragma once
#include "engine/LoadedFile.h"
#include "engine/UColor.h"
#include <memory>
#include <string>

// A decoded picture: 32-bit pixels, rows from the top down. Reads 32-bit TGA,
// 24-bit BMP and JPEG files from the data files, writes BMP, TGA and JPEG.
class MemoryImageFile : public LoadedFile {
public:
    // Decodes the file; the format comes from ".tga", ".bmp" or ".jpg" anywhere
    // in the lower-cased name. The encoded bytes are released afterwards.
    explicit MemoryImageFile(const std::string& fileName);
    // A blank image with alpha, every pixel 0.
    MemoryImageFile(int width, int height);
    ~MemoryImageFile() override;

    void loadTGA();
    void loadBMP();
    void loadJPG();

    // Halves both sides (an odd last column or row is dropped); each new pixel
    // is the average of a 2x2 block, every channel's quarters added.
    void halveSize();
    // Error diffusion to 4 or 5 significant bits per colour channel.
    void dither4();
    void dither5();

    // Writers do nothing when the file cannot be opened.
    void saveBMP(const std::string& fileName);
    void saveTGA(const std::string& fileName);
    void saveJPG(const std::string& fileName, int quality);

    UColor* row(int y) { return pImageData.get() + static_cast<size_t>(y) * width; }
    const UColor* row(int y) const { return pImageData.get() + static_cast<size_t>(y) * width; }

    bool bHasAlpha = true;
    int width = 0;
    int height = 0;
    std::unique_ptr<UColor[]> pImageData;

private:
    // The data file decoded, named by every refusal.
    std::string sourceName;
    void allocate(int newWidth, int newHeight);
    void ditherToBits(int droppedBits);
};
