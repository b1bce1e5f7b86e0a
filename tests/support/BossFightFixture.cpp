/*
 * Sets up the boss-fight session, with sounds recorded if asked, and steps whole frames.
 */
#include "support/BossFightFixture.h"
#include <memory>

void BossFightFixture::SetUp()
{
    // The recorder is installed before the base SetUp runs.
    if (bHearSounds) {
        auto output = std::make_unique<RecordingAudioBackend>();
        heard = output.get();
        audioBackend = std::move(output);
    }
    WaveSessionFixture::SetUp();
    if (IsSkipped())
        return;
    onServer([&] { gc->gotoState(GameController::STATE_CHAPTER, 1.0e9); });
    frame();
}

void BossFightFixture::frames(double seconds)
{
    // A part frame left over is dropped.
    for (int i = 0; i < static_cast<int>(seconds / FRAME); ++i)
        frame();
}
