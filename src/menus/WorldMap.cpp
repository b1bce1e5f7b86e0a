#include "menus/WorldMap.h"

WorldMap::WorldMap(float x, float y, float z, float scaleIn, int frame)
    : position{x, y, z}, scale(scaleIn), pushpinFrame(frame)
{
}
