#include "menus/ContextLanguageSelection.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/LanguageFlags.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"

ContextLanguageSelection::ContextLanguageSelection()
{
    bDeleteWhenDone = true;
    bEscapeCloses = false;
    backgroundColor = 0xFF001030;
    // The text table carries one language.
    addChild(new LanguageFlags(0));
    // The pointer starts a quarter of the screen's width left of the flag.
    float quarter = static_cast<float>(qel->pQelGraphics->logicalWidth) / 4.0f;
    Vector3 start = pCamera->worldToScreen(-quarter, 0.0f, 0.0f);
    qel->pQelInput->pointerX = start.x;
    qel->pQelInput->pointerY = start.y;
}

ContextLanguageSelection::~ContextLanguageSelection() = default;
