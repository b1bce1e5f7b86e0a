#include "platform/GlTexture.h"
#include "platform/GlFunctions.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/GlTextureArray.h"
#include <algorithm>

namespace {
// The most OpenGL copies of one texture.
constexpr size_t MAX_COPIES = 3;
// Frames after which OpenGL is taken to be done with a copy: the present of
// the next frame waits for the one before.
constexpr int64_t FRAMES_IN_FLIGHT = 2;

bool isEmpty(const DeviceRect& r) { return r.right <= r.left || r.bottom <= r.top; }

DeviceRect unite(const DeviceRect& a, const DeviceRect& b)
{
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}
}

GlTexture::GlTexture(GlGraphicsDevice* device, int width, int height)
    : DeviceTexture(device, width, height), glDevice(device)
{
}

GlTexture::~GlTexture()
{
    // Queued draws that use this texture go out before it goes.
    if (glDevice)
        glDevice->onTextureChanging(this);
    dropGlTexture();
}

void GlTexture::onDetach()
{
    dropGlTexture();
    glDevice = nullptr;
}

void GlTexture::dropGlTexture()
{
    if (glDevice)
        glDevice->forgetShareRequest(this);
    leaveArray();
    dropCopies();
}

void GlTexture::dropCopies()
{
    if (glDevice)
        for (const GlCopy& c : copies) {
            GLuint name = c.name;
            glDevice->functions().DeleteTextures(1, &name);
        }
    copies.clear();
    current = 0;
}

void GlTexture::leaveArray()
{
    if (shared)
        shared->remove(sharedLayer);
    shared = nullptr;
    sharedLayer = 0;
}

GlTexture::Source GlTexture::workOutSource(int64_t frame)
{
    if (shared) {
        if (!isDirty())
            return {shared, nullptr, sharedLayer};
        // Written since it joined: the layer keeps the old texels for draws
        // already queued, and the texture draws from its own from now on.
        leaveArray();
        bKeepsOwn = true;
    }
    if (firstDrawn < 0)
        firstDrawn = frame;
    else if (!bJoinAsked && !bKeepsOwn && frame > firstDrawn && !isDirty())
        bJoinAsked = glDevice->askToShare(this);
    return {nullptr, this, 0};
}

bool GlTexture::joinArray(GlTextureArray& array)
{
    bJoinAsked = false;
    if (bKeepsOwn || isDirty() || shared)
        return false;
    int layer = array.add(*this);
    if (layer < 0) {
        bKeepsOwn = true;
        return false;
    }
    shared = &array;
    sharedLayer = layer;
    dropCopies();
    return true;
}

GlTexture::GlCopy GlTexture::makeCopy()
{
    const GlFunctions& gl = glDevice->functions();
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D_ARRAY, name);
    gl.TexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, 0);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    gl.TexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width(), height(), 1, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                  pixels());
    GlCopy c;
    c.name = name;
    return c;
}

// Binds the copy and gives it the texels it lacks.
void GlTexture::refresh(GlCopy& copy)
{
    const GlFunctions& gl = glDevice->functions();
    gl.BindTexture(GL_TEXTURE_2D_ARRAY, copy.name);
    if (isEmpty(copy.stale))
        return;
    const DeviceRect& r = copy.stale;
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, width());
    gl.TexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, r.left, r.top, 0, r.width(), r.height(), 1, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels() + static_cast<size_t>(r.top) * width() + r.left);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    copy.stale = DeviceRect{};
}

void GlTexture::bindForDrawing()
{
    const int64_t frame = glDevice->presentCount();
    if (copies.empty()) {
        copies.push_back(makeCopy());
        current = 0;
        clearDirty();
    } else if (isDirty()) {
        bKeepsOwn = true;
        for (GlCopy& c : copies)
            c.stale = unite(c.stale, dirtyRect());
        clearDirty();
    }
    if (!isEmpty(copies[current].stale) && copies[current].lastUsed + FRAMES_IN_FLIGHT > frame) {
        // The current copy may still be drawn from: take one that is not, or a
        // new one, and write to the current one only when neither is possible.
        auto idle = std::find_if(copies.begin(), copies.end(), [frame](const GlCopy& c) {
            return c.lastUsed + FRAMES_IN_FLIGHT <= frame;
        });
        if (idle != copies.end()) {
            current = static_cast<size_t>(idle - copies.begin());
        } else if (copies.size() < MAX_COPIES) {
            copies.push_back(makeCopy());
            current = copies.size() - 1;
        }
    }
    refresh(copies[current]);
    copies[current].lastUsed = frame;
}
