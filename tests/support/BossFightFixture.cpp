#include "support/BossFightFixture.h"

void BossFightFixture::SetUp()
{
    WaveSessionFixture::SetUp();
    if (IsSkipped())
        return;
    onServer([&] { gc->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
    frame();
}

void BossFightFixture::frames(double seconds)
{
    for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i)
        frame();
}
