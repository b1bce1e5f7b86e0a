#include "ArchivePacker.h"
#include "SceneMockup.h"
#include "engine/DiskFile.h"
#include "engine/FileManager.h"
#include "engine/QelRandom.h"
#include "render/MemoryImageFile.h"
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
const char* const ARCHIVE = "KRT.dat";
// The archive writer pads name fields with random bytes; a fixed seed keeps
// two runs byte for byte the same.
constexpr uint32_t ARCHIVE_SEED = 0x4B5254;
constexpr int JPEG_QUALITY = 90;

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    DiskFile f(path.string(), DiskFile::MODE_WRITE);
    if (!f.bOk || !f.write(bytes.data(), static_cast<int>(bytes.size())) || !f.close())
        throw std::runtime_error("cannot write " + path.string());
}

// Pictures go through the engine's own image writers.
void writeImage(const fs::path& path, const DataGenerator::Image& img)
{
    fs::create_directories(path.parent_path());
    MemoryImageFile out(img.width, img.height);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            out.row(y)[x] = img.argb[static_cast<size_t>(y) * img.width + x];
    if (img.bJpeg)
        out.saveJPG(path.string(), JPEG_QUALITY);
    else
        out.saveTGA(path.string());
    if (!fs::exists(path))
        throw std::runtime_error("cannot write " + path.string());
}

// Runs with the current directory set to the staging folder: the archive
// records names relative to it, as the program asks for them.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& dir) : previous(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(previous); }

private:
    fs::path previous;
};
}

// The loose files are written fresh into an empty staging folder, then opened
// one by one by a file manager in archive creation mode, which packs them
// (compressed where that pays) into the archive when it is destroyed.
void ArchivePacker::pack(const DataGenerator::Products& products, const std::string& staging, const std::string& outDir)
{
    fs::path stage = fs::absolute(staging);
    fs::remove_all(stage);
    fs::create_directories(stage);
    std::vector<std::string> names;
    for (const auto& [name, img] : products.images) {
        writeImage(stage / name, img);
        names.push_back(name);
    }
    for (const auto& [name, bytes] : products.files) {
        writeBytes(stage / name, bytes);
        names.push_back(name);
    }
    {
        WorkingDirectory here(stage);
        qelSrand(ARCHIVE_SEED);
        FileManager creator({.bCreateWad = true, .bUseWad = false, .bCompressWad = true});
        creator.useWad(ARCHIVE);
        for (const std::string& name : names)
            creator.openDisk(name);
    }
    fs::create_directories(outDir);
    fs::path target = fs::path(outDir) / ARCHIVE;
    fs::path temporary = fs::path(outDir) / (std::string(ARCHIVE) + ".new");
    fs::copy_file(stage / ARCHIVE, temporary, fs::copy_options::overwrite_existing);
    fs::rename(temporary, target);
}

void ArchivePacker::writeMockups(const DataGenerator::Products& products, const std::string& dir)
{
    SceneMockup mockup(products);
    struct Shot {
        const char* file;
        Canvas (SceneMockup::*make)();
    };
    const Shot shots[] = {{"mockup-wave.jpg", &SceneMockup::wave},
                          {"mockup-menu.jpg", &SceneMockup::menu},
                          {"mockup-bosses.jpg", &SceneMockup::bosses}};
    for (const Shot& s : shots) {
        Canvas canvas = (mockup.*s.make)();
        DataGenerator::Image img{canvas.width(), canvas.height(), true, canvas.toArgb(false)};
        writeImage(fs::path(dir) / s.file, img);
    }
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
