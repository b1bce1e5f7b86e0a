#pragma once
#include "engine/QelBase.h"
#include "platform/GraphicsTypes.h"
#include "render/PixelRect.h"
#include <cstdint>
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
    // Whether the row holds the text as the current texture filter draws it.
    bool holds(const std::string& wanted) const;
    void draw(Renderable* r);

    static const RuntimeClassRecord classRecord;

    int lastUsedFrame = -1000;
    std::string text;
    FontQuad* pFont;
    std::unique_ptr<Quad> pQuad;

private:
    static TextureFilter currentFilter();
    int32_t copyGlyph(const Quad& glyph, int x);

    PixelRect row;
    // The filter the row was filled for: glyphs of a shrunk page are enlarged
    // as that filter draws them.
    TextureFilter filter = TextureFilter::POINT;
};
