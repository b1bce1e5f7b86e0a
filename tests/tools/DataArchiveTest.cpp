#include "support/TestPaths.h"
#include "app/Catalogue.h"
#include "engine/FileManager.h"
#include "engine/LoadedFile.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "platform/AudioDecoder.h"
#include "render/FontQuad.h"
#include "render/MemoryImageFile.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "support/EngineFixture.h"
#include "support/GeneratedArchive.h"
#include "text/Language.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

// The data archive the build generates beside the program: every file the
// resource catalogue loads is in it and decodes, every sub-image the program
// asks for by number is described, and generating it again gives the same bytes.
class DataArchiveTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        qel->pQelGraphics->bSimulate256x256TextureHW = false;
        qel->pFileManager = std::make_unique<FileManager>();
        ASSERT_TRUE(std::filesystem::exists(GeneratedArchive::path())) << "the build did not generate " << GeneratedArchive::path();
        qel->pFileManager->useWad(GeneratedArchive::path());
    }

    void TearDown() override
    {
        textures.deleteChildren();
        EngineFixture::TearDown();
    }

    static std::string pageFile(const std::string& prefix)
    {
        for (const auto& pages : Catalogue::glyphPages())
            if (prefix == pages.prefix)
                return pages.fileBase;
        return "";
    }

    Texture* load(const CatalogueTexture& t)
    {
        auto* texture = new Texture(t.file, GeneratedArchive::textureFlags(t.flags));
        textures.addChild(texture);
        return texture;
    }

    QelBase textures;
};

TEST_F(DataArchiveTest, HoldsEveryFileOfTheCatalogue)
{
    std::vector<std::string> files;
    for (const auto& t : GeneratedArchive::textures())
        files.push_back(t.file);
    for (const auto& m : Catalogue::music())
        files.push_back(m.file);
    for (const auto& s : Catalogue::sounds())
        files.push_back(s.file);
    for (const auto& g : Catalogue::glyphPages())
        files.push_back(std::string("gfx/font/") + g.fileBase + "-1.tga");
    for (const std::string& f : files)
        EXPECT_TRUE(qel->pFileManager->exists(f)) << f;
    // Every entry of the archive belongs to something the program loads.
    for (const auto& [name, entry] : qel->pFileManager->directory) {
        std::string base = name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0 ? name.substr(0, name.size() - 4) : name;
        bool bKnown = base == GeneratedArchive::path() || std::find(files.begin(), files.end(), base) != files.end();
        EXPECT_TRUE(bKnown) << "unexpected entry " << name;
    }
}

// Each picture decodes, each description has exactly its "Skin %d" sections
// with every rectangle inside the picture, and the texture builds from them.
TEST_F(DataArchiveTest, EveryTextureDecodesWithItsDescription)
{
    for (const auto& t : GeneratedArchive::textures()) {
        SCOPED_TRACE(t.file);
        int width = 0, height = 0;
        {
            MemoryImageFile image(t.file);
            width = image.width;
            height = image.height;
            ASSERT_GT(width, 0);
            ASSERT_GT(height, 0);
        }
        std::string iniName = std::string(t.file) + ".ini";
        ASSERT_TRUE(qel->pFileManager->exists(iniName)) << "every picture carries its description";
        MemoryIniFile ini(iniName);
        size_t sections = ini.sections.size();
        Texture* texture = load(t);
        ASSERT_EQ(texture->skins.size(), sections);
        for (size_t i = 0; i < sections; ++i) {
            std::string name = "Skin " + std::to_string(i);
            ASSERT_TRUE(ini.sections.count(name)) << name;
            const PixelRect& r = static_cast<Quad&>(*texture->skins[i]).sourceRect;
            EXPECT_GE(r.left, 0) << name;
            EXPECT_GE(r.top, 0) << name;
            EXPECT_LE(r.right, width) << name;
            EXPECT_LE(r.bottom, height) << name;
            EXPECT_GT(r.width(), 0) << name;
            EXPECT_GT(r.height(), 0) << name;
        }
    }
}

// The list of sub-image references (texture, highest index used, and an exact
// count where the program checks one) against the generated descriptions.
TEST_F(DataArchiveTest, DescribesEverySubImageTheProgramAsksFor)
{
    std::map<std::string, size_t> skinCount;
    for (const auto& t : GeneratedArchive::textures())
        skinCount[t.name] = load(t)->skins.size();
    std::ifstream list(std::string(krtTestDataDir()) + "/subimage-references.txt");
    ASSERT_TRUE(list);
    std::string line;
    int references = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, word;
        int highest = -1, exact = -1;
        fields >> name >> highest >> word;
        if (word == "exact")
            fields >> exact;
        SCOPED_TRACE(line);
        ASSERT_TRUE(skinCount.count(name)) << "not a texture of the catalogue";
        EXPECT_GT(skinCount[name], static_cast<size_t>(highest));
        if (exact >= 0) {
            EXPECT_EQ(skinCount[name], static_cast<size_t>(exact));
        }
        ++references;
    }
    EXPECT_GT(references, 100);
}

// The counts that the game's rules read from the pictures.
TEST_F(DataArchiveTest, CountsTheGameReadsFromThePictures)
{
    std::map<std::string, const Texture*> byName;
    for (const auto& t : GeneratedArchive::textures())
        byName[t.name] = load(t);
    auto count = [&](const char* name) { return byName.at(name)->skins.size(); };
    EXPECT_EQ(count("bossMotherZuv4Chips"), 102u);
    EXPECT_EQ(count("supernova"), 9u);
    EXPECT_EQ(count("vorlenFace"), 225u);
    EXPECT_EQ(count("astronaut"), 9u);
    EXPECT_GE(count("safebox"), 3u);
    EXPECT_GE(count("eggShell"), 3u);
    EXPECT_GE(count("barrier"), 18u);
    EXPECT_EQ(count("languageFlags"), 1u) << "one flag per language of the text table";
    for (const char* body : {"vorlenBodyStripes", "vorlenBodyLeotard", "vorlenBodyMetal"})
        EXPECT_GE(count(body), 50u) << body;
    for (const char* ship : {"spaceshipClassic", "spaceshipRovuzid"})
        EXPECT_EQ(count(ship) % 2, 1u) << ship << ": level flight shows the middle picture";
    EXPECT_EQ(count("giftbox"), count("giftbow")) << "the bow takes the box's frame";
}

// Pictures that repeat side by side join without a seam: the star tiles in
// both directions, the strips that beams and rings repeat along u.
TEST_F(DataArchiveTest, TilingPicturesJoinWithoutASeam)
{
    struct Tiled {
        const char* file;
        bool bVertical;   // the tile also repeats upwards
    };
    const Tiled tiled[] = {
        {"gfx/starfield4.jpg", true},     {"gfx/starfield4-red.jpg", true}, {"gfx/starfield4-green.jpg", true},
        {"gfx/starfield4-cyan.jpg", true}, {"gfx/starfield4-hyperspace.jpg", true},
        {"gfx/lightning-redone.tga", false}, {"gfx/crazyBeam.tga", false}, {"gfx/electroBeam1.tga", false},
        {"gfx/plasmaNoise.tga", false},    {"gfx/warningstrip4.tga", false}, {"gfx/ringC.tga", false},
        {"gfx/gui/game/dashedline.tga", false},
    };
    auto difference = [](UColor a, UColor b) {
        int sum = 0;
        for (int shift = 0; shift < 32; shift += 8)
            sum += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
        return sum;
    };
    for (const Tiled& t : tiled) {
        SCOPED_TRACE(t.file);
        MemoryImageFile image(t.file);
        // Mean change between two columns (or rows), and between all neighbours.
        auto change = [&](bool bRows, int a, int b) {
            int length = bRows ? image.width : image.height;
            double sum = 0;
            for (int i = 0; i < length; ++i)
                sum += bRows ? difference(image.row(a)[i], image.row(b)[i]) : difference(image.row(i)[a], image.row(i)[b]);
            return sum / length;
        };
        auto neighbours = [&](bool bRows) {
            int count = bRows ? image.height : image.width;
            double mean = 0;
            for (int k = 0; k + 1 < count; ++k)
                mean += change(bRows, k, k + 1) / (count - 1);
            return mean;
        };
        EXPECT_LE(change(false, image.width - 1, 0), neighbours(false) * 2 + 2) << "left and right edges";
        if (t.bVertical) {
            EXPECT_LE(change(true, image.height - 1, 0), neighbours(true) * 2 + 2) << "top and bottom edges";
        }
    }
}

// The engine flames fade out inside their frames: hyperspace stretches a
// flame many times, and flame on a frame's edge would end in a straight cut.
TEST_F(DataArchiveTest, EngineFlamesFadeOutInsideTheirFrames)
{
    CatalogueTexture flames{};
    for (const auto& t : Catalogue::textures())
        if (std::string(t.name) == "exhaustSpaceship")
            flames = t;
    ASSERT_NE(flames.file, nullptr);
    Texture* sheet = load(flames);
    MemoryImageFile image(flames.file);
    ASSERT_EQ(sheet->skins.size(), 4u);
    for (size_t k = 0; k < sheet->skins.size(); ++k) {
        SCOPED_TRACE(k);
        const PixelRect& r = static_cast<Quad*>(sheet->skins[k].get())->sourceRect;
        auto alpha = [&](int x, int y) { return static_cast<int>(image.row(r.top + y)[r.left + x] >> 24); };
        int strongest = 0, edgeShown = 0, strongestEdge = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                strongest = std::max(strongest, alpha(x, y));
                bool bEdge = x == 0 || y == 0 || x == r.width() - 1 || y == r.height() - 1;
                if (bEdge && alpha(x, y) > 0) {
                    ++edgeShown;
                    strongestEdge = std::max(strongestEdge, alpha(x, y));
                }
            }
        EXPECT_GT(strongest, 200) << "the flame itself";
        EXPECT_EQ(edgeShown, 0) << "edge pixels not transparent, the strongest of alpha " << strongestEdge;
    }
}

// The chips' hot spots lay the hen's hull out round its yolk: every chip at
// its own place, the small chips inside, the big ones outside.
TEST_F(DataArchiveTest, ChipHotSpotsLayOutTheHull)
{
    CatalogueTexture chips{};
    for (const auto& t : Catalogue::textures())
        if (std::string(t.name) == "bossMotherZuv4Chips")
            chips = t;
    Texture* sheet = load(chips);
    ASSERT_EQ(sheet->skins.size(), 102u);
    std::vector<std::pair<float, float>> offsets;
    double innerDistance = 0, outerDistance = 0;
    for (size_t i = 0; i < 102; ++i) {
        const Vector3& h = sheet->skins[i]->hotspot;
        offsets.push_back({-h.x, -h.y});
        float d = std::hypot(h.x, h.y);
        EXPECT_GT(d, 70.0f) << "chip " << i << " lies outside the yolk";
        EXPECT_LT(d, 320.0f) << "chip " << i;
        (i < 30 ? innerDistance : outerDistance) += i < 30 ? d / 30 : d / 72;
    }
    std::sort(offsets.begin(), offsets.end());
    EXPECT_EQ(std::unique(offsets.begin(), offsets.end()) - offsets.begin(), 102);
    EXPECT_LT(innerDistance, outerDistance);
}

// The five fonts set up as the catalogue sets them: glyphs for the letters,
// the icon glyphs the texts use, and the accented letters as composites.
TEST_F(DataArchiveTest, EveryFontBuildsWithItsGlyphs)
{
    qel->pLanguage->setCurrentLanguage(0);
    GeneratedArchive::registerCatalogue(textures);
    for (const auto& f : Catalogue::fonts()) {
        SCOPED_TRACE(f.name);
        auto* font = static_cast<FontQuad*>(qel->pResourceManager->find(f.name, true));
        for (int code = 33; code < 127; ++code)
            EXPECT_NE(font->symbol(code)->pQuad, nullptr) << "code " << code;
        EXPECT_EQ(font->symbol(32)->pQuad, nullptr) << "the space has no glyph";
        EXPECT_GT(font->maxHeight, 5);
        EXPECT_GT(font->capHeight, 3);
        EXPECT_GT(font->measureText("Save the World").width, 40);
        if (f.bFirstPageOnly)
            continue;
        for (int icon : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
            EXPECT_NE(font->symbol(icon)->pQuad, nullptr) << "icon " << icon;
        for (int code : {192, 199, 201, 209, 214, 220, 224, 231, 233, 236, 241, 246, 252, 255}) {
            EXPECT_NE(font->symbol(code)->pQuad, nullptr) << "code " << code;
            EXPECT_NE(font->symbol(code)->pAccentQuad, nullptr) << "code " << code;
        }
        // Accented letters: the accent ends at or above the letter's ink and
        // not far above it.
        MemoryImageFile page(std::string("gfx/font/") + pageFile(f.pagePrefix) + "-1.tga");
        auto inkTop = [&](const Skin* glyph) {
            const PixelRect& r = static_cast<const Quad*>(glyph)->sourceRect;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    if ((page.row(y)[x] >> 24) > 96)
                        return y - r.top;
            return r.height();
        };
        for (int code : {201, 233, 214, 246, 192, 224, 241}) {
            const FontQuad::SymbolData* c = font->symbol(code);
            int accentHeight = static_cast<const Quad*>(c->pAccentQuad)->sourceRect.height();
            int below = accentHeight - c->accentDy;   // rows of the accent below the cell's top
            EXPECT_LE(below, inkTop(c->pQuad)) << "code " << code << ": the accent overlaps the letter";
            EXPECT_GE(below, inkTop(c->pQuad) - 4) << "code " << code << ": the accent floats high";
        }
    }
}

// Every sound and music file decodes as Ogg Vorbis and is not empty; the
// streams that loop last long enough to be music.
TEST_F(DataArchiveTest, EverySoundAndStreamDecodes)
{
    struct Item {
        std::string file;
        double minSeconds;
    };
    std::vector<Item> items;
    for (const auto& s : Catalogue::sounds())
        items.push_back({s.file, 0.02});
    for (const auto& m : Catalogue::music())
        items.push_back({m.file, m.bLoops ? 8.0 : 2.0});
    for (const Item& it : items) {
        SCOPED_TRACE(it.file);
        LoadedFile file(it.file);
        int error = 0;
        auto decoder = AudioDecoder::open(file.bytes(), static_cast<size_t>(file.size), error);
        ASSERT_NE(decoder, nullptr) << "error " << error;
        ASSERT_GT(decoder->rate, 0);
        ASSERT_GT(decoder->channels, 0);
        std::vector<int16_t> buffer(4096 * decoder->channels);
        long frames = 0;
        int n = 0;
        while ((n = decoder->read(buffer.data(), 4096)) > 0)
            frames += n;
        EXPECT_EQ(n, 0) << "the stream reads to its end";
        EXPECT_GE(static_cast<double>(frames) / decoder->rate, it.minSeconds);
    }
}

// Running the generator again gives the archive byte for byte.
TEST_F(DataArchiveTest, GeneratingAgainGivesTheSameBytes)
{
    std::string out = temp.file("again");
    std::string command = std::string("\"") + KRT_DATAGEN + "\" --threads 2 --out \"" + out + "\" --staging \"" +
                          temp.file("staging") + "\" > \"" + temp.file("datagen.txt") + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    auto bytes = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    std::vector<char> built = bytes(GeneratedArchive::path()), again = bytes(out + "/KRT.dat");
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.size(), again.size());
    EXPECT_TRUE(built == again) << "two runs of the generator differ";
}
