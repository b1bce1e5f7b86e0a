/*
 * Registers the anchor class and moves the anchor with its motion sequencer, copying the position
 * each step, and the heading too outside travel heading mode, so that formation members parented
 * to it follow its frame.
 */
#include "enemies/FormationAnchor.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/motion/MotionSequencer.h"

const RuntimeClassRecord FormationAnchor::classRecord =
    registeredClassById<FormationAnchor, Enemy, gameclassid::FORMATIONANCHOR>("FormationAnchor");
const RuntimeClassRecord* FormationAnchor::getClass() const { return &classRecord; }

// Neither counted nor essential: the wave never waits for an anchor.
FormationAnchor::FormationAnchor()
{
    bCounted = false;
    bEssential = false;
    // Only when the statistics debug flag is set does the anchor get a color of its own.
    if (qel && (qel->debugLevel & GameController::DEBUG_STATISTICS))
        color = 0xFFFF00FF;
}

void FormationAnchor::followMotion()
{
    position = motionSequencer->position;
    if (motionSequencer->headingMode != MotionSequencer::HEADING_TRAVEL)
        rotation.z = motionSequencer->heading;
    updateVisual();
}
