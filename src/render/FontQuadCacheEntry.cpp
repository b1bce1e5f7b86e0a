#include "render/FontQuadCacheEntry.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "platform/DeviceTexture.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include <algorithm>

const RuntimeClassRecord FontQuadCacheEntry::classRecord = {"FontQuadCacheEntry", &QelBase::classRecord, nullptr};

const RuntimeClassRecord* FontQuadCacheEntry::getClass() const { return &classRecord; }

FontQuadCacheEntry::FontQuadCacheEntry(FontQuad* font, Texture* page, const PixelRect& r)
    : pFont(font), pQuad(std::make_unique<Quad>()), row(r)
{
    pQuad->pTexture = page;
    pQuad->sizeToTexture();
    pQuad->setSourceRect(row.left, row.top, row.bottom, row.right);
}

FontQuadCacheEntry::~FontQuadCacheEntry() = default;

// The glyphs go side by side from the row's left edge, texels unchanged; the
// quad then covers exactly the drawn string, without the last symbol's extra
// advance, with its hot spot at the top-left corner like a glyph.
void FontQuadCacheEntry::fillCache(const std::string& newText)
{
    const char* F = "FontQuadCacheEntry::fillCache";
    Texture& page = *pQuad->pTexture;
    page.clear(&row, pFont->bWhiteCachePages);
    text = newText;
    filter = currentFilter();
    int x = row.left, bottom = row.top, right = row.left;
    for (int position = 0; position < static_cast<int>(text.size()); ++position) {
        int code = FontQuad::nextSymbol(text, position);
        int w = 0, h = 0;
        pFont->getSymbolSize(code, w, h);
        right = x + w;
        bottom = std::max(bottom, row.top + h);
        const FontQuad::SymbolData* s = pFont->symbol(code);
        if (s && s->pQuad)
            qelCheckResult(copyGlyph(*s->pQuad, x),
                           "qel->pQelGraphics->dxDevice->CopyRects( pSrcSurface, &srcRect, 1, pDestSurface, &destPoint )",
                           F);
        x += w + (s ? s->advanceExtra : 0);
    }
    pQuad->setSourceRect(row.left, row.top, bottom, right);
    pQuad->hotspot = {-pQuad->width / 2, pQuad->height / 2, 0.0f};
}

// A glyph's rectangle is in the pixels of its page's picture. A page halved to
// fit the device (its scale factor above 1) holds that picture in fewer
// texels: the glyph is then enlarged back, each cache texel taking what drawing
// the glyph directly would show at that pixel, so the cached string looks like
// the same string drawn glyph by glyph.
int32_t FontQuadCacheEntry::copyGlyph(const Quad& glyph, int x)
{
    DeviceTexture& cache = *pQuad->pTexture->dxTexture;
    const Texture& glyphPage = *glyph.pTexture;
    const PixelRect& g = glyph.sourceRect;
    DeviceRect rect{g.left, g.top, g.right, g.bottom};
    if (glyphPage.scaleFactor == 1)
        return cache.copyRect(*glyphPage.dxTexture, rect, x, row.top);
    return cache.copyRectEnlarged(*glyphPage.dxTexture, rect, glyphPage.scaleFactor, x, row.top, filter);
}

TextureFilter FontQuadCacheEntry::currentFilter()
{
    return qel->pQelGraphics->bBilinearFilter ? TextureFilter::LINEAR : TextureFilter::POINT;
}

bool FontQuadCacheEntry::holds(const std::string& wanted) const
{
    return text == wanted && filter == currentFilter();
}

void FontQuadCacheEntry::draw(Renderable* r)
{
    Renderable line;
    line.bSkipVisibility = true;
    line.postMatrix = r->worldMatrix;
    line.color = r->color;
    line.pSkin = pQuad.get();
    line.updateVisual();
    line.render();
    lastUsedFrame = qel->frameCount;
}
