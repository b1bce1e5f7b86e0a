#pragma once
#include "engine/Context.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <memory>

class Camera;
class DeviceTexture;
class VertexBuffer;

// The display self-test: draws test pictures into the back buffer, reads them
// back and hands three findings to the graphics service: the sub-pixel texel
// alignment every camera adds to its eye, whether the device applies the
// texture factor, and whether its alpha stage is unreliable. One world unit is
// one pixel of the back buffer here, the origin at its centre.
class ContextAutoConfigure : public Context {
public:
    ContextAutoConfigure();
    ~ContextAutoConfigure() override;
    const RuntimeClassRecord* getClass() const override;

    // Runs the tests (one frame each, after two frames of waiting).
    void renderContents() override;
    // Hands the results to the graphics service.
    void onExit(bool bFinished) override;

    static const RuntimeClassRecord classRecord;

    Vector3 measuredAlignment;
    float bestIntensity = 0.0f;
    int bestIndexX = 0;
    int bestIndexY = 0;
    bool bAutoConfigure = true;
    bool bPauseAutoConfigure = false;
    int testFrameCount = 0;

protected:
    // Draws test picture (skin) 0, 1 or 3 at a position with a colour, as a
    // skin draws through a temporary renderable: the stage operations follow
    // the colour, the world transform puts the picture's hot spot on the
    // position (top left corner for picture 0, centre for the others).
    virtual void drawTestSkin(int skin, float x, float y, float z, UColor argb);
    Camera& camera() { return *pTestCamera; }

private:
    void finish();
    bool testTexelAlignment();
    bool testTextureFactor();
    void testBrokenAlpha();

    // The context's view; one unit is one pixel of the back buffer.
    std::unique_ptr<Camera> pTestCamera;
    // The test pictures (built here until the data archive brings the
    // "autoConfigure" texture with its skins 0, 1 and 3).
    std::unique_ptr<DeviceTexture> pictures;
    std::unique_ptr<VertexBuffer> quad;
};
