#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Makes every file of the data archive: pictures with their sub-image
// descriptions, glyph pages, sounds and music. Work runs on several threads;
// each product depends only on its own recipe, so the output is the same
// whatever the number of threads.
class DataGenerator {
public:
    struct Image {
        int width = 0, height = 0;
        bool bJpeg = false;
        std::vector<uint32_t> argb;   // row by row from the top
    };

    struct Products {
        std::map<std::string, Image> images;                  // archive path -> picture
        std::map<std::string, std::vector<uint8_t>> files;    // archive path -> bytes (".ini", ".ogg")
    };

    explicit DataGenerator(int threads) : threads(threads) {}

    // Builds everything; throws std::runtime_error when a manifest row breaks
    // its own rules (wrong frame count, missing catalogue file).
    Products build();

    // Every texture with its sub-image count, for reviewing the manifest:
    // "name file count" per line.
    static std::string describe();

private:
    int threads;
};
