/*
 * Builds the debug font's texture from the DebugFontGlyphs bitmaps and draws strings with it as
 * screen-pixel quads. createDXobject paints each glyph as white texels into a 16-column grid of
 * cells. print turns each printable byte into two textured triangles in a reusable vertex buffer,
 * then switches the device to a pixel projection with point-filtered, modulated texturing and
 * draws. SavedState puts the previous device state back afterwards, and onQELmodeChange frees or
 * rebuilds the texture across the mode changes it checks for.
 */
#include "render/FontGDI.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "platform/GraphicsDevice.h"
#include "render/DebugFontGlyphs.h"
#include "render/QelGraphics.h"
#include <cstdarg>

namespace {
// The glyphs sit in cells of 8 x 12 texels, 16 to a row of the texture.
constexpr int CELL_WIDTH = 8;
constexpr int COLUMNS = 16;
// 191 glyphs over 16 columns round up to 12 rows, so the texture is 128 by 144 texels.
constexpr int ROWS = (DebugFontGlyphs::COUNT + COLUMNS - 1) / COLUMNS;

GraphicsDevice& device() { return *qel->pQelGraphics->dxDevice; }

// The device state the text is drawn under, saved and put back around it.
struct SavedState {
    // Copies the device state when constructed, and the destructor writes every saved part back.
    // This way print leaves the transforms, texture stage, blending, alpha test and texture as it
    // found them.
    explicit SavedState(GraphicsDevice& d) : device(d), state(d.state()) {}
    ~SavedState()
    {
        device.setTransform(TransformType::WORLD, state.world);
        device.setTransform(TransformType::VIEW, state.view);
        device.setTransform(TransformType::PROJECTION, state.projection);
        const TextureStage& s = state.stage;
        device.setColorOp(s.colorOp);
        device.setColorArgs(s.colorArg1, s.colorArg2);
        device.setAlphaOp(s.alphaOp);
        device.setAlphaArgs(s.alphaArg1, s.alphaArg2);
        device.setFilters(s.magFilter, s.minFilter, s.mipFilter);
        device.setTextureFactor(state.textureFactor);
        device.setAlphaBlendEnable(state.bAlphaBlendEnable);
        device.setAlphaTest(state.bAlphaTestEnable, state.alphaRef);
        device.setTexture(state.texture);
    }
    GraphicsDevice& device;
    DeviceState state;
};

// Back-buffer pixels to the device's clip space.
Matrix pixelProjection(int width, int height)
{
    Matrix m;
    // x maps from 0..width to -1..1 and y from 0..height to 1..-1. With width 800, pixel 400 maps
    // to 400 * 2 / 800 - 1 = 0.
    m.m[0][0] = 2.0f / static_cast<float>(width);
    m.m[1][1] = -2.0f / static_cast<float>(height);
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    m.m[3][2] = 0.5f; // halfway between the near and far planes
    return m;
}
}

const RuntimeClassRecord FontGDI::classRecord = {"FontGDI", &QelBase::classRecord, nullptr};

const RuntimeClassRecord* FontGDI::getClass() const { return &classRecord; }

FontGDI::FontGDI()
{
    fontHeight = 12;
    // The texture is made during construction, so the graphics device must already exist.
    createDXobject();
}

FontGDI::~FontGDI() = default;

void FontGDI::createDXobject()
{
    int32_t result = DeviceResult::OK;
    dxFont = device().createTexture(COLUMNS * CELL_WIDTH, ROWS * DebugFontGlyphs::HEIGHT, result);
    if (result >= 0) {
        DeviceTexture::LockedRect locked;
        result = dxFont->lockRect(nullptr, locked);
        if (result >= 0) {
            uint32_t* texels = locked.bits;
            // The pitch is given in bytes, and each 32-bit texel takes four of them.
            int pitch = locked.pitch / 4;
            for (int i = 0; i < DebugFontGlyphs::COUNT; ++i) {
                // Glyph 17 sits in column 1 and row 1, which gives left 8 and top 12.
                int left = (i % COLUMNS) * CELL_WIDTH, top = (i / COLUMNS) * DebugFontGlyphs::HEIGHT;
                for (int r = 0; r < DebugFontGlyphs::HEIGHT; ++r)
                    for (int c = 0; c < DebugFontGlyphs::WIDTH; ++c)
                        if (DebugFontGlyphs::rows[i][r] & (0x80 >> c))
                            texels[(top + r) * pitch + left + c] = 0xFFFFFFFFu;
            }
            result = dxFont->unlockRect();
        }
    }
    // result holds the first step that failed, whether it was creating, locking or unlocking the
    // texture.
    qelCheckResult(result, "D3DXCreateFontIndirect(qel->pQelGraphics->dxDevice,&logfont,&dxFont)",
                   "FontGDI::createDXobject");
}

void FontGDI::onQELmodeChange(int oldMode, int newMode)
{
    // Going from mode 2 to mode 1 frees the texture, and the reverse change builds it again. Every
    // other change leaves the texture as it is.
    if (oldMode == 2 && newMode == 1)
        dxFont.reset();
    else if (oldMode == 1 && newMode == 2)
        createDXobject();
}

void FontGDI::print(int x, int y, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    print(x, y, text);
}

void FontGDI::print(int x, int y, const std::string& text)
{
    if (!dxFont || text.empty())
        return;
    GraphicsDevice& d = device();
    // Each character needs six vertices. The buffer is replaced only when it is too small, so a
    // long line grows it once and shorter lines reuse it.
    int needed = static_cast<int>(text.size()) * 6;
    if (!quads || quads->count() < needed) {
        int32_t result = DeviceResult::OK;
        quads = d.createVertexBuffer(needed, result);
        if (!quads)
            return;
    }
    // Quads shifted by half a pixel so that pixel centres hit texel centres.
    const float tw = static_cast<float>(dxFont->width()), th = static_cast<float>(dxFont->height());
    Vertex* v = quads->lock();
    int n = 0;
    float left = static_cast<float>(x) - 0.5f, top = static_cast<float>(y) - 0.5f;
    for (unsigned char c : text) {
        int i = DebugFontGlyphs::indexOf(c);
        // Control bytes take no space: the next glyph starts where the previous one ended.
        if (i < 0)
            continue;
        float u0 = static_cast<float>((i % COLUMNS) * CELL_WIDTH) / tw;
        float v0 = static_cast<float>((i / COLUMNS) * DebugFontGlyphs::HEIGHT) / th;
        // Each glyph reads 7 of its cell's 8 texel columns, and the glyphs stand 7 pixels apart
        // with no gap between them.
        float u1 = u0 + DebugFontGlyphs::WIDTH / tw, v1 = v0 + DebugFontGlyphs::HEIGHT / th;
        float right = left + DebugFontGlyphs::WIDTH, bottom = top + DebugFontGlyphs::HEIGHT;
        const Vertex corners[6] = {{left, top, 0, 0xFFFFFFFF, u0, v0},     {right, top, 0, 0xFFFFFFFF, u1, v0},
                                   {left, bottom, 0, 0xFFFFFFFF, u0, v1},  {right, top, 0, 0xFFFFFFFF, u1, v0},
                                   {right, bottom, 0, 0xFFFFFFFF, u1, v1}, {left, bottom, 0, 0xFFFFFFFF, u0, v1}};
        for (const Vertex& corner : corners)
            v[n++] = corner;
        left = right;
    }
    quads->unlock();
    // A string made only of control bytes draws nothing and leaves the device state untouched.
    if (n == 0)
        return;
    SavedState saved(d);
    d.setTransform(TransformType::WORLD, Matrix::identity());
    d.setTransform(TransformType::VIEW, Matrix::identity());
    d.setTransform(TransformType::PROJECTION, pixelProjection(d.backBufferWidth(), d.backBufferHeight()));
    // White vertices modulated by the texture keep the texels' colour and alpha, which are then
    // blended over the back buffer.
    d.setColorOp(TextureOp::MODULATE);
    d.setColorArgs(TextureArg::TEXTURE, TextureArg::DIFFUSE);
    d.setAlphaOp(TextureOp::MODULATE);
    d.setAlphaArgs(TextureArg::TEXTURE, TextureArg::DIFFUSE);
    d.setFilters(TextureFilter::POINT, TextureFilter::POINT, TextureFilter::POINT);
    d.setAlphaBlendEnable(true);
    d.setAlphaTest(true, 0);
    d.setTexture(dxFont.get());
    // n / 3 triangles are drawn, two for each glyph.
    d.drawPrimitive(PrimitiveType::TRIANGLELIST, *quads, 0, n / 3);
}
