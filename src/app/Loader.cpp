/*
 * Runs the resource catalogue as numbered steps, a few per frame, while a progress bar shows how
 * far it has got. A table built once from the catalogue's tables maps each step number to a kind
 * of work and a row, and runStep dispatches on that table. The static step counter makes the
 * catalogue run once per process. The language step may push a choice screen that pauses loading,
 * and the finishing step opens the first screens and marks the loader done. Each loaded object
 * becomes a named resource owned by the global resource root.
 */
#include "app/Loader.h"
#include "app/Catalogue.h"
#include "app/Global.h"
#include "app/FrontEndScreens.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "engine/FileManager.h"
#include "menus/ProgressBar.h"
#include "render/FontQuad.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "render/Quad.h"
#include "render/Sound.h"
#include "render/SoundGroup.h"
#include "render/SoundStream.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>
#include <array>
#include <string_view>

// Starts at 0, so the first step carried out is 1 and slot 0 of the step table is never run.
int32_t Loader::loadStep = 0;

namespace {
enum class StepKind { NOTHING, MUSIC, START_MUSIC, TEXTURE, GLYPH_PAGES, SOUND, SOUND_GROUP, FONT, SETTINGS, LANGUAGE, FINISH };

struct Step {
    StepKind kind = StepKind::NOTHING;
    size_t row = 0; // in the catalogue table of its kind
};

using StepTable = std::array<Step, CATALOGUE_STEPS + 1>;

// Each catalogue row names its own step, so its slot comes from its step field rather than its
// index; the index is kept so runStep can find the row again.
template <class Row>
void place(StepTable& table, const std::vector<Row>& rows, StepKind kind)
{
    for (size_t i = 0; i < rows.size(); ++i)
        table[static_cast<size_t>(rows[i].step)] = Step{kind, i};
}

// Step number -> the work of that step, from the catalogue's tables.
const StepTable& steps()
{
    // Built on first use. A step number that no table or fixed step names stays NOTHING and does
    // nothing when reached. The array has one slot more than the step count because steps run from
    // 1 to CATALOGUE_STEPS.
    static const StepTable TABLE = [] {
        StepTable t{};
        place(t, Catalogue::music(), StepKind::MUSIC);
        place(t, Catalogue::textures(), StepKind::TEXTURE);
        place(t, Catalogue::glyphPages(), StepKind::GLYPH_PAGES);
        place(t, Catalogue::sounds(), StepKind::SOUND);
        place(t, Catalogue::soundGroups(), StepKind::SOUND_GROUP);
        place(t, Catalogue::fonts(), StepKind::FONT);
        // The fixed steps carry no row; only their kind is set.
        t[Catalogue::STEP_START_MUSIC].kind = StepKind::START_MUSIC;
        t[Catalogue::STEP_APPLY_SETTINGS].kind = StepKind::SETTINGS;
        t[Catalogue::STEP_LANGUAGE].kind = StepKind::LANGUAGE;
        t[Catalogue::STEP_FINISH].kind = StepKind::FINISH;
        return t;
    }();
    return TABLE;
}

void loadMusic(const CatalogueMusic& m) { Loader::addResource(new SoundStream(m.file, m.bLoops), m.name); }

void startMenuMusic()
{
    // Maps the volume setting 0 .. 24 onto 0.0 .. 1.0, so a setting of 12 gives 0.5. The
    // "musicMenu" stream must have been registered by an earlier music step.
    qel->pQelAudio->setMusicVolume(static_cast<float>(global->settings.musicVolume) / 24.0f);
    qel->pQelAudio->playMusic(static_cast<SoundStream*>(qel->pResourceManager->find("musicMenu", true)));
}

// Catalogue flags are handed to Texture unchanged, so each catalogue flag must have the same bit
// as its texture flag.
static_assert(unsigned(CAT_ALPHA) == unsigned(Texture::TEXFLAG_ALPHA) &&
              unsigned(CAT_SHRINK) == unsigned(Texture::TEXFLAG_SHRINK) &&
              unsigned(CAT_ALLOW512) == unsigned(Texture::TEXFLAG_ALLOW512));

void alignSubImages(Texture& texture, const std::vector<CatalogueAlignment>& alignments)
{
    for (const CatalogueAlignment& a : alignments) {
        // An alignment for every sub-image applies to all skins; an index past the last skin is
        // ignored.
        if (a.subImage == EVERY_SUBIMAGE) {
            for (auto& skin : texture.skins)
                skin->setAlignment(a.code);
        } else if (static_cast<size_t>(a.subImage) < texture.skins.size()) {
            texture.skins[static_cast<size_t>(a.subImage)]->setAlignment(a.code);
        }
    }
}

void loadTexture(const CatalogueTexture& t)
{
    auto* texture = new Texture(t.file, static_cast<int>(t.flags));
    Loader::addTexture(t.name, texture);
    alignSubImages(*texture, t.alignments);
    Loader::trimCloudPicture(t.name, *texture);
}

// The last texture step also loads the sidekicks' pictures.
void loadTextureStep(size_t row)
{
    loadTexture(Catalogue::textures()[row]);
    // Only the last row's step loads the sidekick pictures, so they are loaded once.
    if (row + 1 == Catalogue::textures().size())
        for (const CatalogueTexture& t : Catalogue::sidekickTextures())
            loadTexture(t);
}

FontQuad*& globalFontOf(int step)
{
    FontQuad** members[] = {&global->fontTiny, &global->fontSmall, &global->fontSmallOutline, &global->fontMedium,
                            &global->fontLarge};
    // The fonts must occupy consecutive steps in the member order tiny, small, small outline,
    // medium, large. With the first font at step s, step s + 1 selects fontSmall.
    return *members[step - Catalogue::fonts().front().step];
}

// The members are set before the pages are added: each glyph takes the letter
// spacing as it is added.
void makeFont(const CatalogueFont& f)
{
    auto* font = new FontQuad;
    globalFontOf(f.step) = font;
    font->bWhiteCachePages = f.bWhiteCachePages;
    font->bUseCache = f.bUseCache;
    font->spaceWidth = f.spaceWidth;
    font->letterSpacing = f.letterSpacing;
    font->accentGapLower = f.accentGapLower;
    font->accentGapUpper = f.accentGapUpper;
    // With bFirstPageOnly only the page "<prefix>1" is used; otherwise every numbered page under
    // the prefix is added.
    if (f.bFirstPageOnly)
        font->addSourceTexture(static_cast<Texture*>(qel->pResourceManager->find(std::string(f.pagePrefix) + "1", true)));
    else
        font->addSourceTextures(f.pagePrefix);
    if (f.bAccents)
        font->setupCodePage1250();
    Loader::addResource(font, f.name);
}

void loadGlyphPages(const CatalogueGlyphPages& p) { Loader::loadFont(p.fileBase, p.prefix); }

// Registers name(n) for n = 1, 2, ... while path(n) exists in the archive.
template <class Path, class Name>
void loadNumberedPages(Path path, Name name)
{
    // Numbering stops at the first missing file: with pages 1, 2 and 4 present, only 1 and 2 are
    // registered. Each page is loaded as shrinkable.
    for (int n = 1; qel->pFileManager->exists(path(n)); ++n)
        Loader::addResource(new Texture(path(n), Texture::TEXFLAG_SHRINK), name(n));
}

void loadSound(const CatalogueSound& s)
{
    auto* sound = new Sound(s.file, s.bLoops, s.playbacks);
    Loader::addResource(sound, s.name);
    // A zero or negative interval leaves the sound's own minimum interval in place.
    if (s.minInterval > 0.0)
        sound->minInterval = s.minInterval;
}

// The record takes the display mode the device really started in.
void applySettings()
{
    // This must come before global->applySettings, which pushes the whole record into the engine.
    global->settings.bFullScreen = qel->pQelGraphics->bFullScreen ? 1 : 0;
    global->applySettings();
}

// A single language is taken as configured; with several, the player's choice
// when it is valid, else the choice screen covers the loader until it is made.
void settleLanguage()
{
    const char* F = "Loader::loadStuff";
    if (!qel->bMultilanguage) {
        qel->defaultLanguage = Language::startLanguage(false, qel->defaultLanguage, qel->singleLanguage);
        qelLog(F, "Single language mode (%d).", qel->defaultLanguage);
        return;
    }
    qel->defaultLanguage = Language::startLanguage(true, qel->defaultLanguage, qel->singleLanguage);
    qelLog(F, "Multilanguage mode (%d).", qel->defaultLanguage);
    // A value of -1 means no valid choice is known yet.
    if (qel->defaultLanguage != -1)
        return;
    if (Context* choice = global->pFrontEndScreens->createLanguageSelection()) {
        choice->bDeleteWhenDone = true;
        // The choice screen becomes the top context, so tickContents stops after this step, and
        // later steps run only once the screen is gone.
        global->contextManager->addContext(choice);
        return;
    }
    // Without a choice screen the program's one built-in language serves.
    qel->defaultLanguage = 0;
}

void finishStartup(Loader& loader)
{
    if (qel->defaultLanguage < 0) // the choice screen closed without a choice
        qel->defaultLanguage = 0;
    qel->pLanguage->setCurrentLanguage(qel->defaultLanguage);
    // The catalogue is marked complete before initPostLoader opens the first screens; bDone then
    // ends the loader, which was made with bDeleteWhenDone.
    qel->pResourceManager->bCatalogueLoaded = true;
    global->initPostLoader();
    loader.bDone = true;
}

void runStep(int step, Loader& loader)
{
    const Step& s = steps()[static_cast<size_t>(step)];
    switch (s.kind) {
    case StepKind::NOTHING: break;
    case StepKind::MUSIC: loadMusic(Catalogue::music()[s.row]); break;
    case StepKind::START_MUSIC: startMenuMusic(); break;
    case StepKind::TEXTURE: loadTextureStep(s.row); break;
    case StepKind::GLYPH_PAGES: loadGlyphPages(Catalogue::glyphPages()[s.row]); break;
    case StepKind::SOUND: loadSound(Catalogue::sounds()[s.row]); break;
    case StepKind::SOUND_GROUP: {
        const CatalogueSoundGroup& g = Catalogue::soundGroups()[s.row];
        Loader::soundGroupRes(g.name, g.memberPrefix, g.interval);
        break;
    }
    case StepKind::FONT: makeFont(Catalogue::fonts()[s.row]); break;
    case StepKind::SETTINGS: applySettings(); break;
    case StepKind::LANGUAGE: settleLanguage(); break;
    case StepKind::FINISH: finishStartup(loader); break;
    }
}
}

Loader::Loader()
{
    qelLog("Loader::Loader", "Loading resources...");
    bDeleteWhenDone = true;
    // Escape cannot close the loader, so loading cannot be cut short.
    bEscapeCloses = false;
    bHideFps = true;
    backgroundColor = 0xFF000000u;
    if (qel->bDebugLocked)
        bShowMousePointer = false;
    // The progress bar's picture must already be registered, since the catalogue has not run yet.
    progressBar = static_cast<ProgressBar*>(
        addChild(new ProgressBar(static_cast<Texture*>(qel->pResourceManager->find("gui-game-progressBar", true)), 0,
                                 1, false)));
    // This call only counts the steps; loadStep is not advanced.
    totalSteps = loadStuff(true);
}

Loader::~Loader() = default;

void Loader::tickContents(double time, double dt)
{
    QelBase::tick(totalTime, frameTime);
    // Runs up to STEPS_PER_FRAME steps a frame. Progress is step / totalSteps, so step 35 of 140
    // fills a quarter of the bar.
    for (int i = 0; i < STEPS_PER_FRAME; ++i) {
        int step = loadStuff(false);
        progressBar->setValue(static_cast<float>(step) / static_cast<float>(totalSteps));
        // Stops as soon as another context is on top, which is either the language choice screen
        // or the first screens opened by the last step.
        if (global->contextManager->getTop() != this)
            break;
    }
}

int Loader::loadStuff(bool bCountOnly)
{
    // Once the last step has run, each later call returns the step count and does nothing, so the
    // bar stays full.
    if (bCountOnly || loadStep >= CATALOGUE_STEPS)
        return CATALOGUE_STEPS;
    int step = ++loadStep;
    runStep(step, *this);
    return step;
}

void Loader::addResource(QelBase* object, const std::string& name)
{
    // The root owns the object; the resource manager only maps the name to it.
    global->resourceRoot->addChild(object);
    qel->pResourceManager->addResource(name, object);
}

void Loader::soundGroupRes(const std::string& groupName, const std::string& memberPrefix, double interval)
{
    // The group is registered before its members are looked up.
    auto* group = new SoundGroup(interval);
    addResource(group, groupName);
    int i = 0;
    // Members are "<prefix>1", "<prefix>2" and so on, up to the first name that is not registered.
    // Each member's own minimum interval is replaced by the group's interval.
    while (auto* sound = static_cast<Sound*>(qel->pResourceManager->find(formatString("%s%d", memberPrefix.c_str(), i + 1), false))) {
        group->addSound(sound);
        sound->minInterval = interval;
        ++i;
    }
    // A group that finds no member fails this assertion.
    qelAssert(i > 0, "i>0", "Loader::soundGroupRes", ErrorPlace{"Loader", 947});
    qelLog("Loader::soundGroupRes", "Creating sound group '%s' (%d sounds).", groupName.c_str(), i);
}

// The particle pictures that the death clouds pile up, large and many over
// one another (the smoke and fire of the fire trails, the big flare): round
// pictures with wide transparent margins.
void Loader::trimCloudPicture(std::string_view name, Texture& texture)
{
    constexpr std::array<std::string_view, 3> TRIMMED = {"smoke", "explosion", "flareBig"};
    // Only exact names match, and other textures are left untouched. Within a matching texture,
    // only skins that are Quads are trimmed.
    if (std::find(TRIMMED.begin(), TRIMMED.end(), name) == TRIMMED.end())
        return;
    for (auto& skin : texture.skins)
        if (auto* quad = dynamic_cast<Quad*>(skin.get()))
            quad->setTrimmed(true);
}

void Loader::addTexture(const std::string& name, Texture* texture)
{
    addResource(texture, name);
    // Sub-images are registered by index: a texture "x" with two skins gives "x:0" and "x:1", and
    // the texture keeps owning them.
    for (size_t i = 0; i < texture->skins.size(); ++i)
        qel->pResourceManager->addResource(formatString("%s:%d", name.c_str(), static_cast<int>(i)),
                                           texture->skins[i].get());
}

void Loader::loadFont(const std::string& fileBase, const std::string& resourcePrefix)
{
    const char* base = fileBase.c_str();
    const char* prefix = resourcePrefix.c_str();
    // In single-language mode, a non-empty code-page text names a companion archive "<data
    // archive>.<code page>". Its pages and extra pages are loaded from there first, and the data
    // archive is made current again afterwards.
    if (!qel->bMultilanguage) {
        int language = Language::startLanguage(false, -1, qel->singleLanguage);
        std::string codePage = qel->pLanguage->text(language, textid::LANGUAGECODEPAGE);
        if (!codePage.empty()) {
            const char* page = codePage.c_str();
            qel->pFileManager->useWad(getDataArchivePath() + "." + codePage);
            loadNumberedPages([&](int n) { return formatString("gfx/font/%s/%s-%d.tga", page, base, n); },
                              [&](int n) { return formatString("%s%d", prefix, n); });
            loadNumberedPages([&](int n) { return formatString("gfx/font/%s/extra-%s-%d.tga", page, base, n); },
                              [&](int n) { return formatString("%sExtra%d", prefix, n); });
            qel->pFileManager->useWad(getDataArchivePath());
        }
    }
    // If the code-page pages registered "<prefix>1", the default pages are skipped; otherwise the
    // default pages are loaded.
    if (qel->pResourceManager->find(resourcePrefix + "1", false))
        return;
    loadNumberedPages([&](int n) { return formatString("gfx/font/%s-%d.tga", base, n); },
                      [&](int n) { return formatString("%s%d", prefix, n); });
}
