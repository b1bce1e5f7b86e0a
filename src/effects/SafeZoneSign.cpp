/*
 * Makes a zone sign in COLOUR, showing the language's SAFEZONE text round the given radius.
 */
#include "effects/SafeZoneSign.h"
#include "engine/Qel.h"
#include "text/Language.h"
#include "text/TextIds.h"

SafeZoneSign::SafeZoneSign(float x, float y, float z, float radius)
    : ZoneSign(x, y, z, radius, COLOUR, qel->pLanguage->text(textid::SAFEZONE))
{
}
