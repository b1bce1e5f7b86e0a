#pragma once
#include "engine/QelBase.h"
#include "engine/Vector3.h"
#include "render/PixelRect.h"
#include <memory>
#include <string>
#include <vector>

class DeviceTexture;
class MemoryImageFile;
class MosaicLayout;
class Skin;

// One image file in a device texture, with its sub-images (skins) in order:
// quads, or mosaic skins when the image was split over tile textures because it
// is larger than the device's textures. Sub-images are described by the ".ini"
// file beside the image.
class Texture : public QelBase {
public:
    enum {
        TEXFLAG_ALPHA = 1,     // the texels carry alpha even when the image has none
        TEXFLAG_SHRINK = 2,    // too large: halved until it fits instead of split
        TEXFLAG_ALLOW512 = 4,  // under the 256 x 256 simulation, 256..512 per axis
        TEXFLAG_NODITHER = 16, // never dithered
    };

    // Device texture format facts as the graphics service describes them.
    struct SurfaceDesc {
        int format = 0;
        int width = 0;
        int height = 0;
    };

    Texture(const std::string& fileName, int flags);
    // A blank texture (every texel 0) with one skin covering it.
    Texture(int blankWidth, int blankHeight);
    ~Texture() override;
    const RuntimeClassRecord* getClass() const override;

    void initBlank(int blankWidth, int blankHeight);
    void createEmptyTexture(int requestedWidth, int requestedHeight, int flags);
    void loadSkins(const std::string& iniName);
    // Copies a rectangle of the image (the whole image when null) to a texel.
    void copyImageData(const MemoryImageFile& sourceData, const PixelRect* sourceRect = nullptr, int destX = 0,
                       int destY = 0);
    // Sets a rectangle of texels (all when null) to 0, or with bFill to
    // transparent white.
    void clear(const PixelRect* rect, bool bFill);
    void bind();

    static const RuntimeClassRecord classRecord;

    int width = 0;
    int height = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<std::unique_ptr<Skin>> skins;
    bool bHasAlpha = true;
    QelBase* subTextures = nullptr;
    int lastFrameBound = 0;
    int realWidth = 0;
    int realHeight = 0;
    int scaleFactor = 1;
    std::unique_ptr<DeviceTexture> dxTexture;
    SurfaceDesc surfaceDesc;

private:
    Texture();
    void addQuad(const PixelRect& rect, const Vector3& hotspot);
    void buildMosaic(const MemoryImageFile& image, const std::string& fileName, int flags);
    void copyTile(Texture& tile, const MemoryImageFile& image, int tx, int ty, const MosaicLayout& layout);
};
