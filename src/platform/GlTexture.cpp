#include "platform/GlTexture.h"
#include "platform/GlFunctions.h"
#include "platform/GlGraphicsDevice.h"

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
    if (glName && glDevice) {
        GLuint name = glName;
        glDevice->functions().DeleteTextures(1, &name);
    }
    glName = 0;
}

void GlTexture::bindForDrawing()
{
    const GlFunctions& gl = glDevice->functions();
    if (!glName) {
        GLuint name = 0;
        gl.GenTextures(1, &name);
        glName = name;
        gl.BindTexture(GL_TEXTURE_2D, glName);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width(), height(), 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                      pixels());
        clearDirty();
        return;
    }
    gl.BindTexture(GL_TEXTURE_2D, glName);
    if (!isDirty())
        return;
    const DeviceRect& r = dirtyRect();
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, width());
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, r.left, r.top, r.width(), r.height(), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     pixels() + static_cast<size_t>(r.top) * width() + r.left);
    gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    clearDirty();
}
