/*
 * Passes a light's fields to a record, in the order the lights file holds them.
 */
#include "scene/lights/CHCSceneLight.h"

#include "foundation/record/Record.h"

void CHCSceneLight::Fields(Record& record)
{
    record.Value(vPos, fRange, vAtten, colAmbient, colDiffuse);
    record.Value(box.Center, box.Extents, box.Mins, box.Maxs);
    record.Value(dwFlags);
}
