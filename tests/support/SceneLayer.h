#pragma once
#include "engine/Context.h"

class QelBase;

// What a .tga screenshot draws again for its alpha picture when the picture
// is not of a context: the scene as the test drew it, under the camera it set.
class SceneLayer : public Context {
public:
    explicit SceneLayer(QelBase& scene) : scene(scene) {}
    void renderAsLayer() override;

private:
    QelBase& scene;
};
