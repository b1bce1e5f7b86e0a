#include "game/GameController.h"
#include "engine/ContextBlender.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"
#include "game/MyRootObject.h"
#include "game/ObjectLinkNode.h"
#include "render/Camera.h"
#include "render/QelGraphics.h"

const RuntimeClassRecord GameController::classRecord =
    registeredClassById<GameController, Context, gameclassid::GAMECONTROLLER>();

const RuntimeClassRecord* GameController::getClass() const { return &classRecord; }

GameController::GameController() { cheatCount.set(0); }

GameController* GameController::current()
{
    MyRootObject* root = MyRootObject::current();
    return root ? root->gameController : nullptr;
}

FloatRect GameController::getPlayfieldRect() const
{
    float w = static_cast<float>(qel->pQelGraphics->logicalWidth / 2);
    float h = static_cast<float>(qel->pQelGraphics->logicalHeight / 2);
    return {-w * zoom, h * zoom, w * zoom, -h * zoom};
}

float GameController::getZoomRatio() const
{
    if (!worldContext || !worldContext->pCamera)
        return 1.0f / viewScale;
    float halfWidth = static_cast<float>(qel->pQelGraphics->logicalWidth / 2);
    return worldContext->pCamera->position.z / -halfWidth / viewScale;
}

FloatRect GameController::getVisibleRect() const
{
    bool bWorkedOut = visibleRect.x1 > visibleRect.x0 && visibleRect.y0 > visibleRect.y1;
    return bWorkedOut ? visibleRect : getPlayfieldRect();
}

void GameController::pruneVolumeLists()
{
    ObjectLinkNode::discardDeadLinks(enemyVolumeList);
    ObjectLinkNode::discardDeadLinks(playerVolumeList);
}
