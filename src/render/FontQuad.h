#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "render/FontText.h"
#include <cstdint>
#include <string>

class FontQuadCacheEntry;
class Quad;
class Renderable;
class Texture;

// A bitmap font: up to 1024 symbols, each a glyph cut from a page texture (a
// quad whose hot spot is its top-left corner), accented letters as a base glyph
// with an accent glyph. Text hangs down and to the right of the point it is
// drawn at; texts of 4 bytes or more normally go through the glyph cache, which
// draws a whole string as one quad.
class FontQuad : public QelBase {
public:
    static constexpr int NUMSYMBOLS = FontText::NUMSYMBOLS;

    struct SymbolData {
        Quad* pQuad = nullptr;
        Quad* pAccentQuad = nullptr;
        int advanceExtra = 0;
        int accentDx = 0;
        int accentDy = 0;
    };

    FontQuad();
    ~FontQuad() override;
    const RuntimeClassRecord* getClass() const override;

    // The texture's skins become the glyphs from startCode on (or where the last
    // page ended, with -1); the space, code 32, never gets one.
    void addSourceTexture(Texture* texture, int startCode = -1);
    // The registered pages "name1", "name2", ... from code 0, then
    // "nameExtra1", ... from code 256.
    void addSourceTextures(const std::string& name);
    void calcMetrics();
    static int nextSymbol(const std::string& text, int& position) { return FontText::nextSymbol(text, position); }
    static int countSymbols(const std::string& text) { return FontText::countSymbols(text); }
    // The symbol's data; null for codes outside the table.
    SymbolData* symbol(int code);
    void getSymbolSize(int code, int& symbolWidth, int& symbolHeight);
    FontText::Size measureText(const std::string& text, int* limit = nullptr);
    // Text with colour markers: the byte 30 and the eight characters after it
    // take no room.
    FontText::Size measureMarkedText(const std::string& text);
    void setCompositeChar(int code, int base, int accent, int dy);
    void setupCodePage1250();
    void drawText(Renderable* owner, int flags, const std::string& text);
    void print(float x, float y, float z, UColor color, const std::string& text, int flags);
    void printShadowed(Renderable* owner, const std::string& text, int flags, float offsetX, float offsetY,
                       float offsetZ, UColor shadowColor);
    void printWithShadow(float x, float y, float z, UColor color, const std::string& text, int flags,
                         float offsetX, float offsetY, float offsetZ, UColor shadowColor);
    void drawAccents(Renderable* owner, const std::string& text);

    FontQuadCacheEntry* createCacheTexture();
    FontQuadCacheEntry* getFreeCacheEntry();
    FontQuadCacheEntry* getCacheEntry(const std::string& text);

    static const RuntimeClassRecord classRecord;

    int spaceWidth = 4;
    int letterSpacing = 1;
    int maxHeight = 0;
    int capHeight = 0;
    int accentGapUpper = 0;
    int accentGapLower = 0;
    bool bUseCache = true;
    bool bWhiteCachePages = false;
    SymbolData symbolData[NUMSYMBOLS];
    Texture* pFirstTexture = nullptr;
    QelBase* cachePages = nullptr;
    QelBase* cacheEntries = nullptr;
    int cacheTTLframes = 2;
    uint16_t nextSymbolToLoad = 33;

private:
    FontText::SymbolMetrics metricsOf(int code);
    bool usesCache(int flags, const std::string& text) const;
    void drawGlyphs(Renderable& r, const std::string& text, int ox, int oy);
};
