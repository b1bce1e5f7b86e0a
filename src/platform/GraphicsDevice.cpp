/*
 * Holds the device state that every backend shares: the current transforms, blending, alpha test,
 * filters and texture, the textures to detach on release, and the presentation. Each setter that
 * touches the pipeline calls beforePipelineChange only when a value really changes, so a batching
 * backend can keep its queued draws across a value that is set and then set back. View changes and
 * resets bump transformSerial and viewSerial instead, which lets a backend tell when its cached
 * transforms are out of date. reset fails with DEVICELOST while bResetFails is set or the
 * cooperative level is lost.
 */
#include "platform/GraphicsDevice.h"

// Codes that are not listed give "Unknown".
const char* deviceResultName(int32_t code)
{
    switch (code) {
    case DeviceResult::OK: return "D3D_OK";
    case DeviceResult::DEVICELOST: return "D3DERR_DEVICELOST";
    case DeviceResult::DEVICENOTRESET: return "D3DERR_DEVICENOTRESET";
    case DeviceResult::INVALIDCALL: return "D3DERR_INVALIDCALL";
    case DeviceResult::NOTAVAILABLE: return "D3DERR_NOTAVAILABLE";
    case DeviceResult::OUTOFVIDEOMEMORY: return "D3DERR_OUTOFVIDEOMEMORY";
    case DeviceResult::E_FAIL: return "E_FAIL";
    case DeviceResult::E_OUTOFMEMORY: return "E_OUTOFMEMORY";
    default: return "Unknown";
    }
}

// In a destructor the call reaches the base release even without the qualifier; the derived part
// is already gone by then.
GraphicsDevice::~GraphicsDevice() { GraphicsDevice::release(); }

void GraphicsDevice::release()
{
    // Textures may outlive the device (resources go after the graphics
    // service); they keep their texels and stop talking to the device.
    auto live = textures;
    for (DeviceTexture* t : live)
        t->detachFromDevice();
    textures.clear();
}

void GraphicsDevice::onTextureDestroyed(DeviceTexture* t)
{
    textures.erase(t);
    if (current.texture == t)
        current.texture = nullptr;
}

int32_t GraphicsDevice::reset(const PresentParameters& params)
{
    // Counted even when the reset fails.
    ++resets;
    if (bResetFails)
        return DeviceResult::DEVICELOST;
    if (cooperativeLevel == DeviceResult::DEVICELOST)
        return DeviceResult::DEVICELOST;
    // Queued draws go out under the old presentation before applyPresentation changes it.
    beforePipelineChange();
    int32_t r = applyPresentation(params);
    // On failure the presentation and the state stay as they were.
    if (r < 0)
        return r;
    presentation = params;
    // All state goes back to defaults, and both serials move on so that cached world and view
    // products are worked out again.
    current = DeviceState{};
    ++transformSerial;
    ++viewSerial;
    cooperativeLevel = DeviceResult::OK;
    return DeviceResult::OK;
}

int32_t GraphicsDevice::validateDevice(uint32_t& passes)
{
    passes = 1;
    return DeviceResult::OK;
}

std::unique_ptr<DeviceTexture> GraphicsDevice::makeTexture(int width, int height)
{
    return std::make_unique<DeviceTexture>(this, width, height);
}

std::unique_ptr<DeviceTexture> GraphicsDevice::createTexture(int width, int height, int32_t& result)
{
    if (width < 1 || height < 1) {
        result = DeviceResult::INVALIDCALL;
        return nullptr;
    }
    // Rounds up to a power of two, stopping at maxTextureSize: 100 gives 128, 1 gives 1, and 3000
    // with a maximum of 2048 gives 2048 rather than an error.
    auto round = [this](int size) {
        int s = 1;
        while (s < size && s < maxTextureSize())
            s <<= 1;
        return s;
    };
    result = DeviceResult::OK;
    return makeTexture(round(width), round(height));
}

std::unique_ptr<DeviceVertexBuffer> GraphicsDevice::createVertexBuffer(int count, int32_t& result)
{
    if (count < 1) {
        result = DeviceResult::INVALIDCALL;
        return nullptr;
    }
    result = DeviceResult::OK;
    return std::make_unique<DeviceVertexBuffer>(count);
}

void GraphicsDevice::setViewOrProjection(TransformType type, const Matrix& m)
{
    // A view change does not call beforePipelineChange; it only bumps the serials. Any type other
    // than VIEW sets the projection, which is part of the pipeline.
    if (type == TransformType::VIEW) {
        current.view = m;
        ++transformSerial;
        ++viewSerial;
    } else if (!(current.projection == m)) {
        beforePipelineChange();
        current.projection = m;
    }
}

const Matrix& GraphicsDevice::getTransform(TransformType type) const
{
    switch (type) {
    case TransformType::WORLD: return current.world;
    case TransformType::VIEW: return current.view;
    // WORLD and VIEW are handled above, so every other type returns the projection.
    default: return current.projection;
    }
}

void GraphicsDevice::setAlphaBlendEnable(bool b)
{
    if (current.bAlphaBlendEnable != b) {
        beforePipelineChange();
        current.bAlphaBlendEnable = b;
    }
}

void GraphicsDevice::setAlphaTest(bool bEnable, uint8_t ref)
{
    // A change of ref alone counts as a pipeline change, even while the test is off.
    if (current.bAlphaTestEnable != bEnable || current.alphaRef != ref) {
        beforePipelineChange();
        current.bAlphaTestEnable = bEnable;
        current.alphaRef = ref;
    }
}

void GraphicsDevice::setColorArgs(TextureArg arg1, TextureArg arg2)
{
    // The colour and alpha arguments are stored without calling beforePipelineChange.
    current.stage.colorArg1 = arg1;
    current.stage.colorArg2 = arg2;
}

void GraphicsDevice::setAlphaArgs(TextureArg arg1, TextureArg arg2)
{
    current.stage.alphaArg1 = arg1;
    current.stage.alphaArg2 = arg2;
}

void GraphicsDevice::setFilters(TextureFilter mag, TextureFilter min, TextureFilter mip)
{
    TextureStage& s = current.stage;
    if (s.magFilter != mag || s.minFilter != min || s.mipFilter != mip) {
        beforePipelineChange();
        s.magFilter = mag;
        s.minFilter = min;
        s.mipFilter = mip;
    }
}

void GraphicsDevice::setTexture(DeviceTexture* texture)
{
    // A texture change has its own hook, so a backend can decide at draw time whether the change
    // needs a flush.
    if (current.texture != texture) {
        beforeTextureChange();
        current.texture = texture;
    }
}
