/*
 * Redraws the held scene as a layer, taking the context path when the scene is a context.
 */
#include "support/SceneLayer.h"

void SceneLayer::renderAsLayer()
{
    if (auto* context = dynamic_cast<Context*>(&scene))
        context->renderAsLayer();
    else
        scene.render();
}
