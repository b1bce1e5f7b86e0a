/*
 * Turns the texture, font and sound manifests into archive products. Each row becomes one job that
 * renders a sprite sheet or encodes an audio clip, and a pool of threads runs the jobs. A job
 * builds its result alone and takes the shared mutex only to insert it into the output maps. After
 * every thread joins, the first failure is rethrown; otherwise each file named by the catalogue is
 * checked for presence before the products are returned.
 */
#include "DataGenerator.h"
#include "FontManifest.h"
#include "GlyphPageBuilder.h"
#include "MusicComposer.h"
#include "OggVorbisWriter.h"
#include "SoundManifest.h"
#include "TextureManifest.h"
#include "app/Catalogue.h"
#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {
// Stream serial numbers are fixed per file: a hash of its path.
uint32_t serialOf(const std::string& path)
{
    // Xor-then-multiply hash over the path bytes, with the top bit cleared so the serial fits in
    // 31 bits. The same path gives the same serial on every run, so encoded files come out
    // identical between builds.
    uint32_t h = 2166136261u;
    for (unsigned char c : path)
        h = (h ^ c) * 16777619u;
    return h & 0x7FFFFFFF;
}

// Case-sensitive, and only the ".jpg" suffix counts. The path must be longer than the suffix
// itself.
bool isJpeg(const std::string& path) { return path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0; }

DataGenerator::Image picture(SpriteSheet& sheet, const std::string& path)
{
    // Renders the sheet once. Whether transparent edges get bled is left to the sheet.
    const Canvas& canvas = sheet.render();
    DataGenerator::Image img;
    img.width = canvas.width();
    img.height = canvas.height();
    img.bJpeg = isJpeg(path);
    img.argb = canvas.toArgb(sheet.edgeBleed());
    return img;
}
}

DataGenerator::Products DataGenerator::build()
{
    Products out;
    std::mutex lock;
    std::vector<std::function<void()>> jobs;
    // Every write to out goes through here under the lock, while rendering and encoding stay
    // outside it.
    auto store = [&](auto&& setter) {
        std::lock_guard<std::mutex> guard(lock);
        setter(out);
    };

    for (const TextureRow& row : TextureManifest::rows()) {
        // The row is copied into the job because the job runs later on another thread.
        jobs.push_back([&, row] {
            SpriteSheet sheet(row.layout);
            row.build(sheet);
            // A recipe that adds more or fewer frames than its row declares stops the whole build.
            if (static_cast<int>(sheet.frames().size()) != row.frames)
                throw std::runtime_error(std::string("texture ") + row.name + " has " + std::to_string(sheet.frames().size()) +
                                         " sub-images, the manifest says " + std::to_string(row.frames));
            Image img = picture(sheet, row.file);
            std::string ini = sheet.description();
            store([&](Products& p) {
                p.images[row.file] = std::move(img);
                p.files[std::string(row.file) + ".ini"] = std::vector<uint8_t>(ini.begin(), ini.end());
            });
        });
    }
    for (const FontRow& font : FontManifest::rows()) {
        jobs.push_back([&, font] {
            SpriteSheet sheet;
            GlyphPageBuilder::build(font, sheet);
            // This path must match the one built for the catalogue check below, or the page is
            // reported as missing.
            std::string path = std::string("gfx/font/") + font.fileBase + "-1.tga";
            Image img = picture(sheet, path);
            std::string ini = sheet.description();
            store([&](Products& p) {
                p.images[path] = std::move(img);
                p.files[path + ".ini"] = std::vector<uint8_t>(ini.begin(), ini.end());
            });
        });
    }
    auto audioJob = [&](const SoundRow& row, float quality) {
        jobs.push_back([&, row, quality] {
            AudioClip clip = row.make(row.variant);
            // Sounds are encoded at quality 0.3 and streams at 0.2, as passed by the two loops
            // below.
            std::vector<uint8_t> ogg = OggVorbisWriter::encode(clip, serialOf(row.file), quality);
            store([&](Products& p) { p.files[row.file] = std::move(ogg); });
        });
    };
    for (const SoundRow& row : SoundManifest::sounds())
        audioJob(row, 0.3f);
    for (const SoundRow& row : SoundManifest::streams())
        audioJob(row, 0.2f);

    // Longest jobs first keeps the threads busy to the end: music, then the
    // rest in manifest order.
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Streams are pushed last, so rotating them to the front starts them first. With 10 jobs of
    // which 2 are streams, the order becomes 8, 9, 0, 1 … 7. This depends on the stream jobs being
    // the last ones added.
    std::rotate(order.begin(), order.end() - SoundManifest::streams().size(), order.end());
    auto worker = [&] {
        for (;;) {
            // The atomic counter hands each index to exactly one thread.
            size_t i = next++;
            if (i >= order.size())
                return;
            try {
                jobs[order[i]]();
            } catch (...) {
                std::lock_guard<std::mutex> guard(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // A thread count below 1 still gets one worker.
    for (int t = 0; t < std::max(1, threads); ++t)
        pool.emplace_back(worker);
    for (auto& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);

    // Every file the catalogue loads must be there.
    std::set<std::string> missing;
    // The glyph-page call passes c_str of a temporary string, which lives until set::insert has
    // copied it.
    auto need = [&](const char* file) {
        if (!out.images.count(file) && !out.files.count(file))
            missing.insert(file);
    };
    for (const auto& t : Catalogue::textures())
        need(t.file);
    for (const auto& t : Catalogue::preloadedTextures())
        need(t.file);
    for (const auto& t : Catalogue::sidekickTextures())
        need(t.file);
    for (const auto& m : Catalogue::music())
        need(m.file);
    for (const auto& s : Catalogue::sounds())
        need(s.file);
    for (const auto& g : Catalogue::glyphPages())
        need((std::string("gfx/font/") + g.fileBase + "-1.tga").c_str());
    // missing is sorted, so the name reported is the alphabetically first one.
    if (!missing.empty())
        throw std::runtime_error("the manifest lacks " + *missing.begin() + " (and " + std::to_string(missing.size() - 1) +
                                 " more)");
    return out;
}

std::string DataGenerator::describe()
{
    // One line per texture row, in manifest order.
    std::string text;
    for (const TextureRow& row : TextureManifest::rows())
        text += std::string(row.name) + " " + row.file + " " + std::to_string(row.frames) + "\n";
    return text;
}
