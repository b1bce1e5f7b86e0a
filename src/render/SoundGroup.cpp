/*
 * Returns a random member Sound for the caller to play. When there are more than two members, a
 * repeat of the last pick is moved to the next sibling, wrapping to the first. The group's own
 * interval is enforced by writing its lastPlayTime into the chosen Sound.
 */
#include "render/SoundGroup.h"
#include "engine/ErrorManager.h"
#include "render/Sound.h"

SoundGroup::SoundGroup(double interval) : minInterval(interval) {}

void SoundGroup::addSound(Sound* sound) { sounds.addChild(new Member(sound)); }

Sound* SoundGroup::pick()
{
    qelAssert(sounds.firstChild != nullptr, "!sounds.isEmpty()", "SoundGroup::pick");
    auto* chosen = static_cast<Member*>(sounds.pickRandomChild());
    // With one or two members a repeat is allowed, since moving it would only swap to the other
    // member or to itself.
    if (sounds.countChildren() > 2 && chosen->pObject == pLastPicked)
        chosen = static_cast<Member*>(chosen->nextSibling ? chosen->nextSibling : sounds.firstChild);
    Sound* sound = chosen->pObject;
    pLastPicked = sound;
    double t = Sound::now();
    // Only an allowed pick moves the group's clock; a dropped pick leaves it, so the interval runs
    // from the last real play.
    if (t >= lastPlayTime + minInterval)
        lastPlayTime = t;
    else // every member's own interval is the group's, so this play is dropped
        sound->lastPlayTime = lastPlayTime;
    return sound;
}
