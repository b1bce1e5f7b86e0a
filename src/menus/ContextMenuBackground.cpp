#include "menus/ContextMenuBackground.h"
#include "menus/Starfield.h"
#include "render/MovingCamera.h"

ContextMenuBackground::ContextMenuBackground() : pStarfield(new Starfield(false)) { addChild(pStarfield); }

ContextMenuBackground::~ContextMenuBackground() = default;

// The moving camera places itself from its base position after the contents
// have ticked, so the climb moves that.
void ContextMenuBackground::tickContents(double time, double dt)
{
    QelBase::tick(time, dt);
    static_cast<MovingCamera*>(pCamera)->basePosition.y += CLIMB_RATE * static_cast<float>(dt);
}
