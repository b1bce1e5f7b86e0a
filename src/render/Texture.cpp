/*
 * Loads an image into a device texture, dithering it for back buffers of 16 bits or fewer and
 * optionally halving it until it fits. Its sub-images (skins) come from an .ini description, or
 * are a single quad over the whole image. When the image still does not fit, it is split into tile
 * Textures under subTextures, and each skin is replaced by a MosaicSkin built from pieces of those
 * tiles. createEmptyTexture sets the real sizes that the fitting, copying and tiling compare
 * against, so it runs first. bind counts texture statistics once per frame.
 */
#include "render/Texture.h"
#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/MemoryIniFile.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "platform/DeviceTexture.h"
#include "platform/GraphicsDevice.h"
#include "render/MemoryImageFile.h"
#include "render/MosaicLayout.h"
#include "render/MosaicSkin.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/SkinDescription.h"
#include <algorithm>

const RuntimeClassRecord Texture::classRecord = {"Texture", &QelBase::classRecord, nullptr};

const RuntimeClassRecord* Texture::getClass() const { return &classRecord; }

Texture::Texture()
{
    // Tile textures made by buildMosaic are added under this node.
    subTextures = new QelBase;
    addChild(subTextures);
}

Texture::Texture(const std::string& fileName, int flags) : Texture()
{
    const char* F = "Texture::Texture";
    qelLog(F, "Loading texture '%s'...", fileName.c_str());
    MemoryImageFile image(fileName);
    // A dither depth of 15 uses dither5, 12 uses dither4, and any other depth leaves the image
    // unchanged.
    if (qel->pQelGraphics->backBufferBits <= 16 && !(flags & TEXFLAG_NODITHER)) {
        if (qel->ditherDepth == 15)
            image.dither5();
        else if (qel->ditherDepth == 12)
            image.dither4();
    }
    // TEXFLAG_ALPHA marks the texture as having alpha even when the image has none.
    bHasAlpha = image.bHasAlpha || (flags & TEXFLAG_ALPHA);
    // The texture is requested at the full image size; the device or the 256x256 simulation may
    // give a smaller real size.
    createEmptyTexture(image.width, image.height, flags);
    auto fits = [&] { return realWidth >= image.width && realHeight >= image.height; };
    // Each halving doubles scaleFactor. Example: a 1024x512 image against a 256x256 texture is
    // halved twice to 256x128, so scaleFactor grows fourfold and width and height become 4 times
    // 256.
    if (!fits() && (flags & TEXFLAG_SHRINK)) {
        while (!fits()) {
            image.halveSize();
            scaleFactor *= 2;
        }
        width = realWidth * scaleFactor;
        height = realHeight * scaleFactor;
    }
    // An image that fits is copied whole to (0,0); otherwise it is tiled.
    if (fits()) {
        loadSkins(fileName + ".ini");
        copyImageData(image);
    } else {
        buildMosaic(image, fileName, flags);
    }
}

Texture::Texture(int blankWidth, int blankHeight) : Texture() { initBlank(blankWidth, blankHeight); }

Texture::~Texture() = default;

void Texture::initBlank(int blankWidth, int blankHeight)
{
    createEmptyTexture(blankWidth, blankHeight, 0);
    clear(nullptr, false);
    // PixelRect is given as left, top, bottom, right, so this quad covers the requested size.
    addQuad({0, 0, imageHeight, imageWidth}, Vector3{});
}

void Texture::createEmptyTexture(int requestedWidth, int requestedHeight, int flags)
{
    const char* F = "Texture::createEmptyTexture";
    qelLog(F, " Requesting texture: %dx%d, format %s.", requestedWidth, requestedHeight,
           QelGraphics::D3DFORMAT2string(DeviceFormat::A8R8G8B8).c_str());
    // imageWidth and imageHeight keep the request; the other sizes are overwritten from the device
    // below.
    width = imageWidth = realWidth = requestedWidth;
    height = imageHeight = realHeight = requestedHeight;
    // Example: with ALLOW512, each side is clamped to 256..512, so 100 gives 256, 300 stays 300
    // and 1000 gives 512; without it both sides are 256.
    if (qel->pQelGraphics->bSimulate256x256TextureHW) {
        if (flags & TEXFLAG_ALLOW512) {
            realWidth = std::clamp(realWidth, 256, 512);
            realHeight = std::clamp(realHeight, 256, 512);
        } else {
            realWidth = realHeight = 256;
        }
    }
    int32_t result = DeviceResult::OK;
    dxTexture = qel->pQelGraphics->dxDevice->createTexture(realWidth, realHeight, result);
    qelCheckResult(result,
                   "D3DXCreateTexture( qel->pQelGraphics->dxDevice, realWidth, realHeight, 1, 0, D3DFMT_A8R8G8B8, "
                   "D3DPOOL_MANAGED, &dxTexture )",
                   F);
    surfaceDesc = {dxTexture->format(), dxTexture->width(), dxTexture->height()};
    if (surfaceDesc.width != realWidth || surfaceDesc.height != realHeight)
        qelLog(F, " Note! Texture has been resized to %dx%d.", surfaceDesc.width, surfaceDesc.height);
    if (surfaceDesc.format != DeviceFormat::A8R8G8B8)
        qelLog(F, " Note! Texture format has changed to %s.", QelGraphics::D3DFORMAT2string(surfaceDesc.format).c_str());
    // width and height follow the device size, which the shrinking step in the file constructor
    // may later overwrite.
    realWidth = width = surfaceDesc.width;
    realHeight = height = surfaceDesc.height;
}

void Texture::addQuad(const PixelRect& rect, const Vector3& hotspot)
{
    auto quad = std::make_unique<Quad>();
    quad->pTexture = this;
    quad->setSourceRect(rect.left, rect.top, rect.bottom, rect.right);
    quad->hotspot = hotspot;
    skins.push_back(std::move(quad));
}

void Texture::loadSkins(const std::string& iniName)
{
    // Without a description, skin 0 covers the whole image at its original size.
    if (!qel->pFileManager->exists(iniName)) {
        addQuad({0, 0, imageHeight, imageWidth}, Vector3{});
        return;
    }
    MemoryIniFile ini(iniName);
    qelLog("Texture::loadSkins", "Texture contains %d skins.", static_cast<int>(ini.sections.size()));
    std::vector<SkinDescription> descriptions = SkinDescription::readAll(ini);
    // Users of a described texture pick its sub-images by number.
    if (descriptions.empty())
        fatalError("Texture::loadSkins", "Texture description '" + iniName + "' holds no [Skin N] section.");
    for (const SkinDescription& d : descriptions)
        addQuad(d.sourceRect, d.hotspot);
}

void Texture::copyImageData(const MemoryImageFile& sourceData, const PixelRect* sourceRect, int destX, int destY)
{
    const char* F = "Texture::copyImageData";
    // The whole image is copied by default; a source rectangle is only allowed when scaleFactor is
    // 1.
    PixelRect r{0, 0, sourceData.height, sourceData.width};
    if (sourceRect) {
        qelAssert(scaleFactor == 1, "scaleFactor==1", F);
        r = *sourceRect;
    }
    // The destination must lie inside the device texture.
    qelAssert(destX + r.width() <= realWidth && destY + r.height() <= realHeight,
              "destPoint->x+sourceRect->width()<=realWidth && destPoint->y+sourceRect->height()<=realHeight", F);
    // Source rows are width times sizeof(UColor) bytes apart.
    qelCheckResult(dxTexture->loadFromMemory(destX, destY, sourceData.pImageData.get(),
                                             sourceData.width * static_cast<int>(sizeof(UColor)),
                                             DeviceRect{r.left, r.top, r.right, r.bottom}),
                   "D3DXLoadSurfaceFromMemory( pSurfaceLevel, NULL, &destRectDX, sourceData->pImageData, "
                   "D3DFMT_A8R8G8B8, sourceData->width*sizeof(UColor), NULL, &sourceRectDX, D3DX_FILTER_NONE, 0 )",
                   F);
}

void Texture::clear(const PixelRect* rect, bool bFill)
{
    DeviceRect area{0, 0, realWidth, realHeight};
    if (rect)
        area = {rect->left, rect->top, rect->right, rect->bottom};
    // A fill sets every bit of the format's colour mask; otherwise the area is zeroed.
    uint32_t value = bFill ? QelGraphics::D3DFORMAT2colormask(surfaceDesc.format) : 0;
    qelCheckResult(dxTexture->fill(&area, value), "dxTexture->LockRect(0,&locked,&rDX,D3DLOCK_DISCARD)",
                   "Texture::clear");
}

void Texture::bind()
{
    qel->pQelGraphics->dxDevice->setTexture(dxTexture.get());
    // Only the first bind in a frame adds to the statistics; later binds in the same frame only
    // set the texture.
    if (lastFrameBound >= qel->frameCount)
        return;
    ++qel->statTexturesUsed;
    qel->statTexturePixels += surfaceDesc.width * surfaceDesc.height;
    lastFrameBound = qel->frameCount;
}

// Texel (c, r) of tile (tx, ty) holds image pixel (tx stepX - padX + c,
// ty stepY - padY + r); clipped edges are repeated into the padding.
void Texture::copyTile(Texture& tile, const MemoryImageFile& image, int tx, int ty, const MosaicLayout& layout)
{
    // The layout gives the source rectangle, its position in the tile, and which edges were
    // clipped.
    MosaicLayout::TileCopy c = layout.tileCopy(tx, ty);
    const PixelRect& s = c.source;
    tile.copyImageData(image, &s, c.destX, c.destY);
    // Example: a source starting at column 100 placed at destX 1 also has column 100 copied to
    // destX 0.
    if (c.bClippedLeft) {
        PixelRect column{s.left, s.top, s.bottom, s.left + 1};
        tile.copyImageData(image, &column, c.destX - 1, c.destY);
    }
    if (c.bClippedTop) {
        PixelRect row{s.left, s.top, s.top + 1, s.right};
        tile.copyImageData(image, &row, c.destX, c.destY - 1);
    }
    if (c.bClippedRight) {
        PixelRect column{s.right - 1, s.top, s.bottom, s.right};
        tile.copyImageData(image, &column, c.destX + s.width(), c.destY);
    }
    if (c.bClippedBottom) {
        PixelRect row{s.left, s.bottom - 1, s.bottom, s.right};
        tile.copyImageData(image, &row, c.destX, c.destY + s.height());
    }
}

void Texture::buildMosaic(const MemoryImageFile& image, const std::string& fileName, int flags)
{
    const char* F = "Texture::Texture";
    // Skins are loaded first so that their full-image rectangles can be cut across the tiles
    // below.
    loadSkins(fileName + ".ini");
    MosaicLayout layout(image.width, image.height, realWidth, realHeight);
    qelLog(F, "Mosaic axis: %s %s", layout.bFitsX ? "" : "X", layout.bFitsY ? "" : "Y");
    std::vector<Texture*> tiles;
    for (int ty = 0; ty < layout.tileRows; ++ty) {
        for (int tx = 0; tx < layout.tilesPerRow; ++tx) {
            // Tiles are made the size of this texture, also under the simulation.
            auto* tile = new Texture();
            // Only the ALLOW512 flag is passed on, so tiles are never shrunk or dithered again.
            tile->createEmptyTexture(realWidth, realHeight, flags & TEXFLAG_ALLOW512);
            tile->clear(nullptr, false);
            tile->addQuad({0, 0, tile->imageHeight, tile->imageWidth}, Vector3{});
            subTextures->addChild(tile);
            tile->bHasAlpha = bHasAlpha;
            copyTile(*tile, image, tx, ty, layout);
            tiles.push_back(tile);
        }
    }
    qelLog(F, "Created %d subTextures.", layout.tileCount());
    // Each skin becomes a MosaicSkin whose piece quads are held in the skins vector of their tile
    // and referenced by the mosaic.
    for (size_t i = 0; i < skins.size(); ++i) {
        const PixelRect rect = static_cast<Quad&>(*skins[i]).sourceRect;
        if (!layout.canCut(rect))
            fatalError(F, formatString("Skin %d of '%s' lies outside the image.", static_cast<int>(i),
                                       fileName.c_str()));
        MosaicLayout::Pieces cut = layout.cut(rect);
        auto mosaic = std::make_unique<MosaicSkin>();
        mosaic->numCols = cut.numCols;
        mosaic->numRows = cut.numRows;
        for (const MosaicLayout::Piece& p : cut.pieces) {
            Texture& tile = *tiles[size_t(p.tile)];
            auto piece = std::make_unique<Quad>();
            piece->pTexture = &tile;
            piece->setSourceRect(p.source.left, p.source.top, p.source.bottom, p.source.right);
            mosaic->pieces.push_back(piece.get());
            tile.skins.push_back(std::move(piece));
        }
        // The replacement keeps the original skin's hotspot.
        mosaic->hotspot = skins[i]->hotspot;
        mosaic->buildVertices();
        // The original Quad is released, but the index stays the same, so skin numbers are
        // unchanged.
        skins[i] = std::move(mosaic);
    }
}
