/*
 * Passes the fixed colour and the localised danger zone text to ZoneSign.
 */
#include "effects/DangerZoneSign.h"
#include "engine/Qel.h"
#include "text/Language.h"
#include "text/TextIds.h"

DangerZoneSign::DangerZoneSign(float x, float y, float z, float radius)
    : ZoneSign(x, y, z, radius, COLOUR, qel->pLanguage->text(textid::DANGERZONE))
{
}
