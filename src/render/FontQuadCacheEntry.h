#pragma once
#include "engine/QelBase.h"
#include "render/PixelRect.h"
#include <memory>
#include <string>

class FontQuad;
class Quad;
class Renderable;
class Texture;

// One row of a glyph cache page: the glyphs of one string copied side by side,
// drawn as a single quad. A row not drawn for a few frames takes another string.
class FontQuadCacheEntry : public QelBase {
public:
    FontQuadCacheEntry(FontQuad* font, Texture* page, const PixelRect& row);
    ~FontQuadCacheEntry() override;
    const RuntimeClassRecord* getClass() const override;

    void fillCache(const std::string& newText);
    void draw(Renderable* r);

    static const RuntimeClassRecord classRecord;

    int lastUsedFrame = -1000;
    std::string text;
    FontQuad* pFont;
    std::unique_ptr<Quad> pQuad;

private:
    PixelRect row;
};
