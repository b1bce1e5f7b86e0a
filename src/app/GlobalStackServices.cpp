/*
 * Answers the context stack's service calls from the application object. The pointer and ring
 * objects it creates are the menus' own classes, and the message box comes from whatever front-end
 * screens are installed. The fire keys, frame-rate options and small font are read from the global
 * settings and fonts at each call, so a changed setting takes effect without telling this object.
 */
#include "app/GlobalStackServices.h"
#include "app/FrontEndScreens.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "menus/MousePointer.h"
#include "menus/RadialRingEffect.h"
#include "platform/GraphicsDevice.h"
#include "platform/Matrix.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/VertexBuffer.h"

namespace {
// The fire action's pair in the key bindings (player 1, player 2).
constexpr int FIRE_BINDING = 8;
constexpr int LINE_LIST = 1;
}

QelBase* GlobalStackServices::createMousePointer() { return new MousePointer; }

QelBase* GlobalStackServices::createRingEffect() { return new RadialRingEffect; }

void GlobalStackServices::setRingTargetLevel(QelBase* ringEffect, float level)
{
    // The object must be one made by createRingEffect, because the cast is not checked.
    static_cast<RadialRingEffect*>(ringEffect)->target = level;
}

Context* GlobalStackServices::createMessageBox(int textId, int firstButtonTextId, int secondButtonTextId, int* pAnswer)
{
    return global->pFrontEndScreens->createMessageBox(textId, firstButtonTextId, secondButtonTextId, pAnswer);
}

// Player 0 reads binding 8 and player 1 reads binding 9.
int GlobalStackServices::getFireKey(int player) { return global->settings.keyBindings[FIRE_BINDING + player]; }

bool GlobalStackServices::isFrameRateShown() { return global->settings.bShowFps != 0; }

int GlobalStackServices::getFrameRateSetting() { return global->settings.maxFps; }

void GlobalStackServices::printFrameRate(const std::string& text, const Vector3& position, UColor color)
{
    // No rate is printed until the catalogue's font step has set the small font.
    if (global->fontSmall)
        global->fontSmall->print(position.x, position.y, position.z, color, text, FONT_RIGHT | FONT_NOCACHE);
}

void GlobalStackServices::drawLine(const Vector3& from, UColor fromColor, const Vector3& to, UColor toColor)
{
    VertexBuffer line(2);
    line.vertexData[0] = {from.x, from.y, from.z, fromColor, 0.0f, 0.0f};
    line.vertexData[1] = {to.x, to.y, to.z, toColor, 0.0f, 0.0f};
    line.upload();
    // The world transform is reset to identity so the endpoints land at the coordinates given,
    // whatever transform an earlier draw left behind.
    qel->pQelGraphics->dxDevice->setTransform(TransformType::WORLD, Matrix::identity());
    line.draw(nullptr, true, LINE_LIST, 0, 2);
}
