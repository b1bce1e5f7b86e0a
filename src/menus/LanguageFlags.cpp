/*
 * A clickable language flag, whose sub-image is picked from the languageFlags texture by language
 * index. Each tick tests the pointer against the flag. A mouse press while hovering does two
 * things: it writes the language into qel->defaultLanguage, and it marks the top context done.
 * render adds the language's own name beside the flag only while hovered.
 */
#include "menus/LanguageFlags.h"
#include "app/Global.h"
#include "engine/Context.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "render/FontQuad.h"
#include "render/Texture.h"
#include "text/Language.h"
#include "text/TextIds.h"

namespace {
// Vertically centred, starting at the point.
constexpr int ALIGN_START_MIDDLE = 0x10;
constexpr float NAME_GAP = 65.0f;
}

LanguageFlags::LanguageFlags(int languageIn) : language(languageIn)
{
    auto* flags = static_cast<Texture*>(qel->pResourceManager->find("languageFlags", true));
    // Indices outside the texture's sub-images are fatal. The skin lookup below therefore cannot
    // go past the end of the list.
    if (language < 0 || static_cast<size_t>(language) >= flags->skins.size())
        fatalError("LanguageFlags::LanguageFlags", formatString("No flag for language %d.", language));
    bHasInvXform = true;
    // Sub-image N is the flag of language N.
    setSkin(flags->skins[size_t(language)].get());
}

LanguageFlags::~LanguageFlags() = default;

// Only a button that goes down over the flag chooses; keys do nothing.
void LanguageFlags::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    const Vector3& mouse = qel->currentContext->mousePosition;
    bHovered = isPointInside(mouse.x, mouse.y, mouse.z);
    // The hover test runs before the press test, so a press anywhere else leaves the language
    // alone.
    if (!bHovered || !qel->pQelInput->isMouseButtonPressed())
        return;
    qel->defaultLanguage = language;
    // The top context is the one ended. A null top is skipped.
    if (Context* top = global->contextManager->getTop())
        top->bDone = true;
}

void LanguageFlags::render()
{
    Renderable::render();
    if (!bHovered)
        return;
    // The name starts NAME_GAP to the right of the flag's centre and is centred vertically on it.
    // The shadow sits 4 units below.
    global->fontMedium->printWithShadow(position.x + NAME_GAP, position.y, position.z, 0xFFFFFFFF,
                                        qel->pLanguage->text(language, textid::LANGUAGENAME), ALIGN_START_MIDDLE, 0.0f,
                                        -4.0f, 0.0f, 0x40000000);
}
