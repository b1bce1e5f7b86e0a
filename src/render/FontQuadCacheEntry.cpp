#include "render/FontQuadCacheEntry.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/Renderable.h"
#include "platform/DeviceTexture.h"
#include "render/FontQuad.h"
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
    int x = row.left, bottom = row.top, right = row.left;
    for (int position = 0; position < static_cast<int>(text.size()); ++position) {
        int code = FontQuad::nextSymbol(text, position);
        int w = 0, h = 0;
        pFont->getSymbolSize(code, w, h);
        right = x + w;
        bottom = std::max(bottom, row.top + h);
        const FontQuad::SymbolData* s = pFont->symbol(code);
        if (s && s->pQuad) {
            const PixelRect& g = s->pQuad->sourceRect;
            qelCheckResult(page.dxTexture->copyRect(*s->pQuad->pTexture->dxTexture,
                                                    DeviceRect{g.left, g.top, g.right, g.bottom}, x, row.top),
                           "qel->pQelGraphics->dxDevice->CopyRects( pSrcSurface, &srcRect, 1, pDestSurface, &destPoint )",
                           F);
        }
        x += w + (s ? s->advanceExtra : 0);
    }
    pQuad->setSourceRect(row.left, row.top, bottom, right);
    pQuad->hotspot = {-pQuad->width / 2, pQuad->height / 2, 0.0f};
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
