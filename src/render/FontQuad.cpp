/*
 * Holds a bitmap font's glyph quads, indexed by symbol code, and draws text with them either glyph
 * by glyph or from cached pre-rendered strings. Source textures fill symbolData in code order, and
 * calcMetrics derives the heights from them. setupCodePage1250 then makes the accented codes share
 * a base glyph and add an accent quad. drawText measures the text, aligns it and places a
 * temporary Renderable, then draws either one cache entry or each accent and glyph. Cache pages
 * and entries are children of two container objects, and an entry is reused once it has gone more
 * than cacheTTLframes frames unused.
 */
#include "render/FontQuad.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "render/FontComposites.h"
#include "render/FontQuadCacheEntry.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "text/Language.h"
#include <algorithm>
#include <cstring>

namespace {
// The language text that names the code page of the current language.
constexpr int LANGUAGECODEPAGE = 2;
// In marked text this byte starts a colour mark; measureMarkedText skips it along with the eight
// bytes that follow.
constexpr uint8_t COLOUR_MARKER = 30;
constexpr int CACHE_PAGE_SIZE = 256;

int truncated(float value) { return static_cast<int>(value); }
}

const RuntimeClassRecord FontQuad::classRecord = {"FontQuad", &QelBase::classRecord, nullptr};

const RuntimeClassRecord* FontQuad::getClass() const { return &classRecord; }

FontQuad::FontQuad()
{
    // Pages and entries get separate containers, so each can be counted, searched and destroyed on
    // its own.
    cachePages = new QelBase;
    addChild(cachePages);
    cacheEntries = new QelBase;
    addChild(cacheEntries);
    MemoryIniFile& cfg = *qel->pUserConfig;
    // A missing key is set to 2 in the user config before it is read.
    if (!cfg.hasKey("FontQuad", "cacheTTLframes"))
        cfg.setInt("FontQuad", "cacheTTLframes", 2);
    cacheTTLframes = cfg.getInt("FontQuad", "cacheTTLframes");
}

FontQuad::~FontQuad()
{
    const char* F = "FontQuad::~FontQuad";
    qelLog(F, "Cache usage: %d textures (%d entries).", cachePages->countChildren(), cacheEntries->countChildren());
    if (!qel->bDebugLocked)
        for (BasicLink* e = cacheEntries->firstChild; e; e = e->nextSibling)
            qelLog(F, "Contents: %s", static_cast<FontQuadCacheEntry*>(e)->text.c_str());
    // Entries are destroyed before the pages they draw from.
    cacheEntries->destroy();
    cachePages->destroy();
}

void FontQuad::addSourceTexture(Texture* texture, int startCode)
{
    // A startCode of -1 continues the numbering from where the previous page stopped.
    if (startCode != -1)
        nextSymbolToLoad = static_cast<uint16_t>(startCode);
    if (!pFirstTexture)
        pFirstTexture = texture;
    for (const auto& skin : texture->skins) {
        // The space code gets no glyph even if a page has a sub-image for it, but the counter
        // still moves on. A code without a glyph is measured as spaceWidth.
        if (nextSymbolToLoad != ' ') {
            qelAssert(nextSymbolToLoad < NUMSYMBOLS, "nextSymbolToLoad<NUMSYMBOLS", "FontQuad::addSourceTexture");
            // A page too large for the device is a mosaic, whose pieces cannot be glyphs.
            auto* glyph = dynamic_cast<Quad*>(skin.get());
            if (!glyph)
                fatalError("FontQuad::addSourceTexture", "A glyph page is larger than the device's textures.");
            glyph->hotspot = {-glyph->width / 2, glyph->height / 2, 0.0f};
            symbolData[nextSymbolToLoad].pQuad = glyph;
            symbolData[nextSymbolToLoad].advanceExtra = letterSpacing;
        }
        ++nextSymbolToLoad;
    }
    // The metrics are recomputed after each page, so they match the glyphs loaded so far.
    calcMetrics();
}

void FontQuad::addSourceTextures(const std::string& name)
{
    ResourceManager& resources = *qel->pResourceManager;
    // For the name "menu", the pages are menu1, menu2, ... starting at code 0, then menuExtra1,
    // ... starting at code 256. Each series ends at the first missing number.
    auto addPages = [&](const char* form, int firstCode) {
        for (int n = 1;; ++n) {
            auto* page = dynamic_cast<Texture*>(resources.find(formatString(form, name.c_str(), n), false));
            if (!page)
                break;
            addSourceTexture(page, n == 1 ? firstCode : -1);
        }
    };
    addPages("%s%d", 0);
    addPages("%sExtra%d", 256);
}

void FontQuad::calcMetrics()
{
    maxHeight = 0;
    for (const SymbolData& s : symbolData)
        if (s.pQuad)
            maxHeight = std::max(maxHeight, truncated(s.pQuad->height));
    // capHeight comes from the first of 'A', 'a' and '0' that has a glyph. If none of them has
    // one, capHeight keeps its earlier value.
    for (int code : {'A', 'a', '0'})
        if (symbolData[code].pQuad) {
            capHeight = truncated(symbolData[code].pQuad->height);
            break;
        }
}

FontQuad::SymbolData* FontQuad::symbol(int code)
{
    // Codes outside 0..NUMSYMBOLS-1 give null, which callers treat like a missing glyph.
    return code >= 0 && code < NUMSYMBOLS ? &symbolData[code] : nullptr;
}

void FontQuad::getSymbolSize(int code, int& symbolWidth, int& symbolHeight)
{
    const SymbolData* s = symbol(code);
    if (s && s->pQuad) {
        symbolWidth = truncated(s->pQuad->width);
        symbolHeight = truncated(s->pQuad->height);
    } else {
        symbolWidth = spaceWidth;
        symbolHeight = 0;
    }
}

FontText::SymbolMetrics FontQuad::metricsOf(int code)
{
    FontText::SymbolMetrics m;
    getSymbolSize(code, m.width, m.height);
    const SymbolData* s = symbol(code);
    m.advanceExtra = s ? s->advanceExtra : 0;
    return m;
}

FontText::Size FontQuad::measureText(const std::string& text, int* limit)
{
    return FontText::measure(text, limit, [this](int code) { return metricsOf(code); });
}

FontText::Size FontQuad::measureMarkedText(const std::string& text)
{
    FontText::Size total;
    size_t start = 0;
    // The pieces between colour marks are measured separately: their widths add up, and the height
    // is that of the tallest piece. "ab", a mark with its 8 bytes, then "cd" measures "ab" and
    // "cd".
    while (start <= text.size()) {
        size_t marker = text.find(static_cast<char>(COLOUR_MARKER), start);
        size_t end = marker == std::string::npos ? text.size() : marker;
        FontText::Size piece = measureText(text.substr(start, end - start));
        total.width += piece.width;
        total.height = std::max(total.height, piece.height);
        if (marker == std::string::npos)
            break;
        // If a mark's eight bytes run past the end, start exceeds the size and the loop ends.
        start = marker + 1 + 8;
    }
    return total;
}

void FontQuad::setCompositeChar(int code, int base, int accent, int dy)
{
    const char* F = "FontQuad::setCompositeChar";
    // The base and accent glyphs must already be loaded, so this runs after the source textures. A
    // missing accent fails the assertion, and a missing base is fatal.
    SymbolData& c = symbolData[code];
    const SymbolData& b = symbolData[base];
    c.pAccentQuad = symbolData[accent].pQuad;
    qelAssert(c.pAccentQuad != nullptr, "symbolData[c].pAccentQuad!=NULL", F);
    if (!b.pQuad)
        fatalError(F, formatString("The base symbol %d of the accented symbol %d has no glyph.", base, code));
    // The composite draws the base's quad and advances like the base; drawAccents draws its accent
    // separately.
    c.pQuad = b.pQuad;
    c.accentDx = FontComposites::accentDx(truncated(b.pQuad->width), truncated(c.pAccentQuad->width));
    c.accentDy = dy;
    if (dy == FontComposites::AUTO_DY) {
        int gap = FontComposites::usesLowerGap(base) ? accentGapLower : accentGapUpper;
        c.accentDy = FontComposites::autoAccentDy(truncated(c.pAccentQuad->height), gap);
    }
    c.advanceExtra = b.advanceExtra;
}

void FontQuad::setupCodePage1250()
{
    // The fonts are made while loading, before the current language is set: in
    // single-language mode it is the configured language.
    bool bCentralEuropean =
        !qel->bMultilanguage &&
        std::strcmp(qel->pLanguage->text(Language::startLanguage(false, -1, qel->singleLanguage), LANGUAGECODEPAGE),
                    "1250") == 0;
    for (const FontComposite& c : bCentralEuropean ? FontComposites::centralEuropean() : FontComposites::western())
        setCompositeChar(c.code, c.base, c.accent, c.dy);
}

bool FontQuad::usesCache(int flags, const std::string& text) const
{
    // Texts shorter than four bytes are drawn glyph by glyph. maxHeight must stay under the page
    // size so that a page holds at least one row.
    return bUseCache && qel->pQelGraphics->bEnableFontCache && !(flags & FONT_NOCACHE) && text.size() >= 4 &&
           maxHeight < CACHE_PAGE_SIZE;
}

void FontQuad::drawText(Renderable* owner, int flags, const std::string& text)
{
    FontText::Size size = measureText(text);
    int ox = 0, oy = 0;
    FontText::alignmentOffset(flags, size.width, maxHeight, capHeight, ox, oy);
    Renderable r;
    r.bSkipVisibility = true;
    r.color = owner->color;
    // The temporary Renderable takes the owner's colour and world matrix, and its own position
    // carries the alignment offset.
    r.postMatrix = owner->worldMatrix;
    r.setPosition(static_cast<float>(ox), static_cast<float>(oy), 0.0f);
    if (usesCache(flags, text)) {
        // A text narrower than a page is drawn from a single cache entry, after its accents have
        // been drawn.
        if (size.width < CACHE_PAGE_SIZE) {
            drawAccents(&r, text);
            getCacheEntry(text)->draw(&r);
            return;
        }
        // A wider text is split at FontText::splitPoint, and each half is drawn by a recursive
        // call with flags 2, the second moved right by the first half's width. With no split
        // point, the text falls through to glyph-by-glyph drawing.
        if (int s = FontText::splitPoint(text); s > 0) {
            std::string first = text.substr(0, size_t(s));
            drawText(&r, 2, first);
            r.setPosition(r.position.x + static_cast<float>(measureText(first).width), r.position.y, 0.0f);
            drawText(&r, 2, text.substr(size_t(s)));
            return;
        }
    }
    drawAccents(&r, text);
    drawGlyphs(r, text, ox, oy);
}

// Glyph by glyph: r takes each glyph as its skin at the glyph's position.
void FontQuad::drawGlyphs(Renderable& r, const std::string& text, int ox, int oy)
{
    int x = ox;
    for (int position = 0; position < static_cast<int>(text.size()); ++position) {
        int code = nextSymbol(text, position);
        FontText::SymbolMetrics m = metricsOf(code);
        if (const SymbolData* s = symbol(code); s && s->pQuad) {
            r.setSkin(s->pQuad);
            r.setPosition(static_cast<float>(x), static_cast<float>(oy), 0.0f);
            r.render();
        }
        // Every code advances x by its width plus advanceExtra; a code without a glyph still
        // advances, by spaceWidth.
        x += m.width + m.advanceExtra;
    }
}

void FontQuad::drawAccents(Renderable* owner, const std::string& text)
{
    // Each accent is placed at x + accentDx and accentDy, in a Renderable of its own that takes
    // the owner's colour and world matrix.
    int x = 0;
    for (int position = 0; position < static_cast<int>(text.size()); ++position) {
        int code = nextSymbol(text, position);
        FontText::SymbolMetrics m = metricsOf(code);
        if (const SymbolData* s = symbol(code); s && s->pAccentQuad) {
            Renderable accent;
            accent.bSkipVisibility = true;
            accent.color = owner->color;
            accent.postMatrix = owner->worldMatrix;
            accent.pSkin = s->pAccentQuad;
            accent.setPosition(static_cast<float>(x + s->accentDx), static_cast<float>(s->accentDy), 0.0f);
            accent.render();
        }
        x += m.width + m.advanceExtra;
    }
}

void FontQuad::print(float x, float y, float z, UColor color, const std::string& text, int flags)
{
    Renderable r;
    r.color = color;
    r.setPosition(x, y, z);
    drawText(&r, flags, text);
}

void FontQuad::printShadowed(Renderable* owner, const std::string& text, int flags, float offsetX, float offsetY,
                             float offsetZ, UColor shadowColor)
{
    if (qel->pQelGraphics->bAllowShadows) {
        // The shadow is drawn first, under the text. The owner's position and colour are changed
        // for the shadow and then put back.
        Vector3 savedPosition = owner->position;
        UColor savedColor = owner->color;
        owner->color = shadowColor;
        owner->setPosition(savedPosition.x + offsetX, savedPosition.y + offsetY, savedPosition.z + offsetZ);
        drawText(owner, flags, text);
        owner->color = savedColor;
        owner->setPosition(savedPosition.x, savedPosition.y, savedPosition.z);
    }
    // When shadows are not allowed, only the text is drawn.
    drawText(owner, flags, text);
}

void FontQuad::printWithShadow(float x, float y, float z, UColor color, const std::string& text, int flags,
                               float offsetX, float offsetY, float offsetZ, UColor shadowColor)
{
    Renderable r;
    r.color = color;
    r.setPosition(x, y, z);
    printShadowed(&r, text, flags, offsetX, offsetY, offsetZ, shadowColor);
}

// A page of rows maxHeight + 1 texels high, cleared, each row an entry.
FontQuadCacheEntry* FontQuad::createCacheTexture()
{
    auto* page = new Texture(CACHE_PAGE_SIZE, CACHE_PAGE_SIZE);
    cachePages->addChild(page);
    // With maxHeight 31, rows are 32 texels high, so a 256-texel page holds 8 entries.
    int rowHeight = maxHeight + 1;
    int rows = CACHE_PAGE_SIZE / rowHeight;
    qelLog("FontQuad::createCacheTexture", "Creating new cache texture (%d cache entries).", rows);
    page->clear(nullptr, bWhiteCachePages);
    FontQuadCacheEntry* first = nullptr;
    for (int i = 0; i < rows; ++i) {
        auto* entry = new FontQuadCacheEntry(this, page, {0, i * rowHeight, (i + 1) * rowHeight, CACHE_PAGE_SIZE});
        cacheEntries->addChild(entry);
        if (!first)
            first = entry;
    }
    // The first new entry is returned, so the caller fills it at once.
    return first;
}

FontQuadCacheEntry* FontQuad::getFreeCacheEntry()
{
    for (BasicLink* e = cacheEntries->firstChild; e; e = e->nextSibling) {
        auto* entry = static_cast<FontQuadCacheEntry*>(e);
        // With cacheTTLframes 2, an entry last used in frame 10 is free again from frame 13.
        if (qel->frameCount > entry->lastUsedFrame + cacheTTLframes)
            return entry;
    }
    // When no entry is free, a new page is made.
    return createCacheTexture();
}

FontQuadCacheEntry* FontQuad::getCacheEntry(const std::string& text)
{
    // A text that is already cached is reused; otherwise the first free entry is filled with it.
    for (BasicLink* e = cacheEntries->firstChild; e; e = e->nextSibling) {
        auto* entry = static_cast<FontQuadCacheEntry*>(e);
        if (entry->holds(text))
            return entry;
    }
    FontQuadCacheEntry* entry = getFreeCacheEntry();
    entry->fillCache(text);
    return entry;
}
