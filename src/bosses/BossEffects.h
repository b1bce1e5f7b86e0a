#pragma once
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <initializer_list>

class GameController;
class QelBase;

// The client-side blasts that the egg cannon and the mother hen share: rings
// of shock, the twin flash of a boss's death, and the play field they are
// measured against. Missing pictures show nothing.
class BossEffects {
public:
    struct Ring {
        UColor colour;
        float radius;
        // How far the ring has grown before its inner edge follows; 1 or more
        // keeps it a disc.
        double lag;
    };

    // The effect joins the layer, or is deleted when there is none.
    static void add(QelBase* layer, QelBase* effect);
    // Rings of the named picture about the point, growing at the rate; turned
    // to random angles when asked.
    static void rings(QelBase* layer, const char* picture, Vector3 at, std::initializer_list<Ring> rings,
                      double rate, bool bTurned);
    // The red and the yellow flash of a boss's death at the scale.
    static void deathFlash(QelBase* layer, Vector3 at, float scale);
    // The play field's width and height (0 without a controller).
    static Vector3 fieldSize();
};
