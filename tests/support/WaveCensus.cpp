#include "support/WaveCensus.h"
#include "enemies/Chick.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/Vorlen.h"
#include "engine/NetRole.h"
#include "game/EnemyGroupLimited.h"
#include "game/EnemyGroupTimed.h"
#include "game/PathTrack.h"
#include <typeinfo>

WaveCensus WaveCensus::of(const NetRole& role)
{
    WaveCensus c;
    for (const auto& [id, object] : role.objectMap) {
        c.vorlens += dynamic_cast<Vorlen*>(object) != nullptr;
        c.chicks += dynamic_cast<Chick*>(object) != nullptr;
        c.shells += dynamic_cast<EggShell*>(object) != nullptr;
        c.anchors += dynamic_cast<FormationAnchor*>(object) != nullptr;
        c.limited += dynamic_cast<EnemyGroupLimited*>(object) != nullptr;
        c.timed += dynamic_cast<EnemyGroupTimed*>(object) != nullptr;
        c.plainGroups += object && typeid(*object) == typeid(EnemyGroup);
        c.tracks += dynamic_cast<PathTrack*>(object) != nullptr;
    }
    return c;
}

std::string WaveCensus::describe() const
{
    return std::to_string(vorlens) + " vorlens, " + std::to_string(chicks) + " chicks, " + std::to_string(shells) +
           " shells, " + std::to_string(anchors) + " anchors, " + std::to_string(limited) + " limited + " +
           std::to_string(timed) + " timed + " + std::to_string(plainGroups) + " plain groups, " +
           std::to_string(tracks) + " tracks";
}
