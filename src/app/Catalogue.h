#pragma once
#include <vector>

// What the loader registers at start-up, step by step. The step numbers drive the
// loading bar; the order keeps sounds before their groups, glyph pages before
// their fonts and the menu music before it starts.
// The texture load flags, by the texture loader's numbers.
enum CatalogueFlag : unsigned { CAT_ALPHA = 1, CAT_SHRINK = 2, CAT_ALLOW512 = 4 };
constexpr int EVERY_SUBIMAGE = -1;
constexpr int CATALOGUE_STEPS = 350;

struct CatalogueAlignment {
    int subImage; // EVERY_SUBIMAGE for all of them
    int code;     // numeric-keypad alignment
};

struct CatalogueTexture {
    int step;
    const char* name;
    const char* file;
    unsigned flags;
    std::vector<CatalogueAlignment> alignments;
};

struct CatalogueMusic {
    int step;
    const char* name;
    const char* file;
    bool bLoops;
};

struct CatalogueSound {
    int step;
    const char* name;
    const char* file;
    int playbacks;
    bool bLoops;
    double minInterval; // 0: the sound's default
};

struct CatalogueSoundGroup {
    int step;
    const char* name;
    const char* memberPrefix;
    int members;
    double interval;
};

struct CatalogueGlyphPages {
    int step;
    const char* fileBase;   // "gfx/font/%s-%d.tga"
    const char* prefix;     // registered as "%s%d"
};

struct CatalogueFont {
    int step;
    const char* name;
    const char* pagePrefix;
    bool bWhiteCachePages;
    bool bUseCache;
    int spaceWidth;
    int letterSpacing;
    int accentGapLower;
    int accentGapUpper;
    bool bFirstPageOnly;
    bool bAccents;
};

namespace Catalogue {
const std::vector<CatalogueTexture>& textures();
// Loaded before the loader runs: the progress bar and the mouse pointer.
const std::vector<CatalogueTexture>& preloadedTextures();
// Pictures of sidekicks that no numbered step names; the last texture step
// loads them after its own texture.
const std::vector<CatalogueTexture>& sidekickTextures();
const std::vector<CatalogueMusic>& music();
const std::vector<CatalogueSound>& sounds();
const std::vector<CatalogueSoundGroup>& soundGroups();
const std::vector<CatalogueGlyphPages>& glyphPages();
const std::vector<CatalogueFont>& fonts();
// The step that starts the menu music ("musicMenu").
constexpr int STEP_START_MUSIC = 3;
// The closing steps: settings applied, language settled, start-up finished.
constexpr int STEP_APPLY_SETTINGS = 348;
constexpr int STEP_LANGUAGE = 349;
constexpr int STEP_FINISH = 350;
}
