#pragma once
#include "cutscenes/ContextCutscene.h"

class Galaxy;

// A story page over the galaxy backdrop, which lies first in the scene layer
// under everything the page adds, stretched over the whole map.
class ContextCutsceneGalaxy : public ContextCutscene {
public:
    ContextCutsceneGalaxy();

    Galaxy* pGalaxy = nullptr;
};
