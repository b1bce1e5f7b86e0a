#include "ArchivePacker.h"
#include "SceneMockup.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!f)
        throw std::runtime_error("cannot write " + path.string());
}
}

void ArchivePacker::pack(const DataGenerator::Products& products, const std::string& staging, const std::string& outDir)
{
    for (const auto& [name, bytes] : products.files)
        writeBytes(fs::path(staging) / name, bytes);
    (void)outDir;
}

void ArchivePacker::writePreviews(const DataGenerator::Products& products, const std::string& dir)
{
    for (const auto& [name, img] : products.images) {
        std::vector<uint8_t> rgba(img.argb.size() * 4);
        for (size_t i = 0; i < img.argb.size(); ++i) {
            uint32_t p = img.argb[i];
            rgba[4 * i] = (p >> 16) & 255;
            rgba[4 * i + 1] = (p >> 8) & 255;
            rgba[4 * i + 2] = p & 255;
            rgba[4 * i + 3] = p >> 24;
        }
        std::string flat = name;
        for (char& c : flat)
            if (c == '/')
                c = '_';
        writeBytes(fs::path(dir) / (flat + "." + std::to_string(img.width) + "x" + std::to_string(img.height) + ".rgba"), rgba);
    }
}

void ArchivePacker::writeMockups(const DataGenerator::Products& products, const std::string& dir)
{
    SceneMockup mockup(products);
    DataGenerator::Products shots;
    auto add = [&](const char* name, const Canvas& canvas) {
        DataGenerator::Image img;
        img.width = canvas.width();
        img.height = canvas.height();
        img.bJpeg = true;
        img.argb = canvas.toArgb();
        shots.images[name] = std::move(img);
    };
    add("mockup-wave.jpg", mockup.wave());
    add("mockup-menu.jpg", mockup.menu());
    add("mockup-bosses.jpg", mockup.bosses());
    writePreviews(shots, dir);
}
