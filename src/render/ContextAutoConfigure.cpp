/*
 * Runs the display self-test as a context. renderContents waits two calls and makes sure the texel
 * alignment is zero. Then, in one call, it measures alignment, texture-factor support and broken
 * alpha; a failed test calls finish and returns false, so the later tests are skipped. When
 * finished, onExit hands the negated measured alignment to the graphics service, and it restores
 * the global render state either way. The test camera makes one world unit one back-buffer pixel,
 * so the pictures' world positions convert directly into the pixels read back.
 */
#include "render/ContextAutoConfigure.h"
#include "engine/ErrorManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "platform/GraphicsDevice.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"
#include <cmath>

namespace {
const char* const SECTION = "ContextAutoConfigure";
const char* const RENDER = "ContextAutoConfigure::renderContents";

// The test pictures in one texture: where each skin is, and its hot spot
// (0 centre, 7 top left, in numeric-keypad layout).
struct TestSkin {
    int left, top, width, height;
    int alignment;
};
const TestSkin SKINS[4] = {
    {0, 0, 6, 6, 7},    // one bright texel at (3, 3) on transparent black
    {8, 0, 16, 16, 0},  // opaque white
    {26, 0, 4, 4, 0},   // not used
    {32, 0, 16, 16, 0}, // blue, fully transparent: shows only if alpha is ignored
};
constexpr int PICTURES_WIDTH = 64;
constexpr int PICTURES_HEIGHT = 16;

// A missing key is written with its default, so the user config lists it afterwards.
bool readBool(MemoryIniFile& cfg, const char* key, bool def)
{
    if (!cfg.hasKey(SECTION, key))
        cfg.setBool(SECTION, key, def);
    return cfg.getBool(SECTION, key);
}

// Average of red, green and blue, 0 to 255: 0xFF30C060 gives (48 + 192 + 96) / 3 = 112.
int intensityOf(UColor p) { return static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3; }
int redOf(UColor p) { return static_cast<int>((p >> 16) & 0xFF); }
int blueOf(UColor p) { return static_cast<int>(p & 0xFF); }

void fillSkin(DeviceTexture& t, int index, uint32_t argb)
{
    const TestSkin& s = SKINS[index];
    DeviceRect r{s.left, s.top, s.left + s.width, s.top + s.height};
    t.fill(&r, argb);
}
}

const RuntimeClassRecord ContextAutoConfigure::classRecord = {"ContextAutoConfigure", &Context::classRecord, nullptr};

const RuntimeClassRecord* ContextAutoConfigure::getClass() const { return &classRecord; }

ContextAutoConfigure::ContextAutoConfigure()
{
    bDeleteWhenDone = true;
    MemoryIniFile& cfg = *qel->pUserConfig;
    bAutoConfigure = readBool(cfg, "bAutoConfigure", true);
    bPauseAutoConfigure = readBool(cfg, "bPauseAutoConfigure", false);
    // Without the pause the mouse pointer is hidden and Escape does not close
    // the context (flags of the context stack, set there once it has them).
    pTestCamera = std::make_unique<Camera>();
    // Uses the back buffer's own width, not the logical width, so one unit at depth 0 is one
    // back-buffer pixel.
    pTestCamera->position = {0.0f, 0.0f, -static_cast<float>(qel->pQelGraphics->screenWidth) / 2.0f};
    pTestCamera->tick(0.0, 0.0);

    GraphicsDevice& d = *qel->pQelGraphics->dxDevice;
    int32_t result = DeviceResult::OK;
    pictures = d.createTexture(PICTURES_WIDTH, PICTURES_HEIGHT, result);
    qelCheckResult(result, "dxDevice->CreateTexture(autoConfigure)", "ContextAutoConfigure::ContextAutoConfigure");
    fillSkin(*pictures, 1, 0xFFFFFFFF);
    fillSkin(*pictures, 2, 0xFF808080);
    fillSkin(*pictures, 3, 0x000000FF);
    DeviceRect bright{SKINS[0].left + 3, SKINS[0].top + 3, SKINS[0].left + 4, SKINS[0].top + 4};
    pictures->fill(&bright, 0xFFFFFFFF);
    quad = std::make_unique<VertexBuffer>(4);
}

ContextAutoConfigure::~ContextAutoConfigure() = default;

void ContextAutoConfigure::drawTestSkin(int skin, float x, float y, float z, UColor argb)
{
    const TestSkin& s = SKINS[skin];
    QelGraphics& g = *qel->pQelGraphics;
    GraphicsDevice& d = *g.dxDevice;
    if (!g.bAlphaPass) {
        // A pure white colour takes the texture's colour alone; any other colour is multiplied in.
        // The alpha operation follows the colour's alpha in the same way.
        d.setColorOp((argb & 0x00FFFFFFu) == 0x00FFFFFFu ? TextureOp::SELECTARG1 : TextureOp::MODULATE);
        d.setAlphaOp((argb >> 24) == 0xFF ? TextureOp::SELECTARG1 : TextureOp::MODULATE);
    }
    float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    // For picture 0, whose hot spot is top left, the quad's centre lands at (x + w/2, y - h/2),
    // which puts its top left corner on the point.
    float hotX = s.alignment == 7 ? -w / 2 : 0.0f, hotY = s.alignment == 7 ? h / 2 : 0.0f;
    d.setTransform(TransformType::WORLD, Matrix::translation(x - hotX, y - hotY, z));
    float tw = static_cast<float>(pictures->width()), th = static_cast<float>(pictures->height());
    // Picture 1 spans u from 8/64 = 0.125 to 24/64 = 0.375.
    float u0 = s.left / tw, v0 = s.top / th, u1 = (s.left + s.width) / tw, v1 = (s.top + s.height) / th;
    Vertex* v = quad->vertexData.get();
    v[0] = {-w / 2, h / 2, 0, 0xFFFFFFFF, u0, v0};
    v[1] = {w / 2, h / 2, 0, 0xFFFFFFFF, u1, v0};
    v[2] = {-w / 2, -h / 2, 0, 0xFFFFFFFF, u0, v1};
    v[3] = {w / 2, -h / 2, 0, 0xFFFFFFFF, u1, v1};
    quad->upload();
    quad->setColor(argb);
    quad->draw(pictures.get(), true, 4, 0, 4);
}

void ContextAutoConfigure::finish() { bDone = true; }

void ContextAutoConfigure::renderContents()
{
    if (!bAutoConfigure) {
        finish();
        return;
    }
    // The first two calls only count; the tests run from the third.
    if (++testFrameCount < 3)
        return;
    QelGraphics& g = *qel->pQelGraphics;
    g.clear(0xFF000000);
    Vector3& a = g.texelAlignment;
    // The camera adds texelAlignment to its eye, so a leftover offset would skew the measurement.
    // It is cleared here, and the tests wait one more call.
    if (a.x != 0.0f || a.y != 0.0f || a.z != 0.0f) {
        qelLog(RENDER, "Zeroing texel alignment.");
        a = {0.0f, 0.0f, 0.0f};
        return;
    }
    camera().tick(0.0, 0.0);
    camera().render();
    if (!testTexelAlignment() || !testTextureFactor())
        return;
    testBrokenAlpha();
}

bool ContextAutoConfigure::testTexelAlignment()
{
    QelGraphics& g = *qel->pQelGraphics;
    GraphicsDevice& d = *g.dxDevice;
    g.bTFACTORSupport = false;
    QelBase::render();
    qelLog(RENDER, "Testing texel alignment...");
    // Linear filtering spreads a bright texel over neighbouring pixels unless it lands exactly on
    // one, so the best-aligned copy reads brightest.
    d.setFilters(TextureFilter::LINEAR, TextureFilter::LINEAR, d.state().stage.mipFilter);
    // Draws 33 by 33 copies, 6 units apart, each shifted by i/16 and j/16 of a unit (from -1 to
    // 1). i = -16 draws at x -97 and i = 0 at x 0.
    for (int i = -16; i <= 16; ++i)
        for (int j = -16; j <= 16; ++j)
            drawTestSkin(0, -96.0f + 6.0f * (i + 16) + i / 16.0f, 96.0f - 6.0f * (j + 16) + j / 16.0f, 0.0f,
                         0xFFFFFFFF);
    bestIntensity = 0.0f;
    bool bOk = false;
    auto image = g.grabBackBuffer(&bOk);
    if (!bOk) {
        qelLog(RENDER, "WARNING: could not get backbuffer. Aborting...");
        // Fallback alignment, which onExit negates to (0.5, -0.5, 0) when finished.
        measuredAlignment = {-0.5f, 0.5f, -0.0f};
        finish();
        return false;
    }
    int cx = image->width / 2, cy = image->height / 2;
    for (int i = -16; i <= 16; ++i) {
        for (int j = -16; j <= 16; ++j) {
            float intensity = static_cast<float>(
                intensityOf(image->pixel(cx - 96 + 6 * (i + 16) + 3, cy - 96 + 6 * (j + 16) + 3)));
            // The strict comparison keeps the first copy in scan order among equals.
            if (intensity > bestIntensity) {
                bestIntensity = intensity;
                measuredAlignment = {i / 16.0f, j / 16.0f, 0.0f};
                bestIndexX = i;
                bestIndexY = j;
            }
        }
    }
    // Below 8 of 255, nothing readable was drawn.
    if (bestIntensity < 8.0f) {
        qelLog(RENDER, "WARNING: could not autodetect intensity. Aborting...");
        measuredAlignment = {-0.5f, 0.5f, -0.0f};
        finish();
        return false;
    }
    return true;
}

bool ContextAutoConfigure::testTextureFactor()
{
    QelGraphics& g = *qel->pQelGraphics;
    GraphicsDevice& d = *g.dxDevice;
    qelLog(RENDER, "Testing TFACTOR...");
    g.clear(0xFF000000);
    g.bTFACTORSupport = true;
    d.setColorArgs(d.state().stage.colorArg1, TextureArg::TFACTOR);
    d.setAlphaArgs(d.state().stage.alphaArg1, TextureArg::TFACTOR);
    // The faint white copy (alpha 0x10) selects the texture colour and modulates alpha. The opaque
    // dark grey copy modulates colour and selects alpha. Both have the texture factor as their
    // second argument.
    drawTestSkin(1, 0.0f, -10.0f, 0.0f, 0x10FFFFFF);
    drawTestSkin(1, 0.0f, -20.0f, 0.0f, 0xFF101010);
    bool bOk = false;
    auto image = g.grabBackBuffer(&bOk);
    if (!bOk) {
        qelLog(RENDER, "WARNING: could not get backbuffer. Aborting...");
        finish();
        return false;
    }
    // World y -10 and -20 are back-buffer rows cy + 10 and cy + 20.
    int cx = image->width / 2, cy = image->height / 2;
    // The faint white copy must stay dark, and the dark grey one must not come out bright.
    g.bTFACTORSupport = redOf(image->pixel(cx, cy + 10)) < 128 && redOf(image->pixel(cx, cy + 20)) < 128;
    return true;
}

void ContextAutoConfigure::testBrokenAlpha()
{
    QelGraphics& g = *qel->pQelGraphics;
    qelLog(RENDER, "Testing broken alpha...");
    g.setGlobalRenderState();
    // Draws an opaque white square, then the fully transparent blue picture over it. If alpha is
    // honoured, the centre stays white and red equals blue; if the blue shows, red falls below
    // blue.
    drawTestSkin(1, 0.0f, 0.0f, 0.0f, 0xFFFFFFFF);
    drawTestSkin(3, 0.0f, 0.0f, 0.0f, 0x10FFFFFF);
    bool bOk = false;
    auto image = g.grabBackBuffer(&bOk);
    if (!bOk) {
        qelLog(RENDER, "WARNING: could not get backbuffer. Aborting...");
        finish();
        return;
    }
    UColor centre = image->pixel(image->width / 2, image->height / 2);
    g.bBrokenAlphaOp = redOf(centre) < blueOf(centre);
    // With the pause the context does not finish, so the tests run again on every later call.
    if (!bPauseAutoConfigure) {
        g.clear(0xFF000000);
        finish();
    }
}

void ContextAutoConfigure::onExit(bool bFinished)
{
    const char* F = "ContextAutoConfigure::onExit";
    QelGraphics& g = *qel->pQelGraphics;
    if (bFinished) {
        // Shifting a picture by +δ looks the same as shifting the eye by -δ, hence the negation.
        g.texelAlignment = {-measuredAlignment.x, -measuredAlignment.y, -measuredAlignment.z};
        qelLog(F, "Best intensity is %f, found at texel adjustment (%f,%f).", static_cast<double>(bestIntensity),
               static_cast<double>(g.texelAlignment.x), static_cast<double>(g.texelAlignment.y));
        qelLog(F, "bBrokenAlphaOp: %s", g.bBrokenAlphaOp ? "true" : "false");
        qelLog(F, "bTFACTORSupport: %s", g.bTFACTORSupport ? "true" : "false");
    }
    g.setGlobalRenderState();
}
