#pragma once
#include "engine/UColor.h"
#include <string>
#include <vector>

class Context;
class QelBase;
class Quad;
class Texture;

// What the local visual effects share: their randomness from the machine's own
// generator, the user's Detail setting, the sprite sheets they show, and the
// alpha byte that fades them.
class EffectTools {
public:
    // A uniform value in [0, 1).
    static float r();
    // +1 or -1 with equal odds.
    static float randomSign();
    // The Detail setting is High; Low without a global object.
    static bool isHighDetail();
    static Texture* sheet(const std::string& name);
    static int frameCount(const std::string& name);
    // Frame index of the sheet, limited to its frames.
    static Quad* frame(const std::string& name, int index);
    // The named sub-image "name:index" as a quad.
    static Quad* sprite(const std::string& name);
    // The registered sub-images "name:0", "name:1", ... up to the first one
    // missing; none without the sheet.
    static std::vector<Quad*> findFrames(const std::string& name);
    // The named picture, or null when there is none.
    static Quad* findSprite(const std::string& name);
    static UColor withAlpha(UColor colour, int alpha);
    // The context the object lies in, or null when it hangs in no context.
    static Context* findContext(QelBase* object);
};
