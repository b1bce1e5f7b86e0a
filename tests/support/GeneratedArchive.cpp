/*
 * Loads the build's data archive into the engine as the program's loader would, for tests that
 * need real resources. startGlobal points the file manager at the archive, creates a test global
 * and fills its resource root through registerCatalogue. That fills textures with their numbered
 * skins and alignments, then glyph pages, then fonts. Fonts look up those pages by name, so this
 * order matters. loadSounds adds music, sounds and sound groups through the loader, and
 * startGlobalWithSounds runs both steps and then marks the catalogue as loaded.
 */
#include "support/TestPaths.h"
#include "support/GeneratedArchive.h"
#include "engine/FileManager.h"
#include "engine/Qel.h"
#include "support/TestGlobal.h"
#include "text/Language.h"
#include "engine/ResourceManager.h"
#include "app/Loader.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include "render/FontQuad.h"
#include "render/Sound.h"
#include "render/SoundStream.h"
#include "render/Skin.h"
#include "render/Texture.h"

std::string GeneratedArchive::path() { return std::string(krtRuntimeDir()) + "/KRT.dat"; }

std::vector<CatalogueTexture> GeneratedArchive::textures()
{
    // The preloaded textures come first, then the catalogue's, then the sidekick textures, and
    // registerCatalogue registers them in that order.
    std::vector<CatalogueTexture> all = Catalogue::preloadedTextures();
    for (const auto& t : Catalogue::textures())
        all.push_back(t);
    for (const auto& t : Catalogue::sidekickTextures())
        all.push_back(t);
    return all;
}

int GeneratedArchive::textureFlags(unsigned catalogueFlags)
{
    // Each catalogue flag maps to one texture flag and other bits are dropped; CAT_SHRINK |
    // CAT_ALPHA gives TEXFLAG_SHRINK | TEXFLAG_ALPHA.
    return (catalogueFlags & CAT_SHRINK ? Texture::TEXFLAG_SHRINK : 0) |
           (catalogueFlags & CAT_ALPHA ? Texture::TEXFLAG_ALPHA : 0) |
           (catalogueFlags & CAT_ALLOW512 ? Texture::TEXFLAG_ALLOW512 : 0);
}

void GeneratedArchive::registerCatalogue(QelBase& owner)
{
    ResourceManager& resources = *qel->pResourceManager;
    for (const auto& t : textures()) {
        auto* texture = new Texture(t.file, textureFlags(t.flags));
        owner.addChild(texture);
        resources.addResource(t.name, texture);
        // Each skin is also registered as name:index, so a texture with three skins is found as
        // name, name:0, name:1 and name:2.
        for (size_t i = 0; i < texture->skins.size(); ++i)
            resources.addResource(std::string(t.name) + ":" + std::to_string(i), texture->skins[i].get());
        for (const auto& a : t.alignments)
            for (size_t i = 0; i < texture->skins.size(); ++i)
                if (a.subImage == EVERY_SUBIMAGE || a.subImage == static_cast<int>(i))
                    texture->skins[i]->setAlignment(a.code);
        // The loader's cloud trimming runs on each texture by name, as it does in the program's
        // load.
        Loader::trimCloudPicture(t.name, *texture);
    }
    for (const auto& pages : Catalogue::glyphPages()) {
        // Only the first page of each glyph set is loaded, registered as the prefix followed by 1,
        // which is the name the fonts below look up.
        auto* page = new Texture(std::string("gfx/font/") + pages.fileBase + "-1.tga", 8 | Texture::TEXFLAG_SHRINK);
        owner.addChild(page);
        resources.addResource(std::string(pages.prefix) + "1", page);
    }
    for (const auto& f : Catalogue::fonts()) {
        auto* font = new FontQuad;
        owner.addChild(font);
        font->bWhiteCachePages = f.bWhiteCachePages;
        font->bUseCache = f.bUseCache;
        font->spaceWidth = f.spaceWidth;
        font->letterSpacing = f.letterSpacing;
        font->accentGapLower = f.accentGapLower;
        font->accentGapUpper = f.accentGapUpper;
        // A first-page-only font takes just the page registered above; the other fonts take their
        // source textures under the prefix through addSourceTextures.
        if (f.bFirstPageOnly)
            font->addSourceTexture(static_cast<Texture*>(resources.find(std::string(f.pagePrefix) + "1", true)));
        else
            font->addSourceTextures(f.pagePrefix);
        if (f.bAccents)
            font->setupCodePage1250();
        resources.addResource(f.name, font);
    }
}

void GeneratedArchive::startGlobal()
{
    qel->pFileManager = std::make_unique<FileManager>();
    // The archive is opened before anything is loaded, since registerCatalogue reads its files
    // from it.
    qel->pFileManager->useWad(path());
    qel->pLanguage->setCurrentLanguage(0);
    global = new TestGlobal;
    global->resourceRoot = new QelBase;
    registerCatalogue(*global->resourceRoot);
    FontQuad** fonts[] = {&global->fontTiny, &global->fontSmall, &global->fontSmallOutline, &global->fontMedium,
                          &global->fontLarge};
    // The first catalogue fonts fill the five font slots in order; with fewer than five fonts, the
    // remaining slots stay as the new global left them.
    for (size_t i = 0; i < Catalogue::fonts().size() && i < std::size(fonts); ++i)
        *fonts[i] = static_cast<FontQuad*>(qel->pResourceManager->find(Catalogue::fonts()[i].name, true));
}

void GeneratedArchive::loadSounds()
{
    // Each resource goes to the loader's addResource under its catalogue name, and each sound
    // group is built from its member name prefix and interval.
    for (const CatalogueMusic& m : Catalogue::music())
        Loader::addResource(new SoundStream(m.file, m.bLoops), m.name);
    for (const CatalogueSound& s : Catalogue::sounds())
        Loader::addResource(new Sound(s.file, s.bLoops, s.playbacks), s.name);
    for (const CatalogueSoundGroup& g : Catalogue::soundGroups())
        Loader::soundGroupRes(g.name, g.memberPrefix, g.interval);
}

void GeneratedArchive::startGlobalWithSounds()
{
    startGlobal();
    loadSounds();
    // Everything is in, as after the loader's last step: from here a
    // missing resource of a game object is fatal, as in the program.
    qel->pResourceManager->bCatalogueLoaded = true;
}
