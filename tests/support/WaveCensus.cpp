/*
 * Counts the objects a role holds, by kind. of walks the role's object map once and adds one to
 * every counter whose class the object is or derives from, so one object can count in several
 * fields. describe turns the counts into one line for failure messages.
 */
#include "support/WaveCensus.h"
#include "enemies/Astronaut.h"
#include "enemies/Barrier.h"
#include "enemies/Bomb.h"
#include "enemies/Bubble.h"
#include "enemies/Chick.h"
#include "enemies/Droid.h"
#include "enemies/EggShell.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/Feather.h"
#include "enemies/Fence.h"
#include "enemies/FoodBubble.h"
#include "enemies/Football.h"
#include "enemies/FormationAnchor.h"
#include "enemies/SafeBox.h"
#include "enemies/UfoSaucer.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupThreshold.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/PathTrack.h"
#include <typeinfo>

WaveCensus WaveCensus::of(const NetRole& role)
{
    WaveCensus c;
    for (const auto& [id, object] : role.objectMap) {
        // dynamic_cast also matches subclasses, so objects derived from Vorlen count here too.
        c.vorlens += dynamic_cast<Vorlen*>(object) != nullptr;
        c.chicks += dynamic_cast<Chick*>(object) != nullptr;
        c.shells += dynamic_cast<EggShell*>(object) != nullptr;
        c.anchors += dynamic_cast<FormationAnchor*>(object) != nullptr;
        // Limited, timed and threshold groups are each counted through their own class, whatever
        // else they derive from.
        c.limited += dynamic_cast<EnemyGroupLimited*>(object) != nullptr;
        c.timed += dynamic_cast<EnemyGroupTimed*>(object) != nullptr;
        // Only objects whose exact type is EnemyGroup count here. The null test keeps typeid from
        // dereferencing a null pointer, which would throw std::bad_typeid.
        c.plainGroups += object && typeid(*object) == typeid(EnemyGroup);
        c.tracks += dynamic_cast<PathTrack*>(object) != nullptr;
        c.bubbles += dynamic_cast<Bubble*>(object) != nullptr;
        c.barriers += dynamic_cast<Barrier*>(object) != nullptr;
        c.fences += dynamic_cast<Fence*>(object) != nullptr;
        c.feathers += dynamic_cast<Feather*>(object) != nullptr;
        c.bombs += dynamic_cast<Bomb*>(object) != nullptr;
        c.droids += dynamic_cast<Droid*>(object) != nullptr;
        c.foodBubbles += dynamic_cast<FoodBubble*>(object) != nullptr;
        c.saucers += dynamic_cast<UfoSaucer*>(object) != nullptr;
        c.safeBoxes += dynamic_cast<SafeBox*>(object) != nullptr;
        c.thresholds += dynamic_cast<EnemyGroupThreshold*>(object) != nullptr;
        c.astronauts += dynamic_cast<Astronaut*>(object) != nullptr;
        c.footballs += dynamic_cast<Football*>(object) != nullptr;
    }
    return c;
}

std::string WaveCensus::describe() const
{
    // The first nine counts always appear, even at zero, so two descriptions line up field by
    // field.
    std::string text = std::to_string(vorlens) + " vorlens, " + std::to_string(chicks) + " chicks, " + std::to_string(shells) +
           " shells, " + std::to_string(anchors) + " anchors, " + std::to_string(limited) + " limited + " +
           std::to_string(timed) + " timed + " + std::to_string(plainGroups) + " plain groups, " +
           std::to_string(tracks) + " tracks, " + std::to_string(bubbles) + " bubbles";
    // These kinds appear only when non-zero; for example, three bombs and nothing else adds ", 3
    // bombs".
    const std::pair<int, const char*> more[] = {{barriers, "barriers"}, {fences, "fences"},     {feathers, "feathers"},
                                                {bombs, "bombs"},       {droids, "droids"},     {foodBubbles, "food bubbles"},
                                                {saucers, "saucers"},   {safeBoxes, "safe boxes"}, {thresholds, "threshold groups"},
                                                {astronauts, "astronauts"}, {footballs, "footballs"}};
    for (const auto& [count, name] : more)
        if (count != 0)
            text += ", " + std::to_string(count) + " " + name;
    return text;
}
