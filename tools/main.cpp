// The data generator: builds the data archive "KRT.dat" beside the program
// from the manifest, during the build.
//
//   krtdatagen --out DIR [--staging DIR] [--threads N] [--preview DIR] [--mockup DIR] [--list]
//
// --staging  where the loose files are written before packing (default DIR/data-staging)
// --preview  also writes every picture as raw RGBA ("name.WxH.rgba") for viewing
// --list     prints the textures and their sub-image counts, then stops
// --mockup   also lays out a wave and the main menu from the generated art into DIR
#include "ArchivePacker.h"
#include "DataGenerator.h"
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

namespace {
struct Options {
    std::string out = ".";
    std::string staging;
    std::string preview;
    std::string mockup;
    int threads = 0;
    bool bList = false;
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc)
                return false;
            into = argv[++i];
            return true;
        };
        std::string number;
        if (a == "--out" && value(o.out)) continue;
        if (a == "--staging" && value(o.staging)) continue;
        if (a == "--preview" && value(o.preview)) continue;
        if (a == "--mockup" && value(o.mockup)) continue;
        if (a == "--threads" && value(number)) {
            o.threads = std::atoi(number.c_str());
            continue;
        }
        if (a == "--list") {
            o.bList = true;
            continue;
        }
        std::fprintf(stderr, "krtdatagen: unknown argument %s\n", a.c_str());
        return false;
    }
    if (o.staging.empty())
        o.staging = (std::filesystem::path(o.out) / "data-staging").string();
    if (o.threads <= 0)
        o.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return true;
}
}

int main(int argc, char** argv)
{
    Options opt;
    if (!parse(argc, argv, opt))
        return 2;
    auto start = std::chrono::steady_clock::now();
    try {
        DataGenerator generator(opt.threads);
        if (opt.bList) {
            std::fputs(DataGenerator::describe().c_str(), stdout);
            return 0;
        }
        DataGenerator::Products products = generator.build();
        auto built = std::chrono::steady_clock::now();
        if (!opt.preview.empty())
            ArchivePacker::writePreviews(products, opt.preview);
        ArchivePacker::pack(products, opt.staging, opt.out);
        if (!opt.mockup.empty())
            ArchivePacker::writeMockups(products, opt.mockup);
        auto done = std::chrono::steady_clock::now();
        auto seconds = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
        std::printf("krtdatagen: %zu pictures, %zu other files; built in %.1f s, packed in %.1f s on %d threads\n",
                    products.images.size(), products.files.size(), seconds(start, built), seconds(built, done), opt.threads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "krtdatagen: %s\n", e.what());
        return 1;
    }
    return 0;
}
