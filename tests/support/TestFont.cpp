/*
 * Builds a test font inside a running engine: replaces the file manager with one that does not use
 * a wad, writes a page of 128 glyphs into the temporary folder, registers that page as a texture
 * under owner, then adds the font to owner and points it at the page by name.
 */
#include "support/TestFont.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "support/RegisteredTexture.h"
#include "support/TempFolder.h"
#include "support/TestFontPage.h"

FontQuad* makeTestFont(TempFolder& temp, QelBase& owner, const std::string& name)
{
    qel->pFileManager = std::make_unique<FileManager>(FileManagerSwitches{.bUseWad = false});
    // The page is one row of glyphs, wider than 256 texels.
    qel->pQelGraphics->bSimulate256x256TextureHW = false;
    std::string page = "fonts/" + name + "1.tga";
    writeFontPage(temp.file(page), std::vector<TestGlyph>(128, TestGlyph{6, 8}));
    addRegisteredTexture(owner, name + "1", page);
    auto* font = new FontQuad;
    owner.addChild(font);
    font->addSourceTextures(name);
    return font;
}
