#pragma once
#include "DataGenerator.h"
#include <string>

// Writes the generated files as loose files and packs them into the data
// archive with the program's own archive creation mode.
class ArchivePacker {
public:
    static void pack(const DataGenerator::Products& products, const std::string& staging, const std::string& outDir);
    // The wave, menu and boss mock-ups (SceneMockup) as JPEG pictures in dir.
    static void writeMockups(const DataGenerator::Products& products, const std::string& dir);
    // Every picture as raw RGBA bytes ("name.WxH.rgba"), for looking at the art.
    static void writePreviews(const DataGenerator::Products& products, const std::string& dir);
};
