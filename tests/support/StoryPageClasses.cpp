/*
 * Each cutscene header is included so that its classRecord can be named in the table below. Adding
 * a cutscene to the program means adding both its include and its entry, or test programs that
 * link the library as an archive will not contain it.
 */
#include "engine/RuntimeClassRecord.h"
#include "cutscenes/CutsceneAfterSpaceCrab.h"
#include "cutscenes/CutsceneCityInRubble.h"
#include "cutscenes/CutsceneCompanionMissing.h"
#include "cutscenes/CutsceneCompanionReunion.h"
#include "cutscenes/CutsceneDroid.h"
#include "cutscenes/CutsceneEggCannonDestroyed.h"
#include "cutscenes/CutsceneEggCannonEscaped.h"
#include "cutscenes/CutsceneEggCannonMet.h"
#include "cutscenes/CutsceneEggCannonTest.h"
#include "cutscenes/CutsceneFalling.h"
#include "cutscenes/CutsceneForeignGalaxy.h"
#include "cutscenes/CutsceneGalacticCore.h"
#include "cutscenes/CutsceneHereWeGoAgain.h"
#include "cutscenes/CutsceneHomeSweetHome.h"
#include "cutscenes/CutsceneIntro.h"
#include "cutscenes/CutsceneLostInSpace.h"
#include "cutscenes/CutsceneNoTimeToEat.h"
#include "cutscenes/CutscenePortalOpening.h"
#include "cutscenes/CutscenePortalToMilkyWay.h"
#include "cutscenes/CutscenePortalUpAhead.h"
#include "cutscenes/CutsceneSpaceBurgerBreak.h"
#include "cutscenes/CutsceneSpaceBurgerHeadquarters.h"
#include "cutscenes/CutsceneSupernova.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneVictory.h"
#include "cutscenes/CutsceneWrongTime.h"

// Test programs that link the library as a plain archive keep only what they
// name. The story pages are found by name alone, so this table names them all
// and pulls them into such a program (the game links every object anyway).
namespace storypageclasses {
// A const object at namespace scope has internal linkage by default, so this extern declaration
// gives ALL external linkage.
extern const RuntimeClassRecord* const ALL[];
// The table has 26 entries, one for each header included above, in alphabetical order. The order
// carries no meaning; the table only needs to name each record so that the linker pulls in its
// object.
const RuntimeClassRecord* const ALL[] = {
    &CutsceneAfterSpaceCrab::classRecord,
    &CutsceneCityInRubble::classRecord,
    &CutsceneCompanionMissing::classRecord,
    &CutsceneCompanionReunion::classRecord,
    &CutsceneDroid::classRecord,
    &CutsceneEggCannonDestroyed::classRecord,
    &CutsceneEggCannonEscaped::classRecord,
    &CutsceneEggCannonMet::classRecord,
    &CutsceneEggCannonTest::classRecord,
    &CutsceneFalling::classRecord,
    &CutsceneForeignGalaxy::classRecord,
    &CutsceneGalacticCore::classRecord,
    &CutsceneHereWeGoAgain::classRecord,
    &CutsceneHomeSweetHome::classRecord,
    &CutsceneIntro::classRecord,
    &CutsceneLostInSpace::classRecord,
    &CutsceneNoTimeToEat::classRecord,
    &CutscenePortalOpening::classRecord,
    &CutscenePortalToMilkyWay::classRecord,
    &CutscenePortalUpAhead::classRecord,
    &CutsceneSpaceBurgerBreak::classRecord,
    &CutsceneSpaceBurgerHeadquarters::classRecord,
    &CutsceneSupernova::classRecord,
    &CutsceneTheEnd::classRecord,
    &CutsceneVictory::classRecord,
    &CutsceneWrongTime::classRecord,
};
}
